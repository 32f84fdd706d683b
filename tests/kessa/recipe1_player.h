// What every scripted player of a recipe 1 step starts with: the real game on the headless platform with
// scripted services, stub steps for every step class but the ones under test, and the way a player reaches a
// step: from the start page through the menu to recipe 1's page, with `lev` set before the page makes the
// step.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "shell/mainclass.h"
#include "support/headless_game.h"
#include "support/open_step.h"
#include "support/shell_doubles.h"
#include "support/step_end_watch.h"

namespace kessa_tests {

using BindSteps = std::function<void(stage::ClassRegistry&, steps::Context&)>;

// Stubs for every step class, then `bind` for the real ones under test.
inline testing_support::HeadlessGameOptions recipeOneOptions(
    BindSteps bind, std::shared_ptr<testing_support::ScriptedServices> services =
                        std::make_shared<testing_support::ScriptedServices>()) {
    return {.startGame = true,
            .services = std::move(services),
            .registerGameClasses = [bind = std::move(bind)](stage::ClassRegistry& r, steps::Context& c) {
                testing_support::registerStubSteps(r, testing_support::allStepClassNames(), nullptr);
                if (bind) bind(r, c);
            }};
}

// The root shows that label's own frame.
inline bool atLabel(shell::Mainclass& root, const std::string& label) {
    return root.currentLabel() == label && root.currentFrame() == root.frameOf(label);
}

// Plays from the start page to the step `kessa.level<lev>` and returns it; nullptr (with the failure
// recorded) when the game did not get there. `menuMs` is how long the menu may take to come (an advert may
// come first); `prepare` sets what an earlier step would have left on the root, before the page makes the
// step.
template <class Step>
std::shared_ptr<Step> openStep(testing_support::HeadlessGame& game, int lev, double menuMs = 5000,
                               const std::function<void(shell::Mainclass&)>& prepare = {}) {
    std::string why;
    auto clip = testing_support::openStep(game, 1, lev, {.menuMs = menuMs, .prepare = prepare}, why);
    if (!clip) {
        ADD_FAILURE() << why << " (level " << lev << ")";
        return nullptr;
    }
    auto step = std::dynamic_pointer_cast<Step>(clip);
    if (!step) ADD_FAILURE() << clip->className() << " is not the template asked for";
    return step;
}

// When the tile transition began and when the step left the page (support/step_end_watch.h).
using testing_support::StepEnding;
using testing_support::watchStepEnd;

}  // namespace kessa_tests
