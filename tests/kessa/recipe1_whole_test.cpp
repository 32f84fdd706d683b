// Recipe 1 played whole by a scripted player: the real game with every real step class, from the start page
// through the menu and the step loop, step after step, on virtual time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "kessa/frosting_step.h"
#include "kessa/list_and_knife.h"
#include "kessa/roll_step.h"
#include "kessa/rows.h"
#include "kessa/topping_step.h"
#include "recipe1_player.h"
#include "shell/game_services.h"
#include "shop_fixture.h"
#include "steps/bowl_step.h"
#include "steps/cup_tray_step.h"
#include "steps/eat_step.h"
#include "steps/oven_step.h"
#include "steps/scoop_step.h"

namespace kessa_tests {
namespace {

// Watches the root while the player plays: which steps came, and how many times the tiles began to play.
class WholeRecipe : public ::testing::Test {
  protected:
    // The game binds every real step class itself; only other recipes' missing steps get stubs.
    WholeRecipe()
        : game({.startGame = true,
                .services = std::make_shared<testing_support::ScriptedServices>(),
                .registerGameClasses = [](stage::ClassRegistry& r, steps::Context&) {
                    // The filter runs against the registry as the game has already filled it, so a
                    // name with a real class gets no stub and the recipe is played with real
                    // steps.
                    std::vector<std::string> missing;
                    for (const auto& name : testing_support::allStepClassNames())
                        if (!r.has(name)) missing.push_back(name);
                    testing_support::registerStubSteps(r, missing, nullptr);
                }}) {}

    shell::Mainclass& root() { return *game.root(); }
    // Every step sits in the same place under the root, so a child is named from there: "ovan.hit"
    // becomes "cont_mc.bgClip.ovan.hit".
    std::string path(const std::string& child) const { return "cont_mc.bgClip." + child; }

    // Works by polling: a step or a tile start is noticed only if a sample falls while it shows.
    // waitFor samples on each check; loops that drive the game by themselves must call this too.
    // The step is recorded before the tiles are looked at, so a tile start is counted against the
    // step that is on at that moment.
    void sample() {
        auto bg = root().bgClip();
        // Compares objects, not class names, so a second step of the same class gets its own
        // entry. The weak pointer leaves the old step free to go; once it has gone, lock() gives
        // null and whatever comes next counts as new.
        if (bg && bg != lastStep.lock()) {
            lastStep = bg;
            steps.push_back(bg->className());
        }
        // Looked up until it is found, then kept, so later samples follow the same clip.
        if (!tile) tile = std::dynamic_pointer_cast<stage::Clip>(root().find("screen_mc.mc.s1"));
        if (!tile) return;
        // The tiles play from their frame 2, whether they rest on their first frame or on their last.
        const int f = tile->currentFrame();
        // Counts one start per run. From 1 to 2, from 1 to 3 (a frame missed between samples) and
        // from a last frame such as 40 back to 2 all count; from 2 to 3 does not, since 2 is
        // neither 1 nor greater than 3. A tileFrame of 0 means nothing was sampled yet, so the
        // first sample only sets the starting point.
        if (tileFrame && f != tileFrame && f >= 2 && f <= 3 && (tileFrame == 1 || tileFrame > f))
            tileStarts.push_back(static_cast<int>(steps.size()));
        tileFrame = f;
    }
    // Samples before each check of the condition, which keeps the record of steps and tiles going
    // while the player waits. False means the time ran out.
    bool waitFor(const std::function<bool()>& done, double ms) {
        return game.waitUntil(
            [&] {
                sample();
                return done();
            },
            ms);
    }
    template <class Step>
    std::shared_ptr<Step> current() {
        // Null when there is no step or the one on is of another class, so each caller asserts the
        // result before using it.
        return std::dynamic_pointer_cast<Step>(root().bgClip());
    }
    // The step `lev` is on; false when it never comes.
    bool reach(int lev) {
        const std::string name = "kessa.level" + std::to_string(lev);
        // The clip is tested before its name because there may be none between two steps.
        return waitFor([&] { return root().bgClip() && root().bgClip()->className() == name; }, 5000);
    }

    void playList() {
        auto step = current<kessa::ShopStep>();
        ASSERT_TRUE(step);
        for (int e = 1; e <= 16; ++e) {
            // Both conditions are needed before each entry: the products must take taps and
            // stop_mc must be out of the way.
            ASSERT_TRUE(waitFor(
                [&] { return step->product(78)->buttonMode() && !step->child("stop_mc")->visible(); }, 8000))
                << "entry " << e;
            const int n = firstOf(e);
            ASSERT_TRUE(game.tap(path("store.it" + std::to_string(n))));
            auto p = step->product(n);
            // The product vanishing shows that the tap was taken. Without this wait a lost tap
            // would only surface later, under the next entry's number.
            ASSERT_TRUE(waitFor([&] { return !p->visible(); }, 1500)) << "product " << n;
        }
    }
    void playKnife() {
        auto step = current<kessa::KnifeStep>();
        ASSERT_TRUE(step);
        ASSERT_TRUE(waitFor([&] { return step->knife()->buttonMode(); }, 2000));
        game.wait(1600);  // the tiles go
        ASSERT_TRUE(game.tap(path("knife_mc")));
        std::weak_ptr<kessa::KnifeStep> weak = step;
        // Each round waits until the knife is armed for another cut or the step has left the page;
        // the second test then tells the two apart and ends the loop in the latter case. If
        // neither happens in time the loop also ends, and the test body's own wait for the next
        // step reports it.
        while (waitFor([&] { return !weak.lock() || root().bgClip() != weak.lock() || weak.lock()->armed(); },
                       2500) &&
               root().bgClip() == weak.lock()) {
            // One cut is a press held over four frames. These frames pass outside waitFor, hence
            // the sample after the release.
            game.press({640, 600});
            for (int i = 1; i < 5; ++i) game.frame();
            game.release({640, 600});
            sample();
        }
    }
    // The arguments are the frames where this step's oven rests with its door open, waiting for
    // the knob, and open again after the bake: 3, 5, 58 for level 3 and 4, 8, 67 for level 15.
    // They depend on the oven's symbol, so a step given another oven needs other numbers.
    void playOven(int open, int knob, int reopen) {
        auto step = current<kessa::OvenStep>();
        ASSERT_TRUE(step);
        // The frame alone is not enough: a playing oven can pass through it, and a tap or drop
        // made then would come too early.
        auto restsOn = [&](int f) { return step->oven()->currentFrame() == f && !step->oven()->isPlaying(); };
        ASSERT_TRUE(waitFor([&] { return step->tray()->visible(); }, 4000));
        game.wait(2100);
        ASSERT_TRUE(game.tap(path("ovan.hit")));
        ASSERT_TRUE(waitFor([&] { return restsOn(open); }, 4000));
        // The open door is moved on by the drop of the tray, not by a tap; only after it does the
        // next tap on the door close the oven.
        ASSERT_TRUE(game.drag(path("item1"), path("ovan.bowlhit")));
        ASSERT_TRUE(game.tap(path("ovan.hit")));
        ASSERT_TRUE(waitFor([&] { return restsOn(knob); }, 4000));
        ASSERT_TRUE(game.tap(path("ovan.hit1")));
        // The bake has to run out before the switch can be tapped, so this wait is longer than
        // those for the door.
        ASSERT_TRUE(waitFor([&] { return !step->child("stop_mc")->visible(); }, 7000));
        ASSERT_TRUE(game.tap(path("ovan.hit121")));
        ASSERT_TRUE(game.tap(path("ovan.hit")));
        ASSERT_TRUE(waitFor([&] { return restsOn(reopen); }, 4000));
        // The baked tray is a child of the oven, unlike the raw one, which belongs to the step;
        // hence the longer path.
        ASSERT_TRUE(game.drag(path("ovan.item2"), path("ovan.place")));
        // Closes the emptied oven. Nothing is awaited here, because the test body waits for the
        // step to give way to the next.
        ASSERT_TRUE(game.tap(path("ovan.hit1")));
    }

    // The ladle from the bowl to each of the six cups (the box's three portions when `toBox`), handed back
    // between.
    void playScoop(bool toBox) {
        auto step = current<kessa::ScoopStep>();
        ASSERT_TRUE(step);
        auto centreOf = [](const stage::DisplayObject& o) {
            const auto b = o.stageBounds();
            return stage::Point{b.x + b.w / 2, b.y + b.h / 2};
        };
        auto tool = step->tool();
        // The ladle is back with the player when it is the step's carried thing, visible and
        // following the pointer. The frame tells its state: 2 after a scoop from the bowl, 1 after
        // it has been emptied.
        auto handedBack = [&](int frame) {
            return step->dummy_mc == tool && tool->visible() && tool->dragging() &&
                   tool->currentFrame() == frame;
        };
        // Aims the ladle's own hit area, not the pointer, at the target, since the two are apart
        // while it is carried. With the pointer at (500, 400), the hit area centred on (460, 450)
        // and the target on (700, 300), the pointer goes to (740, 250). No press is needed because
        // the ladle already follows the pointer.
        auto dropOn = [&](const stage::DisplayObject& target) {
            const auto from = centreOf(*tool->child("hit"));
            const auto to = centreOf(target);
            const auto p = game.stage().pointer();
            const stage::Point q{p.x + to.x - from.x, p.y + to.y - from.y};
            game.move(q);
            game.release(q);
        };
        ASSERT_TRUE(
            waitFor([&] { return step->hand() && step->hand()->visible() && tool->buttonMode(); }, 7000));
        // Press and release on one spot pick the ladle up; from here on it stays on the pointer
        // between drops.
        game.press(centreOf(*tool));
        game.release(game.stage().pointer());
        const int fills = toBox ? 3 : 6;
        for (int n = 1; n <= fills; ++n) {
            dropOn(*step->bowl()->child("bowlhit"));
            ASSERT_TRUE(waitFor([&] { return handedBack(2); }, 2000)) << "scoop " << n;
            dropOn(*(toBox ? step->box() : step->cup(n))->child("hit"));
            // After the last fill the ladle is not awaited, as there is nothing left for it to do.
            if (n < fills) {
                ASSERT_TRUE(waitFor([&] { return handedBack(1); }, 2000)) << "fill " << n;
            }
        }
    }

    // JarAndSpoon has its own branch in playBowl; the others share the wait for the offer, the
    // drag to the bowl and the check that the bowl moved on.
    enum class Use { Tilt, TapOpenThenTilt, Shake, Mixer, JarAndSpoon };
    struct Turn {
        int item;  // 0 for the jar
        Use use;
    };
    // Each thing offered, used as its turn says, until the bowl moves on.
    void playBowl(const std::vector<Turn>& turns) {
        auto step = current<kessa::BowlStep>();
        ASSERT_TRUE(step);
        auto bowlFrame = [&] { return step->bowl()->currentFrame(); };
        auto bowlRests = [&] { return !step->bowl()->isPlaying(); };
        // True only when this very item is the one on offer: on the stage, at rest, tappable,
        // nothing carried, and the hint hand 200 above it. An item at (400, 500) needs the hand
        // within 1 of (400, 300), so a hint still pointing at the previous item does not pass.
        auto offered = [&](int n) {
            auto it = step->item(n);
            auto hand = step->hand();
            auto blocker = step->child("stop_mc");
            return it && hand && hand->visible() && blocker && !blocker->visible() && it->x() > 0 &&
                   it->x() < 1280 && !game.stage().tweens().isTweening(it.get()) && it->buttonMode() &&
                   !step->dummy_mc && std::abs(hand->x() - it->x()) < 1 &&
                   std::abs(hand->y() - (it->y() - 200)) < 1;
        };
        for (const Turn& t : turns) {
            SCOPED_TRACE("item " + std::to_string(t.item));
            const std::string item = path("item" + std::to_string(t.item));
            // The jar is not offered through an item and a hint, so it waits on its own button
            // mode and skips the shared checks below.
            if (t.use == Use::JarAndSpoon) {
                auto jar = step->child("coco1");
                ASSERT_TRUE(
                    waitFor([&] { return jar->buttonMode() && !step->child("stop_mc")->visible(); }, 6000));
                game.tap(path("coco1"));
                game.tap(path("spoon"));
                // The spoon is now on the pointer: it is let go over the jar first, has to show
                // again, and is then clicked onto the bowl.
                const auto jarAt = *game.centre(path("coco1"));
                game.move(jarAt);
                game.release(jarAt);
                ASSERT_TRUE(waitFor([&] { return step->child("spoon")->visible(); }, 3000));
                const auto bowlAt = *game.centre(path("bowl.bowlhit"));
                game.move(bowlAt);
                game.press(bowlAt);
                game.release(bowlAt);
                // A fixed frame, unlike the relative check used for items. It fits the one list
                // that has this turn, level 6, where the jar comes third.
                ASSERT_TRUE(waitFor([&] { return bowlFrame() == 91 && bowlRests(); }, 3000));
                continue;
            }
            ASSERT_TRUE(waitFor([&] { return offered(t.item); }, 8000));
            if (t.use == Use::TapOpenThenTilt) game.tap(item);
            // Read before the drag, so that a frame the drop itself moves the bowl on is counted
            // as progress.
            const int from = bowlFrame();
            ASSERT_TRUE(game.drag(item, path("bowl.bowlhit")));
            switch (t.use) {
                case Use::Tilt:
                case Use::TapOpenThenTilt:
                    game.tilt(0.5, 0, 0.8, 1200);
                    break;
                case Use::Shake:
                    // Shakes until the step sets myvar, letting the bowl come to rest after each
                    // one. Eight is a ceiling that keeps a step which does not respond from
                    // looping for ever.
                    for (int i = 0; i < 8 && !step->myvar; ++i) {
                        game.shake();
                        waitFor(bowlRests, 2000);
                    }
                    break;
                case Use::Mixer:
                    game.wait(150);
                    game.press({640, 700});
                    // The press is held until the bowl is at least two frames on, at rest and no
                    // longer mixing. With from at 40, frame 41 is not enough and 42 is. Letting go
                    // earlier would interrupt the mixing.
                    waitFor([&] { return bowlFrame() > from + 1 && bowlRests() && !step->mixVar; }, 6000);
                    game.release({640, 700});
                    break;
                // Handled by the branch above, which continues past this switch; listed so that
                // every use has a case.
                case Use::JarAndSpoon:
                    break;
            }
            // The next turn may start only from a bowl that has moved on and stopped, since it
            // takes its own starting frame from there. This matters at level 7, where item 2 is
            // used twice.
            ASSERT_TRUE(waitFor([&] { return bowlFrame() > from && bowlRests(); }, 6000));
        }
    }

    // The six cups, each taken and let go over its own slot of the tray.
    void playCupTray() {
        auto step = current<kessa::CupTrayStep>();
        ASSERT_TRUE(step);
        auto offered = [&] {
            auto h = step->hand();
            if (!h || !h->visible()) return false;
            for (int n = 1; n <= 6; ++n) {
                // A hidden cup is passed over; any cup still showing must take a press, or the
                // tray is not ready for the next one.
                if (step->cup(n)->visible() && !step->cup(n)->buttonMode()) return false;
            }
            return true;
        };
        for (int n = 1; n <= 6; ++n) {
            ASSERT_TRUE(waitFor(offered, 4000)) << "cup " << n;
            // Picked up by a press and release on the spot, then carried by the pointer and put
            // down by a second click over the slot of the same number.
            game.press(*game.centre(path("cup" + std::to_string(n))));
            game.release(game.stage().pointer());
            const auto slot = *game.centre(path("muffin_mc.cup" + std::to_string(n)));
            game.move(slot);
            game.press(slot);
            game.release(slot);
        }
    }

    // The pin onto the dough, then strokes up and down until the dough is rolled.
    void playRoll() {
        auto step = current<kessa::RollStep>();
        ASSERT_TRUE(step);
        ASSERT_TRUE(waitFor(
            [&] {
                auto t = step->tool();
                auto h = step->hand();
                return t && h && h->visible() && t->visible() && t->buttonMode() && !step->dummy_mc &&
                       !game.stage().tweens().isTweening(t.get());
            },
            6000));
        constexpr stage::Point kTop{673, 430}, kBottom{673, 560};
        game.press(*game.centre(path("item2")));
        game.move({250, 500});
        game.move(kBottom);
        game.release(kBottom);
        // The pin was let go at the bottom, so move 0 goes to the top and every move after it is a
        // full stroke of 130. No button is held. The limit of 200 turns dough that does not
        // respond into a failure instead of an endless loop.
        for (int moves = 0; step->cake()->currentFrame() < 60 && moves < 200; ++moves) {
            game.move(moves % 2 ? kBottom : kTop);
            sample();
        }
        // Asks for exactly 60: the loop would also end on a later frame, and that is a failure
        // too.
        ASSERT_EQ(step->cake()->currentFrame(), 60) << "the dough is never rolled";
    }

    // Each topping from its plate onto the cake, once offered; the cake takes it and calls it back.
    void playToppings(int toppings) {
        auto step = current<kessa::ToppingStep>();
        ASSERT_TRUE(step);
        for (int n = 1; n <= toppings; ++n) {
            auto it = step->item(n);
            ASSERT_TRUE(waitFor(
                [&] {
                    auto hand = step->hand();
                    return hand && hand->visible() && it->visible() && it->buttonMode() && !step->dummy_mc &&
                           !game.stage().tweens().isTweening(it.get()) && std::abs(hand->x() - it->x()) < 1;
                },
                8000))
                << "topping " << n;
            const auto from = *game.centre(path("item" + std::to_string(n)));
            // The pointer is first taken away to a corner, so it comes onto the topping afresh
            // wherever the last drop left it.
            game.move({20, 740});
            game.move(from);
            game.press(from);
            const auto to = *game.centre(path("bowl.cake.bowlhit"));
            game.move(to);
            game.release(to);
            ASSERT_TRUE(waitFor([&] { return it->visible(); }, 8000)) << "the cake never calls";
        }
    }

    // The creams the moves below pipe, cup by cup.
    static constexpr int kCreams[] = {17, 6, 11, 5};
    // Each cup to a station, its flavour chosen and pressed, and back onto the tray; then the next button.
    void playFrosting() {
        auto step = current<kessa::FrostingStep>();
        ASSERT_TRUE(step);
        ASSERT_TRUE(waitFor([&] { return step->started(); }, 3000));
        struct Move {
            int cup, station, flavour;
        };
        // The expected creams fit (station - 1) * 4 + flavour + 1: station 4 with flavour 4 gives
        // 17, 2 with 1 gives 6, 3 with 2 gives 11, 1 with 4 gives 5. They are listed in cup order,
        // so a changed move needs its entry in kCreams changed as well.
        for (const Move m : {Move{1, 4, 4}, Move{2, 2, 1}, Move{3, 3, 2}, Move{4, 1, 4}}) {
            SCOPED_TRACE("cup " + std::to_string(m.cup));
            const std::string station = std::to_string(m.station);
            game.press(*game.centre(path("cup" + std::to_string(m.cup))));
            const auto at = *game.centre(path("machine.hit" + station));
            game.move(at);
            game.release(at);
            // Each tap changes the flavour shown, and the test comes before the tap, so a selector
            // already on the right one is left alone.
            for (int i = 0; i < 4 && step->selector(m.station)->currentFrame() != m.flavour; ++i)
                ASSERT_TRUE(game.tap(path("machine.cr" + station)));
            ASSERT_TRUE(game.tap(path("machine.press" + station)));
            ASSERT_TRUE(waitFor([&] { return step->stationCake(m.station)->visible(); }, 1500));
            game.press(*game.centre(path("machine.c" + station)));
            const auto tray = *game.centre(path("hitt"));
            game.move(tray);
            game.release(tray);
            // The cake must have been taken by the tray; one still carried would spoil the next
            // cup's press.
            ASSERT_FALSE(step->carrying());
        }
        // The button moves into place once the cups are done; tapping waits until it is within
        // half a unit of its resting x.
        ASSERT_TRUE(waitFor([&] { return std::abs(step->nextButton()->x() - 968) < 0.5; }, 2500));
        ASSERT_TRUE(game.tap(path("next_bt")));
    }

    // Counts from the start of the game, so a caller interested in one stretch takes a count
    // before it and compares.
    int heard(const std::string& id) {
        const auto p = game.sound().played();
        return static_cast<int>(std::count(p.begin(), p.end(), id));
    }
    // A cake picked and decorated, done, then three bites and no fourth; the end screen's again button.
    void playEating() {
        auto step = current<kessa::EatStep>();
        ASSERT_TRUE(step);
        game.wait(2000);  // the tiles go
        ASSERT_TRUE(game.tap(path("cup2")));
        auto armed = [&](const std::string& child) {
            auto c = step->child(child);
            return c && c->buttonMode();
        };
        ASSERT_TRUE(waitFor([&] { return armed("panel1") && armed("panel5") && armed("done_bt"); }, 9000));
        ASSERT_TRUE(game.tap(path("panel1")));
        ASSERT_TRUE(game.tap(path("done_bt")));
        game.wait(2250);  // the plate and the cakes back home
        const int cuts = heard("cut");
        // The check stands before each tap, so it covers the time up to the third bite but not
        // what that bite sets off.
        for (const stage::Point at : {stage::Point{60, 740}, stage::Point{300, 300}, stage::Point{60, 740}}) {
            EXPECT_FALSE(step->ended()) << "the eating ended before the third bite";
            game.tap(at);
        }
        // One tap too many, on purpose: the count of cuts below must not include it.
        game.tap(stage::Point{900, 300});
        EXPECT_EQ(heard("cut"), cuts + 3) << "three bites, and no fourth";
        ASSERT_TRUE(waitFor([&] { return step->ended(); }, 2000));
        game.wait(1100);
        ASSERT_TRUE(game.tap(path("again_btn")));
    }

    testing_support::HeadlessGame game;
    std::weak_ptr<stage::DisplayObject> lastStep;
    std::vector<std::string> steps;
    std::shared_ptr<stage::Clip> tile;
    // 0 until the first sample; a clip's real frames start at 1.
    int tileFrame = 0;
    std::vector<int> tileStarts;  // for each start of the tiles, how many steps had come by then
};

TEST_F(WholeRecipe, Recipe1) {
    // Only the first step is reached through the menu. Each later one has to come by itself when
    // the one before it ends.
    ASSERT_TRUE(openStep<kessa::ShopStep>(game, 1));
    const int last = 23;
    for (int lev = 1; lev <= last; ++lev) {
        SCOPED_TRACE("level " + std::to_string(lev));
        ASSERT_TRUE(reach(lev));
        // Read before the eating is played, while the root still holds what the frosting left
        // there.
        if (lev == 23) {
            EXPECT_EQ((std::vector<int>{root().con1, root().con2, root().con3, root().con4}),
                      std::vector<int>(std::begin(kCreams), std::end(kCreams)))
                << "the creams handed from the frosting to the eating";
        }
        // Taken before the moves, because a step may already have gone when its helper returns.
        std::weak_ptr<stage::DisplayObject> on = root().bgClip();
        switch (lev) {
            case 1:
                playList();
                break;
            case 2:
            case 5:
                playKnife();
                break;
            case 4:
                playScoop(true);
                break;
            case 6:
                playBowl({{1, Use::Tilt},
                          {2, Use::Tilt},
                          {0, Use::JarAndSpoon},
                          {3, Use::Tilt},
                          {4, Use::Shake},
                          {5, Use::Mixer}});
                break;
            case 7:
                playBowl({{1, Use::Tilt},
                          {2, Use::Mixer},
                          {3, Use::Tilt},
                          {4, Use::TapOpenThenTilt},
                          {5, Use::TapOpenThenTilt},
                          {2, Use::Mixer}});
                break;
            case 8:
            case 10:
                playBowl({{1, Use::Tilt}, {2, Use::Mixer}});
                break;
            case 9:
                playBowl({{1, Use::Tilt},
                          {2, Use::Tilt},
                          {3, Use::TapOpenThenTilt},
                          {4, Use::TapOpenThenTilt},
                          {5, Use::Mixer}});
                break;
            case 11:
                playCupTray();
                break;
            case 12:
            case 13:
            case 14:
                playScoop(false);
                break;
            case 3:
                playOven(3, 5, 58);
                break;
            case 16:
            case 17:
            case 18:
                playRoll();
                break;
            case 19:
            case 20:
                playToppings(2);
                break;
            case 21:
                playToppings(1);
                break;
            case 22:
                playFrosting();
                break;
            case 23:
                playEating();
                break;
            case 15:
                playOven(4, 8, 67);
                break;
            default:
                FAIL() << "no moves for this step";
        }
        // A failed ASSERT inside a helper returns only from that helper, so the test has to stop
        // here itself or it would play on from a broken state.
        if (HasFatalFailure()) return;
        if (lev == 23) break;  // the end screen stays until the player goes again
        // If the old step is destroyed before the next is made, both sides are null and equal, so
        // the wait goes on until a new step is really there.
        ASSERT_TRUE(waitFor([&] { return root().bgClip() != on.lock(); }, 6000)) << "the step never ends";
    }
    std::vector<std::string> expected;
    for (int lev = 1; lev <= last; ++lev) expected.push_back("kessa.level" + std::to_string(lev));
    // Guards the range below, which would run past the end of a shorter list.
    ASSERT_GE(steps.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(steps.begin(), steps.begin() + last), expected);
    // Again: the start page; the recipe starts over at its first step.
    const std::weak_ptr<stage::DisplayObject> eaten = root().bgClip();
    ASSERT_TRUE(waitFor([&] { return atLabel(root(), "startpage"); }, 3000));
    ASSERT_TRUE(game.tap("play_btn"));
    ASSERT_TRUE(waitFor([&] { return atLabel(root(), "levelselect"); }, 5000));
    // The menu takes taps only after its arming time, so the wait goes a little beyond it.
    game.wait(shell::Mainclass::kMenuArmMs + 100);
    ASSERT_TRUE(game.tap(shell::recipes()[1].button));
    ASSERT_TRUE(waitFor([&] { return root().bgClip() && root().bgClip() != eaten.lock(); }, 3000));
    EXPECT_EQ(root().bgClip()->className(), "kessa.level1");
    // The tiles come at the end of every step but those that hand over without them.
    std::vector<int> tiled, expectedTiled;
    // The value is the number of steps seen by then: 0 is before the first step, and 23 or more
    // belongs to the last step and the replay.
    for (int s : tileStarts)
        if (s > 0 && s < last) tiled.push_back(s);  // between the steps, not the menu's nor the replay's
    // Levels 1 to 22 without 11 and 20 leave the 20 starts checked below. The lists must match
    // exactly, so tiles that play twice in one step fail as surely as tiles that do not come.
    for (int lev = 1; lev < last; ++lev)
        if (lev != 11 && lev != 20) expectedTiled.push_back(lev);
    EXPECT_EQ(tiled, expectedTiled);
    EXPECT_EQ(tiled.size(), 20u);
}

}  // namespace
}  // namespace kessa_tests
