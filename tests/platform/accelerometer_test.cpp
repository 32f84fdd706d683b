/*
 * Checks the sources of tilt samples: the keyboard tilt for desktops, the axis conversion for real
 * sensors and a scripted source for tests. Samples are in units of g, with z at 1 when the device
 * lies face up. On the keyboard path SDL key events pass through the EventTranslator into the
 * accelerometer, update() makes the samples due by the given time, and poll() hands them out until
 * none is left. Time is passed in as a number, so no test waits.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/headless/scripted_accelerometer.h"
#include "platform/sdl/event_translator.h"
#include "platform/sdl/sensor_accelerometer.h"

using platform::Accelerometer;
using platform::AccelSample;
using platform::KeyboardAccelerometer;

namespace {

constexpr double kDeg30 = 0.5;  // sin(30 degrees)

// Polling removes the samples, so a second drain returns only those made since the first.
std::vector<AccelSample> drain(Accelerometer& a) {
    std::vector<AccelSample> out;
    while (auto s = a.poll()) out.push_back(*s);
    return out;
}

// Drives the keyboard tilt the way a player on a desktop does: key events through the SDL translation, one
// update per 50 ms.
struct Desk {
    platform::Input input;
    platform::Lifecycle lifecycle;
    KeyboardAccelerometer tilt;
    // Built from the members above it, so it has to stay declared after them.
    platform::sdl::EventTranslator translator{input, lifecycle, &tilt};
    uint64_t now = 0;

    void key(SDL_Keycode code, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = code;
        e.key.repeat = repeat ? 1 : 0;
        translator.translate(e);
    }
    std::vector<AccelSample> run(int samples) {
        std::vector<AccelSample> out;
        for (int i = 0; i < samples; ++i) {
            // The clock moves by one interval per round, so each update yields one sample and
            // run(8) covers 400 ms.
            tilt.update(now);
            now += Accelerometer::kIntervalMs;
            for (const AccelSample& s : drain(tilt)) out.push_back(s);
        }
        return out;
    }
};

TEST(KeyboardTilt, ArrowsTiltSmoothlyToHalfAGAndBack) {
    struct Case {
        SDL_Keycode key;
        double target;
    };
    // Left lowers the left edge (pouring to the left): x goes positive.
    for (const Case c : {Case{SDLK_LEFT, +kDeg30}, Case{SDLK_RIGHT, -kDeg30}}) {
        SCOPED_TRACE(c.key);
        Desk d;
        const AccelSample rest = d.run(1).at(0);
        EXPECT_DOUBLE_EQ(rest.x, 0);
        EXPECT_DOUBLE_EQ(rest.z, 1);  // lying face up

        d.key(c.key, true);
        const auto held = d.run(8);
        ASSERT_EQ(held.size(), 8u);
        for (size_t i = 1; i < held.size(); ++i) {
            EXPECT_LE(std::abs(held[i].x - held[i - 1].x), KeyboardAccelerometer::kTiltPerSample + 1e-9)
                << "jumped at sample " << i;
            EXPECT_GE(std::abs(held[i].x), std::abs(held[i - 1].x));
        }
        EXPECT_GT(std::abs(held[0].x), 0.0);
        EXPECT_LT(std::abs(held[0].x), kDeg30) << "should ramp, not jump";
        EXPECT_NEAR(held.back().x, c.target, 1e-9);
        // A tilt only turns the pull of gravity, so its length stays 1: at x = 0.5, z is about
        // 0.866, since 0.25 + 0.75 = 1.
        for (const AccelSample& s : held) EXPECT_NEAR(s.x * s.x + s.y * s.y + s.z * s.z, 1.0, 1e-9);

        d.key(c.key, false);
        const auto released = d.run(8);
        // The way back is a ramp too: the first sample after the release is at 0.5 * 0.8 = 0.4. At
        // that pace zero comes with the fifth, well within the eight.
        EXPECT_NEAR(released.front().x, c.target * 0.8, 1e-9);
        EXPECT_NEAR(released.back().x, 0.0, 1e-9);
    }
}

TEST(KeyboardTilt, SKeyShakesOncePerPress) {
    Desk d;
    d.key(SDLK_s, true);
    // The repeat event of a held key must not start a second burst; the three samples past the
    // burst would show it.
    d.key(SDLK_s, true, /*repeat=*/true);
    const auto burst = d.run(KeyboardAccelerometer::kShakeSamples + 3);
    for (int i = 0; i < KeyboardAccelerometer::kShakeSamples; ++i) {
        SCOPED_TRACE(i);
        const AccelSample& s = burst[static_cast<size_t>(i)];
        const AccelSample expected = i % 2 == 0 ? AccelSample{0.0, -0.5, 0.9} : AccelSample{0.5, 0.5, -0.3};
        EXPECT_DOUBLE_EQ(s.x, expected.x);
        EXPECT_DOUBLE_EQ(s.y, expected.y);
        EXPECT_DOUBLE_EQ(s.z, expected.z);
    }
    // The burst ends even though S is still held; the device is back at rest.
    const AccelSample after = burst.back();
    EXPECT_DOUBLE_EQ(after.z, 1.0);
    EXPECT_DOUBLE_EQ(after.y, 0.0);
}

TEST(KeyboardTilt, SamplesComeAtTheIntervalWithoutFloodingAfterAPause) {
    KeyboardAccelerometer tilt;
    // The first update gives a sample at once, at 1000. The next is due at 1050, so 1049 adds
    // none, and the update at 1100 delivers both 1050 and 1100, each stamped with its due time.
    tilt.update(1000);
    tilt.update(1049);
    EXPECT_EQ(drain(tilt).size(), 1u);
    tilt.update(1100);
    const auto two = drain(tilt);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].timeMs, 1050u);
    EXPECT_EQ(two[1].timeMs, 1100u);
    // The gap of 58900 ms holds 1178 intervals; making up for them all would flood the game with
    // stale samples.
    tilt.update(60000);  // the app was in the background for a minute
    EXPECT_LE(drain(tilt).size(), 5u);
}

TEST(SensorAxes, DeviceReadingsBecomeTheGamesLandscapeAxes) {
    constexpr float g = SDL_STANDARD_GRAVITY;
    // The sensor reads in metres per second squared and the game in g, so half of gravity becomes
    // 0.5.
    const float half = g * 0.5f;
    struct Case {
        std::string name;
        SDL_DisplayOrientation orientation;
        float device[3];
        AccelSample expected;
    };
    // In landscape the game's x is minus the device's y, and its y is the device's x; flipped,
    // both signs turn round. An unknown orientation keeps the device's x as it is.
    const std::vector<Case> cases = {
        {"face up, landscape", SDL_ORIENTATION_LANDSCAPE, {0, 0, g}, {0, 0, 1}},
        {"face up, flipped", SDL_ORIENTATION_LANDSCAPE_FLIPPED, {0, 0, g}, {0, 0, 1}},
        // Landscape with the device's top on the left: lowering the left edge lowers the top, so the reaction
        // to gravity points toward the device's bottom (-y on the device).
        {"left edge down, landscape", SDL_ORIENTATION_LANDSCAPE, {0, -half, g * 0.866f}, {0.5, 0, 0.866}},
        {"left edge down, flipped",
         SDL_ORIENTATION_LANDSCAPE_FLIPPED,
         {0, half, g * 0.866f},
         {0.5, 0, 0.866}},
        {"right edge down, landscape", SDL_ORIENTATION_LANDSCAPE, {0, half, g * 0.866f}, {-0.5, 0, 0.866}},
        // Standing upright on its bottom long edge: the reaction points up the screen.
        {"standing, landscape", SDL_ORIENTATION_LANDSCAPE, {g, 0, 0}, {0, 1, 0}},
        {"standing, flipped", SDL_ORIENTATION_LANDSCAPE_FLIPPED, {-g, 0, 0}, {0, 1, 0}},
        {"unknown orientation", SDL_ORIENTATION_UNKNOWN, {half, 0, g * 0.866f}, {0.5, 0, 0.866}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AccelSample s = platform::sdl::screenAxes(c.device, c.orientation);
        EXPECT_NEAR(s.x, c.expected.x, 1e-3);
        EXPECT_NEAR(s.y, c.expected.y, 1e-3);
        EXPECT_NEAR(s.z, c.expected.z, 1e-3);
    }
}

TEST(ScriptedAccelerometer, TestsFeedSamplesOrPlayADeviceWithoutOne) {
    platform::headless::ScriptedAccelerometer a;
    a.push(0.5, 0, 0.87, 10);
    a.push(-0.5, 0, 0.87, 60);
    const auto got = drain(a);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_DOUBLE_EQ(got[0].x, 0.5);
    EXPECT_EQ(got[1].timeMs, 60u);
    a.setSupported(false);
    EXPECT_FALSE(a.isSupported());
    // The two earlier samples are already drained, so an empty result means that this push was not
    // delivered.
    a.push(1, 1, 1);
    EXPECT_TRUE(drain(a).empty());
}

}  // namespace
