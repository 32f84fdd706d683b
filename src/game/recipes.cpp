#include "game/recipes.h"

#include "kessa/recipe.h"
#include "kessaCake/recipe.h"
#include "kessaCup/recipe.h"
#include "kessaup/recipe.h"
#include "props/registry.h"

namespace game {

void registerRecipes(stage::ClassRegistry& registry, steps::Context& context) {
    props::registerPropFamilies(registry);
    kessa::registerRecipe(registry, context);
    kessaCup::registerRecipe(registry, context);
    kessaCake::registerRecipe(registry, context);
    kessaup::registerRecipe(registry, context);
}

}  // namespace game
