#include "props/cup_props.h"

#include <algorithm>

namespace props {

namespace {

// A one-segment box cell: rests on 1, fills to `stop`, tells the current step.
SegmentProp cell(std::string symbol, int stop, std::vector<std::pair<int, std::string>> sounds = {}) {
    return {.symbol = std::move(symbol),
            .children = {"hit"},
            .calls = {{stop, "truefun"}},
            .sounds = std::move(sounds)};
}

// A portion or jar: no child the step tests (it tests the container or the whole jar).
SegmentProp portion(std::string symbol, int stop) {
    return {.symbol = std::move(symbol), .calls = {{stop, "truefun"}}};
}

SegmentProp bowl(std::string symbol, int stop, std::vector<std::string> children = {"bowlhit"}) {
    return {.symbol = std::move(symbol), .children = std::move(children), .calls = {{stop, "func1"}}};
}

}  // namespace

const std::vector<SegmentProp>& cupFillProps() {
    static const std::vector<SegmentProp> kCups = {
        cell("fgh_4728", 15),
        cell("m_kl_4761", 18),
        cell("xzzdff_4762", 17),
        cell("swcdzasdzfvcxgbvfc_4134", 25),
        cell("hhrhrcopy26_3674", 20),
        cell("hhrhrcopy31_3794", 10),
        cell("hhrhrcopy11_2122", 20, {{13, "btpress"}}),
        cell("hhrhrcopy16_2731", 20, {{11, "btpress"}}),
        cell("hhrhrcopy17_2851", 20, {{10, "btpress"}}),
        portion("hbjhjuycopy2_944", 21),
        portion("hbjhjuycopy3_940", 22),
        portion("hbjhjuycopy_942", 23),
        // This jar calls the step it stands on, so it must stand directly on it.
        {.symbol = "fgfgvfg_2774",
         .children = {"shadow3"},
         .calls = {{23, "truefun"}},
         .reach = Reach::Placed},
        // Four portions, then a rest at 100; the host shows 101 and 102 by taps after the fill.
        {.symbol = "cxzff_4235",
         .children = {"hit"},
         .calls = {{19, "truefun"}, {39, "truefun"}, {59, "truefun"}, {79, "truefun"}},
         .rests = {100},
         .lastFrame = 102},
        // The same, but the fifth portion tells the step itself; 103 to 152 are the stirring pictures.
        {.symbol = "dert_4716",
         .children = {"hit"},
         .calls = {{19, "truefun"}, {39, "truefun"}, {59, "truefun"}, {79, "truefun"}, {100, "successfun"}},
         .rests = {152},
         .lastFrame = 152},
    };
    return kCups;
}

const std::vector<SegmentProp>& scoopProps() {
    static const std::vector<SegmentProp> kBowls = {
        bowl("fdff_4155", 25),
        bowl("fdff_4943", 14),
        bowl("ffgg_4171", 11),
        bowl("gjnjmhkcopy4_1234", 20),
        bowl("jhjnhgjcopy2_3804", 10),
        bowl("hbjhjuycopy5_931", 20, {}),
        bowl("hbjhjuycopy6_934", 11, {}),
        // The single-tin bowl: five different scoops, one per portion of the tin.
        {.symbol = "vfdgfd_4225",
         .children = {"bowlhit"},
         .calls = {{19, "func1"}, {38, "func1"}, {57, "func1"}, {76, "func1"}, {95, "func1"}}},
    };
    return kBowls;
}

FrameTable segmentTable(const SegmentProp& prop) {
    return inFrameOrder(segmentFrames(prop.rests, prop.calls, prop.sounds, {}, prop.reach));
}

SymbolTables segmentTables(std::initializer_list<const std::vector<SegmentProp>*> families) {
    SymbolTables t;
    for (const auto* family : families) {
        for (const auto& p : *family) t.emplace_back(p.symbol, segmentTable(p));
    }
    return t;
}

int lastFrameOf(const SegmentProp& prop) {
    int last = std::max(1, prop.lastFrame);
    for (int f : prop.rests) last = std::max(last, f);
    for (const auto& [f, m] : prop.calls) last = std::max(last, f);
    for (const auto& [f, id] : prop.sounds) last = std::max(last, f);
    return last;
}

void registerCupProps(stage::ClassRegistry& registry) {
    // The registry keeps references: the tables live as long as the program.
    static const SymbolTables kTables = segmentTables({&cupFillProps(), &scoopProps()});
    registerTables(registry, kTables);
}

}  // namespace props
