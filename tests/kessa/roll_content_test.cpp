// The roll steps' content holds what the step reaches by name, and what slides in waits off the screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "kessa/roll_step.h"
#include "props/roll_props.h"
#include "stage/content/library.h"
#include "placed_item.h"

namespace kessa {
namespace {

using kessa_tests::placed;

// Loads the drawn symbols from the asset directory and checks the placements under each name in
// rollRows, without creating or running a step. The checks descend from the step to its board and
// the dough on it, then compare dough and bar by frame count. The helper here finds a symbol by
// exact name in the rollPropSymbols list.
bool resting(const std::string& symbol) {
    const auto& s = props::rollPropSymbols();
    return std::find(s.begin(), s.end(), symbol) != s.end();
}

TEST(RollContent, EachStepHoldsItsDoughPinAndBarOffTheScreenUntilTheySlideIn) {
    const stage::Library lib = stage::Library::fromDirectory(GAME_ASSETS_DIR);
    for (const auto& [name, row] : rollRows()) {
        SCOPED_TRACE(name);
        const stage::SymbolDef* step = lib.symbol(name);
        ASSERT_TRUE(step);
        // A missing child ends the test here, because the checks below dereference these
        // placements without testing them again.
        for (const char* child : {"bowl", "item1", "item2", "hand_mc", "loader_mc"}) {
            ASSERT_TRUE(placed(*step, child)) << child;
        }
        const auto* bowl = placed(*step, "bowl");
        EXPECT_GT(bowl->transform.y, 768 + 150) << "the board waits below the screen";
        for (const char* item : {"item1", "item2"}) {
            const double x = placed(*step, item)->transform.x;
            // Both bounds are strict: x of -150 or 1360 fails, -151 or 1361 passes.
            EXPECT_TRUE(x < -150 || x > 1280 + 80) << item << " waits off the screen";
        }

        const stage::SymbolDef* board = lib.symbol(bowl->symbol);
        ASSERT_TRUE(board);
        const auto* cake = placed(*board, "cake");
        ASSERT_TRUE(cake);
        const stage::SymbolDef* dough = lib.symbol(cake->symbol);
        ASSERT_TRUE(dough);
        EXPECT_GE(dough->frames, row->endFrame) << "one frame per stroke that rolls";
        EXPECT_TRUE(resting(cake->symbol)) << "the dough rests until rolled";

        const auto* loader = placed(*step, "loader_mc");
        const stage::SymbolDef* bar = lib.symbol(loader->symbol);
        ASSERT_TRUE(bar);
        // Equal counts let one frame number serve both clips; a shorter bar would run out before
        // the dough is rolled.
        EXPECT_EQ(bar->frames, dough->frames) << "the bar is full when the dough is rolled";
        EXPECT_TRUE(resting(loader->symbol));

        const stage::SymbolDef* pin = lib.symbol(placed(*step, "item2")->symbol);
        ASSERT_TRUE(pin);
        EXPECT_TRUE(placed(*pin, "shadow2")) << "the pin's floor shadow";
    }
}

}  // namespace
}  // namespace kessa
