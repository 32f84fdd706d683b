// A player puts the toppings on recipe 1's cakes through the real root clip, on virtual time, and the step in
// the middle of the recipe hands over to the advert in each of its outcomes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kessa/rows.h"
#include "kessa/topping_step.h"
#include "recipe1_player.h"
#include "shell/mainclass.h"
#include "shell/services.h"
#include "stage/log.h"
#include "stage/picture.h"
#include "stage/text/log_capture.h"
#include "steps/bowl_step.h"
#include "support/headless_game.h"
#include "support/shell_doubles.h"

namespace kessa_tests {
namespace {

using testing_support::AdOutcome;
using testing_support::ScriptedServices;

std::shared_ptr<ScriptedServices> services(bool ads, AdOutcome outcome = AdOutcome::Dismiss) {
    auto s = std::make_shared<ScriptedServices>();
    s->adsSupported = ads;
    s->adOutcome = outcome;
    s->adMs = 700;
    return s;
}

class ToppingGame {
  public:
    explicit ToppingGame(std::shared_ptr<ScriptedServices> s = services(false))
        : services_(s), game(recipeOneOptions(kessa::registerBowlSteps, s)) {}

    shell::Mainclass& root() { return *game.root(); }
    bool at(const std::string& l) { return atLabel(root(), l); }
    // From the start page through the menu: recipe 1's button, `lev` set before its page frame makes the
    // step.
    void startStep(int lev) {
        step = openStep<kessa::ToppingStep>(game, lev, 8000);
        ASSERT_TRUE(step);
        madeAt = game.now();
    }
    std::string path(const std::string& child) const { return "cont_mc.bgClip." + child; }
    std::shared_ptr<stage::Clip> item(int n) { return step->item(n); }
    int cakeFrame() { return step->cake()->currentFrame(); }
    // The topping `n` is offered as a player sees it: still, on the screen, under the hint, in button mode.
    bool offered(int n) {
        auto it = item(n);
        auto hand = step->hand();
        return it && hand && hand->visible() && it->visible() && it->x() > 0 && it->x() < 1280 &&
               !game.stage().tweens().isTweening(it.get()) && it->buttonMode() && !step->dummy_mc &&
               std::abs(hand->x() - it->x()) < 1 && std::abs(hand->y() - (it->y() - 100)) < 1;
    }
    bool waitOffered(int n, double ms = 6000) {
        return game.waitUntil([&] { return offered(n); }, ms);
    }
    // Drops topping n on the cake and waits for the cake to come to rest on `stop`; returns the time the
    // topping is back on its plate (the end of its 1 s return).
    double topping(int n, int stop) {
        EXPECT_TRUE(waitOffered(n)) << "topping " << n;
        const auto from = *game.centre(path("item" + std::to_string(n)));
        game.move({20, 740});  // from off the topping onto it
        game.move(from);
        EXPECT_FALSE(item(n)->filters().empty()) << "the topping glows under the finger";
        game.press(from);
        EXPECT_TRUE(item(n)->filters().empty()) << "and stops glowing when taken";
        EXPECT_EQ(step->dummy_mc, item(n));
        auto bowl = step->child("bowl");
        EXPECT_NEAR(step->hand()->x(), bowl->x(), 0.5) << "the hint points at the cake";
        EXPECT_NEAR(step->hand()->y(), bowl->y() - 100, 0.5);
        const auto to = *game.centre(path("bowl.cake.bowlhit"));
        game.move(to);
        const size_t sounds = game.sound().played().size();
        game.release(to);
        EXPECT_FALSE(item(n)->visible()) << "the topping goes on the cake";
        EXPECT_FALSE(step->hand()->visible());
        EXPECT_TRUE(game.waitUntil([&] { return item(n)->visible(); }, 8000)) << "the cake never calls";
        EXPECT_EQ(cakeFrame(), stop);
        EXPECT_FALSE(step->cake()->isPlaying());
        EXPECT_EQ(std::dynamic_pointer_cast<stage::Clip>(step->child("loader_mc"))->currentFrame(), stop)
            << "the progress clip rests with the cake";
        const auto played = game.sound().played();
        EXPECT_EQ(std::count(played.begin() + static_cast<long>(sounds), played.end(), "cut"), 2)
            << "two cuts a topping";
        EXPECT_FALSE(item(n)->buttonMode());
        const double returned = game.now() + 1000;
        return returned;
    }
    stage::ClipPtr tile() { return std::dynamic_pointer_cast<stage::Clip>(root().find("screen_mc.mc.s1")); }

    std::shared_ptr<ScriptedServices> services_;
    testing_support::HeadlessGame game;
    std::shared_ptr<kessa::ToppingStep> step;
    double madeAt = 0;
};

struct Play {
    int lev;
    int toppings;
    std::vector<int> stops;
    bool tiles;
};

class EveryToppingStep : public ::testing::TestWithParam<Play> {};

// Without the ad network: each cake takes its toppings, plates change between two, and the step ends with its
// own timings: the tiles 500 ms after the last topping is back, the root's step end 800 ms later; the step in
// the middle of the recipe plays no tiles and ends 1300 ms after it.
TEST_P(EveryToppingStep, PlaysFromItsStartToTheStepEnd) {
    const Play& p = GetParam();
    ToppingGame g;
    const stage::LogCapture log;
    g.startStep(p.lev);
    auto& game = g.game;
    std::weak_ptr<kessa::ToppingStep> weak = g.step;

    // The cake comes in (2 s), then the plate with the first topping (1 s): offered 4 s after the step is
    // made.
    ASSERT_TRUE(g.waitOffered(1));
    EXPECT_NEAR(game.now() - g.madeAt, 1000 + 2000 + 1000, 100);
    auto bowl = g.step->child("bowl");
    EXPECT_NEAR(bowl->x(), 594, 0.5);
    EXPECT_NEAR(bowl->y(), 529, 0.5);
    EXPECT_DOUBLE_EQ(bowl->scaleX(), 1) << "the cake stand does not pop in";

    double back = g.topping(1, p.stops[0]);
    if (p.toppings == 2) {
        // Once the first topping is back, the plates change; meanwhile the second topping takes no finger.
        ASSERT_TRUE(game.waitUntil([&] { return game.stage().tweens().isTweening(g.item(2).get()); }, 3000));
        EXPECT_EQ(g.step->nxtVar, 2);
        game.wait(400);
        const auto mid = *game.centre(g.path("item2"));
        game.press(mid);
        game.release(mid);
        EXPECT_FALSE(g.step->dummy_mc) << "a topping on a sliding plate cannot be taken";
        EXPECT_EQ(g.cakeFrame(), p.stops[0]);
        ASSERT_TRUE(g.waitOffered(2));
        EXPECT_NEAR(g.item(2)->x(), 1070, 0.5);
        EXPECT_GT(g.item(1)->x(), 1280) << "the first plate went off the screen";
        back = g.topping(2, p.stops[1]);
    }

    const int rest = g.tile()->currentFrame();
    double tilesAt = 0, endAt = 0;
    ASSERT_TRUE(game.waitUntil(
        [&] {
            if (!tilesAt && g.tile()->currentFrame() != rest) tilesAt = game.now();
            if (!endAt && g.root().bgClip() != weak.lock()) endAt = game.now();
            return endAt > 0;
        },
        5000));
    EXPECT_EQ(g.step->nxtVar, p.toppings) << "the end offers nothing more";
    if (p.toppings == 1) {
        EXPECT_NEAR(g.step->child("pl")->x(), 1072, 0.5) << "one topping: the plate stays";
        EXPECT_NEAR(g.item(1)->x(), 1070, 0.5);
    }
    EXPECT_FALSE(g.step->hand()->visible());
    g.step.reset();
    if (p.tiles) {
        EXPECT_NEAR(tilesAt - back, 500, 70);
        EXPECT_NEAR(endAt - tilesAt, 800, 70);
    } else {
        EXPECT_EQ(tilesAt, 0) << "no tiles before the next step";
        EXPECT_NEAR(endAt - back, 1300, 70);
    }
    EXPECT_EQ(g.root().lev, p.lev + 1);
    EXPECT_FALSE(g.root().preloaderActive);
    // A topping comes home with the look it left with: its symbol has no other frame.
    EXPECT_EQ(log.count("out of"), 0U) << "a topping was sent to a frame it does not have";
    game.wait(100);
    EXPECT_TRUE(weak.expired()) << "the root let the finished step go";
}

INSTANTIATE_TEST_SUITE_P(Recipe1, EveryToppingStep,
                         ::testing::Values(Play{19, 2, {71, 144}, true}, Play{20, 2, {71, 141}, false},
                                           Play{21, 1, {72}, true}),
                         [](const auto& info) { return "level" + std::to_string(info.param.lev); });

// A topping let go off the cake goes home in 1 s and is offered again; the cake has not moved.
TEST(ToppingPlay, AMissGoesHomeAndIsOfferedAgain) {
    ToppingGame g;
    g.startStep(21);
    auto& game = g.game;
    ASSERT_TRUE(g.waitOffered(1));
    const double x = g.item(1)->x(), y = g.item(1)->y();
    game.drag(*game.centre(g.path("item1")), {300, 150});
    EXPECT_FALSE(g.step->dummy_mc);
    const double released = game.now();
    ASSERT_TRUE(g.waitOffered(1, 2000));
    EXPECT_NEAR(game.now() - released, 1000, 70);
    EXPECT_NEAR(g.item(1)->x(), x, 0.5);
    EXPECT_NEAR(g.item(1)->y(), y, 0.5);
    EXPECT_EQ(g.cakeFrame(), 1);
    // And it still goes on the cake.
    g.topping(1, 72);
}

// The step in the middle of the recipe with the ad network: sound off and the screen the advert's until its
// first event, then everything given back and the step ended at once, without tiles.
TEST(ToppingPlay, MidRecipeAdvertInEachOutcome) {
    struct Case {
        const char* name;
        AdOutcome outcome;
        double endAfterMs;  // from the advert's request
    } cases[] = {{"dismissed", AdOutcome::Dismiss, 700},
                 {"failed", AdOutcome::Fail, 700},
                 {"failed inside the request", AdOutcome::FailInside, 0},
                 {"refused without a word", AdOutcome::RefuseSilently, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = services(true, c.outcome);
        ToppingGame g(s);
        g.startStep(20);
        if (HasFatalFailure()) return;
        auto& game = g.game;
        std::weak_ptr<kessa::ToppingStep> weak = g.step;
        g.topping(1, 71);
        const int shownBefore = s->ads->shows;
        const double back = g.topping(2, 141);
        const int rest = g.tile()->currentFrame();
        ASSERT_TRUE(game.waitUntil([&] { return s->ads->shows > shownBefore; }, 3000));
        const double askedAt = game.now();
        EXPECT_NEAR(askedAt - back, 500, 70);
        if (c.endAfterMs > 0) {
            EXPECT_EQ(g.root().bgClip(), weak.lock()) << "the step waits for the advert";
            EXPECT_TRUE(g.root().preloaderActive);
            EXPECT_TRUE(g.root().soundModel().sndVar) << "sound stays off during the advert";
        }
        double endAt = 0;
        ASSERT_TRUE(game.waitUntil(
            [&] {
                if (g.tile()->currentFrame() != rest) ADD_FAILURE() << "tiles played";
                endAt = game.now();
                return g.root().bgClip() != weak.lock();
            },
            3000));
        EXPECT_NEAR(endAt - askedAt, c.endAfterMs, 70);
        EXPECT_FALSE(g.root().preloaderActive);
        EXPECT_FALSE(g.root().soundModel().sndVar) << "sound is back";
        EXPECT_EQ(g.root().lev, 21);
        EXPECT_FALSE(s->ads->events().hasListener(shell::SCREEN_DISMISSED));
        EXPECT_FALSE(s->ads->events().hasListener(shell::FAILED_LOAD));
    }
}

// The root ends the step while the step's own end is still pending (its 500 ms, or the advert): nothing of
// the gone step calls back, so the recipe does not skip a step, and the root is put right.
TEST(ToppingPlay, AStepGoneBeforeItsEndNeverEndsAgain) {
    struct Case {
        int lev;
        bool ads;
        double goneAfterMs;  // after the last topping is back
    } cases[] = {{19, false, 200}, {20, false, 200}, {20, false, 900}, {20, true, 600}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.lev) + (c.ads ? " with ads" : "") + ", gone after " +
                     std::to_string(c.goneAfterMs));
        ToppingGame g(services(c.ads, AdOutcome::Dismiss));
        g.startStep(c.lev);
        if (HasFatalFailure()) return;
        std::weak_ptr<kessa::ToppingStep> weak = g.step;
        g.topping(1, 71);
        const double back = g.topping(2, c.lev == 19 ? 144 : 141);
        g.step.reset();
        g.game.wait(back - g.game.now() + c.goneAfterMs);
        ASSERT_FALSE(weak.expired()) << "still the current step";
        g.root().call("removefun1");
        g.game.wait(3000);
        EXPECT_TRUE(weak.expired());
        EXPECT_EQ(g.root().lev, c.lev + 1) << "the gone step ended the next one too";
        EXPECT_FALSE(g.root().preloaderActive);
        EXPECT_FALSE(g.root().soundModel().sndVar);
    }
}

// The three topping steps one after another through the step loop: tiles after the first and the last, none
// between the step with the advert and the next one. Each step brings a cake of its own (one of the three
// doughs rolled before): the same plain cake again would look like the last one with its toppings gone.
TEST(ToppingPlay, LevelsNineteenToTwentyOneInARow) {
    ToppingGame g;
    g.startStep(19);
    if (HasFatalFailure()) return;
    auto& game = g.game;
    const std::vector<std::vector<int>> stops = {{71, 144}, {71, 141}, {72}};
    std::vector<bool> tilesAfter;
    std::vector<std::string> cakes;
    for (size_t i = 0; i < stops.size(); ++i) {
        const int lev = 19 + static_cast<int>(i);
        SCOPED_TRACE(lev);
        ASSERT_EQ(g.step->className(), "kessa.level" + std::to_string(lev));
        auto cake = std::dynamic_pointer_cast<stage::Picture>(g.step->find("bowl.cake.art"));
        ASSERT_TRUE(cake && cake->visible());
        EXPECT_EQ(std::count(cakes.begin(), cakes.end(), cake->pictureId()), 0) << "a cake topped before";
        cakes.push_back(cake->pictureId());
        for (size_t t = 0; t < stops[i].size(); ++t) g.topping(static_cast<int>(t) + 1, stops[i][t]);
        std::weak_ptr<kessa::ToppingStep> weak = g.step;
        g.step.reset();
        const int rest = g.tile()->currentFrame();
        bool tiles = false;
        ASSERT_TRUE(game.waitUntil(
            [&] {
                tiles |= g.tile()->currentFrame() != rest;
                return g.root().bgClip() && g.root().bgClip() != weak.lock();
            },
            6000));
        tilesAfter.push_back(tiles);
        g.step = std::dynamic_pointer_cast<kessa::ToppingStep>(g.root().bgClip());
        if (lev < 21) {
            ASSERT_TRUE(g.step);
        }
    }
    EXPECT_EQ(tilesAfter, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(g.root().bgClip()->className(), "kessa.level22");
}

// A layout that misses the cake, the plates and the toppings is logged and the step goes on, even when a
// prop calls it by name.
TEST(ToppingPlay, AnEmptyLayoutIsLoggedNeverACrash) {
    ToppingGame g;
    g.startStep(19);
    if (HasFatalFailure()) return;
    std::vector<std::string> lines;
    auto previous = stage::setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    auto empty = std::make_shared<stage::Timeline>(stage::Timeline{.totalFrames = 1});
    for (const auto& [name, row] : kessa::toppingRows()) {
        auto s =
            stage::DisplayObject::create<kessa::ToppingStep>(empty, g.game.game()->context(), *row, name);
        g.step->addChild(s);
        g.game.wait(100);
        s->call("tweenfun");
        s->call("repeatfun1");
    }
    g.game.wait(6000);
    g.game.tap(stage::Point{640, 400});
    stage::setLogSink(previous);
    for (const auto& [name, row] : kessa::toppingRows()) {
        EXPECT_TRUE(std::any_of(
            lines.begin(), lines.end(),
            [&, name = name](const std::string& l) { return l.starts_with("[" + name + "] no bowl.cake"); }))
            << name << " says what it misses";
    }
    EXPECT_EQ(g.root().lev, 19) << "nothing ended the step that holds them";
}

}  // namespace
}  // namespace kessa_tests

namespace kessa_tests {
namespace {}  // namespace
}  // namespace kessa_tests
