// replay: plays a script of touches, tilts, breaths and waits on the headless game and saves screenshots, so
// anyone can reproduce what a player does and see it.
//
//   build/replay tools/replay/game_tour.txt                  # pictures in ./out/ (out/game-start.png, ...)
//   build/replay tools/replay/game_tour.txt --out /tmp/shots  # pictures in /tmp/shots/game-start.png, ...
//
// A script names its pictures by file name alone; they go into the --out folder, by default "out" in the
// current folder.
//   build/replay --settings dev.json tools/replay/game_tour.txt  # the whole game pointed at other servers
//
// The script language is described in tests/support/replay_script.h. Exit status: 0 when every line ran,
// 1 when a line could not be read or named a clip that is not there, 2 on bad arguments.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "stage/content/demo_scene.h"
#include "support/replay_runner.h"

int main(int argc, char** argv) {
    std::filesystem::path outDir;
    std::string scriptPath;
    game::Settings settings;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) {
            outDir = argv[++i];
        } else if (a == "--settings" && i + 1 < argc) {
            std::vector<std::string> problems;
            const auto loaded = platform::loadSettingsFile(argv[++i], settings, problems);
            for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
            if (!loaded) return 2;
            settings = *loaded;
        } else if (scriptPath.empty() && a.rfind("--", 0) != 0) {
            scriptPath = a;
        } else {
            scriptPath.clear();
            break;
        }
    }
    if (scriptPath.empty()) {
        std::fprintf(stderr, "usage: replay [--out DIR] [--settings FILE] SCRIPT\n");
        return 2;
    }
    if (outDir.empty()) outDir = "out";
    std::ifstream in(scriptPath);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", scriptPath.c_str());
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    testing_support::ReplayRunner runner(stage::registerDemo, "demo.scene", outDir);
    runner.setSettings(settings);
    const auto problems = runner.run(testing_support::parseReplayScript(text.str()));
    for (const auto& shot : runner.screenshots()) std::printf("screenshot %s\n", shot.string().c_str());
    for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    return problems.empty() ? 0 : 1;
}
