// Recipe 1's shopping list and knife steps inside the real game: the root clip on the headless platform with
// scripted services, stub steps for every other step class and the real steps, driven by a player on virtual
// time.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "kessa/list_and_knife.h"
#include "recipe1_player.h"
#include "shell/mainclass.h"
#include "support/headless_game.h"
#include "support/shell_doubles.h"

namespace kessa_tests {

inline testing_support::HeadlessGameOptions shopGameOptions() {
    return recipeOneOptions(kessa::registerListAndKnifeSteps);
}

template <class Step>
class StepGame {
  public:
    StepGame() : game(shopGameOptions()) {}

    shell::Mainclass& root() { return *game.root(); }
    bool at(const std::string& l) { return atLabel(root(), l); }

    // From the start page through the menu: recipe 1's button, with `lev` set before its page frame makes the
    // step.
    void startStep(int lev) {
        step = openStep<Step>(game, lev);
        ASSERT_TRUE(step);
        madeAt = game.now();
    }

    std::string path(const std::string& child) const { return "cont_mc.bgClip." + child; }

    // Waits for the tiles and then the step end; both times are written down.
    using Ending = StepEnding;
    Ending waitForEnd(double ms) { return watchStepEnd(game, step, ms); }

    testing_support::HeadlessGame game;
    std::shared_ptr<Step> step;
    double madeAt = 0;
};

using ShopGame = StepGame<kessa::ShopStep>;

// What a player does on the shopping list.
class ShopPlayer {
  public:
    explicit ShopPlayer(ShopGame& g) : g_(g) {}

    std::string product(int n) const { return g_.path("store.it" + std::to_string(n)); }
    bool blocked() const { return g_.step->child("stop_mc")->visible(); }
    bool live() const {
        return g_.step->product(78)->buttonMode() && !blocked();
    }  // a decoy keeps its cursor
    size_t heard(const std::string& id) const {
        const auto p = g_.game.sound().played();
        return static_cast<size_t>(std::count(p.begin(), p.end(), id));
    }
    // Taps a product; with `land`, waits for it to land and returns the landing time.
    double tap(int n, bool land = true) {
        EXPECT_TRUE(g_.game.tap(product(n)));
        if (!land) return 0;
        auto p = g_.step->product(n);
        EXPECT_TRUE(g_.game.waitUntil([&] { return !p->visible(); }, 1500))
            << "product " << n << " never lands";
        return g_.game.now();
    }
    void waitLive(double ms = 8000) {
        ASSERT_TRUE(g_.game.waitUntil([&] { return live(); }, ms));
    }

  private:
    ShopGame& g_;
};

// The first product of each entry, in the order of the list.
inline int firstOf(int entry) { return kessa::shopRows().front().second->entries[entry - 1].first; }

}  // namespace kessa_tests
