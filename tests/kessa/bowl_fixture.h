// Recipe 1's bowl steps inside the real game: the root clip on the headless platform with scripted services,
// stub steps for every other step class and the real bowl steps, driven by a scripted player on virtual time.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kessa/bowl_step.h"
#include "shell/mainclass.h"
#include "support/headless_game.h"
#include "support/shell_doubles.h"

namespace kessa_tests {

using testing_support::HeadlessGame;

inline testing_support::HeadlessGameOptions bowlGameOptions() {
    return {.startGame = true,
            .services = std::make_shared<testing_support::ScriptedServices>(),
            .registerGameClasses = [](stage::ClassRegistry& r, game::Context& c) {
                testing_support::registerStubSteps(r, testing_support::allStepClassNames(), nullptr);
                kessa::registerBowlSteps(r, c);
            }};
}

class BowlGame {
  public:
    BowlGame() : game(bowlGameOptions()) {}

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
            [&] { return (step = std::dynamic_pointer_cast<kessa::BowlStep>(root().bgClip())) != nullptr; },
            3000));
        ASSERT_EQ(step->className(), "kessa.level" + std::to_string(lev));
        madeAt = game.now();
    }

    std::string path(const std::string& child) const { return "cont_mc.bgClip." + child; }
    std::shared_ptr<stage::Clip> item(int n) { return step->item(n); }
    // The offered item is `n`: the hint stands above it, it is in button mode and no blocker covers it.
    bool offered(int n) {
        auto it = item(n);
        auto hand = step->hand();
        auto blocker = step->child("stop_mc");
        return it && hand && hand->visible() && blocker && !blocker->visible() && it->buttonMode() &&
               !step->dummy_mc && std::abs(hand->x() - it->x()) < 1 &&
               std::abs(hand->y() - (it->y() - 200)) < 1;
    }
    bool waitOffered(int n, double ms = 8000) {
        return game.waitUntil([&] { return offered(n); }, ms);
    }
    void dropOnBowl(int n) { ASSERT_TRUE(game.drag(path("item" + std::to_string(n)), path("bowl.bowlhit"))); }
    int bowlFrame() { return step->bowl()->currentFrame(); }
    int loaderFrame() { return step->loader()->currentFrame(); }
    stage::DisplayObjectPtr hint() { return root().find("dis_screen"); }
    int hintFrame() {
        auto c = std::dynamic_pointer_cast<stage::Clip>(hint());
        return c && c->visible() ? c->currentFrame() : 0;
    }
    // Holds anywhere until the bowl reaches `frame`, or `ms` runs out.
    bool holdUntilFrame(int frame, double ms = 6000) {
        game.press({640, 700});
        const bool ok = game.waitUntil([&] { return bowlFrame() >= frame; }, ms);
        game.release({640, 700});
        return ok;
    }

    HeadlessGame game;
    std::shared_ptr<kessa::BowlStep> step;
    double madeAt = 0;
};

}  // namespace kessa_tests
