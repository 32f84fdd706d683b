#include "steps/recipe_table.h"

namespace steps {

void registerSteps(stage::ClassRegistry& registry, Context& context, const std::vector<StepBinding>& steps) {
    for (const auto& step : steps) {
        registry.registerClass(
            step.className,
            [&context, make = step.make](std::shared_ptr<const stage::Timeline> tl, const std::string&) {
                return make(std::move(tl), context);
            });
    }
}

void registerRecipe(stage::ClassRegistry& registry, Context& context, const RecipeTable& recipe) {
    props::registerProps(registry, recipe.props);
    registerSteps(registry, context, recipe.steps);
}

}  // namespace steps
