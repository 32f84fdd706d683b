// The scoop template's step fixture: any recipe's scoop step, opened the way a player reaches it (start page,
// recipe menu, the recipe's page with `lev` set), inside the real game with its real classes and scripted
// services, and a player that carries the tool about with synthetic touches on virtual time.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "shell/mainclass.h"
#include "stage/clip.h"
#include "steps/scoop_step.h"
#include "support/headless_game.h"
#include "support/open_step.h"
#include "support/real_game.h"

namespace steps_tests {

using testing_support::HeadlessGame;

inline stage::Point centreOf(const stage::DisplayObject& o) {
    const auto b = o.stageBounds();
    return {b.x + b.w / 2, b.y + b.h / 2};
}

class ScoopGame {
  public:
    ScoopGame() : game(testing_support::realStepsOptions()) {}
    explicit ScoopGame(testing_support::HeadlessGameOptions options) : game(std::move(options)) {}

    void open(int recipe, int lev) {
        std::string why;
        step = std::dynamic_pointer_cast<steps::ScoopStep>(
            testing_support::openStep(game, recipe, lev, {}, why));
        ASSERT_TRUE(step) << why;
    }
    shell::Mainclass& root() { return *game.root(); }

    // Whether a finger at the middle of `obj` reaches it (nothing, the tiles say, lies over it).
    bool reachable(const stage::DisplayObject& obj) {
        const auto c = centreOf(obj);
        for (auto o = game.stage().objectUnder(c.x, c.y); o;
             o = o->parent() ? o->parent()->self() : nullptr) {
            if (o.get() == &obj) return true;
        }
        return false;
    }
    // Item n is offered as a player sees it: in button mode, still, within reach, and the hint stands over
    // it.
    bool offered(int n = 1) {
        auto h = step->hand();
        auto it = step->item(n);
        const double above = step->row().hintAboveTool;
        return h && it && h->visible() && it->buttonMode() && !game.stage().tweens().isTweening(it.get()) &&
               std::abs(h->x() - it->x()) < 0.5 && std::abs(h->y() - (it->y() - above)) < 0.5 &&
               reachable(*it);
    }
    bool waitOffered(int n = 1) {
        return game.waitUntil([&] { return offered(n); }, 8000);
    }
    void pickUp(int n = 1) {
        game.press(centreOf(*step->item(n)));
        game.release(game.stage().pointer());
    }
    bool inHand(int n = 1) {
        auto it = step->item(n);
        return step->dummy_mc == it && it->visible() && it->dragging();
    }
    // Handed back: the tool in hand again, showing `frame`.
    bool handedBack(int frame) { return inHand() && step->tool()->currentFrame() == frame; }
    bool waitHandedBack(int frame) {
        return game.waitUntil([&] { return handedBack(frame); }, 3000);
    }

    // Moves the finger so that the carried item's test part lands on `to`, and lets go.
    void dropAt(stage::Point to, int n = 1) {
        auto it = step->item(n);
        // A first small move settles a handed-back tool at the distance its drag keeps from the finger.
        const auto start = game.stage().pointer();
        game.move({start.x + 1, start.y});
        auto hit = it->child("hit");
        const auto from = centreOf(hit ? *hit : *it);
        const auto p = game.stage().pointer();
        const stage::Point q{p.x + to.x - from.x, p.y + to.y - from.y};
        game.move(q);
        game.release(q);
    }
    void dropOn(const stage::DisplayObject& target, int n = 1) { dropAt(centreOf(target), n); }
    void dropOnBowl() { dropOn(*step->bowl()->child("bowlhit")); }
    void dropOnCup(int c) { dropOn(*step->cup(c)->child("hit")); }

    // Tap to fill: the bowl waits with the hint by its toy.
    bool toyWaits() {
        auto h = step->hand();
        auto toy = step->bowl()->child("clicktoy");
        return h && toy && h->visible() && toy->buttonMode();
    }
    void tapToy() { testing_support::tapMiddle(game, *step->bowl()->child("clicktoy")); }

    int filled() {
        int n = 0;
        for (int c = 1; c <= step->row().cups; ++c) {
            auto cell = step->cup(c);
            n += cell && cell->currentFrame() != 1;
        }
        return n;
    }
    bool gone(const std::weak_ptr<steps::ScoopStep>& weak) { return root().bgClip() != weak.lock(); }

    testing_support::CleanGameSingletons clean;
    HeadlessGame game;
    std::shared_ptr<steps::ScoopStep> step;
};

}  // namespace steps_tests
