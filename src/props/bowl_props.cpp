/*
 * Holds the data of the bowls and turns it into the tables of frame actions that drive them on
 * stage. bowlProps is the one source: bowlTable makes a bowl's own table from its record, and
 * progressTable takes the stops of the clip beside it from the same record, so a change to calls
 * or rests reaches both. registerBowlProps builds the two kinds once and binds them to their
 * symbols, with the spoon added at the end. Item symbols come from the caller through
 * registerBowlItems and share the spoon's table.
 */
#include "props/bowl_props.h"

#include <algorithm>

namespace props {

// Returns the same list on every call, so references to its records stay valid until the program
// ends. A new bowl needs only a record here, as registerBowlProps walks the whole list.
const std::vector<BowlProp>& bowlProps() {
    // The lambda runs once, at the first call, and keeps the two short names local to it. The
    // records hold their own std::string copies, so nothing refers to T or M after it returns.
    static const std::vector<BowlProp> kBowls = [] {
        // Short names for the two calls nearly every bowl makes.
        const std::string T = "tweenfun", M = "mixCallFun";
        // Fields must be named in the order BowlProp declares them; those left out stay empty, or
        // false for progress. Each list is in rising frame order. In the first record, frames 41
        // to 105 stop with a call, 111, 123 and 133 stop without one, and 145 has a flag as well
        // as a call. Each mixCallFun frame follows a tweenfun frame by one or two, as 41 follows
        // 40 in jnhjkuhi_1101, and is a stop of its own. No function below reads host, so changing
        // it does not alter a table.
        return std::vector<BowlProp>{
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
             .flags = {{145, "myvar"}},
             .host = "kessa.level6",
             .progress = true},
            {.symbol = "kmnkukj_1061",
             .calls = {{30, "tweenfun"},
                       {31, "mixCallFun"},
                       {61, "tweenfun"},
                       {81, "tweenfun"},
                       {101, "tweenfun"},
                       {120, "tweenfun"},
                       {121, "mixCallFun"},
                       {181, "tweenfun"}},
             .sounds = {{5, "powder2"}, {65, "oilPouring"}, {84, "oilPouring"}, {105, "oilPouring"}},
             .host = "kessa.level7",
             .progress = true},
            {.symbol = "jnhjkuhi_1101",
             .calls = {{40, "tweenfun"}, {41, "mixCallFun"}, {101, "tweenfun"}},
             .sounds = {{5, "powder2"}},
             .host = "kessa.level8",
             .progress = true},
            {.symbol = "mnmjk_1155",
             .calls = {{30, "tweenfun"},
                       {50, "tweenfun"},
                       {70, "tweenfun"},
                       {90, "tweenfun"},
                       {91, "mixCallFun"},
                       {151, "tweenfun"}},
             .sounds = {{5, "powder2"}, {32, "oilPouring"}, {54, "oilPouring"}, {73, "oilPouring"}},
             .host = "kessa.level9",
             .progress = true},
            {.symbol = "kjl_1188",
             .calls = {{30, "tweenfun"}, {31, "mixCallFun"}, {81, "tweenfun"}},
             .sounds = {{4, "powder2"}, {37, "powder"}, {48, "powder"}, {56, "powder"}, {66, "powder"}},
             .host = "kessa.level10",
             .progress = true},
            // The bowls of the other recipes' bowl steps.
            {.symbol = "dvdfg_1951",
             .calls = {{21, T}, {41, T}, {61, T}, {81, T}, {100, T}, {101, M}, {151, T}},
             .sounds =
                 {{6, "powder2"}, {27, "powder2"}, {46, "oilPouring"}, {65, "oilPouring"}, {85, "Milk"}},
             .host = "kessaCup.level2",
             .progress = true},
            {.symbol = "cfvcgv_2009",
             .calls = {{10, T}},
             .sounds = {{3, "oilPouring"}},
             .host = "kessaCup.level3"},
            {.symbol = "sfdcxf_2020",
             .calls = {{16, T}, {25, T}, {26, M}, {51, T}},
             .sounds = {{7, "btpress"}, {19, "btpress"}},
             .host = "kessaCup.level4",
             .progress = true},
            {.symbol = "xvfd_2657",
             .calls = {{21, T}, {41, T}, {61, T}, {62, M}, {101, T}},
             .sounds = {{5, "powder2"}, {23, "oilPouring"}, {45, "oilPouring"}},
             .host = "kessaCake.level2",
             .progress = true},
            {.symbol = "bghn_2738",
             .calls = {{21, T}, {41, T}, {51, T}, {61, "tweenfun1"}, {91, T}, {121, T}, {122, M}, {161, T}},
             .rests = {72, 84},
             .sounds = {{6, "powder2"}, {26, "powder2"}, {46, "powder2"}, {70, "powder2"}, {99, "objectPut"}},
             .host = "kessaCake.level5",
             .progress = true},
            {.symbol = "bgvhb_2806",
             .calls = {{11, T}, {21, T}, {41, T}, {61, T}, {80, T}, {81, M}, {121, T}},
             .sounds = {{4, "Milk"}, {13, "Milk"}, {27, "oilPouring"}, {45, "oilPouring"}, {66, "powder2"}},
             .host = "kessaCake.level6",
             .progress = true},
            {.symbol = "vcfv_2908",
             .calls = {{21, T}, {41, T}, {71, T}, {91, T}, {111, T}, {130, T}, {140, T}, {141, M}, {181, T}},
             .rests = {52, 64},
             .sounds = {{6, "powder2"},
                        {29, "objectPut"},
                        {50, "powder2"},
                        {78, "oilPouring"},
                        {96, "Milk"},
                        {117, "Milk"},
                        {134, "oilPouring"}},
             .host = "kessaCake.level11",
             .progress = true},
            {.symbol = "hngnhjgy_2992",
             .calls = {{20, T}},
             .sounds = {{6, "oilPouring"}},
             .host = "kessaCake.level13",
             .progress = true},
            // The single-segment bowl no other step ties down (any step that resets its bowl after each
            // pour).
            {.symbol = "setyhcopy_3050", .calls = {{30, T}}, .host = "kessaCake.level15"},
            {.symbol = "cfv_4036",
             .calls = {{43, T}, {85, T}, {130, T}},
             .rests = {2, 44, 86},
             .sounds = {{4, "egg"}, {46, "egg"}, {88, "egg"}},
             .host = "kessaup.level2"},
            {.symbol = "zxsdBNVNV_4057",
             .calls = {{55, T}, {85, T}, {115, T}, {145, T}, {146, M}, {185, T}, {286, T}},
             .rests = {118, 124, 133, 141},
             .sounds = {{15, "powder2"},
                        {66, "powder2"},
                        {90, "powder2"},
                        {121, "powder"},
                        {129, "powder"},
                        {139, "powder"}},
             .host = "kessaup.level3"},
            {.symbol = "swr_4086",
             .calls = {{20, T},
                       {60, T},
                       {120, T},
                       {149, T},
                       {179, T},
                       {209, T},
                       {239, T},
                       {240, M},
                       {289, T},
                       {390, T}},
             .sounds = {{12, "objectPut"},
                        {14, "objectPut"},
                        {16, "objectPut"},
                        {26, "oilPouring"},
                        {73, "oilPouring"},
                        {124, "oilPouring"},
                        {153, "oilPouring"},
                        {186, "oilPouring"},
                        {214, "oilPouring"}},
             .host = "kessaup.level4"},
            {.symbol = "swcvb_4121", .calls = {{6, T}, {7, M}, {32, T}}, .host = "kessaup.level5"},
            {.symbol = "ggh_4195",
             .calls = {{10, T}, {12, M}, {36, T}},
             .sounds = {{4, "oilPouring"}},
             .host = "kessaup.level10"},
            {.symbol = "fdfgg_4212",
             .calls = {{7, T}, {14, T}, {39, T}, {41, M}, {64, T}},
             .sounds = {{3, "powder2"}, {9, "powder2"}, {17, "oilPouring"}},
             .host = "kessaup.level11"},
            {.symbol = "zdxggg_4617",
             .calls = {{10, T}, {35, T}, {37, M}, {61, T}},
             .sounds = {{5, "powder2"}, {18, "oilPouring"}},
             .host = "kessaup1.level2"},
            {.symbol = "cxv_4805",
             .calls = {{10, T}, {36, T}, {37, M}, {76, T}},
             .sounds = {{4, "powder2"}, {18, "oilPouring"}},
             .host = "kessaup1.level3"},
            {.symbol = "hjk_4642",
             .calls = {{20, T}, {50, T}, {51, M}, {76, T}},
             .sounds = {{5, "oilPouring"}, {29, "oilPouring"}},
             .host = "kessaup1.level10"},
            {.symbol = "szfgj_4658",
             .calls = {{40, T},
                       {55, T},
                       {70, T},
                       {72, M},
                       {111, T},
                       {141, T},
                       {170, T},
                       {172, M},
                       {239, T},
                       {339, T}},
             .sounds = {{10, "oilPouring"}, {118, "oilPouring"}, {148, "oilPouring"}},
             .host = "kessaup1.level4"},
            {.symbol = "zxdfg_4779",
             .calls = {{2, T}, {31, T}, {61, T}, {90, T}, {91, M}, {125, T}},
             .sounds = {{13, "oilPouring"}, {39, "oilPouring"}, {69, "powder2"}},
             .host = "kessaup1.level9"},
            {.symbol = "czf_4814",
             .calls = {{2, T}, {41, T}, {100, T}, {139, T}, {142, T}, {181, T}, {220, T}},
             .rests = {193, 210},
             .sounds = {{10, "oilPouring"}, {149, "oilPouring"}},
             .host = "kessaup1.level11"},
            // The blender: its step taps it on from the rests and watches its last one, 345, itself.
            {.symbol = "cxdr_4835",
             .calls = {{40, T},
                       {80, T},
                       {120, T},
                       {161, "twenff"},
                       {171, T},
                       {211, "twenff"},
                       {251, T},
                       {291, "twenff"},
                       {305, T}},
             .rests = {2, 123, 162, 172, 212, 252, 292, 307, 345},
             .sounds = {{6, "powder2"}, {47, "powder2"}, {86, "powder2"}, {296, "powder2"}},
             .host = "kessaup1.level12"},
            {.symbol = "zase_4893",
             .calls = {{55, T}, {95, T}, {135, T}, {160, T}, {185, T}, {187, M}, {225, T}, {326, T}},
             .sounds = {{14, "oilPouring"},
                        {68, "oilPouring"},
                        {108, "oilPouring"},
                        {148, "oilPouring"},
                        {174, "oilPouring"}},
             .host = "kessaup1.level13"},
            // Recipe 4's bowls: their steps open mixing themselves, so no frame calls mixCallFun.
            {.symbol = "hghng_3606",
             .calls = {{20, T}, {30, T}, {50, T}, {70, T}, {90, T}, {110, T}, {150, T}},
             .sounds = {{19, "objectPut"},
                        {22, "oilPouring"},
                        {42, "powder2"},
                        {54, "Milk"},
                        {77, "objectPut"},
                        {94, "powder2"}},
             .host = "kessanew.level4"},
            {.symbol = "hghngcopy_3718",
             .calls = {{20, T}, {41, T}, {61, T}, {101, T}},
             .sounds = {{19, "objectPut"}, {27, "powder2"}},
             .host = "kessanew.level8"},
            {.symbol = "hghbg_3748",
             .calls = {{5, T}, {20, T}, {25, T}, {54, T}, {65, T}},
             .rests = {38},
             .sounds = {{10, "oilPouring"}, {30, "powder2"}, {45, "oilPouring"}},
             .passes = {{36, T}},
             .host = "kessanew.level10"},
            // Recipe 4's step 3: the last item is tapped, to 64 and then on to 81, where the bowl ends the step.
            {.symbol = "vcfgfg_3579",
             .calls = {{2, T}, {30, T}, {50, T}},
             .rests = {64},
             .sounds = {{10, "objectPut"}, {35, "objectPut1"}, {63, "objectPut1"}, {73, "objectPut1"}},
             .endsStep = BowlProp::EndsStep{81, 1000, "removefun4"},
             .host = "kessanew.level3"},
            // The cups under the piping cone, one segment of cream each.
            {.symbol = "hhrhrcopy20_2887", .calls = {{20, T}}, .host = "kessaCake.level9"},
            {.symbol = "hhrhrcopy21_2898", .calls = {{20, T}}, .host = "kessaCake.level9"},
            {.symbol = "xawsdsdszdx_376", .calls = {{40, T}}, .host = "kessaCake.level10"},
            {.symbol = "xwsdsAdsdsdxcopy_378", .calls = {{45, T}}, .host = "kessaCake.level12"},
            // The roll cake: the first item lands on frame 2; the rolling steps it to 60, which its step
            // watches.
            {.symbol = "sadc54sdcsdccopy_430", .calls = {{2, T}}, .rests = {60}, .host = "level11"},
        };
    }();
    return kBowls;
}

// Starts from the stops, calls, sounds and flags, then adds the two special cases on top. Both
// append to a frame's actions, so whatever segmentFrames put there stays in front.
FrameTable bowlTable(const BowlProp& bowl) {
    FrameMap frames = segmentFrames(bowl.rests, bowl.calls, bowl.sounds, bowl.flags, Reach::Placed);
    // Only vcfgfg_3579 uses this: it stops at 81 and calls removefun4 on the current step 1000 ms
    // later. None of its other lists names frame 81, so the stop has to be added here as well as
    // the call.
    if (const auto& e = bowl.endsStep) {
        frames[e->frame].push_back(stop());
        frames[e->frame].push_back(after(e->ms, {call(e->member, Reach::Current)}));
    }
    for (const auto& [f, member] : bowl.passes) {
        // The call goes first, so that playFrom has the last word if the step stops the bowl
        // inside the call. In hghbg_3748, frame 36 calls tweenfun and plays from 37, which takes
        // the bowl on to its rest at 38.
        frames[f].push_back(call(member));
        frames[f].push_back(playFrom(f + 1));
    }
    // The special cases were added last, whatever their frame, so the table is put in frame order
    // only now. The map is moved from and must not be read afterwards.
    return inFrameOrder(std::move(frames));
}

// Gives a stop at frame 1, at each rest and at each call frame, with no calls or sounds. For
// jnhjkuhi_1101, which has no rests, that is 1, 40, 41 and 101. The frames of passes and endsStep
// are not counted; the bowls that use those two leave progress false, and turning it on for one
// with endsStep would mean adding its end frame here.
FrameTable progressTable(const BowlProp& bowl) {
    std::vector<int> stops{1};
    stops.insert(stops.end(), bowl.rests.begin(), bowl.rests.end());
    for (const auto& [f, member] : bowl.calls) stops.push_back(f);
    // std::unique removes only equal neighbours, so the sort has to come first. For bghn_2738 the
    // list begins as 1, 72, 84, 21, 41 and so on, and becomes 1, 21, 41, 51, 61, 72, 84, 91, 121,
    // 122, 161.
    std::sort(stops.begin(), stops.end());
    // Keeps one entry per frame even if a record lists the same frame as a rest and as a call.
    stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
    FrameTable table;
    for (int f : stops) table.push_back({f, {stop()}});
    return table;
}

// For jnhjkuhi_1101 this gives jnhjkuhi_1101_loader. The clip's table is bound under exactly this
// name, so the suffix must match the symbol used on stage.
std::string progressSymbol(const BowlProp& bowl) { return bowl.symbol + "_loader"; }

// One table serves the spoon and the items, as they have the same two resting frames. It holds
// stops and no calls, so going from frame 1 to 2 is left to the code that uses the item.
const FrameTable& itemTable() {
    static const FrameTable kItem = {{1, {stop()}}, {2, {stop()}}};
    return kItem;
}

void registerBowlProps(stage::ClassRegistry& registry) {
    // Static, so the tables are built once and outlive the call. Each record gives one table, and
    // a second if it has a progress clip: jnhjkuhi_1101 gives two, setyhcopy_3050 one.
    static const SymbolTables kTables = [] {
        SymbolTables t;
        for (const auto& b : bowlProps()) {
            t.emplace_back(b.symbol, bowlTable(b));
            if (b.progress) t.emplace_back(progressSymbol(b), progressTable(b));
        }
        return t;
    }();
    registerTables(registry, kTables);
    // The spoon has no record in the bowl list, so it is bound on its own.
    registerProp(registry, "kessa.spoon", itemTable());
}

// Binds the symbols in the order given, all to the same table; an empty list binds nothing. Bowl
// symbols do not belong in it, as they would be registered with the two-frame table.
void registerBowlItems(stage::ClassRegistry& registry, const std::vector<std::string>& itemSymbols) {
    for (const auto& s : itemSymbols) registerProp(registry, s, itemTable());
}

}  // namespace props
