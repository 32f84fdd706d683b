// The real game on the headless platform, its root clip driven by a scripted player on the virtual clock,
// with scripted services (support/shell_doubles.h) and stub steps for every step class.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/headless_game.h"
#include "support/shell_doubles.h"

namespace shell_tests {

using testing_support::AdOutcome;
using testing_support::HeadlessGame;
using testing_support::ScriptedServices;

class ShellGame {
  public:
    explicit ShellGame(std::shared_ptr<ScriptedServices> s = std::make_shared<ScriptedServices>(),
                       std::vector<std::string> steps = testing_support::allStepClassNames())
        : services(std::move(s)),
          made(std::make_shared<std::vector<std::string>>()),
          game({.startGame = true,
                .services = services,
                .registerGameClasses = [steps, m = made](stage::ClassRegistry& r, steps::Context&) {
                    testing_support::registerStubSteps(r, steps, m);
                }}) {}

    shell::Mainclass& root() { return *game.root(); }
    std::string label() { return root().currentLabel(); }
    bool at(const std::string& l) { return label() == l && root().currentFrame() == root().frameOf(l); }
    // Frames until the root shows the label; false after `ms`.
    bool waitFor(const std::string& l, double ms) {
        return game.waitUntil([&] { return at(l); }, ms);
    }

    // Through the preloader to the start page (a gate that finishes at once).
    void toStartPage() { ASSERT_TRUE(waitFor("startpage", 9000)) << "at " << label(); }
    // Play, past the interstitial and the tiles, to the recipe menu with its buttons armed.
    void toMenu() {
        toStartPage();
        ASSERT_TRUE(game.tap("play_btn"));
        ASSERT_TRUE(waitFor("levelselect", 5000)) << "at " << label();
        game.wait(shell::Mainclass::kMenuArmMs + 100);
    }
    // A recipe from the menu, to its page frame with its first step.
    void startRecipe(int k) {
        toMenu();
        ASSERT_TRUE(game.tap(shell::recipes()[k].button));
        ASSERT_TRUE(waitFor(shell::recipes()[k].pageLabel, 2000)) << "at " << label();
        tilesRest();
    }
    // Until the tile transition has uncovered the screen (tiles rest on their empty frame 1).
    void tilesRest() {
        game.waitUntil(
            [&] {
                auto tile = std::dynamic_pointer_cast<stage::Clip>(game.find("screen_mc.mc.s16"));
                return !tile || tile->currentFrame() == 1;
            },
            3000);
    }
    std::string stepName() {
        auto step = root().bgClip();
        return step ? step->className() : std::string("(none)");
    }

    std::shared_ptr<ScriptedServices> services;
    std::shared_ptr<std::vector<std::string>> made;
    HeadlessGame game;
};

inline std::shared_ptr<ScriptedServices> withAds(AdOutcome outcome, double ms = 500) {
    auto s = std::make_shared<ScriptedServices>();
    s->adsSupported = true;
    s->adOutcome = outcome;
    s->adMs = ms;
    return s;
}

}  // namespace shell_tests
