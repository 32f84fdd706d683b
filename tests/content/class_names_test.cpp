// The game binds each class name once. Two recipes (or a recipe and a prop family) binding the same name would
// let the later factory win silently for the other's content.
#include <gtest/gtest.h>

#include <string>

#include "platform/test_helpers.h"
#include "support/headless_game.h"

namespace {

TEST(GameClasses, EveryClassNameIsBoundOnce) {
    platform::testing::LogCapture log;
    testing_support::HeadlessGame game({.startGame = true});
    std::string again;
    for (const auto& line : log.lines)
        if (line.find("registered again") != std::string::npos) again += line + "\n";
    EXPECT_TRUE(again.empty()) << again;
}

}  // namespace
