// Every decorate-and-eat step's content (each row of the template, in every recipe) holds every child the
// step reaches, and each cake layer and option strip has the frames its panel cycles through (a frame
// missing at the end would leave a tap showing nothing).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "eat_fixture.h"
#include "kessa/placed_item.h"
#include "stage/content/library.h"
#include "steps/eat_step.h"

namespace steps_tests {
namespace {

using kessa_tests::placed;
using steps::EatPanel;
using steps::EatStep;

TEST(EatContent, ChildrenLayersAndOptionsMatchTheRows) {
    const stage::Library lib = stage::Library::fromDirectory(GAME_ASSETS_DIR);
    for (const auto& c : eatCases()) {
        const std::string& name = c.className;
        const steps::EatRow* row = c.row;
        SCOPED_TRACE(name);
        const stage::SymbolDef* step = lib.symbol(name);
        ASSERT_TRUE(step);
        for (const char* child : {"plate", "next_bt", "done_bt", "again_btn", "more_btn", "rateus_btn",
                                  "corvaneMc", "eat_mc", "hint_ani", "hint_ani1", "mc"}) {
            EXPECT_TRUE(placed(*step, child)) << child;
        }
        EXPECT_EQ(placed(*step, "rateus_btn")->symbol, "RateUsBtn");
        EXPECT_EQ(placed(*step, "corvaneMc")->symbol, "Corvane");

        // Every cake and copy: the layers, each with at least the highest frame a tap can show.
        for (const char* prefix : {"cup", row->endShowsCopies ? "cupp" : ""}) {
            if (!*prefix) continue;
            for (int n = 1; n <= EatStep::kCakes; ++n) {
                const auto* cake = placed(*step, prefix + std::to_string(n));
                ASSERT_TRUE(cake) << prefix << n;
                const auto* def = lib.symbol(cake->symbol);
                ASSERT_TRUE(def);
                for (int p = 1; p <= EatStep::kPanels; ++p) {
                    const EatPanel& panel = row->panels[p - 1];
                    for (const std::string& layer :
                         {"c" + std::to_string(p), std::string(p == 1 ? "cc1" : "")}) {
                        if (layer.empty()) continue;
                        // cc1 that keeps its look at the wrap never shows the wrap's frame.
                        const bool wraps = layer != "cc1" || row->ccFollowsWrap;
                        const int highest = wraps ? std::max(panel.options, panel.afterLast) : panel.options;
                        const auto* l = placed(*def, layer);
                        ASSERT_TRUE(l) << prefix << n << "." << layer;
                        ASSERT_TRUE(lib.symbol(l->symbol));
                        EXPECT_GE(lib.symbol(l->symbol)->frames, highest) << prefix << n << "." << layer;
                    }
                }
            }
        }
        // The panels: an option strip with exactly the row's options (one more would never be reached,
        // one fewer would be skipped).
        for (int p = 1; p <= EatStep::kPanels; ++p) {
            const auto* panel = placed(*step, "panel" + std::to_string(p));
            ASSERT_TRUE(panel) << p;
            const auto* cc = placed(*lib.symbol(panel->symbol), "cc");
            ASSERT_TRUE(cc) << p;
            EXPECT_EQ(lib.symbol(cc->symbol)->frames, row->panels[p - 1].options) << "panel" << p;
        }
    }
}

// What each panel's display shows as it comes in: the pictures of its option strip at its start frame.
std::vector<std::string> picturesAtStart(const stage::Library& lib, const stage::SymbolDef& step, int p,
                                         const EatPanel& panel) {
    std::vector<std::string> out;
    const auto* placedPanel = placed(step, "panel" + std::to_string(p));
    const auto* cc = placedPanel ? placed(*lib.symbol(placedPanel->symbol), "cc") : nullptr;
    const auto* strip = cc ? lib.symbol(cc->symbol) : nullptr;
    if (!strip) return out;
    for (const auto& layer : strip->layers) {
        for (const auto& kf : layer.keyframes) {
            if (kf.start > panel.startFrame || kf.end() < panel.startFrame) continue;
            for (const auto& item : kf.items) out.push_back(item.picture + item.symbol);
        }
    }
    return out;
}

// A child picks a decoration by its panel's picture: no two panels may come in looking alike (a panel
// showing only the plain cake says nothing about what its tap adds).
TEST(EatContent, EveryPanelComesInShowingItsOwnDecoration) {
    const stage::Library lib = stage::Library::fromDirectory(GAME_ASSETS_DIR);
    for (const auto& c : eatCases()) {
        SCOPED_TRACE(c.className);
        const stage::SymbolDef* step = lib.symbol(c.className);
        ASSERT_TRUE(step);
        std::vector<std::vector<std::string>> shown;
        for (int p = 1; p <= EatStep::kPanels; ++p) {
            shown.push_back(picturesAtStart(lib, *step, p, c.row->panels[p - 1]));
            EXPECT_FALSE(shown.back().empty()) << "panel" << p << " comes in empty";
            for (int q = 1; q < p; ++q) {
                EXPECT_NE(shown[q - 1], shown.back()) << "panels " << q << " and " << p << " look alike";
            }
        }
    }
}

}  // namespace
}  // namespace steps_tests
