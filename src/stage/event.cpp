/*
 * Keeps one listener list per event type, ordered by priority and then by registration, and walks
 * the matching list when an event is dispatched. Removal marks an entry first, and eraseRemoved()
 * takes it out of its list only when no dispatch is running on this dispatcher. Registration and
 * dispatch share the counter nextOrder_, which lets a running dispatch tell older entries from
 * those added by its own listeners.
 */
#include "stage/event.h"

#include <algorithm>

#include "stage/log.h"
#include "stage/runtime.h"

namespace stage {

std::vector<std::shared_ptr<EventDispatcher::Entry>>* EventDispatcher::find(std::string_view type) {
    for (auto& [t, list] : listeners_)
        if (t == type) return &list;
    return nullptr;
}

const std::vector<std::shared_ptr<EventDispatcher::Entry>>* EventDispatcher::find(
    std::string_view type) const {
    for (const auto& [t, list] : listeners_)
        if (t == type) return &list;
    return nullptr;
}

void EventDispatcher::addListener(const std::string& type, std::weak_ptr<const void> owner,
                                  std::string member, Listener fn, int priority) {
    if (!fn) return;
    // An empty weak_ptr and an expired one look alike; owner_before tells "never had an owner" apart.
    const bool hasOwner =
        owner.owner_before(std::weak_ptr<const void>{}) || std::weak_ptr<const void>{}.owner_before(owner);
    const auto locked = owner.lock();
    if (hasOwner && !locked) {
        log("[EventDispatcher] listener for '" + type + "' ignored: its owner is gone");
        return;
    }
    // The key holds the owner's bare address, or null for a listener without an owner; it serves
    // for comparison and is not dereferenced here.
    ListenerKey key{locked.get(), std::move(member)};
    auto* list = find(type);
    if (!list) {
        listeners_.emplace_back(type, std::vector<std::shared_ptr<Entry>>{});
        list = &listeners_.back().second;
    }
    // Without an owner, a non-empty member name still makes the key unique within this type, so
    // registering that name twice keeps the first entry.
    const bool anonymous = key.owner == nullptr && key.member.empty();
    if (!anonymous) {
        for (const auto& e : *list)
            if (!e->removed && e->key == key) return;
    }
    auto entry = std::make_shared<Entry>();
    entry->key = std::move(key);
    entry->hasOwner = hasOwner;
    entry->owner = std::move(owner);
    entry->fn = std::move(fn);
    entry->priority = priority;
    entry->order = nextOrder_++;
    // Higher priority first; equal priorities keep registration order.
    const auto at = std::find_if(list->begin(), list->end(), [priority](const std::shared_ptr<Entry>& e) {
        return e->priority < priority;
    });
    // With priorities 10, 0, 0, a new 5 goes in at index 1 and a new 0 at the end.
    list->insert(at, std::move(entry));
    // Reached only for a new entry; an empty function, a dead owner or a duplicate key has
    // returned earlier.
    listenerAdded(type);
}

void EventDispatcher::removeListener(const std::string& type, const void* owner, const std::string& member) {
    auto* list = find(type);
    if (!list) return;
    const ListenerKey key{owner, member};
    for (auto& e : *list) {
        if (!e->removed && e->key == key) {
            e->removed = true;
            hasRemoved_ = true;
        }
    }
    eraseRemoved();
}

// Passing null matches the entries registered without an owner, across all event types.
void EventDispatcher::removeAllListeners(const void* owner) {
    for (auto& [t, list] : listeners_) {
        for (auto& e : list) {
            if (!e->removed && e->key.owner == owner) {
                e->removed = true;
                hasRemoved_ = true;
            }
        }
    }
    eraseRemoved();
}

bool EventDispatcher::hasListener(std::string_view type) const {
    const auto* list = find(type);
    if (!list) return false;
    return std::any_of(list->begin(), list->end(), [](const std::shared_ptr<Entry>& e) {
        return !e->removed && (!e->hasOwner || !e->owner.expired());
    });
}

bool EventDispatcher::hasAnyListener() const {
    return std::any_of(listeners_.begin(), listeners_.end(), [](const auto& typed) {
        return std::any_of(typed.second.begin(), typed.second.end(), [](const std::shared_ptr<Entry>& e) {
            return !e->removed && (!e->hasOwner || !e->owner.expired());
        });
    });
}

bool EventDispatcher::hasListener(const std::string& type, const void* owner,
                                  const std::string& member) const {
    const auto* list = find(type);
    if (!list) return false;
    const ListenerKey key{owner, member};
    return std::any_of(list->begin(), list->end(),
                       [&](const std::shared_ptr<Entry>& e) { return !e->removed && e->key == key; });
}

void EventDispatcher::eraseRemoved() {
    // In a nested dispatch the inner run leaves flagged entries in place, since the outer walk may
    // still be standing on one of them.
    if (dispatching_ > 0 || !hasRemoved_) return;
    for (auto& [t, list] : listeners_)
        std::erase_if(list, [](const std::shared_ptr<Entry>& e) { return e->removed; });
    hasRemoved_ = false;
}

bool EventDispatcher::dispatchEvent(Event& e) {
    // A target that is already set stays, so an event passed on from another dispatcher keeps its
    // first target.
    if (!e.target) e.target = this;
    runListeners(e);
    return !e.isDefaultPrevented();
}

void EventDispatcher::runListeners(Event& e) {
    e.currentTarget = this;
    // Walk the live list without copying it: entries are never erased while a dispatch runs (only flagged),
    // so the entry just run can always be found again, and entries added meanwhile are told apart by order.
    const uint64_t limit = nextOrder_;
    ++dispatching_;
    size_t i = 0;
    while (!e.immediateStopped()) {
        // Looked up again on each turn because a listener may register a new type, which can
        // reallocate listeners_ and leave an old pointer dangling.
        auto* list = find(e.type);
        if (!list || i >= list->size()) break;
        std::shared_ptr<Entry> entry = (*list)[i];
        // If limit is 5, an entry added during this run gets order 5 or more and is passed over.
        if (!entry->removed && entry->order < limit) {
            if (entry->hasOwner && entry->owner.expired()) {
                entry->removed = true;
                hasRemoved_ = true;
            } else {
                // Holds the owner for the whole call, even if the listener drops the last other
                // reference to it.
                const auto keepOwner = entry->owner.lock();
                guarded(e.type, [&] { entry->fn(e); });
            }
        }
        list = find(e.type);
        // Insertions can only push the entry towards the end, so the search starts at i. If the
        // entry at 0 adds one of higher priority, it is found at 1 and the walk goes on at 2,
        // running nothing twice.
        const auto at = std::find(list->begin() + static_cast<std::ptrdiff_t>(std::min(i, list->size())),
                                  list->end(), entry);
        i = static_cast<size_t>(at - list->begin()) + 1;
        e.currentTarget = this;
    }
    --dispatching_;
    eraseRemoved();
}

}  // namespace stage
