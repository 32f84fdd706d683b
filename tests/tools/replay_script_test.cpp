/*
 * Checks the replay script parser on text held in the tests, without playing anything. One test
 * reads a valid script and compares the parsed fields, including durations the script leaves out.
 * The other puts one bad line at a time between two good ones and expects a single error and both
 * good commands.
 */
#include "support/replay_script.h"

#include <gtest/gtest.h>

using testing_support::parseReplayScript;
using Kind = testing_support::ReplayCommand::Kind;

TEST(ReplayScript, ReadsEveryCommandWithItsDefaults) {
    const auto s = parseReplayScript(R"(# a whole session
scene demo.scene
wait 500
tap egg
tap 640 384
drag egg bowl.bowlhit
drag 10 20 bowl 800
hold bowl
hold 100 200 2500
tilt 0.5 0 0.9
shake
blow 80
key back
background
foreground
screenshot out/a.png   # trailing comment
arrowkeys
step 3 16
step 3 16 ja
wheel McPolicy 2
wheel 640 400 -0.5
)");
    ASSERT_TRUE(s.errors.empty()) << s.errors.front();
    // The script has 21 lines, but the opening comment makes no command. Stopping here on a wrong
    // count keeps the indexes below in range.
    ASSERT_EQ(s.commands.size(), 20u);
    const auto& c = s.commands;
    EXPECT_EQ(c[0].kind, Kind::Scene);
    EXPECT_EQ(c[0].text, "demo.scene");
    EXPECT_EQ(c[1].ms, 500);
    EXPECT_EQ(c[2].from.path, "egg");
    // A place given as numbers leaves the path empty; that is how it differs from a named clip.
    EXPECT_EQ(c[3].from.path, "");
    EXPECT_EQ(c[3].from.x, 640);
    EXPECT_EQ(c[4].to.path, "bowl.bowlhit");
    // No time was given for this drag, so this is the default; the next drag names 800 and keeps
    // it.
    EXPECT_EQ(c[4].ms, 500);
    EXPECT_EQ(c[5].from.y, 20);
    EXPECT_EQ(c[5].to.path, "bowl");
    EXPECT_EQ(c[5].ms, 800);
    EXPECT_EQ(c[6].ms, 1000);
    EXPECT_EQ(c[7].ms, 2500);
    EXPECT_EQ(c[8].z, 0.9);
    EXPECT_EQ(c[8].ms, 1000);
    EXPECT_EQ(c[10].level, 80);
    EXPECT_EQ(c[11].text, "back");
    EXPECT_EQ(c[14].text, "out/a.png");
    EXPECT_EQ(c[14].line, 16);
    EXPECT_EQ(c[15].kind, Kind::ArrowKeys);
    EXPECT_EQ(c[16].kind, Kind::Step);
    EXPECT_EQ(c[16].text, "") << "the game's own language";
    // A step's two numbers land in x and y, and its language in text.
    EXPECT_EQ(c[17].x, 3);
    EXPECT_EQ(c[17].y, 16);
    EXPECT_EQ(c[17].text, "ja");
    EXPECT_EQ(c[18].kind, Kind::Wheel);
    EXPECT_EQ(c[18].from.path, "McPolicy");
    EXPECT_EQ(c[18].level, 2);
    EXPECT_EQ(c[19].from.x, 640);
    EXPECT_EQ(c[19].level, -0.5);
}

TEST(ReplayScript, BadLinesAreReportedWithTheirNumberAndSkipped) {
    const std::vector<std::string> bad = {
        "wait",
        "wait soon",
        "tap",
        "tap 10",
        "drag egg",
        "drag egg bowl 5 6",
        "tilt 1 2",
        "blow 120",
        "key home",
        "arrowkeys on",
        "fly away",
        "hold egg 10 20",
        "screenshot",
        // Numbers that are not numbers, or too big to mean anything: an endless wait, a tap at infinity.
        "wait nan",
        "wait inf",
        "wait 1e300",
        "tilt 0 0 1 inf",
        "tilt nan 0 1",
        "tap 1e308 5",
        "drag egg bowl -inf",
        "hold 5 infinity",
        "blow 50 1e12",
        "wait 4000000",
        // A screenshot stays inside the folder the shots go to.
        "screenshot ../../x.png",
        "screenshot shots/../../x.png",
        "screenshot /tmp/x.png",
        "screenshot ..",
        // A step's language is one of the picker's flags, and only one.
        "step 1 7 xx",
        "step 1 7 AR",
        "step 1 7 ar ja",
        // A wheel turn names where the mouse is and a turn that is one.
        "wheel",
        "wheel 3",
        "wheel 640 400",
        "wheel egg 0",
        "wheel egg nan",
        "wheel egg 1e6",
        "wheel egg 1 2",
    };
    for (const auto& line : bad) {
        const auto s = parseReplayScript("wait 1\n" + line + "\nwait 2\n");
        // A parser that stopped at the bad line would give one command, and one that kept it would
        // give three.
        EXPECT_EQ(s.commands.size(), 2u) << line;
        ASSERT_EQ(s.errors.size(), 1u) << line;
        // Only the start of the message is fixed; its wording may change freely.
        EXPECT_EQ(s.errors[0].rfind("line 2:", 0), 0u) << s.errors[0];
    }
}
