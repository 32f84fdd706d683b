// The bowl steps' rows, their bowls' frame tables and their content hold together.
#include <gtest/gtest.h>

#include <algorithm>

#include "kessa/rows.h"
#include "placed_item.h"
#include "props/bowl_props.h"
#include "stage/content/library.h"
#include "steps/bowl_step.h"

namespace kessa {
namespace {

using kessa_tests::placed;

// Walks every row of bowlRows() and checks it against two other sources: the symbols in the asset
// library and the frame calls in props::bowlProps(). The step's symbol leads to its items and to
// its bowl, and the bowl's symbol name then picks the matching prop. A row, a drawing or a call
// table changed alone therefore fails here, under the step's name, before any step is played.
TEST(BowlContent, RowsBowlsAndSymbolsAgree) {
    const stage::Library lib = stage::Library::fromDirectory(GAME_ASSETS_DIR);
    for (const auto& [name, row] : bowlRows()) {
        SCOPED_TRACE(name);
        const stage::SymbolDef* step = lib.symbol(name);
        ASSERT_TRUE(step);
        for (const char* child : {"bowl", "hand_mc", "stop_mc", "loader_mc"}) {
            EXPECT_TRUE(placed(*step, child)) << child;
        }
        if (row->jarPhase) {
            EXPECT_TRUE(placed(*step, "coco1"));
            EXPECT_TRUE(placed(*step, "spoon"));
        }
        // Fatal on a mismatch, because the loop below reads kinds[n - 1] for each item up to
        // itemCount.
        ASSERT_EQ(row->kinds.size(), static_cast<size_t>(row->skeleton.itemCount));
        for (int n = 1; n <= row->skeleton.itemCount; ++n) {
            const auto* item = placed(*step, "item" + std::to_string(n));
            ASSERT_TRUE(item) << "item" << n;
            EXPECT_GT(item->transform.x, 1280) << "item" << n << " waits off the screen until it slides in";
            const stage::SymbolDef* art = lib.symbol(item->symbol);
            ASSERT_TRUE(art) << item->symbol;
            // A bottle opened by a first touch has its opened look between them, and comes home emptied.
            EXPECT_EQ(art->frames, row->kinds[n - 1] == ItemKind::TapToOpen ? 3 : 2)
                << item->symbol << ": its fresh and its used look";
            EXPECT_TRUE(placed(*art, "shadow" + std::to_string(n))) << item->symbol;
        }

        // The bowl placed here is one of the bowl props, and its calls fit the row.
        const std::string bowlSymbol = placed(*step, "bowl")->symbol;
        const auto& bowls = props::bowlProps();
        const auto bowl =
            std::find_if(bowls.begin(), bowls.end(), [&](const auto& b) { return b.symbol == bowlSymbol; });
        // Has to stop the test here, since everything below reads through this iterator.
        ASSERT_NE(bowl, bowls.end()) << bowlSymbol;
        EXPECT_EQ(bowl->calls.back(), (std::pair<int, std::string>{row->skeleton.endFrame, "tweenfun"}))
            << "the step ends on the bowl's last call";
        // A mixer used twice is still one item in the row, so the flag adds the second use: one
        // Mixer with mixerTwice set needs two mixCallFun calls.
        const auto mixers =
            std::count(row->kinds.begin(), row->kinds.end(), ItemKind::Mixer) + (row->mixerTwice ? 1 : 0);
        const auto mixCalls = std::count_if(bowl->calls.begin(), bowl->calls.end(),
                                            [](const auto& c) { return c.second == "mixCallFun"; });
        EXPECT_EQ(mixCalls, mixers) << "one mixing per use of the mixer";
        // Each mixing has to stop on a frame where the bowl calls tweenfun; an end frame moved in
        // the row alone is caught here.
        for (int end : row->mixEnds) {
            EXPECT_NE(std::find(bowl->calls.begin(), bowl->calls.end(),
                                std::pair<int, std::string>{end, "tweenfun"}),
                      bowl->calls.end())
                << "mix end " << end << " calls tweenfun";
        }
        const stage::SymbolDef* bowlArt = lib.symbol(bowlSymbol);
        ASSERT_TRUE(bowlArt);
        // The bowl's last frame is the step's end frame, so the closing call checked above sits on
        // the very last frame of the drawing.
        EXPECT_EQ(bowlArt->frames, row->skeleton.endFrame);
        EXPECT_TRUE(placed(*bowlArt, "bowlhit"));
        const stage::SymbolDef* progress = lib.symbol(props::progressSymbol(*bowl));
        ASSERT_TRUE(progress);
        EXPECT_EQ(progress->frames, bowlArt->frames) << "the progress clip's frames run with the bowl's";
    }
}

}  // namespace
}  // namespace kessa
