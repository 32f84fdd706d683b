/*
 * Drives the game frame by frame on a clock that moves only when a frame runs. Input methods push
 * events or sensor readings into the platform and then call frame(), directly or through wait(),
 * so the loop has run on them by the time the call returns. Taps, drags and holds are built from
 * move(), press() and release(), and named clips are first turned into stage points by centre().
 * Drawing is separate: frames run without a renderer until a picture is asked for.
 */
#include "support/headless_game.h"

#include <cmath>

#include "shell/game_services.h"
#include "stage/log.h"
#include "stage/render/headless.h"

namespace testing_support {

// Members initialise in the order the header declares them, and the list relies on it: root_ reads
// ownRoot_, the platform opens on root_, and the loop takes the platform and the stage. When
// startGame is set, options.scene is ignored.
HeadlessGame::HeadlessGame(HeadlessGameOptions options)
    : ownRoot_(options.storageRoot.empty() ? std::optional<TempDir>(std::in_place) : std::nullopt),
      root_(ownRoot_ ? ownRoot_->path() : options.storageRoot),
      platform_(platform::makeHeadlessPlatform(root_)),
      stage_(stage::DisplayObject::create<stage::Stage>()),
      library_(stage::Library::fromDirectory(options.assets)),
      loop_(std::make_unique<game::GameLoop>(platform_.platform, *stage_)),
      assets_(options.assets) {
    if (options.registerClasses) options.registerClasses(library_.classes());
    if (options.libraryLoaded) options.libraryLoaded(library_);
    if (options.startGame) {
        game_ =
            std::make_unique<game::Game>(platform_.platform, *loop_, library_,
                                         game::GameOptions{.settings = options.settings,
                                                           .services = options.services,
                                                           .registerClasses = options.registerGameClasses});
        // Assigned directly, because the game's root is on the stage already and setScene() would
        // add it again.
        scene_ = game_->root();
    } else if (!options.scene.empty()) {
        auto scene = library_.create(options.scene);
        // A missing scene is only logged; the null clip then leaves the stage empty and
        // construction goes on.
        if (!scene) stage::log("[HeadlessGame] no scene '" + options.scene + "'");
        setScene(std::move(scene));
    }
    // One frame has run when the constructor returns, so now() starts at frameMs() and a frame
    // hook set earlier has already been called.
    frame();
}

HeadlessGame::~HeadlessGame() {
    renderer_.reset();
    // The game's objects refer to its context: they go first, while the game still lives.
    if (stage_) stage_->removeChildren();
    // This reference would otherwise keep the root clip alive past the game it refers to.
    scene_.reset();
    if (game_) {
        game_.reset();
        // The game's singletons live for a run; the next game made here is a new run. (A test may set them
        // up before it makes its game, as it would a device: a slow gate.)
        shell::resetGameSingletons();
    }
    // The loop was built on the platform and the stage, so it goes before them; the remaining
    // members follow in reverse order of declaration, the temporary folder last.
    loop_.reset();
}

// Null just clears the scene. The old clip leaves the stage before the new one is added, so find()
// never meets both.
void HeadlessGame::setScene(stage::ClipPtr scene) {
    if (scene_) stage_->removeChild(scene_);
    scene_ = std::move(scene);
    if (scene_) stage_->addChild(scene_);
}

void HeadlessGame::advanceClock(double ms) {
    now_ += ms;
    // The clock takes whole milliseconds while now_ keeps the fraction, so frame lengths do not
    // drift. The small addition absorbs rounding in the sum: 999.9999999 becomes 1000, not 999,
    // while 33.33 still becomes 33.
    platform_.clock->set(static_cast<uint64_t>(std::floor(now_ + 1e-6)));
}

namespace {
std::function<void(HeadlessGame&)>& frameHook() {
    static std::function<void(HeadlessGame&)> hook;
    return hook;
}
}  // namespace

void HeadlessGame::setFrameHook(std::function<void(HeadlessGame&)> hook) { frameHook() = std::move(hook); }

void HeadlessGame::frame() {
    // Time moves first, so the loop works with the new frame's time; the hook comes last and sees
    // the finished frame.
    advanceClock(frameMs());
    loop_->frame();
    if (frameHook()) frameHook()(*this);
}

void HeadlessGame::wait(double ms) {
    // Rounds up to whole frames, and the tiny subtraction keeps an exact multiple from gaining
    // one. If a frame took 40 ms, 80 ms would be 2 frames, 100 ms 3, and 0 ms still 1.
    const int frames = std::max(1, static_cast<int>(std::ceil(ms / frameMs() - 1e-9)));
    for (int i = 0; i < frames; ++i) frame();
}

bool HeadlessGame::waitUntil(const std::function<bool()>& done, double timeoutMs) {
    const double end = now_ + timeoutMs;
    // The condition is tested before the deadline: one that already holds costs no frame, and one
    // that comes true on the last frame still counts.
    while (!done()) {
        if (now_ >= end) return false;
        frame();
    }
    return true;
}

stage::DisplayObjectPtr HeadlessGame::find(const std::string& path) const {
    if (path == "stage") return stage_;
    // The scene is searched first, so its clip wins over one the stage would find by the same
    // path.
    if (scene_) {
        if (auto found = scene_->find(path)) return found;
    }
    return stage_->find(path);
}

std::optional<stage::Point> HeadlessGame::centre(const std::string& path) const {
    auto obj = find(path);
    if (!obj) {
        stage::log("[HeadlessGame] nothing at '" + path + "'");
        return std::nullopt;
    }
    const stage::Rect r = obj->stageBounds();
    return stage::Point{r.x + r.w / 2, r.y + r.h / 2};
}

void HeadlessGame::press(stage::Point p) {
    if (pressHook_) pressHook_(p);
    platform_.platform.input->pushPointer(platform::InputEvent::Kind::PointerDown, 0, p.x, p.y);
    frame();
}

void HeadlessGame::move(stage::Point p) {
    platform_.platform.input->pushPointer(platform::InputEvent::Kind::PointerMove, 0, p.x, p.y);
    frame();
}

void HeadlessGame::release(stage::Point p) {
    platform_.platform.input->pushPointer(platform::InputEvent::Kind::PointerUp, 0, p.x, p.y);
    frame();
}

void HeadlessGame::wheel(stage::Point p, double notches) {
    platform_.platform.input->pushWheel(p.x, p.y, notches);
    frame();
}

bool HeadlessGame::tap(const std::string& path) {
    auto c = centre(path);
    if (!c) return false;
    tap(*c);
    return true;
}

void HeadlessGame::tap(stage::Point p) {
    // The pointer arrives a frame before it goes down, so a tap takes three frames.
    move(p);
    press(p);
    release(p);
}

bool HeadlessGame::drag(const std::string& from, const std::string& to, double ms) {
    // Both ends are fixed before the finger goes down; a target that moves during the drag is not
    // followed.
    auto a = centre(from);
    auto b = centre(to);
    if (!a || !b) return false;
    drag(*a, *b, ms);
    return true;
}

void HeadlessGame::drag(stage::Point from, stage::Point to, double ms) {
    move(from);
    press(from);
    // With 40 ms frames, 500 ms would give 13 moves. Counting starts at 1 because the press was at
    // the starting point, and the last move has t = 1, so the finger is at the target a frame
    // before it lifts.
    const int steps = std::max(1, static_cast<int>(std::ceil(ms / frameMs())));
    for (int i = 1; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    release(to);
}

bool HeadlessGame::hold(const std::string& path, double ms) {
    auto c = centre(path);
    if (!c) return false;
    hold(*c, ms);
    return true;
}

void HeadlessGame::hold(stage::Point p, double ms) {
    move(p);
    press(p);
    wait(ms);
    release(p);
}

void HeadlessGame::tilt(double x, double y, double z, double ms) {
    const double interval = static_cast<double>(platform::Accelerometer::kIntervalMs);
    // t counts nominal intervals, but wait() rounds each up to whole frames, so the tilt can last
    // longer than ms. With ms at 0 only the flat reading is sent.
    for (double t = 0; t < ms; t += interval) {
        platform_.accelerometer->push(x, y, z, static_cast<uint64_t>(now_));
        wait(interval);
    }
    platform_.accelerometer->push(0, 0, 1, static_cast<uint64_t>(now_));
    frame();
}

void HeadlessGame::shake() {
    // A hard jolt one way and back, as the shake rule reads it: both directions within two samples.
    platform_.accelerometer->push(0.5, 0.5, 0.5, static_cast<uint64_t>(now_));
    // A frame between the samples gives each a later timestamp than the one before.
    frame();
    platform_.accelerometer->push(0, -0.5, -0.3, static_cast<uint64_t>(now_));
    frame();
    platform_.accelerometer->push(0, 0, 1, static_cast<uint64_t>(now_));
    frame();
}

void HeadlessGame::blow(int level, double ms) {
    platform_.microphone->blow(level, static_cast<uint64_t>(ms));
    wait(ms);
}

void HeadlessGame::key(int keyCode) {
    // Down and up are queued together and share one frame, unlike the finger's press and release.
    platform_.platform.input->pushKey(platform::InputEvent::Kind::KeyDown, keyCode);
    platform_.platform.input->pushKey(platform::InputEvent::Kind::KeyUp, keyCode);
    frame();
}

void HeadlessGame::background() {
    platform_.platform.lifecycle->deactivate();
    frame();
}

void HeadlessGame::foreground() {
    platform_.platform.lifecycle->activate();
    frame();
}

stage::Pixmap HeadlessGame::capture() {
    // Made at the first picture and then kept, so a run that takes none never creates a renderer.
    if (!renderer_) renderer_ = std::make_unique<stage::HeadlessRenderer>((assets_ / "pictures").string());
    renderer_->draw(*stage_);
    return renderer_->capture();
}

bool HeadlessGame::screenshot(const std::string& path) {
    if (!renderer_) renderer_ = std::make_unique<stage::HeadlessRenderer>((assets_ / "pictures").string());
    if (!renderer_->ok()) return false;
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    // A bare file name has no parent to create. The error code is not read: savePng() decides the
    // result.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    renderer_->draw(*stage_);
    return renderer_->savePng(path);
}

}  // namespace testing_support
