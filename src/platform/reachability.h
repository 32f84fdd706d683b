// Whether the network can be reached now, and a "networkChange" event on `changes()` whenever that flips.
// The desktop service always says online (a dropped connection shows up as failed requests instead); the
// headless one is switched by tests.
#pragma once

#include <memory>

#include "stage/event.h"

namespace platform {

class Reachability {
  public:
    virtual ~Reachability() = default;

    // Whether the device can tell at all; callers that get false behave as if online.
    virtual bool isSupported() const = 0;
    virtual bool reachable() const = 0;

    // Dispatches stage::events::NETWORK_CHANGE (data "online" or "offline") each time reachable() flips.
    stage::EventDispatcher& changes() { return changes_; }

  protected:
    // For implementations: dispatches the change event (as an error boundary).
    void notifyChange(bool nowReachable);

  private:
    stage::EventDispatcher changes_;
};

// The desktop: supported and always reachable.
std::unique_ptr<Reachability> makeOnlineReachability();

}  // namespace platform
