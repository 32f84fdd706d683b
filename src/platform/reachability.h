// Whether the network can be reached now, and a call to every change listener whenever that flips (the layers
// above turn it into their "networkChange" event).
// The desktop service always says online (a dropped connection shows up as failed requests instead); the
// headless one is switched by tests.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class Reachability {
  public:
    virtual ~Reachability() = default;

    // Whether the device can tell at all; callers that get false behave as if online.
    virtual bool isSupported() const = 0;
    virtual bool reachable() const = 0;

    // Called with the new state each time reachable() flips, in the order the listeners were added.
    using ChangeListener = std::function<void(bool reachable)>;
    void onChange(ChangeListener listener) { listeners_.push_back(std::move(listener)); }

  protected:
    // For implementations: tells every listener; one that throws is logged and the others still hear it.
    void notifyChange(bool nowReachable);

  private:
    std::vector<ChangeListener> listeners_;
};

// The desktop: supported and always reachable.
std::unique_ptr<Reachability> makeOnlineReachability();

}  // namespace platform
