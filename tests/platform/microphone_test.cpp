/*
 * Pins down how samples become a level from 0 to 100, then takes the scripted microphone through
 * listening, blowing, stopping and being absent. Its time comes from a virtual clock, so a blow
 * runs out only as the test advances that clock.
 */
#include "platform/microphone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/headless/scripted_microphone.h"
#include "platform/headless/virtual_clock.h"

namespace {

TEST(MicrophoneLevel, RmsMapsToZeroToHundred) {
    struct Case {
        std::string name;
        std::vector<float> samples;
        int level;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The expected levels are the RMS times 400, cut off at 100. Broken samples still count in the
    // length: sqrt((0 + 0 + 2 * 0.015625) / 4) is about 0.088, which gives 35.
    const std::vector<Case> cases = {
        {"nothing", {}, 0},
        {"silence", std::vector<float>(256, 0.0f), 0},
        {"an eighth of full scale", {0.125f, -0.125f, 0.125f, -0.125f}, 50},
        {"a quarter and more is full", {0.25f, -0.25f}, 100},
        {"clipped input", {4.0f, -4.0f}, 100},
        {"broken samples count as silence", {nan, nan, 0.125f, -0.125f}, 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::activityLevelOf(c.samples.data(), c.samples.size()), c.level);
    }
}

TEST(ScriptedMicrophone, ABlowLastsItsTimeOnTheClock) {
    platform::headless::VirtualClock clock;
    platform::headless::ScriptedMicrophone mic(clock);
    mic.blow(80, 500);
    EXPECT_EQ(mic.activityLevel(), 0) << "not listening yet";
    ASSERT_TRUE(mic.start());
    mic.setLevel(5);  // the room
    struct Step {
        uint64_t advance;
        int level;
    };
    // The advances add up to 0, 499 and 500 ms after the blow; at exactly 500 it is over and the
    // room's level is back.
    for (const Step s : {Step{0, 80}, Step{499, 80}, Step{1, 5}}) {
        clock.advance(s.advance);
        EXPECT_EQ(mic.activityLevel(), s.level) << "at " << clock.nowMs();
    }
    mic.blow(250, 100);  // out of range is clamped
    EXPECT_EQ(mic.activityLevel(), 100);
    // The second blow still has its 100 ms to run, yet a stopped microphone reads 0.
    mic.stop();
    EXPECT_EQ(mic.activityLevel(), 0);
}

TEST(ScriptedMicrophone, NoMicrophoneMeansNoLevel) {
    platform::headless::VirtualClock clock;
    platform::headless::ScriptedMicrophone mic(clock);
    mic.setAvailable(false);
    mic.setLevel(70);
    EXPECT_FALSE(mic.start());
    EXPECT_FALSE(mic.available());
    EXPECT_EQ(mic.activityLevel(), 0);
}

}  // namespace
