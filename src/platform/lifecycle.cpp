/*
 * Queues changes of the app's state and hands them out oldest first; active() changes at once,
 * before the matching event is polled.
 */
#include "platform/lifecycle.h"

namespace platform {

void Lifecycle::activate() {
    // active_ starts true, so an activate() before any deactivate() queues nothing.
    if (active_) return;
    active_ = true;
    queue_.push_back(Event::Activate);
}

void Lifecycle::deactivate() {
    if (!active_) return;
    active_ = false;
    queue_.push_back(Event::Deactivate);
}

void Lifecycle::exiting() {
    if (exitingSent_) return;
    exitingSent_ = true;
    queue_.push_back(Event::Exiting);
}

std::optional<Lifecycle::Event> Lifecycle::poll() {
    if (queue_.empty()) return std::nullopt;
    const Event e = queue_.front();
    queue_.pop_front();
    return e;
}

}  // namespace platform
