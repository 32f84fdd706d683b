// The rows of recipe 1's shopping list and knife steps.
#include "kessa/list_and_knife.h"
#include "kessa/recipe.h"
#include "kessa/rows.h"
#include "props/small_props.h"
#include "steps/recipe_table.h"

namespace kessa {

namespace {

ShopRow level1() {
    ShopRow r;
    r.products = 78;
    r.decoysFrom = 64;
    // Entry 13 takes the products after entry 16's on the shelf.
    r.entries = {
        {1, 1, 1, 1, 1},   {2, 6, 1, 2, 1},   {7, 11, 1, 3, 2},  {12, 16, 1, 4, 2},
        {17, 20, 1, 5, 1}, {21, 24, 2, 1, 1}, {25, 26, 2, 2, 2}, {27, 30, 2, 3, 2},
        {31, 34, 2, 4, 1}, {35, 35, 2, 5, 1}, {36, 38, 3, 1, 2}, {39, 44, 3, 2, 1},
        {60, 63, 3, 3, 1}, {45, 46, 3, 4, 2}, {47, 52, 3, 5, 2}, {53, 59, 3, 6, 1},
    };
    r.pageTurns = {5, 10};
    r.entriesOnPage = {5, 5, 6};
    r.baskets = {{132, 164, 2}, {-119, 164, 3}};
    return r;
}

KnifeRow level5() {
    KnifeRow r;
    r.blocks = 1;
    r.lastFrame = 23;
    r.cutsWhileAtMost = 23;
    r.hiddenAtStart = "arrow_mc1";
    r.guide = "cheese_mc.arrow_mc";
    r.hideGuideWhenCut = false;
    r.crossGuide = "arrow_mc1";
    r.crossFrom = 10;
    r.crossTo = 13;
    // Nine cuts down from the left, 40 apart; after the cross cuts nine more, each between two of those.
    for (int i = 0; i < 9; ++i) r.guidePlaces.push_back(-160 + 40 * i);
    for (int i = 0; i < 9; ++i) r.guidePlaces.push_back(-180 + 40 * i);
    r.tryPlace = stage::Point{561, 328};
    return r;
}

}  // namespace

const std::vector<std::pair<std::string, const KnifeRow*>>& knifeRows() {
    // Step 2 is the template's own knife (three blocks, each cut through on frame 4), its cuts further apart;
    // its guide (on the step, over the bar) shows the three places in turn, left to right.
    static const KnifeRow k2{.cutGap = 60, .guidePlaces = {463, 553, 643}}, k5 = level5();
    static const std::vector<std::pair<std::string, const KnifeRow*>> kRows = {{"kessa.level2", &k2},
                                                                               {"kessa.level5", &k5}};
    return kRows;
}

const std::vector<std::pair<std::string, const ShopRow*>>& shopRows() {
    static const ShopRow k1 = level1();
    static const std::vector<std::pair<std::string, const ShopRow*>> kRows = {{"kessa.level1", &k1}};
    return kRows;
}

void registerListAndKnifeSteps(stage::ClassRegistry& registry, steps::Context& context) {
    steps::registerRows<KnifeStep>(registry, context, knifeRows(), kRecipe);
    steps::registerRows<ShopStep>(registry, context, shopRows(), kRecipe);
}

}  // namespace kessa
