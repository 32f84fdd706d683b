// The replay tool's engine plays the checked-in demo script as a player would: the egg ends in the bowl and
// the screenshots are written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "localization/localization_gametitle.h"
#include "stage/content/demo_scene.h"
#include "support/replay_runner.h"

using testing_support::parseReplayScript;
using testing_support::ReplayRunner;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(ReplayRun, TheDemoScriptDragsTheEggIntoTheBowl) {
    // A folder of this process's own, so two builds' tests running at once never share it.
    const auto out =
        std::filesystem::temp_directory_path() / ("replay-run-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(out);
    ReplayRunner runner(stage::registerDemo, "demo.scene", out);
    const auto problems =
        runner.run(parseReplayScript(readFile(GAME_SOURCE_DIR "/tools/replay/demo_drag.txt")));
    ASSERT_TRUE(problems.empty()) << problems.front();
    auto scene = std::dynamic_pointer_cast<stage::DemoScene>(runner.game()->scene());
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->eggsInBowl(), 1);
    ASSERT_EQ(runner.screenshots().size(), 2u);
    for (const auto& shot : runner.screenshots()) EXPECT_GT(std::filesystem::file_size(shot), 10000u) << shot;
    std::filesystem::remove_all(out);
}

// A step opens on a new game, so a language picked before it would be lost: the step names its own, and the
// next step without one is back in the game's own.
TEST(ReplayRun, AStepOpensInTheLanguageItNames) {
    ReplayRunner runner(stage::registerDemo, "demo.scene");
    const auto current = [] {
        const auto* lang = localization::LocalizationGAMETITLE::instance().currentLanguage();
        return lang ? lang->iconLabel : std::string("none");
    };
    ASSERT_EQ(runner.run(parseReplayScript("step 3 13 ar\nwait 500\n")), std::vector<std::string>{});
    EXPECT_EQ(current(), "ar");
    ASSERT_EQ(runner.run(parseReplayScript("step 3 13\n")), std::vector<std::string>{});
    EXPECT_NE(current(), "ar");
}

TEST(ReplayRun, AMissedDropSendsTheEggHomeAndAMissingClipIsReported) {
    ReplayRunner runner(stage::registerDemo, "demo.scene");
    const auto problems =
        runner.run(parseReplayScript("wait 2500\ndrag egg 200 100 400\nwait 1500\ntap fridge\n"));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "line 4: could not be played");
    auto scene = std::dynamic_pointer_cast<stage::DemoScene>(runner.game()->scene());
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->eggsInBowl(), 0);
    auto egg = runner.game()->find("egg");
    ASSERT_TRUE(egg);
    EXPECT_NEAR(egg->x(), scene->eggHome().x, 1.0);
}

// The step scripts under tools/replay open the recipes' steps through the whole game and act in them, and
// the shell's script walks its screens; every line must still play (a clip renamed or a step that no longer opens shows here) and every picture be drawn.
TEST(ReplayRun, TheStepScriptsPlayEveryLine) {
    const auto out =
        std::filesystem::temp_directory_path() / ("replay-steps-test-" + std::to_string(::getpid()));
    int scripts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(GAME_SOURCE_DIR "/tools/replay")) {
        const std::string name = entry.path().filename().string();
        const bool stepScript = name.rfind("recipe", 0) == 0 || name == "shell_screens.txt";
        if (!stepScript || entry.path().extension() != ".txt") continue;
        ++scripts;
        std::filesystem::remove_all(out);
        const std::string text = readFile(entry.path().string());
        const auto script = parseReplayScript(text);
        ReplayRunner runner(stage::registerDemo, "demo.scene", out);
        const auto problems = runner.run(script);
        EXPECT_TRUE(problems.empty()) << name << ": " << (problems.empty() ? "" : problems.front());
        size_t shots = 0;
        for (const auto& c : script.commands)
            shots += c.kind == testing_support::ReplayCommand::Kind::Screenshot;
        EXPECT_EQ(runner.screenshots().size(), shots) << name;
        for (const auto& shot : runner.screenshots())
            EXPECT_GT(std::filesystem::file_size(shot), 10000u) << shot;
    }
    EXPECT_GE(scripts, 4);
    std::filesystem::remove_all(out);
}
