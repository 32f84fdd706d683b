// A player bakes recipe 1's two oven steps through the real root clip, on virtual time: door, tray in, door,
// knob, the countdown, switch, door, baked tray out onto its place, door, and the step end. Pictures of each
// stage: tools/replay/recipe1_oven_stages.txt.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "oven_fixture.h"
#include "stage/text/text_field.h"
#include "support/table_steps.h"

namespace kessa_tests {
namespace {

struct OvenPlay {
    int lev;
    // Where the oven rests: door open, tray in, knob, switch off, open again, tray out, closed.
    int open, trayIn, knob, switchOff, reopen, trayOut, closed;
    bool click;
    double growth;
};

const std::vector<OvenPlay> kPlays = {
    {3, 3, 4, 5, 56, 58, 59, 60, true, 0.1},
    {15, 4, 5, 8, 62, 67, 68, 71, false, 0.5},
};

class EveryOvenStep : public ::testing::TestWithParam<OvenPlay> {};

TEST_P(EveryOvenStep, BakesFromItsStartToTheStepEnd) {
    const OvenPlay& p = GetParam();
    OvenGame g;
    g.startStep(p.lev);
    auto& game = g.game;
    std::weak_ptr<kessa::OvenStep> weak = g.step;
    const std::string door = g.path("ovan.hit"), knob = g.path("ovan.hit1"), sw = g.path("ovan.hit121");

    // 10 ms, then 500 ms: the oven flies in; 2000 ms later the tray zooms in and the hint points at the door.
    EXPECT_FALSE(g.oven()->visible());
    ASSERT_TRUE(game.waitUntil([&] { return g.oven()->visible(); }, 1000));
    EXPECT_NEAR(game.now() - g.madeAt, 510, 70);
    const double shownAt = game.now();
    // The tray takes no input before the door has opened.
    game.drag(*game.centre(g.path("item1")), *game.centre(g.path("ovan.bowlhit")));
    EXPECT_FALSE(g.step->dummy_mc);
    ASSERT_TRUE(game.waitUntil([&] { return g.step->tray()->visible(); }, 3000));
    EXPECT_NEAR(game.now() - shownAt, 2000, 70);
    const double ox = g.oven()->x(), oy = g.oven()->y();
    EXPECT_TRUE(g.hintAt(ox + 50, oy - 100));
    game.wait(2100);  // the zoom-in
    EXPECT_TRUE(g.restsOn(1));

    // 1: the door opens and the tray is offered under the hint.
    ASSERT_TRUE(game.tap(door));
    ASSERT_TRUE(g.waitRest(p.open));
    EXPECT_EQ(g.count("OvenOpen"), 1);
    auto tray = g.step->tray();
    EXPECT_TRUE(g.hintAt(tray->x(), tray->y() - 200));
    EXPECT_TRUE(tray->buttonMode());
    // A tray let go beside the oven goes home in 1 s and is offered again.
    const double homeX = tray->x(), homeY = tray->y();
    game.press(*game.centre(g.path("item1")));
    game.move({420, 380});
    game.move({150, 200});
    game.release({150, 200});
    const double missAt = game.now();
    ASSERT_TRUE(game.waitUntil([&] { return tray->buttonMode(); }, 2000));
    EXPECT_NEAR(game.now() - missAt, 1000, 70);
    EXPECT_NEAR(tray->x(), homeX, 0.5);
    EXPECT_NEAR(tray->y(), homeY, 0.5);
    EXPECT_TRUE(tray->child("sh")->visible());
    EXPECT_TRUE(g.hintAt(homeX, homeY - 200));

    // 2: the tray onto the drop area: the oven shows the tray inside and waits for the door.
    const size_t clicks = g.count("click");
    ASSERT_TRUE(game.drag(g.path("item1"), g.path("ovan.bowlhit")));
    EXPECT_EQ(g.count("click") - clicks, p.click ? 1u : 0u);
    EXPECT_FALSE(tray->visible());
    EXPECT_TRUE(g.restsOn(p.trayIn));
    // The hint touches the open door, halfway down it, where the row puts it across.
    EXPECT_TRUE(g.hintAt(ox - 150, oy + 191));
    EXPECT_FALSE(g.step->dummy_mc);

    // 3: the door closes; the hint goes to the knob.
    ASSERT_TRUE(game.tap(door));
    ASSERT_TRUE(g.waitRest(p.knob));
    EXPECT_EQ(g.count("OvenClose"), 1);
    EXPECT_TRUE(g.hintAt(806, 386));

    // 4 and 5: the knob starts the bake and the countdown; the switch cannot be tapped until it ends.
    ASSERT_TRUE(game.tap(knob));
    const double knobAt = game.now();
    auto button = std::dynamic_pointer_cast<stage::Clip>(g.oven()->child("button1"));
    EXPECT_EQ(button->currentFrame(), 2);
    EXPECT_TRUE(g.blocked());
    auto txt = std::dynamic_pointer_cast<stage::TextField>(g.step->child("time_txt"));
    std::vector<int> seen;
    bool triedSwitch = false;
    ASSERT_TRUE(game.waitUntil(
        [&] {
            if (txt->visible() && (seen.empty() || seen.back() != std::stoi(txt->text())))
                seen.push_back(std::stoi(txt->text()));
            if (!triedSwitch && g.restsOn(p.switchOff)) {
                triedSwitch = true;
                game.tap(sw);
                EXPECT_EQ(button->currentFrame(), 2) << "a switch tap got through the blocker";
            }
            return !g.blocked();
        },
        7000));
    EXPECT_TRUE(triedSwitch);
    EXPECT_NEAR(game.now() - knobAt, 6000, 70);
    std::vector<int> expected;
    for (int v = 19; v >= 1; --v) expected.push_back(v);
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(txt->visible());
    bool running = false;
    for (const auto& call : game.sound().calls()) {
        if (call.kind == platform::headless::SoundCall::Kind::Play && call.id == "ovanrun") {
            EXPECT_NE(call.loops, 0) << "the running oven loops";
            running |= game.sound().playing(call.channel);
        }
    }
    EXPECT_GT(g.count("ovanrun"), 0);
    EXPECT_FALSE(running) << "the running oven stops when the countdown ends";
    EXPECT_TRUE(g.hintAt(838, 386));
    // The oven still glows through its window while the switch waits: it is still on.
    const int lit = g.windowBrightness();
    EXPECT_GT(lit, 330) << "the oven is on and lit";

    // 6: the switch: the knob turns off, the light goes out, and the door is offered.
    ASSERT_TRUE(game.tap(sw));
    EXPECT_EQ(button->currentFrame(), 1);
    const int dark = g.windowBrightness();
    EXPECT_LT(dark, 200) << "the oven went dark when switched off";
    EXPECT_GT(lit, 2 * dark);
    EXPECT_FALSE(g.oven()->child("hit121")->buttonMode());
    EXPECT_TRUE(g.hintAt(ox + 50, oy - 30));

    // 7: the door opens on the baked tray.
    ASSERT_TRUE(game.tap(door));
    ASSERT_TRUE(g.waitRest(p.reopen));
    EXPECT_EQ(g.count("OvenOpen"), 2);
    EXPECT_TRUE(g.hintAt(ox - 10, oy - 100));
    auto baked = g.step->bakedTray();
    ASSERT_TRUE(baked && baked->buttonMode());

    // 8: released beside its place, the baked tray stays on the finger; it grows once, at its first press.
    const double scale = baked->scaleX();
    const auto from = *game.centre(g.path("ovan.item2"));
    game.press(from);
    EXPECT_NEAR(baked->scaleX(), scale + p.growth, 1e-9);
    EXPECT_TRUE(g.hintAt(1086, 441));
    game.move({300, 200});
    game.release({300, 200});
    game.move({320, 260});
    game.wait(100);
    EXPECT_TRUE(baked->visible());
    EXPECT_NEAR(baked->localToGlobal({0, 0}).x, 320, 2) << "it follows the pointer";
    game.press({320, 260});
    EXPECT_NEAR(baked->scaleX(), scale + p.growth, 1e-9);
    const auto place = *game.centre(g.path("ovan.place"));
    game.move(place);
    game.release(place);
    EXPECT_FALSE(baked->visible());
    EXPECT_TRUE(g.step->child("item3")->visible());
    EXPECT_TRUE(g.restsOn(p.trayOut));
    EXPECT_TRUE(g.hintAt(ox - 150, oy + 191));

    // 9: the door closes: 500 ms, the tiles, 800 ms, the step end, once.
    testing_support::EndWatch ends(game);
    ASSERT_TRUE(game.tap(knob));
    ASSERT_TRUE(g.waitRest(p.closed));
    EXPECT_EQ(g.count("OvenClose"), 2);
    const double closedAt = game.now();
    auto tile = std::dynamic_pointer_cast<stage::Clip>(g.root().find("screen_mc.mc.s1"));
    ASSERT_TRUE(tile);
    const int tileRest = tile->currentFrame();
    double tilesAt = 0, endAt = 0;
    ASSERT_TRUE(game.waitUntil(
        [&] {
            if (!tilesAt && tile->currentFrame() != tileRest) tilesAt = game.now();
            if (!endAt && g.root().bgClip() != weak.lock()) endAt = game.now();
            return endAt > 0;
        },
        4000));
    const steps::StepEnd end = g.step->row().end;
    g.step.reset();
    EXPECT_NEAR(tilesAt - closedAt, 500, 70);
    EXPECT_NEAR(endAt - closedAt, 1300, 70);
    EXPECT_EQ(g.root().lev, p.lev + 1);
    game.wait(100);
    EXPECT_TRUE(weak.expired()) << "the root let the finished step go";
    game.wait(1400);
    testing_support::expectStepEnd({.tilesAt = tilesAt,
                                    .endAt = endAt,
                                    .tileStarts = ends.tileStarts(),
                                    .stepEnds = ends.stepEnds(),
                                    .lev = g.root().lev},
                                   end, closedAt, p.lev);
}

// An oven that calls nothing when its door closes: its step ends by itself once the baked tray is on its
// place, 1000 ms to the tiles, 1000 ms more to the step end.
TEST(OvenStepEndingOnPlace, EndsWithoutTheOvensLastCall) {
    static const kessa::OvenRow kRow{.endOnPlace = true};
    OvenGame g([](stage::ClassRegistry& r, steps::Context& c) {
        r.registerClass("kessa.level3", [&c](std::shared_ptr<const stage::Timeline> tl, const std::string&) {
            return stage::DisplayObject::create<kessa::OvenStep>(std::move(tl), c, kRow, "kessa.level3");
        });
    });
    g.startStep(3);
    std::weak_ptr<kessa::OvenStep> weak = g.step;
    g.loadAndStart(3, 5);
    g.finishBake(58);
    ASSERT_TRUE(g.game.drag(g.path("ovan.item2"), g.path("ovan.place")));
    ASSERT_TRUE(g.restsOn(59));
    const double placedAt = g.game.now();
    const auto seen = watchStepEnd(g.game, weak, 4000);
    ASSERT_GT(seen.endAt, 0) << "the step never ended";
    EXPECT_NEAR(seen.tilesAt - placedAt, 1000, 70);
    EXPECT_NEAR(seen.endAt - placedAt, 2000, 70);
    EXPECT_TRUE(g.restsOn(59)) << "the door was never tapped";
}

// Every oven of recipe 1's table has its play here.
TEST(EveryOvenStep, CoversEveryRecipe1Oven) {
    testing_support::HeadlessGame game({.startGame = true});
    int ovens = 0;
    for (const auto& s : testing_support::tableStepsOf<kessa::OvenStep>(game)) {
        if (s.recipe != 1) continue;
        ++ovens;
        const bool played =
            std::any_of(kPlays.begin(), kPlays.end(), [&](const OvenPlay& p) { return p.lev == s.lev; });
        EXPECT_TRUE(played) << s.className << " has no play";
    }
    EXPECT_GT(ovens, 0);
}

INSTANTIATE_TEST_SUITE_P(Recipe1, EveryOvenStep, ::testing::ValuesIn(kPlays),
                         [](const auto& info) { return "level" + std::to_string(info.param.lev); });

}  // namespace
}  // namespace kessa_tests

namespace kessa_tests {
namespace {

// A door tapped while the oven still flies in opens nothing: once the tray has come the hint points at the
// closed door, and the door opens at the player's tap as always.
TEST(OvenPlay, ADoorTappedDuringTheFlyInOpensNothing) {
    OvenGame g;
    g.startStep(3);
    auto& game = g.game;
    ASSERT_TRUE(game.waitUntil([&] { return g.oven()->visible(); }, 2000));
    game.wait(600);
    ASSERT_TRUE(game.tap(g.path("ovan.hit")));
    game.wait(300);
    EXPECT_EQ(g.ovenFrame(), 1) << "the door stays shut while the oven moves";
    ASSERT_TRUE(game.waitUntil([&] { return g.step->tray()->visible(); }, 4000));
    game.wait(2100);
    EXPECT_EQ(g.ovenFrame(), 1);
    EXPECT_TRUE(g.hintAt(g.oven()->x() + 50, g.oven()->y() - 100)) << "the hint points at the shut door";
    EXPECT_FALSE(g.blocked());
    ASSERT_TRUE(game.tap(g.path("ovan.hit")));
    EXPECT_TRUE(g.waitRest(3));
}

}  // namespace
}  // namespace kessa_tests
