// The parametrised player of the bowl's second form: every row of every recipe, played from the menu to its
// step end through the real root clip, with the sensor, without one, and with the desktop's keys standing in
// for it (the mouse alone must finish every row).
#include <algorithm>

#include "bowl2_fixture.h"

namespace kessaup_tests {

std::vector<Bowl2Case> allBowl2Rows() {
    std::vector<Bowl2Case> cases;
    for (const auto& [name, row] : kessaup::bowlRows()) cases.push_back({kessaup::kRecipe, name, row});
    return cases;
}

void bindBowl2Steps(stage::ClassRegistry& registry, steps::Context& context) {
    testing_support::registerStubSteps(registry, testing_support::allStepClassNames(), nullptr);
    steps::registerRows<Bowl2Step>(registry, context, kessaup::bowlRows(), kessaup::kRecipe);
    props::RecipeProps props;
    props.bowlItems = kessaup::bowlItemSymbols();
    props.tables = kessaup::bowlPropTables();
    props::registerProps(registry, props);
}

namespace {

// The next mix-end frame after `frame`.
int nextMixEnd(const Bowl2Row& row, int frame) {
    for (int f : row.mixEnds)
        if (f > frame) return f;
    return row.mixEnds.empty() ? frame : row.mixEnds.back();
}

}  // namespace

bool useItem(Bowl2Game& g, int n, Gestures gestures, std::string& why) {
    auto& game = g.game;
    const Bowl2Row& row = g.step->row();
    const bool sensor = gestures == Gestures::Sensor;
    auto fail = [&](const std::string& m) {
        why = m + " (item " + std::to_string(n) + ", bowl at " + std::to_string(g.bowlFrame()) + ")";
        return false;
    };
    const bool eggs = !row.dispensed.empty();
    if (!g.waitOffered(n)) return fail("never offered");
    const steps::Bowl2Item& use = g.step->use(n);
    const int from = g.bowlFrame();
    if (!g.dropOnBowl(n)) return fail("cannot drag");
    auto held = g.step->held();
    const std::string heldPath = eggs ? g.path(row.dispensed) : g.itemPath(n);
    switch (use.use) {
        case Use::Tilt:
            if (!held) return fail("not waiting above the bowl");
            if (sensor) {
                game.tilt(0.5, 0, 0.8, 1200);
            } else {
                game.tap(heldPath);
            }
            break;
        case Use::Shake:
            if (!held) return fail("not held above the bowl");
            for (int i = 0; i < 12 && g.step->held(); ++i) {
                if (sensor) {
                    game.shake();
                } else {
                    game.tap(held->visible() ? heldPath : g.path("bowl.bowlhit"));
                }
                game.waitUntil([&] { return g.bowlRests(); }, 3000);
            }
            break;
        case Use::Mixer: {
            if (!game.waitUntil([&] { return g.hintFrame() == row.mixHint; }, 3000))
                return fail("no hold-to-mix hint");
            game.wait(150);
            const int end = nextMixEnd(row, from);
            game.press({640, 720});
            const bool mixed = game.waitUntil([&] { return g.bowlFrame() >= end; }, 10000);
            game.release({640, 720});
            if (!mixed) return fail("holding never mixed to " + std::to_string(end));
            break;
        }
        case Use::Stir:
            if (g.step->held() != g.item(n)) return fail("the spoon is not on the pointer");
            for (int i = 0; i < 20 && g.step->held(); ++i) g.stirRound(40);
            if (g.step->held()) return fail("stirring never ends");
            break;
        case Use::Drop:
            break;
    }
    if (!game.waitUntil([&] { return g.bowlFrame() > from && g.bowlRests() && !g.step->dummy_mc; }, 10000))
        return fail("the bowl never took it");
    return true;
}

bool playRow(Bowl2Game& g, Gestures gestures, std::string& why) {
    const Bowl2Row& row = g.step->row();
    const bool eggs = !row.dispensed.empty();
    // The box of eggs is offered until the bowl has all of them.
    for (int n = 1, turn = 0; turn < 40; ++turn) {
        if (eggs ? g.bowlFrame() == row.skeleton.endFrame : n > row.skeleton.itemCount) break;
        if (!useItem(g, n, gestures, why)) return false;
        if (!eggs) ++n;
    }
    if (g.bowlFrame() != row.skeleton.endFrame) {
        why = "the bowl is not on its end frame but on " + std::to_string(g.bowlFrame());
        return false;
    }
    return true;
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

    std::string why;
    ASSERT_TRUE(playRow(g, p.gestures, why)) << why;

    // Its end: the tiles, then the recipe's step end, which makes the next step.
    const auto ending = kessa_tests::watchStepEnd(g.game, made, 8000);
    EXPECT_GT(ending.tilesAt, 0) << "the tiles never played";
    ASSERT_GT(ending.endAt, 0) << "the step never ended";
    EXPECT_GT(ending.endAt, ending.tilesAt);
    const auto& end = p.row.row->skeleton.end;
    EXPECT_EQ(g.root().lev, end.lev.value_or(lev) + 1);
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
