/*
 * Binds the rate-us button's class to its symbol, then hands the registry and context to the
 * no-network notice for its own binding.
 */
#include "shell/dialogs.h"

namespace shell {

void registerDialogs(stage::ClassRegistry& registry, steps::Context& ctx) {
    registry.registerClass(RateUsBtn::kClass,
                           [](std::shared_ptr<const stage::Timeline> timeline, const std::string&) {
                               return stage::DisplayObject::create<RateUsBtn>(std::move(timeline));
                           });
    com::nnetwork::registerNNetwork(registry, ctx);
}

}  // namespace shell
