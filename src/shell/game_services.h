// The services of the real game, and the other folders' classes, in one place: what the desktop app and a
// test of the whole game start.
#pragma once

#include <memory>

#include "game/context.h"
#include "shell/services.h"
#include "stage/content/class_registry.h"

namespace shell {

// The start-up gate, the ad wrapper, the kit, the rating prompt, the leave/resume dialog, the network check
// and the no-network notice of this build, for the root clip to start.
std::shared_ptr<ServiceFactory> makeGameServices(game::Context& context);

// Binds the classes of the game's other folders (dialogs, services) to their symbols.
void registerGameClasses(stage::ClassRegistry& registry, game::Context& context);

}  // namespace shell
