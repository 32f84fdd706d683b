// Small pieces for tests that play the whole game with its real classes: its singletons kept clean around
// it, the options that bind every real step class (stubs only for steps not built yet), the leave dialog on
// the stage, and a tap on the middle of what a player sees.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "shell/game_services.h"
#include "shell/leave_ui.h"
#include "support/headless_game.h"
#include "support/shell_doubles.h"

namespace testing_support {

// Before the game is made and after it is gone.
struct CleanGameSingletons {
    CleanGameSingletons() { shell::resetGameSingletons(); }
    ~CleanGameSingletons() { shell::resetGameSingletons(); }
    CleanGameSingletons(const CleanGameSingletons&) = delete;
    CleanGameSingletons& operator=(const CleanGameSingletons&) = delete;
};

// The real game with scripted services; the game binds every real step class itself.
inline HeadlessGameOptions realStepsOptions() {
    return {.startGame = true,
            .services = std::make_shared<ScriptedServices>(),
            .registerGameClasses = [](stage::ClassRegistry& r, steps::Context&) {
                std::vector<std::string> missing;
                for (const auto& name : allStepClassNames())
                    if (!r.has(name)) missing.push_back(name);
                registerStubSteps(r, missing, nullptr);
            }};
}

inline std::shared_ptr<shell::LeaveUi> leaveDialogOn(const stage::Stage& stage) {
    for (const auto& c : stage.children())
        if (auto d = std::dynamic_pointer_cast<shell::LeaveUi>(c)) return d;
    return nullptr;
}

inline void tapMiddle(HeadlessGame& game, const stage::DisplayObject& o) {
    const stage::Rect r = o.stageBounds();
    game.tap(stage::Point{r.x + r.w / 2, r.y + r.h / 2});
}

}  // namespace testing_support
