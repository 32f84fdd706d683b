// The parametrised player of the bowl's second form: every row of every recipe, played from the menu to its
// step end through the real root clip, with the sensor, without one, and with the desktop's keys standing in
// for it (the mouse alone must finish every row).
#include <algorithm>

#include "bowl2_fixture.h"
#include "support/prop_members.h"

namespace kessaup_tests {

std::vector<Bowl2Case> allBowl2Rows() {
    std::vector<Bowl2Case> cases;
    for (const auto& [name, row] : kessaup::bowlRows()) cases.push_back({kessaup::kRecipe, name, row});
    for (const auto& [name, row] : kessaup1::bowlRows()) cases.push_back({kessaup1::kRecipe, name, row});
    for (const auto& [name, row] : kessanew::bowlRows()) cases.push_back({kessanew::kRecipe, name, row});
    return cases;
}

// Recipes 6 and 4 have no table yet: their rows and props are bound here as their tables will bind them.
void bindBowl2Steps(stage::ClassRegistry& registry, steps::Context& context) {
    testing_support::registerStubSteps(registry, testing_support::allStepClassNames(), nullptr);
    steps::registerRows<Bowl2Step>(registry, context, kessaup::bowlRows(), kessaup::kRecipe);
    steps::registerRows<Bowl2Step>(registry, context, kessaup1::bowlRows(), kessaup1::kRecipe);
    steps::registerRows<Bowl2Step>(registry, context, kessanew::bowlRows(), kessanew::kRecipe);
    props::RecipeProps props;
    props.bowlItems = kessaup::bowlItemSymbols();
    for (auto& s : kessaup1::bowlItemSymbols()) props.bowlItems.push_back(s);
    for (auto& s : kessanew::bowlItemSymbols()) props.bowlItems.push_back(s);
    props.tables = kessaup::bowlPropTables();
    for (auto& t : kessaup1::bowlPropTables()) props.tables.push_back(t);
    props::registerProps(registry, props);
}

namespace {

struct Played {
    Bowl2Case row;
    Gestures gestures;
};

std::string nameOf(const ::testing::TestParamInfo<Played>& info) {
    std::string s = info.param.row.className;
    std::replace(s.begin(), s.end(), '.', '_');
    const char* g[] = {"Sensor", "NoSensor", "Keys"};
    return s + "_" + g[static_cast<int>(info.param.gestures)];
}

std::vector<Played> everyRowEveryWay() {
    std::vector<Played> out;
    for (const auto& c : allBowl2Rows()) {
        for (Gestures g : {Gestures::Sensor, Gestures::NoSensor, Gestures::Keys}) out.push_back({c, g});
    }
    return out;
}

class EverySecondFormRow : public ::testing::TestWithParam<Played> {};

TEST_P(EverySecondFormRow, PlaysFromTheMenuToItsStepEnd) {
    const Played& p = GetParam();
    Bowl2Game g;
    g.game.accelerometer().setSupported(p.gestures != Gestures::NoSensor);
    g.game.accelerometer().setKeyboard(p.gestures == Gestures::Keys);
    g.open(p.row);
    ASSERT_TRUE(g.step);
    std::weak_ptr<stage::DisplayObject> made = g.step;
    const int lev = g.root().lev;
    EXPECT_GT(testing_support::checkPropMembers(*g.step, p.row.className), 0) << "the bowl is a prop";

    // Its end, watched from the start: the tiles, then the recipe's step end, which makes the next step; the
    // row's waits from the moment the step tells the root it ends.
    testing_support::EndWatch watch(g.game, made);
    std::string why;
    ASSERT_TRUE(g.player->play(p.gestures, why)) << why;
    const auto ending = watch.waitEnd(8000, 1500);
    EXPECT_GT(ending.tilesAt, 0) << "the tiles never played";
    ASSERT_GT(ending.endAt, 0) << "the step never ended";
    EXPECT_GT(ending.endAt, ending.tilesAt);
    // Where the recipe has no next step to get ready (recipes 4 and 6 have no table yet), the end is timed
    // from the tiles.
    const auto& end = p.row.row->skeleton.end;
    const double from = ending.endingAt ? ending.endingAt : ending.tilesAt - end.beforeTilesMs;
    testing_support::expectStepEnd(ending, end, from, lev);
    EXPECT_FALSE(g.step->hand()->visible()) << "the hint hand points at nothing once the step is done";
    for (int k = 1; k <= p.row.row->skeleton.itemCount; ++k) {
        EXPECT_FALSE(g.item(k)->buttonMode() && g.item(k)->visible() && g.step->nxtVar == k)
            << "item " << k << " is still offered";
    }
    g.step.reset();
    g.game.wait(100);
    EXPECT_TRUE(made.expired()) << "the root let the finished step go";
}

INSTANTIATE_TEST_SUITE_P(Bowl2, EverySecondFormRow, ::testing::ValuesIn(everyRowEveryWay()), nameOf);

}  // namespace
}  // namespace kessaup_tests

namespace kessaup_tests {
namespace {

// Recipe 6's stove step carries the mid-recipe advert in its row: the tiles, then the advert, and the step
// end on its first event, whether it was closed or failed to load.
TEST(Bowl2Advert, TheStoveStepEndsOnTheAdvertsFirstEvent) {
    for (auto outcome : {testing_support::AdOutcome::Dismiss, testing_support::AdOutcome::Fail}) {
        auto services = std::make_shared<testing_support::ScriptedServices>();
        services->adsSupported = true;
        services->adOutcome = outcome;
        Bowl2Game g(services);
        g.open(kessaup1::kRecipe, 9);
        ASSERT_TRUE(g.step);
        std::weak_ptr<stage::DisplayObject> made = g.step;
        const int shownBefore = services->ads ? services->ads->shows : 0;
        std::string why;
        ASSERT_TRUE(g.player->play(Gestures::Sensor, why)) << why;
        const auto ending = kessa_tests::watchStepEnd(g.game, made, 10000);
        ASSERT_GT(ending.endAt, 0) << "the step never ended";
        EXPECT_EQ(services->ads->shows, shownBefore + 1) << "one advert between the tiles and the step end";
        EXPECT_FALSE(g.root().preloaderActive);
        EXPECT_EQ(g.root().lev, 10);
    }
}

}  // namespace
}  // namespace kessaup_tests
