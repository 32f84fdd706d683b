/*
 * Puts a recipe's props and step classes into the class registry. registerRecipe() binds the props
 * and passes the steps to registerSteps(), which wraps each factory so that a step made later is
 * given its recipe number and demos before it is handed out.
 */
#include "steps/recipe_table.h"

#include "props/progress_props.h"
#include "steps/cone_step.h"
#include "steps/hint_hand.h"
#include "steps/step.h"

namespace steps {

void registerSteps(stage::ClassRegistry& registry, Context& context, const std::vector<StepBinding>& steps,
                   int recipe, const Demos& demos) {
    registerHintHand(registry);
    for (const auto& step : steps) {
        // The context is captured by reference and must outlive the registry's factories; the
        // factory, number and demos are copied, so the caller's table is not needed afterwards.
        registry.registerClass(step.className,
                               [&context, make = step.make, recipe, demos](std::shared_ptr<const stage::Timeline> tl,
                                                                           const std::string&) {
                                   // The registry's class name is ignored, since bind() has
                                   // already stored it in `make`. A clip that is no Step is
                                   // returned as made.
                                   auto made = make(std::move(tl), context);
                                   // The step ends through its recipe's step end.
                                   if (auto* s = dynamic_cast<Step*>(made.get())) {
                                       s->setRecipe(recipe);
                                       s->setDemos(demos);
                                   }
                                   return made;
                               });
    }
}

void registerSharedProps(stage::ClassRegistry& registry) {
    props::registerPropFamilies(registry);
    props::registerProp(registry, kConeProgressSymbol, props::segmentProgressTable(6));
}

// Appends, so props added earlier keep their place in front.
void RecipeTable::addProps(const props::RecipeProps& more) {
    props.bowlItems.insert(props.bowlItems.end(), more.bowlItems.begin(), more.bowlItems.end());
    props.tables.insert(props.tables.end(), more.tables.begin(), more.tables.end());
}

void registerRecipe(stage::ClassRegistry& registry, Context& context, const RecipeTable& recipe) {
    props::registerRecipeProps(registry, recipe.props);
    registerSteps(registry, context, recipe.steps, recipe.number, recipe.demos);
}

}  // namespace steps
