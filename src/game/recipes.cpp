#include "game/recipes.h"

#include "kessa/recipe.h"

namespace game {

void registerRecipes(stage::ClassRegistry& registry, steps::Context& context) {
    kessa::registerRecipe(registry, context);
}

}  // namespace game
