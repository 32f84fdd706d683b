#include "steps/recipe_table.h"

#include "steps/hint_hand.h"
#include "steps/step.h"

namespace steps {

void registerSteps(stage::ClassRegistry& registry, Context& context, const std::vector<StepBinding>& steps,
                   int recipe) {
    registerHintHand(registry);
    for (const auto& step : steps) {
        registry.registerClass(step.className,
                               [&context, make = step.make, recipe](std::shared_ptr<const stage::Timeline> tl,
                                                                    const std::string&) {
                                   auto made = make(std::move(tl), context);
                                   // The step ends through its recipe's step end.
                                   if (auto* s = dynamic_cast<Step*>(made.get())) s->setRecipe(recipe);
                                   return made;
                               });
    }
}

void registerRecipe(stage::ClassRegistry& registry, Context& context, const RecipeTable& recipe) {
    props::registerRecipeProps(registry, recipe.props);
    registerSteps(registry, context, recipe.steps, recipe.number);
}

}  // namespace steps
