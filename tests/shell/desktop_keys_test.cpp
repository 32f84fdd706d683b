// The desktop's keyboard stands in for the device's tilt and shake: Left, Right and S move the virtual
// accelerometer and are no keys of the game, so they never hold the sound off the way the leave dialog treats
// "any other key". Keys of the game keep that rule.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/accelerometer.h"
#include "platform/sdl/event_translator.h"
#include "shell/game_services.h"
#include "shell/mainclass.h"
#include "support/headless_game.h"

namespace shell_tests {
namespace {

// The real game with its own services (the real leave dialog hears the keys), its keyboard fed through the
// desktop's SDL translation.
struct Desk {
    struct CleanSingletons {
        CleanSingletons() { shell::resetGameSingletons(); }
        ~CleanSingletons() { shell::resetGameSingletons(); }
    } clean;
    testing_support::HeadlessGame game{{.startGame = true}};
    platform::KeyboardAccelerometer tilt;
    platform::sdl::EventTranslator translator{*game.device().platform.input,
                                              *game.device().platform.lifecycle, &tilt};
    uint64_t now = 0;

    void key(SDL_Keycode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = code;
        translator.translate(e);
        game.frame();
    }
    // The keyboard's readings over half a second (ten samples).
    std::vector<platform::AccelSample> samples() {
        std::vector<platform::AccelSample> out;
        for (int i = 0; i < 10; ++i) {
            tilt.update(now);
            now += platform::Accelerometer::kIntervalMs;
            while (auto s = tilt.poll()) out.push_back(*s);
        }
        return out;
    }
    double tiltX() { return samples().back().x; }
    bool soundHeld() { return game.root()->soundModel().sndVar; }
};

TEST(DesktopKeys, TiltAndShakeKeysMoveTheAccelerometerAndNeverTheSound) {
    Desk d;
    ASSERT_TRUE(d.game.waitUntil([&] { return d.game.root()->currentLabel() == "startpage"; }, 10000));
    ASSERT_EQ(d.game.sound().music(), "bgSound");
    ASSERT_FALSE(d.soundHeld());

    struct Case {
        SDL_Keycode key;
        double x;  // the reading while it is held (a shake ends by itself)
    };
    for (const Case c : {Case{SDLK_LEFT, +0.5}, Case{SDLK_RIGHT, -0.5}, Case{SDLK_s, 0}}) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        d.key(c.key, true);
        if (c.key == SDLK_s) {
            const auto burst = d.samples();
            EXPECT_TRUE(std::any_of(burst.begin(), burst.end(), [](const auto& s) { return s.z < 0; }))
                << "a shake flips the device's reading";
        } else {
            EXPECT_NEAR(d.tiltX(), c.x, 1e-9);
        }
        d.key(c.key, false);
        EXPECT_NEAR(d.tiltX(), 0, 1e-9);
        EXPECT_FALSE(d.soundHeld());
        EXPECT_EQ(d.game.sound().music(), "bgSound") << "the music plays on";
    }

    // Any other key still holds the sound off, as on a device.
    d.key(SDLK_a, true);
    d.key(SDLK_a, false);
    EXPECT_TRUE(d.soundHeld());
    EXPECT_TRUE(d.game.sound().music().empty());
}

// F11 flips the window to full screen and back, once a press however long it is held, and the game never
// hears it: the music plays on.
TEST(DesktopKeys, F11SwitchesFullScreenOncePerPressAndIsNoKeyOfTheGame) {
    Desk d;
    int flips = 0;
    d.translator.setFullscreenSwitch([&] { ++flips; });
    ASSERT_TRUE(d.game.waitUntil([&] { return d.game.root()->currentLabel() == "startpage"; }, 10000));
    ASSERT_EQ(d.game.sound().music(), "bgSound");
    SDL_Event held{};
    held.type = SDL_KEYDOWN;
    held.key.keysym.sym = SDLK_F11;
    held.key.repeat = 1;
    for (int press = 1; press <= 2; ++press) {
        d.key(SDLK_F11, true);
        d.translator.translate(held);
        d.translator.translate(held);
        d.key(SDLK_F11, false);
        EXPECT_EQ(flips, press);
        EXPECT_FALSE(d.soundHeld());
        EXPECT_EQ(d.game.sound().music(), "bgSound");
    }
}

// The switch itself, on a real (dummy-driver) window: full screen, then the window again at its own size.
TEST(DesktopKeys, TheFullScreenSwitchFlipsTheWindow) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");  // no screen needed (the environment may still choose)
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* w = SDL_CreateWindow("switch", 0, 0, 640, 384, SDL_WINDOW_RESIZABLE);
    ASSERT_TRUE(w) << SDL_GetError();
    EXPECT_TRUE(platform::sdl::toggleFullscreen(w));
    EXPECT_TRUE(SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN);
    EXPECT_FALSE(platform::sdl::toggleFullscreen(w));
    EXPECT_FALSE(SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN);
    int width = 0, height = 0;
    SDL_GetWindowSize(w, &width, &height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 384) << "the window's own size again";
    EXPECT_FALSE(platform::sdl::toggleFullscreen(nullptr));
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace shell_tests
