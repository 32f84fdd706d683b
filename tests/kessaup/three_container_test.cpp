// Recipe 5's step 14 through the real root clip: six toppings, each on the three cakes in the hinted order;
// what a release off a cake, or over a cake that has the topping already, does; the topping fetched afresh
// for every cake; and the end.
#include <gtest/gtest.h>

#include "kessa/recipe1_player.h"
#include "kessaup/recipe.h"
#include "kessaup/rows.h"
#include "props/registry.h"
#include "steps/recipe_table.h"
#include "steps/three_container_step.h"
#include "support/headless_game.h"
#include "support/open_step.h"
#include "support/shell_doubles.h"

namespace kessaup_tests {
namespace {

using steps::ThreeContainerStep;

void bindStep14(stage::ClassRegistry& registry, steps::Context& context) {
    testing_support::registerStubSteps(registry, testing_support::allStepClassNames(), nullptr);
    steps::registerRows<ThreeContainerStep>(registry, context, kessaup::threeContainerRows(),
                                            kessaup::kRecipe);
    props::RecipeProps props;
    props.bowlItems = kessaup::threeContainerItemSymbols();
    props.tables = kessaup::threeContainerPropTables();
    props::registerProps(registry, props);
}

struct Step14 {
    Step14() {
        std::string why;
        auto clip = testing_support::openStep(game, kessaup::kRecipe, 14, {}, why);
        EXPECT_TRUE(clip) << why;
        step = std::dynamic_pointer_cast<ThreeContainerStep>(clip);
        EXPECT_TRUE(step);
    }
    std::string path(const std::string& child) const { return "cont_mc.bgClip." + child; }
    std::string item(int n) const { return path("item" + std::to_string(n)); }
    int cakeFrame(const std::string& c) { return step->cake(c)->currentFrame(); }
    // Topping n is offered: still, under the hint, pressable, nothing in hand, no blocker.
    bool offered(int n) {
        auto it = step->item(n);
        auto hand = step->hand();
        return it && it->visible() && it->buttonMode() && hand->visible() && !step->dummy_mc &&
               !step->child("stop_mc")->visible() && !game.stage().tweens().isTweening(it.get()) &&
               std::abs(hand->x() - it->x()) < 1 && std::abs(hand->y() - (it->y() - 100)) < 1;
    }
    bool waitOffered(int n) {
        return game.waitUntil([&] { return offered(n); }, 5000);
    }
    // 500 ms after a drop the topping is back on the pointer, for the next cake.
    bool waitOnPointer(int n) {
        return game.waitUntil([&] { return step->item(n)->visible() && step->hand()->visible(); }, 1500);
    }
    // Where the hint hand points: the cake under it.
    std::string hinted() {
        auto hand = step->hand();
        if (!hand->visible()) return "";
        for (const char* c : {"c1", "c2", "c3"}) {
            auto cake = step->cake(c);
            if (std::abs(hand->x() - cake->x()) < 1 && std::abs(hand->y() - (cake->y() - 80)) < 1) return c;
        }
        return "?";
    }
    stage::Point cakeTop(const std::string& c) {
        auto p = *game.centre(path(c + ".bowlhit"));
        return p;
    }
    // Brings the topping on the pointer over cake `c` and lets it go there.
    void dropOn(const std::string& c) {
        const auto to = cakeTop(c);
        game.move(to);
        game.release(to);
    }

    std::shared_ptr<testing_support::ScriptedServices> services =
        std::make_shared<testing_support::ScriptedServices>();
    testing_support::HeadlessGame game{
        {.startGame = true, .services = services, .registerGameClasses = bindStep14}};
    std::shared_ptr<ThreeContainerStep> step;
};

TEST(ThreeContainers, APlayerFollowingTheHintPutsEveryToppingOnEveryCakeInTheOrderC1C3C2) {
    Step14 g;
    ASSERT_TRUE(g.step);
    std::weak_ptr<stage::DisplayObject> made = g.step;
    testing_support::EndWatch watch(g.game, made);
    for (int n = 1; n <= 6; ++n) {
        ASSERT_TRUE(g.waitOffered(n)) << "topping " << n;
        auto topping = g.step->item(n);
        const stage::Point offeredAt{topping->x(), topping->y()};
        std::vector<std::string> order;
        for (int k = 0; k < 3; ++k) {
            if (k == 0 || n == 5) {
                ASSERT_TRUE(g.waitOffered(n)) << "topping " << n << " for cake " << k + 1;
                const auto at = *g.game.centre(g.item(n));
                g.game.move(at);
                g.game.press(at);
            } else {
                // Every other topping is back on the pointer 500 ms after its drop.
                ASSERT_TRUE(g.waitOnPointer(n));
            }
            const std::string c = g.hinted();
            order.push_back(c);
            g.dropOn(c);
            EXPECT_FALSE(g.step->lacks(c)) << "topping " << n << " lands on " << c;
        }
        EXPECT_EQ(order, (std::vector<std::string>{"c1", "c3", "c2"})) << "topping " << n;
        ASSERT_TRUE(g.game.waitUntil([&] { return g.cakeFrame("c1") == n + 1; }, 1500));
        EXPECT_EQ(g.cakeFrame("c2"), n + 1);
        EXPECT_EQ(g.cakeFrame("c3"), n + 1);
        if (n == 5) continue;
        // Used, it comes back into sight and glides to where it was offered, showing its used look.
        EXPECT_TRUE(g.game.waitUntil(
            [&] {
                return topping->visible() && topping->currentFrame() == 2 &&
                       std::abs(topping->x() - offeredAt.x) < 0.5 &&
                       std::abs(topping->y() - offeredAt.y) < 0.5;
            },
            2500))
            << "topping " << n << " goes home";
    }
    // The last topping goes home, then the row's waits from the moment the step tells the root it ends.
    const auto ending = watch.waitEnd(6000, 1500);
    EXPECT_GT(ending.tilesAt, 0);
    ASSERT_GT(ending.endAt, 0);
    ASSERT_GT(ending.endingAt, 0) << "the step never told the root it ends";
    testing_support::expectStepEnd(ending, g.step->row().end, ending.endingAt, 14);
    for (const char* c : {"c1", "c2", "c3"}) EXPECT_EQ(g.cakeFrame(c), 7) << "six toppings on " << c;
    EXPECT_EQ(g.game.root()->lev, 15);
}

TEST(ThreeContainers, AToppingLetGoOffTheCakesOrOverACakeThatHasItStaysOnThePointer) {
    Step14 g;
    ASSERT_TRUE(g.waitOffered(1));
    g.game.drag(g.item(1), g.path("c2.bowlhit"));
    EXPECT_FALSE(g.step->lacks("c2")) << "any cake lacking it takes it, whatever the hint shows";
    ASSERT_TRUE(g.waitOnPointer(1));
    // Over the cake that has it, then off every cake: it stays on the pointer.
    g.dropOn("c2");
    EXPECT_TRUE(g.step->item(1)->visible());
    g.game.move({640, 120});
    g.game.release({640, 120});
    EXPECT_TRUE(g.step->item(1)->visible()) << "still on the pointer";
    EXPECT_EQ(g.step->scc, 1);
    g.dropOn("c3");
    EXPECT_FALSE(g.step->lacks("c3"));
    EXPECT_EQ(g.step->scc, 2);
}

TEST(ThreeContainers, TheFifthToppingIsFetchedAfreshForEveryCake) {
    Step14 g;
    for (int n = 1; n <= 4; ++n) {
        ASSERT_TRUE(g.waitOffered(n));
        const auto at = *g.game.centre(g.item(n));
        g.game.move(at);
        g.game.press(at);
        for (int k = 0; k < 3; ++k) {
            if (k > 0) {
                ASSERT_TRUE(g.waitOnPointer(n));
            }
            g.dropOn(g.hinted());
        }
    }
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(g.waitOffered(5)) << "cake " << k + 1;
        auto five = g.step->item(5);
        EXPECT_NEAR(five->x(), 1130, 0.5);
        EXPECT_NEAR(five->y(), 557, 0.5);
        const auto at = *g.game.centre(g.item(5));
        g.game.move(at);
        g.game.press(at);
        const std::string c = g.hinted();
        g.dropOn(c);
        EXPECT_FALSE(g.step->lacks(c)) << c;
        EXPECT_FALSE(five->visible());
        g.game.wait(300);
        EXPECT_FALSE(five->visible() || g.step->hand()->visible())
            << "nothing to take between a drop and its check";
    }
    ASSERT_TRUE(g.waitOffered(6));
    EXPECT_FALSE(g.step->item(5)->visible()) << "the fifth topping does not go home";
}

}  // namespace
}  // namespace kessaup_tests
