#include "props/topping_props.h"

#include <utility>

namespace props {

namespace {

// Every stop frame of a nested prop tells the current step that one segment is over.
SegmentProp nested(std::string symbol, std::vector<std::string> children, std::vector<int> stops,
                   std::vector<std::pair<int, std::string>> sounds = {}) {
    SegmentProp p{.symbol = std::move(symbol), .children = std::move(children), .sounds = std::move(sounds)};
    for (int f : stops) p.calls.emplace_back(f, "tweenfun");
    return p;
}

}  // namespace

const std::vector<SegmentProp>& nestedSegmentProps() {
    static const std::vector<SegmentProp> kProps = {
        // Recipe 1's topping cakes: two toppings (level 19, level 20) or one (level 21).
        nested("xwsdsddxcopy_1340", {"bowlhit"}, {71, 144},
               {{23, "cut"}, {48, "cut"}, {83, "cut"}, {129, "cut"}}),
        nested("vrfg2vfgvcopy_1356", {"bowlhit"}, {71, 141},
               {{14, "cut"}, {56, "cut"}, {90, "cut"}, {125, "cut"}}),
        nested("wd4swdxs54d54copy_1367", {"bowlhit"}, {72}, {{22, "cut"}, {56, "cut"}}),
        // The plate cake: two items, two pours each.
        nested("vrfg2vfgvcopy_452", {}, {36, 71, 106, 141}),
        // The plate cups and the box cups: one segment each.
        nested("clip_4440_275", {"hit"}, {15}),
        nested("clip_see11_287", {"hit"}, {30}),
        nested("hhrhrcopy12_2133", {"hitk"}, {10}),
    };
    return kProps;
}

const std::vector<SegmentProp>& toolBowlProps() {
    static const std::vector<SegmentProp> kBowls = {
        {.symbol = "bghyu_5028", .calls = {{11, "autofun1"}}},
        {.symbol = "vxss_5042", .calls = {{18, "autofun1"}}},
    };
    return kBowls;
}

const std::vector<TableProp>& containerProps() {
    constexpr Reach cur = Reach::Current;
    static const std::vector<TableProp> kContainers = {
        // Six items, one state each; the last item's segment tells the step at 51 and plays on to its rest.
        {.symbol = "vcghg_4958",
         .table = {{1, {stop()}},
                   {2, {stop(), call("autofun", cur)}},
                   {10, {stop(), call("autofun", cur)}},
                   {20, {stop(), call("autofun", cur)}},
                   {30, {stop(), call("autofun", cur)}},
                   {40, {stop(), call("autofun", cur)}},
                   {51, {call("autofun", cur)}},
                   {60, {stop()}}},
         .lastFrame = 60,
         .stateFrames = {1, 2, 10, 20, 30, 40}},
        // The tool is emptied in twice; the first spoonful takes back the step's count before it calls, so
        // only
        // the second one counts the container as done.
        {.symbol = "xsdsf_4993",
         .children = {"bowlhit"},
         .table = {{1, {stop()}},
                   {20, {stop(), call("autofun", cur)}},
                   {34, {stop(), addInt("scc", -1, cur), call("autofun", cur)}},
                   {50, {stop(), call("autofun", cur)}},
                   {66, {stop(), call("autofun", cur)}}},
         .lastFrame = 66,
         .stateFrames = {1, 20, 34, 50}},
    };
    return kContainers;
}

void registerToppingProps(stage::ClassRegistry& registry) {
    // The registry keeps references: the tables live as long as the program.
    static const SymbolTables kTables = segmentTables({&nestedSegmentProps(), &toolBowlProps()});
    registerTables(registry, kTables);
    for (const auto& c : containerProps()) registerProp(registry, c.symbol, c.table);
}

}  // namespace props
