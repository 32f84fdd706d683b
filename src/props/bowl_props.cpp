#include "props/bowl_props.h"

#include <algorithm>
#include <map>

namespace props {

const std::vector<BowlProp>& bowlProps() {
    static const std::vector<BowlProp> kBowls = {
        {.symbol = "nhmjhmkh_991",
         .calls = {{41, "tweenfun"},
                   {81, "tweenfun"},
                   {91, "tweenfun1"},
                   {105, "tweenfun"},
                   {145, "tweenfun"},
                   {146, "mixCallFun"},
                   {196, "tweenfun"}},
         .rests = {111, 123, 133},
         .sounds = {{5, "powder2"},
                    {46, "powder2"},
                    {84, "powder"},
                    {94, "powder2"},
                    {109, "powder"},
                    {114, "powder"},
                    {128, "powder"},
                    {139, "powder"}},
         .flags = {{145, "myvar"}}},
        {.symbol = "kmnkukj_1061",
         .calls = {{30, "tweenfun"},
                   {31, "mixCallFun"},
                   {61, "tweenfun"},
                   {81, "tweenfun"},
                   {101, "tweenfun"},
                   {120, "tweenfun"},
                   {121, "mixCallFun"},
                   {181, "tweenfun"}},
         .sounds = {{5, "powder2"}, {65, "oilPouring"}, {84, "oilPouring"}, {105, "oilPouring"}}},
        {.symbol = "jnhjkuhi_1101",
         .calls = {{40, "tweenfun"}, {41, "mixCallFun"}, {101, "tweenfun"}},
         .sounds = {{5, "powder2"}}},
        {.symbol = "mnmjk_1155",
         .calls = {{30, "tweenfun"},
                   {50, "tweenfun"},
                   {70, "tweenfun"},
                   {90, "tweenfun"},
                   {91, "mixCallFun"},
                   {151, "tweenfun"}},
         .sounds = {{5, "powder2"}, {32, "oilPouring"}, {54, "oilPouring"}, {73, "oilPouring"}}},
        {.symbol = "kjl_1188",
         .calls = {{30, "tweenfun"}, {31, "mixCallFun"}, {81, "tweenfun"}},
         .sounds = {{4, "powder2"}, {37, "powder"}, {48, "powder"}, {56, "powder"}, {66, "powder"}}},
    };
    return kBowls;
}

FrameTable bowlTable(const BowlProp& bowl) {
    std::map<int, std::vector<Action>> frames;
    frames[1].push_back(stop());
    for (int f : bowl.rests) frames[f].push_back(stop());
    for (const auto& [f, member] : bowl.calls) frames[f].push_back(stop());
    for (const auto& [f, id] : bowl.sounds) frames[f].push_back(sound(id));
    for (const auto& [f, member] : bowl.flags) frames[f].push_back(setBool(member, true));
    // The call comes last, so the step may play the bowl on from inside it.
    for (const auto& [f, member] : bowl.calls) frames[f].push_back(call(member));
    FrameTable table;
    for (auto& [f, actions] : frames) table.push_back({f, std::move(actions)});
    return table;
}

FrameTable progressTable(const BowlProp& bowl) {
    std::vector<int> stops{1};
    stops.insert(stops.end(), bowl.rests.begin(), bowl.rests.end());
    for (const auto& [f, member] : bowl.calls) stops.push_back(f);
    std::sort(stops.begin(), stops.end());
    stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
    FrameTable table;
    for (int f : stops) table.push_back({f, {stop()}});
    return table;
}

std::string progressSymbol(const BowlProp& bowl) { return bowl.symbol + "_loader"; }

const FrameTable& itemTable() {
    static const FrameTable kItem = {{1, {stop()}}, {2, {stop()}}};
    return kItem;
}

const FrameTable& jarTable() {
    static const FrameTable kJar = {{1, {stop()}}, {kJarFull, {stop(), call("truefun", Reach::Current)}}};
    return kJar;
}

void registerBowlProps(stage::ClassRegistry& registry, const std::vector<std::string>& itemSymbols) {
    struct Tables {
        std::vector<FrameTable> bowls, loaders;
    };
    static const Tables kTables = [] {
        Tables t;
        for (const auto& b : bowlProps()) {
            t.bowls.push_back(bowlTable(b));
            t.loaders.push_back(progressTable(b));
        }
        return t;
    }();
    for (size_t i = 0; i < bowlProps().size(); ++i) {
        registerProp(registry, bowlProps()[i].symbol, kTables.bowls[i]);
        registerProp(registry, progressSymbol(bowlProps()[i]), kTables.loaders[i]);
    }
    for (const auto& s : itemSymbols) registerProp(registry, s, itemTable());
    registerProp(registry, "kessa.jar", jarTable());
    registerProp(registry, "kessa.spoon", itemTable());
}

}  // namespace props
