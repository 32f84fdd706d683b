/*
 * Plays parsed replay commands one after another on a headless game it owns. run() starts its list
 * of problems with the script's read errors, then hands the commands in order to runOne(), which
 * lets ensureGame() keep or replace the game before it turns targets into stage points and drives
 * the game. A command that fails is noted and the next one still runs on the same game. The game
 * outlives run(), so a later script that opens no scene or step carries on where the last one
 * stopped.
 */
#include "support/replay_runner.h"

#include "stage/event.h"
#include "support/open_step.h"

namespace testing_support {
namespace {

// parseReplayScript() accepts just "back", "menu" and "search", so for a parsed script the
// fall-through to SEARCH means "search".
int keyCode(const std::string& name) {
    if (name == "back") return stage::keys::BACK;
    if (name == "menu") return stage::keys::MENU;
    return stage::keys::SEARCH;
}

}  // namespace

ReplayRunner::ReplayRunner(std::function<void(stage::ClassRegistry&)> registerClasses,
                           std::string defaultScene, std::filesystem::path outDir)
    : registerClasses_(std::move(registerClasses)),
      defaultScene_(std::move(defaultScene)),
      outDir_(std::move(outDir)) {}

// An empty `scene` keeps the game that is playing, or starts the default scene if there is none: a
// script that opens with "tap egg" gets the default scene first. A named scene starts afresh even
// when it is the one already on.
void ReplayRunner::ensureGame(const std::string& scene) {
    if (game_ && scene.empty()) return;
    // Ends the old game before the next is built; assigning over game_ alone would construct the
    // new one while the old still lived.
    game_.reset();
    const std::string name = scene.empty() ? defaultScene_ : scene;
    // "scene Mainclass" plays the whole game from its preloader, with the game's own services.
    if (name == "Mainclass") {
        game_ = std::make_unique<HeadlessGame>(HeadlessGameOptions{.startGame = true, .settings = settings_});
        return;
    }
    game_ = std::make_unique<HeadlessGame>(
        HeadlessGameOptions{.scene = name, .registerClasses = registerClasses_});
}

std::vector<std::string> ReplayRunner::run(const ReplayScript& script) {
    std::vector<std::string> problems = script.errors;
    for (const auto& c : script.commands) {
        if (!runOne(c)) problems.push_back("line " + std::to_string(c.line) + ": could not be played");
    }
    return problems;
}

bool ReplayRunner::runOne(const ReplayCommand& c) {
    using K = ReplayCommand::Kind;
    // A step is opened on a new game, from its start page.
    ensureGame(c.kind == K::Scene ? c.text : c.kind == K::Step ? "Mainclass" : "");
    bool ok = true;
    auto point = [&](const ReplayTarget& t) {
        if (t.path.empty()) return stage::Point{t.x, t.y};
        auto p = game_->centre(t.path);
        // Once false, `ok` stays false for later targets: a drag whose first clip is missing is
        // not played even if the second is found.
        ok = ok && p.has_value();
        return p.value_or(stage::Point{});
    };
    switch (c.kind) {
        case K::Scene:
            break;
        case K::Wait:
            game_->wait(c.ms);
            break;
        case K::Tap: {
            auto p = point(c.from);
            if (ok) game_->tap(p);
            break;
        }
        case K::Drag: {
            auto a = point(c.from);
            auto b = point(c.to);
            if (ok) game_->drag(a, b, c.ms);
            break;
        }
        case K::Hold: {
            auto p = point(c.from);
            if (ok) game_->hold(p, c.ms);
            break;
        }
        case K::Tilt:
            game_->tilt(c.x, c.y, c.z, c.ms);
            break;
        case K::Shake:
            game_->shake();
            break;
        case K::ArrowKeys:
            game_->accelerometer().setKeyboard(true);
            break;
        case K::Blow:
            game_->blow(static_cast<int>(c.level), c.ms);
            break;
        case K::Wheel: {
            const stage::Point at = point(c.from);
            if (ok) game_->wheel(at, c.level);
            break;
        }
        case K::Key:
            game_->key(keyCode(c.text));
            break;
        case K::Background:
            game_->background();
            break;
        case K::Foreground:
            game_->foreground();
            break;
        case K::Step: {
            std::string why;
            // The advert after the play button may take its time.
            ok = openStep(*game_, static_cast<int>(c.x), static_cast<int>(c.y),
                          {.menuMs = 15000, .language = c.text}, why) != nullptr;
            if (!ok)
                stage::log("[Replay] step " + std::to_string(static_cast<int>(c.x)) + " " +
                           std::to_string(static_cast<int>(c.y)) + ": " + why);
            break;
        }
        case K::Screenshot: {
            std::filesystem::path file = c.text;
            // With outDir_ "out", "step.png" is written to "out/step.png"; shots_ keeps that
            // joined path, and only for shots that succeeded.
            if (file.is_relative() && !outDir_.empty()) file = outDir_ / file;
            ok = game_->screenshot(file.string());
            if (ok) shots_.push_back(file);
            break;
        }
    }
    return ok;
}

}  // namespace testing_support
