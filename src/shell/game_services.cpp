#include "shell/game_services.h"

#include "shell/mainclass.h"
#include "shell/stand_ins.h"

namespace shell {

std::shared_ptr<ServiceFactory> makeGameServices(game::Context&) {
    return std::make_shared<StandInServices>();
}

void registerGameClasses(stage::ClassRegistry&, game::Context&) {}

void registerShell(stage::ClassRegistry& registry, game::Context& context) {
    registerShell(registry, context, makeGameServices(context));
}

}  // namespace shell
