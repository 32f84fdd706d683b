// The whole game on the headless platform, for tests, the replay tool and the benchmarks: a virtual clock,
// a temporary storage root, scripted tilt, shake and breath, and a player that taps, drags and holds named
// clips, waits for what a player would see, and saves screenshots.
//
//   HeadlessGame g({.scene = "demo.scene", .registerClasses = stage::registerDemo});
//   g.drag("egg", "bowl.bowlhit");
//   g.wait(1000);
//   g.screenshot("/tmp/demo.png");
//
//   HeadlessGame game({.startGame = true});   // the real game: preloader, start page, menu, ...
//
// Paths are dotted instance names from the scene clip ("cont_mc.bgClip.item1"); "stage" alone is the stage.
// Input goes through the platform's queues and the same GameLoop the app runs, so what a test does is what a
// finger on a device does.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/game.h"
#include "game/game_loop.h"
#include "platform/headless/headless_services.h"
#include "platform/headless/recording_sound.h"
#include "platform/headless/scripted_accelerometer.h"
#include "platform/headless/scripted_microphone.h"
#include "platform/headless/virtual_clock.h"
#include "platform/platform.h"
#include "stage/content/library.h"
#include "stage/pixmap.h"
#include "stage/stage.h"
#include "support/temp_dir.h"

namespace stage {
class HeadlessRenderer;
}

namespace testing_support {

struct HeadlessGameOptions {
    // The symbol put on the stage first; empty: nothing (the test adds what it wants).
    std::string scene;
    // Binds game classes to symbols before the scene is made.
    std::function<void(stage::ClassRegistry&)> registerClasses;
    // Where assets/ is (library/ and pictures/).
    std::filesystem::path assets = GAME_ASSETS_DIR;
    // Storage root; empty: a new temporary folder, removed with the game.
    std::filesystem::path storageRoot;

    // The real game instead of `scene`: the root clip Mainclass on the stage, with every game class bound.
    bool startGame = false;
    // Runs once the library has loaded, before the game is made (the start-up benchmark asks its renderer
    // for the first screen's pictures there, as the app does).
    std::function<void(stage::Library&)> libraryLoaded;
    // The services its root starts; empty: the game's own. Tests pass scripted ones
    // (support/shell_doubles.h).
    std::shared_ptr<shell::ServiceFactory> services;
    // More classes for the game, bound after its own (stub steps).
    std::function<void(stage::ClassRegistry&, steps::Context&)> registerGameClasses;
    game::Settings settings;
};

class HeadlessGame {
  public:
    explicit HeadlessGame(HeadlessGameOptions options = {});
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Time: one frame at the loop's rate, or as many frames as `ms` takes (at least one).
    void frame();
    // Runs after every frame of every headless game of the process, until replaced (empty: none). The
    // benchmarks draw and time each frame of a scripted play with it; tests leave it alone.
    static void setFrameHook(std::function<void(HeadlessGame&)> hook);
    void wait(double ms);
    // Frames until `done` is true or `timeoutMs` passed; returns whether it became true.
    bool waitUntil(const std::function<bool()>& done, double timeoutMs);
    double now() const { return now_; }
    double frameMs() const { return 1000.0 / game::GameLoop::kFrameRate; }

    // The clip at a dotted path from the scene (or the stage's child of that name); nullptr when none.
    stage::DisplayObjectPtr find(const std::string& path) const;
    // The stage point at the centre of a clip's box on the stage; nullopt (and a log line) when not found.
    std::optional<stage::Point> centre(const std::string& path) const;

    // The finger. press/move/release take stage points; each is followed by one frame.
    void press(stage::Point p);
    void move(stage::Point p);
    void release(stage::Point p);
    // The mouse wheel turned by `notches` (positive: away from the player) with the mouse at `p`; one frame.
    void wheel(stage::Point p, double notches);
    // Each returns false (logged) when a path names nothing.
    bool tap(const std::string& path);
    void tap(stage::Point p);
    bool drag(const std::string& from, const std::string& to, double ms = 500);
    void drag(stage::Point from, stage::Point to, double ms = 500);
    bool hold(const std::string& path, double ms);
    void hold(stage::Point p, double ms);
    // Runs just before each press lands (the finger's every down, through tap, drag and hold too), with the
    // point it lands on; empty: none. A player asks it to look at the screen the moment it acts on it.
    void setPressHook(std::function<void(stage::Point)> hook) { pressHook_ = std::move(hook); }

    // The device: readings in g for `ms`, then lying flat again; one shake; a breath at a level for `ms`.
    void tilt(double x, double y, double z, double ms);
    void shake();
    void blow(int level, double ms);
    void key(int keyCode);
    void background();
    void foreground();

    // Draws the current frame headless and writes it as PNG; false (logged) when it could not.
    bool screenshot(const std::string& path);
    stage::Pixmap capture();

    stage::Stage& stage() { return *stage_; }
    stage::Library& library() { return library_; }
    stage::ClipPtr scene() const { return scene_; }
    void setScene(stage::ClipPtr scene);
    game::GameLoop& loop() { return *loop_; }
    // With startGame: the game and its root clip (null otherwise).
    game::Game* game() { return game_.get(); }
    std::shared_ptr<shell::Mainclass> root() const { return game_ ? game_->root() : nullptr; }
    platform::HeadlessPlatform& device() { return platform_; }
    platform::headless::RecordingSound& sound() { return *platform_.sound; }
    platform::headless::ScriptedAccelerometer& accelerometer() { return *platform_.accelerometer; }
    platform::headless::ScriptedMicrophone& microphone() { return *platform_.microphone; }
    const std::filesystem::path& storageRoot() const { return root_; }

  private:
    void advanceClock(double ms);

    // A folder of our own making when the options name none, removed once everything below it is gone:
    // the platform's stores write their last state as they close, so the folder must outlive the platform.
    std::optional<TempDir> ownRoot_;
    std::filesystem::path root_;
    platform::HeadlessPlatform platform_;
    std::shared_ptr<stage::Stage> stage_;
    stage::Library library_;
    std::unique_ptr<game::GameLoop> loop_;
    std::unique_ptr<game::Game> game_;
    std::unique_ptr<stage::HeadlessRenderer> renderer_;
    stage::ClipPtr scene_;
    std::filesystem::path assets_;
    double now_ = 0;
    std::function<void(stage::Point)> pressHook_;
};

}  // namespace testing_support
