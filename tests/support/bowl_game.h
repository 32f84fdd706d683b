// The bowl step's fixture for any recipe: the real root clip on the headless platform with scripted services,
// the step opened the way a player reaches it (from the start page through the menu), and a scripted player
// that plays one turn of the step at a time, by what the screen shows: the offered item, the bowl, the jar,
// the closed bowl. Tilts and shakes are synthetic; with `byTouch` (or without an accelerometer) taps stand
// in.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "shell/mainclass.h"
#include "steps/bowl_step.h"
#include "steps/hint_hand.h"
#include "support/headless_game.h"
#include "support/open_step.h"
#include "support/shell_doubles.h"

namespace testing_support {

inline HeadlessGameOptions realGameOptions() {
    return {.startGame = true, .services = std::make_shared<ScriptedServices>()};
}

class BowlGame {
  public:
    explicit BowlGame(int recipe, HeadlessGameOptions options = realGameOptions())
        : recipe(recipe), game(std::move(options)) {}

    shell::Mainclass& root() { return *game.root(); }
    bool at(const std::string& label) {
        return root().currentLabel() == label && root().currentFrame() == root().frameOf(label);
    }

    // From the start page through the menu to the recipe's step `lev`.
    void startStep(int lev) {
        std::string why;
        auto clip = openStep(game, recipe, lev, {}, why);
        ASSERT_TRUE(clip) << why << " (recipe " << recipe << ", level " << lev << ")";
        step = std::dynamic_pointer_cast<steps::BowlStep>(clip);
        ASSERT_TRUE(step) << clip->className() << " is not a bowl step";
        madeAt = game.now();
    }

    std::string path(const std::string& child) const { return "cont_mc.bgClip." + child; }
    std::shared_ptr<stage::Clip> item(int n) { return step->item(n); }
    bool anyOrder() const { return step->row().form == steps::BowlForm::AnyOrder; }
    // The item `n` is offered, as a player sees it: it stands still on the screen, in button mode, no
    // blocker covers it and nothing is in hand; the hint hand stands above it (above the lowest-numbered
    // item left, where all are on offer).
    bool offered(int n) {
        auto it = item(n);
        auto hand = step->hand();
        auto blocker = step->child("stop_mc");
        if (!it || !hand || !blocker || blocker->visible() || !hand->visible() || step->dummy_mc)
            return false;
        if (it->x() <= 0 || it->x() >= 1280 || game.stage().tweens().isTweening(it.get()) ||
            !it->buttonMode())
            return false;
        if (anyOrder()) return it->currentFrame() == 1;
        return handPointsAt(n);
    }
    // The hint hand stands where an offer of item `n` puts it: over the item's place, or, where the row says
    // so, with its finger come down into the item's drawn top (the hand above the item).
    bool handPointsAt(int n) {
        auto it = item(n);
        auto hand = std::dynamic_pointer_cast<steps::HintHand>(step->hand());
        if (!it || !hand || std::abs(hand->x() - it->x()) >= 1) return false;
        const auto& row = step->skeleton();
        if (!row.hintIntoItemTop) return std::abs(hand->y() - (it->y() - row.hintAbove)) < 1;
        auto tip = hand->fingertip();
        if (!tip || !tip->parent()) return false;
        // The finger's reach below the hand, whatever the drag it shows has moved it by.
        const double reach = tip->parent()->globalToLocal(tip->stageBounds().centre()).y;
        const double top = step->globalToLocal({0, it->stageBounds().y}).y;
        return std::abs(hand->y() + reach - (top + *row.hintIntoItemTop)) < 1;
    }
    bool waitOffered(int n, double ms = 8000) {
        return game.waitUntil([&] { return offered(n); }, ms);
    }
    // The bowl the next drop goes to: the second one once it has taken the first one's place.
    std::string targetPath() const { return path(step->nVvar ? "bowl1.bowlhit" : "bowl.bowlhit"); }
    void dropOnBowl(int n) { ASSERT_TRUE(game.drag(path("item" + std::to_string(n)), targetPath())); }
    int bowlFrame() { return step->bowl()->currentFrame(); }
    int pourFrame() { return step->pourBowl()->currentFrame(); }
    int loaderFrame() { return step->loader()->currentFrame(); }
    stage::DisplayObjectPtr hint() { return root().find("dis_screen"); }
    int hintFrame() {
        auto c = std::dynamic_pointer_cast<stage::Clip>(hint());
        return c && c->visible() ? c->currentFrame() : 0;
    }
    // Where the hint hand's finger touches, as the player sees it; none while the hand is hidden.
    std::optional<stage::Point> fingertip() {
        game.frame();  // the hand settles on the frame it is placed
        auto h = std::dynamic_pointer_cast<steps::HintHand>(step->hand());
        auto tip = h && h->visible() ? h->fingertip() : nullptr;
        if (!tip) return std::nullopt;
        const auto b = tip->stageBounds();
        return stage::Point{b.x + b.w / 2, b.y + b.h / 2};
    }
    // Whether a press at the point reaches `child` of the step (it or one of its parts is the topmost thing
    // there) and no gesture card covers the point.
    bool touchesInView(stage::Point p, const std::string& child) {
        auto c = game.find(path(child));
        if (!c) return false;
        const auto under = game.stage().objectUnder(p.x, p.y);
        bool reached = false;
        for (const stage::DisplayObject* u = under.get(); u && !reached; u = u->parent())
            reached = u == c.get();
        if (!reached) return false;
        auto card = hint();
        if (!card || !card->visible()) return true;
        const auto cb = card->stageBounds();
        return !(p.x >= cb.x && p.x <= cb.x + cb.w && p.y >= cb.y && p.y <= cb.y + cb.h);
    }
    // Taps where the hint's fingertip is, once it touches `child` in view; false when it never does.
    bool tapTheHint(const std::string& child, std::string& why) {
        std::optional<stage::Point> tip;
        if (!game.waitUntil([&] { return (tip = fingertip()) && touchesInView(*tip, child); }, 1500)) {
            why = tip ? "the hint's fingertip at " + std::to_string(int(tip->x)) + "," +
                            std::to_string(int(tip->y)) + " is off " + child + " or under the gesture card"
                      : "no hint for " + child;
            return false;
        }
        game.move(*tip);
        game.press(*tip);
        game.release(*tip);
        return true;
    }
    // Holds anywhere until the bowl reaches `frame`, or `ms` runs out.
    bool holdUntilFrame(int frame, double ms = 6000) {
        game.press({640, 700});
        const bool ok = game.waitUntil([&] { return bowlFrame() >= frame; }, ms);
        game.release({640, 700});
        return ok;
    }

    int recipe;
    HeadlessGame game;
    std::shared_ptr<steps::BowlStep> step;
    double madeAt = 0;
    // Plays tilts and shakes by touch even where the accelerometer answers.
    bool byTouch = false;
};

// What a player does with the next thing offered.
enum class Use { Tilt, TapOpenThenTilt, Shake, Mixer, JarAndSpoon, OpenBowl, ShutBowl };
struct Turn {
    int item;  // 0 for the jar or the bowl
    Use use;
};

// How far apart the toy pointer's two arrowheads stand (the stick's own at the item, the toy's at its near
// end), 1e9 when its stick ends plain or it holds none out.
inline double toyHeadsApart(BowlGame& g) {
    auto toy = std::dynamic_pointer_cast<stage::Container>(g.step->child("toy"));
    auto tip = toy ? toy->child("stick_tip") : nullptr;
    auto art = toy ? toy->child("art") : nullptr;
    if (!tip || !art || !tip->visible()) return 1e9;
    return art->stageBounds().x - tip->stageBounds().right();
}

// Plays one turn; false (with a message in `why`) when the step does not answer as a player expects.
// How far the toy pointer's drawn tip (the leftmost of what it shows) stands from the right edge of `thing`.
inline double toyTipGap(BowlGame& g, const stage::DisplayObject& thing) {
    auto toy = std::dynamic_pointer_cast<stage::Container>(g.step->child("toy"));
    if (!toy) return 1e9;
    double left = 1e9;
    for (const auto& part : toy->children())
        if (part->visible() && part->name() != "point") left = std::min(left, part->stageBounds().x);
    return left - thing.stageBounds().right();
}

inline bool playTurn(BowlGame& g, const Turn& t, std::string& why) {
    auto& game = g.game;
    auto fail = [&](const std::string& m) {
        why = m + " (item " + std::to_string(t.item) + ", bowl at " + std::to_string(g.bowlFrame()) + ")";
        return false;
    };
    auto rests = [&] { return !g.step->pourBowl()->isPlaying(); };
    const std::string item = g.path("item" + std::to_string(t.item));
    switch (t.use) {
        case Use::JarAndSpoon: {
            auto jar = g.step->child("coco1");
            if (!game.waitUntil([&] { return jar->buttonMode() && !g.step->child("stop_mc")->visible(); },
                                6000)) {
                return fail("the jar is never offered");
            }
            const int from = g.bowlFrame();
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
            return game.waitUntil([&] { return g.bowlFrame() > from && rests(); }, 3000) ||
                   fail("the spoonful never lands in the bowl");
        }
        case Use::OpenBowl:
            if (!game.waitUntil([&] { return g.step->bowl()->scaleX() > 0.5; }, 5000))
                return fail("the bowl never comes");
            if (!g.tapTheHint("bowl.bowlhit", why)) return fail(why);
            return g.bowlFrame() == 2 || fail("the first tap does not open the bowl");
        case Use::ShutBowl:
            if (!game.waitUntil([&] { return g.step->MMvar; }, 4000)) return fail("the item never gets home");
            if (!g.tapTheHint("bowl.bowlhit", why)) return fail(why);
            return g.bowlFrame() == 21 || fail("the second tap does not shut the bowl");
        default:
            break;
    }
    if (!g.waitOffered(t.item)) return fail("never offered");
    if (t.use == Use::TapOpenThenTilt) {
        game.tap(item);
        if (g.item(t.item)->currentFrame() != 2 || g.step->dummy_mc)
            return fail("the first touch did not open it");
    }
    if (!game.drag(item, g.targetPath())) return fail("cannot drag");
    if (g.step->dummy_mc != g.item(t.item) && t.use != Use::Mixer) return fail("not held above the bowl");
    const int from = g.pourFrame();
    switch (t.use) {
        case Use::Tilt:
        case Use::TapOpenThenTilt:
            // Without an accelerometer the waiting item takes a tap instead, where the hint points.
            if (g.step->isSupported && !g.byTouch) {
                game.tilt(0.5, 0, 0.8, 1200);
            } else if (!g.tapTheHint("item" + std::to_string(t.item), why)) {
                return fail(why);
            }
            break;
        case Use::Shake:
            for (int i = 0; i < 8 && !g.step->myvar && g.step->dummy_mc; ++i) {
                if (g.step->isSupported && !g.byTouch) {
                    game.shake();
                } else {
                    game.tap(g.item(t.item)->visible() ? item : g.path("bowl.bowlhit"));
                }
                game.waitUntil(rests, 2000);
            }
            break;
        case Use::Mixer:
            game.wait(150);
            game.press({640, 700});
            game.waitUntil([&] { return g.bowlFrame() > from + 1 && rests() && !g.step->mixVar; }, 6000);
            game.release({640, 700});
            break;
        default:
            break;
    }
    return game.waitUntil([&] { return g.pourFrame() > from && rests(); }, 6000) ||
           fail("the bowl never moved");
}

}  // namespace testing_support
