// Recipe 5's step 14: six toppings, each on all three cakes.
#include <map>
#include <memory>

#include "kessaup/rows.h"

namespace kessaup {
namespace {

constexpr const char* kStep = "kessaup.level14";
// The landing of a topping plays frames 2 to 12 and stays on its last.
constexpr int kLandFrames = 12;

}  // namespace

// The row is the template's defaults unchanged. Its toppings count also sets the length of both
// lists below.
const Rows<steps::ThreeContainerRow>& threeContainerRows() {
    static const steps::ThreeContainerRow k14{};
    static const Rows<steps::ThreeContainerRow> kRows = {{kStep, &k14}};
    return kRows;
}

// Each frame count gets one table, built on first request and kept for the rest of the run, so a
// pointer to it stays good while other counts are added. A count of 3 stops on frames 1, 2 and 3;
// a count of 0 gives an empty table.
const props::FrameTable& restingTable(int frames) {
    static std::map<int, std::unique_ptr<props::FrameTable>> tables;
    auto& t = tables[frames];
    if (!t) {
        t = std::make_unique<props::FrameTable>();
        for (int f = 1; f <= frames; ++f) t->push_back({f, {props::stop()}});
    }
    return *t;
}

std::vector<std::string> threeContainerItemSymbols() {
    std::vector<std::string> items;
    for (int n = 1; n <= threeContainerRows().front().second->toppings; ++n)
        items.push_back(std::string(kStep) + ".item" + std::to_string(n));
    return items;
}

std::vector<std::pair<std::string, const props::FrameTable*>> threeContainerPropTables() {
    // Static because the returned pairs hold its address; the landing clips of all toppings share
    // this one table.
    static const props::FrameTable kLanding = {{1, {props::stop()}}, {kLandFrames, {props::stop()}}};
    std::vector<std::pair<std::string, const props::FrameTable*>> tables = {
        {std::string(kStep) + ".cake", &restingTable(7)}};
    for (int n = 1; n <= threeContainerRows().front().second->toppings; ++n)
        tables.emplace_back(std::string(kStep) + ".land" + std::to_string(n), &kLanding);
    return tables;
}

}  // namespace kessaup
