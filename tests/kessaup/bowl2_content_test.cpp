// Every second-form bowl row and the content drawn for it hold together: the step's children, its items and
// their shadows, the bowl prop's calls at the row's frames, the egg box and the stir progress clip.
#include <gtest/gtest.h>

#include <algorithm>

#include "bowl2_fixture.h"
#include "kessa/placed_item.h"
#include "props/bowl_props.h"
#include "stage/content/library.h"

namespace kessaup_tests {
namespace {

using kessa_tests::placed;

// Matches the exact pair, so the right member on another frame, or another member on the right
// frame, doesn't count. The order of the table doesn't matter.
bool calls(const props::BowlProp& bowl, int frame, const std::string& member) {
    return std::find(bowl.calls.begin(), bowl.calls.end(), std::pair<int, std::string>{frame, member}) !=
           bowl.calls.end();
}

TEST(Bowl2Content, EveryRowAndItsStepSymbolAgree) {
    // Loaded once and shared by all the rows; only symbol definitions are read here, so no game
    // runs and nothing is played.
    const stage::Library lib = stage::Library::fromDirectory(GAME_ASSETS_DIR);
    for (const auto& c : allBowl2Rows()) {
        // Puts the row's class name on each failure below. An ASSERT leaves the whole test, so the
        // rows after a fatal failure aren't looked at in that run.
        SCOPED_TRACE(c.className);
        const Bowl2Row& row = *c.row;
        const stage::SymbolDef* step = lib.symbol(c.className);
        ASSERT_TRUE(step);
        for (const char* child : {"bowl", "hand_mc", "stop_mc"}) EXPECT_TRUE(placed(*step, child)) << child;
        // The item list and the skeleton's count are separate data. They must agree, since the
        // loop below goes by the count while the mixer and stir checks go by the list.
        ASSERT_EQ(row.items.size(), static_cast<size_t>(row.skeleton.itemCount));
        for (int n = 1; n <= row.skeleton.itemCount; ++n) {
            const auto* item = placed(*step, "item" + std::to_string(n));
            ASSERT_TRUE(item) << "item" << n;
            EXPECT_GT(item->transform.x, 1280) << "item" << n << " waits off the screen until it slides in";
            const stage::SymbolDef* art = lib.symbol(item->symbol);
            ASSERT_TRUE(art) << item->symbol;
            EXPECT_TRUE(placed(*art, "shadowobj")) << item->symbol;
            // In a row that dispenses something, the minimum of 4 frames holds for each of its
            // items, not just for the box.
            EXPECT_GE(art->frames, row.dispensed.empty() ? 2 : 4) << item->symbol;
        }
        if (!row.dispensed.empty()) {
            EXPECT_TRUE(placed(*step, row.dispensed)) << "what the box hands out";
        }

        // The bowl placed here is a bowl prop whose calls fall on the row's frames.
        const std::string bowlSymbol = placed(*step, "bowl")->symbol;
        const auto& bowls = props::bowlProps();
        // The prop is looked up by the symbol the step places, so a step that places a bowl
        // missing from the table fails here, before the iterator is dereferenced.
        const auto bowl =
            std::find_if(bowls.begin(), bowls.end(), [&](const auto& b) { return b.symbol == bowlSymbol; });
        ASSERT_NE(bowl, bowls.end()) << bowlSymbol;
        if (row.endCalledByBowl.empty()) {
            EXPECT_TRUE(calls(*bowl, row.skeleton.endFrame, "tweenfun")) << "the end frame calls the step";
        } else {
            // A bowl that ends its step calls the step's end from its end frame.
            ASSERT_TRUE(bowl->endsStep) << "the bowl never ends the step";
            EXPECT_EQ(bowl->endsStep->frame, row.skeleton.endFrame);
            EXPECT_EQ(bowl->endsStep->member, row.endCalledByBowl);
        }
        // A row without mix ends passes with nothing checked.
        for (int end : row.mixEnds) EXPECT_TRUE(calls(*bowl, end, "tweenfun")) << "mix end " << end;
        const auto mixers = std::count_if(row.items.begin(), row.items.end(),
                                          [](const auto& i) { return i.use == Use::Mixer; });
        const auto mixCalls = std::count_if(bowl->calls.begin(), bowl->calls.end(),
                                            [](const auto& call) { return call.second == "mixCallFun"; });
        // Entries are counted whatever their frame: two mixers need two mixCallFun calls in the
        // bowl's table, but with mixerOpensMix set the table must hold none.
        EXPECT_EQ(mixCalls, row.mixerOpensMix ? 0 : mixers) << "one opening of hold to mix per mixer";
        const stage::SymbolDef* bowlArt = lib.symbol(bowlSymbol);
        ASSERT_TRUE(bowlArt);
        EXPECT_GE(bowlArt->frames, row.skeleton.endFrame);
        EXPECT_TRUE(placed(*bowlArt, "bowlhit"));

        const bool stirs =
            std::any_of(row.items.begin(), row.items.end(), [](const auto& i) { return i.use == Use::Stir; });
        // Checks meant for every row belong above this line; those below run only for rows with a
        // Stir item.
        if (!stirs) continue;
        EXPECT_TRUE(calls(*bowl, row.stir.endFrame, "tweenfun")) << "the stir's end frame calls the step";
        const auto* loader = placed(*step, "loader");
        ASSERT_TRUE(loader) << "the stir progress clip";
        const stage::SymbolDef* loaderArt = lib.symbol(loader->symbol);
        ASSERT_TRUE(loaderArt);
        EXPECT_GE(loaderArt->frames, row.stir.loaderEnd) << "it can show its end frame";
    }
}

}  // namespace
}  // namespace kessaup_tests
