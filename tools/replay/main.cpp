// replay: plays a script of touches, tilts, breaths and waits on the headless game and saves screenshots, so
// anyone can reproduce what a player does and see it.
//
//   build/replay tools/replay/demo_drag.txt          # screenshots go where the script says
//   build/replay --out /tmp/shots script.txt         # relative screenshot paths land under /tmp/shots
//
// The script language is described in tests/support/replay_script.h. Exit status: 0 when every line ran,
// 1 when a line could not be read or named a clip that is not there, 2 on bad arguments.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "stage/content/demo_scene.h"
#include "stage/event.h"
#include "support/headless_game.h"
#include "support/replay_script.h"

using testing_support::HeadlessGame;
using testing_support::ReplayCommand;

namespace {

int keyCode(const std::string& name) {
    if (name == "back") return stage::keys::BACK;
    if (name == "menu") return stage::keys::MENU;
    return stage::keys::SEARCH;
}

struct Runner {
    std::filesystem::path outDir;
    std::unique_ptr<HeadlessGame> game;
    int failures = 0;

    void ensureGame(const std::string& scene) {
        if (game && scene.empty()) return;
        game = std::make_unique<HeadlessGame>(testing_support::HeadlessGameOptions{
            .scene = scene.empty() ? "demo.scene" : scene, .registerClasses = stage::registerDemo});
    }

    stage::Point point(const testing_support::ReplayTarget& t, bool& ok) {
        if (t.path.empty()) return {t.x, t.y};
        auto c = game->centre(t.path);
        ok = ok && c.has_value();
        return c.value_or(stage::Point{});
    }

    void run(const ReplayCommand& c) {
        using K = ReplayCommand::Kind;
        if (c.kind == K::Scene) {
            game.reset();
            ensureGame(c.text);
            return;
        }
        ensureGame("");
        bool ok = true;
        switch (c.kind) {
            case K::Scene: break;
            case K::Wait: game->wait(c.ms); break;
            case K::Tap: {
                auto p = point(c.from, ok);
                if (ok) game->tap(p);
                break;
            }
            case K::Drag: {
                auto a = point(c.from, ok);
                auto b = point(c.to, ok);
                if (ok) game->drag(a, b, c.ms);
                break;
            }
            case K::Hold: {
                auto p = point(c.from, ok);
                if (ok) game->hold(p, c.ms);
                break;
            }
            case K::Tilt: game->tilt(c.x, c.y, c.z, c.ms); break;
            case K::Shake: game->shake(); break;
            case K::Blow: game->blow(static_cast<int>(c.level), c.ms); break;
            case K::Key: game->key(keyCode(c.text)); break;
            case K::Background: game->background(); break;
            case K::Foreground: game->foreground(); break;
            case K::Screenshot: {
                std::filesystem::path file = c.text;
                if (file.is_relative() && !outDir.empty()) file = outDir / file;
                ok = game->screenshot(file.string());
                if (ok) std::printf("screenshot %s\n", file.string().c_str());
                break;
            }
        }
        if (!ok) {
            std::fprintf(stderr, "line %d: could not be played\n", c.line);
            ++failures;
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    Runner runner;
    std::string scriptPath;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) {
            runner.outDir = argv[++i];
        } else if (scriptPath.empty() && a.rfind("--", 0) != 0) {
            scriptPath = a;
        } else {
            std::fprintf(stderr, "usage: replay [--out DIR] SCRIPT\n");
            return 2;
        }
    }
    if (scriptPath.empty()) {
        std::fprintf(stderr, "usage: replay [--out DIR] SCRIPT\n");
        return 2;
    }
    std::ifstream in(scriptPath);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", scriptPath.c_str());
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    const auto script = testing_support::parseReplayScript(text.str());
    for (const auto& e : script.errors) std::fprintf(stderr, "%s\n", e.c_str());
    for (const auto& c : script.commands) runner.run(c);
    return script.errors.empty() && runner.failures == 0 ? 0 : 1;
}
