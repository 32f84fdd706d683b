// A player puts the toppings on recipe 1's cakes through the real root clip, on virtual time, and the step in
// the middle of the recipe hands over to the advert in each of its outcomes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "kessa/bowl_step.h"
#include "kessa/topping_step.h"
#include "shell/mainclass.h"
#include "shell/services.h"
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
        : services_(s),
          game({.startGame = true,
                .services = s,
                .registerGameClasses = [](stage::ClassRegistry& r, game::Context& c) {
                    testing_support::registerStubSteps(r, testing_support::allStepClassNames(), nullptr);
                    kessa::registerBowlSteps(r, c);
                }}) {}

    shell::Mainclass& root() { return *game.root(); }
    bool at(const std::string& l) {
        return root().currentLabel() == l && root().currentFrame() == root().frameOf(l);
    }
    // From the start page through the menu: recipe 1's button, `lev` set before its page frame makes the step.
    void startStep(int lev) {
        ASSERT_TRUE(game.waitUntil([&] { return at("startpage"); }, 9000));
        ASSERT_TRUE(game.tap("play_btn"));
        ASSERT_TRUE(game.waitUntil([&] { return at("levelselect"); }, 8000));
        // Past the start page's advert, if any, and the menu's arming.
        game.wait(shell::Mainclass::kMenuArmMs + 100);
        ASSERT_TRUE(game.tap(shell::recipes()[1].button));
        root().lev = lev;
        ASSERT_TRUE(game.waitUntil(
            [&] { return (step = std::dynamic_pointer_cast<kessa::ToppingStep>(root().bgClip())) != nullptr; },
            3000));
        ASSERT_EQ(step->className(), "kessa.level" + std::to_string(lev));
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
        EXPECT_TRUE(game.drag(path("item" + std::to_string(n)), path("bowl.cake.bowlhit")));
        EXPECT_FALSE(item(n)->visible()) << "the topping goes on the cake";
        EXPECT_FALSE(step->hand()->visible());
        EXPECT_TRUE(game.waitUntil([&] { return item(n)->visible(); }, 8000)) << "the cake never calls";
        EXPECT_EQ(cakeFrame(), stop);
        EXPECT_FALSE(step->cake()->isPlaying());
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
    g.startStep(p.lev);
    auto& game = g.game;
    std::weak_ptr<kessa::ToppingStep> weak = g.step;

    // The cake comes in (2 s), then the plate with the first topping (1 s): offered 4 s after the step is made.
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

}  // namespace
}  // namespace kessa_tests
