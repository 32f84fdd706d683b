/*
 * Fills a class registry in two layers, first the prop families that recipes share, then one
 * recipe's bowl items and symbol tables, with registerProps running both in that order.
 */
#include "props/registry.h"

#include "props/bowl_props.h"
#include "props/clicktoy_props.h"
#include "props/cup_props.h"
#include "props/frosting_props.h"
#include "props/oven_props.h"
#include "props/pour_bowl_props.h"
#include "props/press_area.h"
#include "props/replay_clips.h"
#include "props/roll_props.h"
#include "props/small_props.h"
#include "props/topping_props.h"

namespace props {

void registerPropFamilies(stage::ClassRegistry& registry) {
    registerSmallProps(registry);
    registerOvenProps(registry);
    registerCupProps(registry);
    registerClicktoyProps(registry);
    registerFrostingProps(registry);
    registerRollProps(registry);
    registerToppingProps(registry);
    registerBowlProps(registry);
    registerPourBowlProps(registry);
    registerPressArea(registry);
    registerReplayClips(registry);
}

void registerRecipeProps(stage::ClassRegistry& registry, const RecipeProps& recipe) {
    registerBowlItems(registry, recipe.bowlItems);
    for (const auto& [symbol, table] : recipe.tables) {
        // A null table is skipped, so its symbol gets no binding here. Others are passed on by
        // reference: `recipe` itself may go away after registration, but the tables it points to
        // may not.
        if (table) registerProp(registry, symbol, *table);
    }
}

void registerProps(stage::ClassRegistry& registry, const RecipeProps& recipe) {
    registerPropFamilies(registry);
    registerRecipeProps(registry, recipe);
}

}  // namespace props
