// The checked-in game tour, played by the replay tool's engine through the real root clip with the game's own
// services: every screen it names is reached, in order.
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "shell/mainclass.h"
#include "support/replay_runner.h"

namespace {

TEST(GameTour, ReachesEveryScreenItNames) {
    std::ifstream in(GAME_SOURCE_DIR "/tools/replay/game_tour.txt");
    std::stringstream source;
    source << in.rdbuf();
    // A folder of this process's own, so two builds' tests running at once never share it.
    const auto out = std::filesystem::temp_directory_path() / ("game-tour-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(out);
    testing_support::ReplayRunner runner({}, "Mainclass", out);
    const auto problems = runner.run(testing_support::parseReplayScript(source.str()));
    ASSERT_TRUE(problems.empty()) << problems.front();
    auto root = runner.game()->root();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->currentLabel(), "gamepage1") << "recipe 6's faded button kept the menu; recipe 1's opened";
    EXPECT_EQ(root->currentRecipe(), 1);
    ASSERT_EQ(runner.screenshots().size(), 5u);
    for (const auto& shot : runner.screenshots()) {
        EXPECT_GT(std::filesystem::file_size(shot), 10000u) << shot;
        EXPECT_EQ(shot.parent_path(), out) << "the tour's pictures land in the --out folder itself";
    }
    std::filesystem::remove_all(out);
}

}  // namespace
