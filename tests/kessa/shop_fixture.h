// Recipe 1's shopping list and knife steps inside the real game: the root clip on the headless platform with
// scripted services, stub steps for every other step class and the real steps, driven by a player on virtual
// time.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kessa/list_and_knife.h"
#include "shell/mainclass.h"
#include "support/headless_game.h"
#include "support/shell_doubles.h"

namespace kessa_tests {

inline testing_support::HeadlessGameOptions shopGameOptions() {
    return {.startGame = true,
            .services = std::make_shared<testing_support::ScriptedServices>(),
            .registerGameClasses = [](stage::ClassRegistry& r, game::Context& c) {
                testing_support::registerStubSteps(r, testing_support::allStepClassNames(), nullptr);
                kessa::registerListAndKnifeSteps(r, c);
            }};
}

template <class Step>
class StepGame {
  public:
    StepGame() : game(shopGameOptions()) {}

    shell::Mainclass& root() { return *game.root(); }
    bool at(const std::string& l) {
        return root().currentLabel() == l && root().currentFrame() == root().frameOf(l);
    }

    // From the start page through the menu: recipe 1's button, with `lev` set before its page frame makes the
    // step.
    void startStep(int lev) {
        ASSERT_TRUE(game.waitUntil([&] { return at("startpage"); }, 9000));
        ASSERT_TRUE(game.tap("play_btn"));
        ASSERT_TRUE(game.waitUntil([&] { return at("levelselect"); }, 5000));
        game.wait(shell::Mainclass::kMenuArmMs + 100);
        ASSERT_TRUE(game.tap(shell::recipes()[1].button));
        root().lev = lev;
        ASSERT_TRUE(game.waitUntil(
            [&] { return (step = std::dynamic_pointer_cast<Step>(root().bgClip())) != nullptr; }, 3000));
        ASSERT_EQ(step->className(), "kessa.level" + std::to_string(lev));
        madeAt = game.now();
    }

    std::string path(const std::string& child) const { return "cont_mc.bgClip." + child; }

    // Waits for the tiles and then the step end; both times are written down.
    struct Ending {
        double tilesAt = 0, endAt = 0;
    };
    Ending waitForEnd(double ms) {
        Ending e;
        std::weak_ptr<Step> weak = step;
        auto tile = std::dynamic_pointer_cast<stage::Clip>(root().find("screen_mc.mc.s16"));
        const int tileRest = tile ? tile->currentFrame() : 0;
        game.waitUntil(
            [&] {
                if (!e.tilesAt && tile && tile->currentFrame() != tileRest) e.tilesAt = game.now();
                if (!e.endAt && root().bgClip() != weak.lock()) e.endAt = game.now();
                return e.endAt > 0;
            },
            ms);
        return e;
    }

    testing_support::HeadlessGame game;
    std::shared_ptr<Step> step;
    double madeAt = 0;
};

}  // namespace kessa_tests
