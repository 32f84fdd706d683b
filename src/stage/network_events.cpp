/*
 * Registers one reachability callback that turns each flip into an event on a new shared
 * dispatcher.
 */
#include "stage/network_events.h"

#include "stage/runtime.h"

namespace stage {

std::shared_ptr<EventDispatcher> networkChangeEvents(platform::Reachability& reachability) {
    auto events = std::make_shared<EventDispatcher>();
    reachability.onChange([weak = std::weak_ptr<EventDispatcher>(events)](bool online) {
        // Locking keeps the dispatcher alive through the dispatch, even if a listener drops the
        // last outside reference.
        auto held = weak.lock();
        if (!held) return;
        Event e(events::NETWORK_CHANGE);
        e.data = online ? "online" : "offline";
        guarded("reachability", [&] { held->dispatchEvent(e); });
    });
    return events;
}

}  // namespace stage
