// The SDL platform as the app builds it, on SDL's dummy drivers: events pushed into SDL's own queue come out
// of pumpEvents() into the platform's queues.
#include <SDL.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/input.h"
#include "platform/platform.h"
#include "stage/event.h"
#include "test_helpers.h"

namespace fs = std::filesystem;
using platform::testing::LogCapture;

namespace {

class SdlPlatformTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Whatever machine runs the tests: no window system, no sound card.
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        root = fs::temp_directory_path() / ("sdl_platform_" + std::to_string(::getpid()));
        fs::remove_all(root);
    }
    void TearDown() override {
        SDL_Quit();
        fs::remove_all(root);
    }
    platform::testing::ScopedEnv video{"SDL_VIDEODRIVER", "dummy"};
    platform::testing::ScopedEnv audio{"SDL_AUDIODRIVER", "dummy"};
    fs::path root;
};

void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

SDL_Event keyEvent(Uint32 type, SDL_Keycode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    return e;
}

TEST_F(SdlPlatformTest, PumpedEventsReachInputLifecycleAndTheKeyboardTilt) {
    platform::SdlPlatformOptions options;
    options.storageRoot = root;
    platform::Platform p = platform::makeSdlPlatform(options);
    ASSERT_TRUE(p.accelerometer->isSupported());

    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 640;
    down.button.y = 384;
    push(down);
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    push(up);
    push(keyEvent(SDL_KEYDOWN, SDLK_AC_BACK));
    SDL_Event bg{};
    bg.type = SDL_APP_WILLENTERBACKGROUND;
    push(bg);
    push(keyEvent(SDL_KEYDOWN, SDLK_LEFT));
    p.pumpEvents();

    auto e = p.input->poll();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind, platform::InputEvent::Kind::PointerDown);
    EXPECT_DOUBLE_EQ(e->stageX, 640);
    e = p.input->poll();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind, platform::InputEvent::Kind::PointerUp);
    e = p.input->poll();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->keyCode, stage::keys::BACK);
    EXPECT_EQ(p.lifecycle->poll(), platform::Lifecycle::Event::Deactivate);

    // Held Left tilts toward +x over the following samples, on the real clock.
    double lastX = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (lastX < 0.5 - 1e-9 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        p.pumpEvents();
        while (auto s = p.accelerometer->poll()) lastX = s->x;
    }
    EXPECT_NEAR(lastX, 0.5, 1e-9);

    EXPECT_EQ(p.device->osCode(), "linux");
    EXPECT_EQ(p.device->manufacturer(), "Linux");
    EXPECT_FALSE(p.device->language().empty());
    const double r = p.device->random();
    EXPECT_TRUE(r >= 0.0 && r < 1.0);
    EXPECT_TRUE(p.storage->store("progress"));
}

// Started with no HOME (from a service, under `env -i`), the game keeps the player's choices where a start
// with HOME does: what one kind of start writes, the other reads. Before, they went into a "save" folder in
// whatever the working folder was (the checkout, with `make run`).
TEST_F(SdlPlatformTest, WithoutHomeTheChoicesAreKeptInTheUsersOwnFolder) {
    const passwd* pw = ::getpwuid(::getuid());
    ASSERT_TRUE(pw && pw->pw_dir);
    const std::string home = pw->pw_dir;
    std::string withHome;
    {
        platform::testing::ScopedEnv h("HOME", home.c_str());
        platform::testing::ScopedEnv x("XDG_DATA_HOME", nullptr);
        char* p = SDL_GetPrefPath("studio", "cooking");
        ASSERT_TRUE(p) << SDL_GetError();
        withHome = p;
        SDL_free(p);
    }
    const fs::path probe = fs::path(withHome) / "app" / "stores" / "home_probe.json";
    const std::string value = "written without HOME " + std::to_string(::getpid());
    {
        platform::testing::ScopedEnv h("HOME", nullptr);
        platform::testing::ScopedEnv x("XDG_DATA_HOME", nullptr);
        platform::Platform p = platform::makeSdlPlatform({});
        EXPECT_EQ(fs::weakly_canonical(p.storage->folder(platform::Storage::Folder::App)),
                  fs::weakly_canonical(fs::path(withHome) / "app"));
        auto store = p.storage->store("home_probe");
        ASSERT_TRUE(store);
        store->set("seen", value);
        EXPECT_TRUE(store->flush());
    }
    {
        platform::testing::ScopedEnv h("HOME", home.c_str());
        platform::testing::ScopedEnv x("XDG_DATA_HOME", nullptr);
        platform::Platform p = platform::makeSdlPlatform({});
        EXPECT_EQ(p.storage->store("home_probe")->get("seen"), value);
    }
    fs::remove(probe);
}

TEST(SdlMicrophone, NoneWhenCaptureCannotOpenAndSaidOnce) {
    struct Case {
        const char* driver;
        bool available;
    };
    // The dummy driver captures silence; a driver that does not exist stands for a missing or denied
    // microphone.
    for (const Case c : {Case{"dummy", true}, Case{"no-such-driver", false}}) {
        SCOPED_TRACE(c.driver);
        platform::testing::ScopedEnv driver("SDL_AUDIODRIVER", c.driver);
        LogCapture log;
        auto mic = platform::makeSdlMicrophone();
        EXPECT_EQ(mic->start(), c.available);
        EXPECT_EQ(mic->start(), c.available);
        EXPECT_EQ(mic->available(), c.available);
        EXPECT_EQ(mic->activityLevel(), 0);
        EXPECT_EQ(log.count("[Microphone] none"), c.available ? 0u : 1u);
        mic->stop();
        EXPECT_FALSE(mic->available());
    }
}

}  // namespace

namespace {

// The game's window on a screen smaller than the stage (SDL's dummy screen is 1024 by 768): the window takes
// the screen's room, so none of the game lies beyond the screen's edges out of the mouse's reach.
TEST_F(SdlPlatformTest, TheGameWindowFitsTheScreen) {
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    ASSERT_LT(usable.w, platform::kStageWidth) << "the test needs a screen narrower than the stage";
    SDL_Window* window = platform::createGameWindow("Kitchen");
    ASSERT_NE(window, nullptr) << SDL_GetError();
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, usable.w);
    EXPECT_EQ(h, std::min(usable.h, platform::kStageHeight));
    EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_RESIZABLE, 0u);
    SDL_DestroyWindow(window);
}

}  // namespace

namespace {

// On the desktop the stage stretches to the window, so the screen the popups and the kit's interstitial
// correct their shape for is the window's, not the monitor's (SDL's dummy monitor is 1024 by 768).
TEST_F(SdlPlatformTest, TheDevicesScreenIsTheGameWindow) {
    {
        platform::SdlPlatformOptions options;
        options.storageRoot = root;
        platform::Platform p = platform::makeSdlPlatform(options);
        SDL_DisplayMode mode{};
        ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &mode), 0) << SDL_GetError();
        EXPECT_EQ(p.device->screenSize().width, mode.w) << "without a window, the whole screen";
        EXPECT_EQ(p.device->screenSize().height, mode.h);
    }
    SDL_Window* window = SDL_CreateWindow("Kitchen", 0, 0, 800, 600, SDL_WINDOW_RESIZABLE);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        platform::SdlPlatformOptions options;
        options.storageRoot = root;
        options.window = window;
        platform::Platform p = platform::makeSdlPlatform(options);
        EXPECT_EQ(p.device->screenSize().width, 800);
        EXPECT_EQ(p.device->screenSize().height, 600);
        SDL_SetWindowSize(window, 1000, 500);
        EXPECT_EQ(p.device->screenSize().width, 1000) << "the window as it is now";
        EXPECT_EQ(p.device->screenSize().height, 500);
    }
    SDL_DestroyWindow(window);
}

}  // namespace
