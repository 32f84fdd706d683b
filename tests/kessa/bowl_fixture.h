// Recipe 1's bowl steps inside the real game: the root clip on the headless platform with scripted services,
// stub steps for every other step class and the real bowl steps, driven by a scripted player on virtual time.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kessa/rows.h"
#include "recipe1_player.h"
#include "shell/mainclass.h"
#include "steps/bowl_step.h"
#include "support/headless_game.h"
#include "support/shell_doubles.h"

namespace kessa_tests {

using testing_support::HeadlessGame;

inline testing_support::HeadlessGameOptions bowlGameOptions() {
    return recipeOneOptions(kessa::registerBowlSteps);
}

class BowlGame {
  public:
    BowlGame() : game(bowlGameOptions()) {}

    shell::Mainclass& root() { return *game.root(); }
    bool at(const std::string& l) { return atLabel(root(), l); }

    // From the start page through the menu: recipe 1's button, with `lev` set before its page frame makes the
    // step.
    void startStep(int lev) {
        step = openStep<kessa::BowlStep>(game, lev);
        ASSERT_TRUE(step);
        madeAt = game.now();
    }

    std::string path(const std::string& child) const { return "cont_mc.bgClip." + child; }
    std::shared_ptr<stage::Clip> item(int n) { return step->item(n); }
    // The offered item is `n`, as a player sees it: it stands still on the screen under the hint, in button
    // mode, and no blocker covers it.
    bool offered(int n) {
        auto it = item(n);
        auto hand = step->hand();
        auto blocker = step->child("stop_mc");
        return it && hand && hand->visible() && blocker && !blocker->visible() && it->x() > 0 &&
               it->x() < 1280 && !game.stage().tweens().isTweening(it.get()) && it->buttonMode() &&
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
    // Plays tilts and shakes by touch even where the accelerometer answers.
    bool byTouch = false;
};

}  // namespace kessa_tests

namespace kessa_tests {

// What a player does with the next thing offered.
enum class Use { Tilt, TapOpenThenTilt, Shake, Mixer, JarAndSpoon };
struct Turn {
    int item;  // 0 for the jar
    Use use;
};

// Plays one turn; false (with a message in `why`) when the step does not answer as a player expects.
inline bool playTurn(BowlGame& g, const Turn& t, std::string& why) {
    auto& game = g.game;
    auto fail = [&](const std::string& m) {
        why = m + " (item " + std::to_string(t.item) + ", bowl at " + std::to_string(g.bowlFrame()) + ")";
        return false;
    };
    auto bowlRests = [&] { return !g.step->bowl()->isPlaying(); };
    const std::string item = g.path("item" + std::to_string(t.item));
    if (t.use == Use::JarAndSpoon) {
        auto jar = g.step->child("coco1");
        if (!game.waitUntil([&] { return jar->buttonMode() && !g.step->child("stop_mc")->visible(); },
                            6000)) {
            return fail("the jar is never offered");
        }
        game.tap(g.path("coco1"));
        game.tap(g.path("spoon"));  // the spoon is on the finger now
        const auto jarAt = *game.centre(g.path("coco1"));
        game.move(jarAt);
        game.release(jarAt);
        if (!game.waitUntil([&] { return g.step->child("spoon")->visible(); }, 3000))
            return fail("no spoonful");
        const auto bowlAt = *game.centre(g.path("bowl.bowlhit"));
        game.move(bowlAt);
        game.press(bowlAt);
        game.release(bowlAt);
        return game.waitUntil([&] { return g.bowlFrame() == 91 && bowlRests(); }, 3000) ||
               fail("the spoonful never lands in the bowl");
    }
    if (!g.waitOffered(t.item)) return fail("never offered");
    if (t.use == Use::TapOpenThenTilt) {
        game.tap(item);
        if (g.item(t.item)->currentFrame() != 2 || g.step->dummy_mc)
            return fail("the first touch did not open it");
    }
    const int from = g.bowlFrame();
    if (!game.drag(item, g.path("bowl.bowlhit"))) return fail("cannot drag");
    if (g.step->dummy_mc != g.item(t.item) && t.use != Use::Mixer) return fail("not held above the bowl");
    switch (t.use) {
        case Use::Tilt:
        case Use::TapOpenThenTilt:
            // Without an accelerometer the waiting item takes a tap instead.
            if (g.step->isSupported && !g.byTouch) {
                game.tilt(0.5, 0, 0.8, 1200);
            } else {
                game.tap(item);
            }
            break;
        case Use::Shake:
            for (int i = 0; i < 8 && !g.step->myvar; ++i) {
                if (g.step->isSupported && !g.byTouch) {
                    game.shake();
                } else {
                    game.tap(g.item(t.item)->visible() ? item : g.path("bowl.bowlhit"));
                }
                game.waitUntil(bowlRests, 2000);
            }
            break;
        case Use::Mixer:
            game.wait(150);
            game.press({640, 700});
            game.waitUntil([&] { return g.bowlFrame() > from + 1 && bowlRests() && !g.step->mixVar; }, 6000);
            game.release({640, 700});
            break;
        case Use::JarAndSpoon:
            break;
    }
    return game.waitUntil([&] { return g.bowlFrame() > from && bowlRests(); }, 6000) ||
           fail("the bowl never moved");
}

}  // namespace kessa_tests
