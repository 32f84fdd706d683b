// The recipes the game plays, each registered by one line (its table binds its step classes and props).
#pragma once

#include "stage/content/class_registry.h"
#include "steps/context.h"

namespace game {

void registerRecipes(stage::ClassRegistry& registry, steps::Context& context);

}  // namespace game
