// The platform's reachability as the runtime's events: a dispatcher that sends "networkChange" (data "online"
// or "offline") each time the reachability flips, for the services that listen in events. The reachability
// holds the dispatcher weakly: once the caller lets it go, the flips reach nobody.
#pragma once

#include <memory>

#include "platform/reachability.h"
#include "stage/event.h"

namespace stage {

std::shared_ptr<EventDispatcher> networkChangeEvents(platform::Reachability& reachability);

}  // namespace stage
