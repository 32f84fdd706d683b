// The props a recipe's content binds, registered by the props layer: every family's tables, the recipe's bowl
// items (each rests on its fresh or its used look) and the tables of the recipe's own symbols.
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

void registerProps(stage::ClassRegistry& registry, const RecipeProps& recipe);

}  // namespace props
