// The props the recipes' content binds, registered by the props layer: every family's tables (shared by the
// recipes, registered once), and each recipe's bowl items (each rests on its fresh or its used look) and the
// tables of its own symbols.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "props/prop.h"
#include "stage/content/class_registry.h"

namespace props {

struct RecipeProps {
    // "<step>.item<n>" symbols of the bowl steps' items.
    std::vector<std::string> bowlItems;
    // More symbols with a table of their own. The tables live as long as the game (they are held by
    // reference by every prop made from them).
    std::vector<std::pair<std::string, const FrameTable*>> tables;
};

// Every family's tables: once for a registry, before any recipe's props.
void registerPropFamilies(stage::ClassRegistry& registry);
// One recipe's own: its bowl items and the tables of its own symbols.
void registerRecipeProps(stage::ClassRegistry& registry, const RecipeProps& recipe);
// Both, for a registry that holds one recipe (a test of one step's props).
void registerProps(stage::ClassRegistry& registry, const RecipeProps& recipe);

}  // namespace props
