// Every row of the cup tray, played to its step end through the real game: the cups taken in a muddled order,
// each set where the row's tray takes it; and, in the trays that fill in order, the releases that must not.
#include <cmath>

#include "shop_game.h"

namespace shop_tests {
namespace {

using steps::CupTrayStep;

class TrayGame : public StepGame<CupTrayStep> {
  public:
    const steps::CupTrayRow& row() const { return step->row(); }
    std::string cup(int n) const { return path("cup" + std::to_string(n)); }
    stage::Point slotAt(int n) { return *game.centre(path("muffin_mc.cup" + std::to_string(n))); }
    // Every cup still on the table takes a press, the hint is out.
    bool offered() const {
        auto h = step->hand();
        if (!h || !h->visible()) return false;
        for (int n = 1; n <= 6; ++n) {
            auto c = step->cup(n);
            if (c->visible() && c != step->dummy_mc && !c->buttonMode()) return false;
        }
        return true;
    }
    void take(int n) {
        game.press(*game.centre(cup(n)));
        game.release(game.stage().pointer());
    }
    void releaseAt(stage::Point p) {
        game.move(p);
        game.press(p);
        game.release(p);
    }
    bool holding(int n) const {
        auto c = step->cup(n);
        return step->dummy_mc == c && c->visible() && c->dragging();
    }
    bool markerShown(int slot) const {
        auto toy = step->slot(slot)->child("toy");
        return toy && toy->visible();
    }
    // A slot's place (its registration point) in the step's coordinates.
    stage::Point slotPlace(int n) const {
        auto s = step->slot(n);
        return step->globalToLocal(s->parent()->localToGlobal({s->x(), s->y()}));
    }
    // The hint's place in the step's coordinates.
    stage::Point hint() const {
        auto h = step->hand();
        return step->globalToLocal(h->parent()->localToGlobal({h->x(), h->y()}));
    }
};

class EveryCupTrayRow : public ::testing::TestWithParam<NamedRow<steps::CupTrayRow>> {};

TEST_P(EveryCupTrayRow, SetsTheSixCupsToTheStepEnd) {
    const auto& p = GetParam();
    TrayGame g;
    g.open(p.recipe, p.lev);
    ASSERT_TRUE(g.step);
    const steps::CupTrayRow& row = *p.row;
    auto& game = g.game;
    ASSERT_TRUE(game.waitUntil([&] { return g.offered(); }, 4000));
    EXPECT_NEAR(g.step->tray()->y(), row.trayAt.y, 0.5);
    EXPECT_FALSE(g.blocked());

    const int order[] = {5, 2, 6, 1, 4, 3};
    double lastDrop = 0;
    for (int i = 0; i < 6; ++i) {
        const int cup = order[i];
        SCOPED_TRACE("cup " + std::to_string(cup));
        ASSERT_TRUE(game.waitUntil([&] { return g.offered() && !g.step->dummy_mc; }, 2000));
        if (row.hintAboveFirstCup) {
            // Over the first cup still on the table.
            int first = 1;
            while (!g.step->cup(first)->visible()) ++first;
            EXPECT_NEAR(g.hint().y, g.step->cup(first)->y() - *row.hintAboveFirstCup, 0.5);
            EXPECT_NEAR(g.hint().x, g.step->cup(first)->x(), 0.5);
        }
        const size_t picks = row.pickSound.empty() ? 0 : g.heard(row.pickSound);
        g.take(cup);
        ASSERT_TRUE(g.holding(cup));
        if (!row.pickSound.empty()) {
            EXPECT_EQ(g.heard(row.pickSound), picks + 1);
        }
        EXPECT_FALSE(g.step->cup(cup)->child("sh")->visible()) << "its shadow stays on the table";
        // In order, the tray takes it only into the next slot, which its marker shows; else into the slot
        // under it.
        const int slot = row.slotsInOrder ? i + 1 : cup;
        if (row.slotsInOrder) {
            EXPECT_TRUE(g.markerShown(slot)) << "the slot to fill is marked from the take";
            EXPECT_NEAR(g.hint().y, g.slotPlace(slot).y - *row.hintAboveSlot, 0.5) << "the hint points at it";
            EXPECT_NEAR(g.hint().x, g.slotPlace(slot).x, 0.5);
        }
        const size_t adds = g.heard(row.placeSound);
        g.releaseAt(g.slotAt(slot));
        EXPECT_FALSE(g.step->cup(cup)->visible());
        EXPECT_GT(g.step->slot(slot)->currentFrame(), 1) << "slot " << slot << " plays the cup in";
        EXPECT_EQ(g.heard(row.placeSound), adds + 1);
        lastDrop = game.now();
    }
    for (int s = 1; s <= 6; ++s) {
        EXPECT_FALSE(g.markerShown(s)) << "a slot that holds its cup calls for no other";
    }
    // The last cup plays into its slot, then the row's end.
    const Ending end = g.watchEnd(row.placeMs + row.end.beforeTilesMs + row.end.afterTilesMs + 2000, 1500);
    testing_support::expectStepEnd(end, row.end, lastDrop + row.placeMs, p.lev, 3 * game.frameMs());
}

INSTANTIATE_TEST_SUITE_P(Rows, EveryCupTrayRow, ::testing::ValuesIn(everyCupTrayRow()),
                         [](const auto& info) { return testName(info.param); });

// A tray that fills in order: a cup released over any other slot, free or full, stays on the finger, and so
// does one released in the moment before the next slot's turn; a press on another cup meanwhile changes
// nothing.
TEST(CupTrayInOrder, OnlyTheMarkedSlotTakesACup) {
    TrayGame g;
    g.open(3, 3);
    auto& game = g.game;
    ASSERT_TRUE(game.waitUntil([&] { return g.offered(); }, 4000));
    for (int s = 1; s <= 6; ++s) EXPECT_FALSE(g.markerShown(s)) << "no marker before a cup is taken";
    g.take(4);
    ASSERT_TRUE(g.holding(4));
    for (int wrong : {6, 2}) {
        g.releaseAt(g.slotAt(wrong));
        EXPECT_TRUE(g.holding(4)) << "slot " << wrong;
        EXPECT_EQ(g.step->slot(wrong)->currentFrame(), 1);
    }
    game.press(*game.centre(g.cup(5)));  // another cup, while one is held: nothing
    EXPECT_TRUE(g.holding(4));
    EXPECT_TRUE(g.step->cup(5)->visible());
    game.release(game.stage().pointer());
    g.releaseAt(g.slotAt(1));
    EXPECT_GT(g.step->slot(1)->currentFrame(), 1);

    // A cup taken in the moment before the count goes on: the star and the hint show slot 2 at once, and
    // slot 2 takes it.
    g.take(3);
    ASSERT_TRUE(g.holding(3));
    EXPECT_EQ(g.step->nxtVar, 1) << "still the moment before the count";
    EXPECT_FALSE(g.markerShown(1)) << "no star on the slot that holds its cup";
    EXPECT_TRUE(g.markerShown(2));
    EXPECT_NEAR(g.hint().y, g.slotPlace(2).y - 200, 0.5);
    g.releaseAt(g.slotAt(3));
    EXPECT_TRUE(g.holding(3)) << "slot 3 is not its turn";
    g.releaseAt(g.slotAt(2));
    EXPECT_GT(g.step->slot(2)->currentFrame(), 1);
    EXPECT_FALSE(g.holding(3));
    // Both drops are counted, one each.
    ASSERT_TRUE(game.waitUntil([&] { return g.step->nxtVar == 3; }, 1000));
    game.wait(500);
    EXPECT_EQ(g.step->nxtVar, 3);
    EXPECT_TRUE(g.step->cup(3)->filters().empty());
}

}  // namespace
}  // namespace shop_tests
