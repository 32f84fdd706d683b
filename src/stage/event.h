// Events and the dispatcher every display object (and any service that sends events) is built on.
//
// Rules the game relies on:
//  - listeners run by priority, higher first, then in registration order;
//  - one registration per (event type, owner, member): registering the same pair again changes nothing;
//  - a listener holds its owner weakly: once the owner is gone the listener is skipped and dropped;
//  - the list of a node is read when the event reaches that node, so a listener added to a parent (or
//    the stage) while the target handles the event hears that same event;
//  - every listener call is an error boundary: an exception is logged and the dispatch goes on.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input.h"

namespace stage {

class EventDispatcher;
class DisplayObject;

namespace events {
inline constexpr const char* MOUSE_DOWN = "mouseDown";
inline constexpr const char* MOUSE_UP = "mouseUp";
inline constexpr const char* MOUSE_MOVE = "mouseMove";
inline constexpr const char* MOUSE_OVER = "mouseOver";
inline constexpr const char* MOUSE_OUT = "mouseOut";
inline constexpr const char* CLICK = "click";
inline constexpr const char* MOUSE_WHEEL = "mouseWheel";  // a turn of the mouse wheel, in Event::delta
inline constexpr const char* ENTER_FRAME = "enterFrame";
inline constexpr const char* ADDED_TO_STAGE = "addedToStage";
inline constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
inline constexpr const char* KEY_DOWN = "keyDown";
inline constexpr const char* KEY_UP = "keyUp";
inline constexpr const char* ACTIVATE = "activate";
inline constexpr const char* DEACTIVATE = "deactivate";
inline constexpr const char* EXITING = "exiting";
inline constexpr const char* COMPLETE = "complete";  // a counted timer finished
inline constexpr const char* TIMER = "timer";        // a counted timer ticked
inline constexpr const char* UPDATE = "update";      // accelerometer or microphone sample
inline constexpr const char* NETWORK_CHANGE = "networkChange";
}  // namespace events

// Key codes the game reads (the platform's device keys).
namespace keys {
inline constexpr int BACK = platform::keys::BACK;
inline constexpr int MENU = platform::keys::MENU;
inline constexpr int SEARCH = platform::keys::SEARCH;
}  // namespace keys

struct Event {
    Event() = default;
    explicit Event(std::string eventType, bool bubbling = false, bool canCancel = false)
        : type(std::move(eventType)), bubbles(bubbling), cancelable(canCancel) {}

    std::string type;
    bool bubbles = false;
    bool cancelable = false;

    // Set by the dispatch.
    EventDispatcher* target = nullptr;
    EventDispatcher* currentTarget = nullptr;

    // Pointer events: the position on the stage and in the current target's own space.
    double stageX = 0, stageY = 0;
    double localX = 0, localY = 0;
    // Wheel events: notches turned, positive away from the player.
    double delta = 0;
    // Key events.
    int keyCode = 0;
    // Sensor samples: acceleration in g, or a microphone activity level in x.
    double x = 0, y = 0, z = 0;
    // Free text for services' events (a status code, an ad-unit name, ...).
    std::string data;

    void stopPropagation() { propagationStopped_ = true; }
    void stopImmediatePropagation() { propagationStopped_ = immediateStopped_ = true; }
    void preventDefault() {
        if (cancelable) defaultPrevented_ = true;
    }
    bool isDefaultPrevented() const { return defaultPrevented_; }
    bool propagationStopped() const { return propagationStopped_; }
    bool immediateStopped() const { return immediateStopped_; }

  private:
    bool propagationStopped_ = false;
    bool immediateStopped_ = false;
    bool defaultPrevented_ = false;
};

using Listener = std::function<void(Event&)>;

// Identifies a registration: who listens (the owner's address) and with which member.
struct ListenerKey {
    const void* owner = nullptr;
    std::string member;
    bool operator==(const ListenerKey&) const = default;
};

// Bytes of a member-function pointer, so the same member always yields the same key.
template <class F>
std::string memberKey(F fn) {
    std::string s(sizeof(F), '\0');
    std::memcpy(s.data(), &fn, sizeof(F));
    return s;
}

class EventDispatcher {
  public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher() = default;

    // The general form: an owner held weakly (empty: the listener lives as long as this dispatcher), a key
    // member name, the call. With no owner and an empty member every registration is a new one.
    void addListener(const std::string& type, std::weak_ptr<const void> owner, std::string member,
                     Listener fn, int priority = 0);
    void removeListener(const std::string& type, const void* owner, const std::string& member);
    void removeAllListeners(const void* owner);
    bool hasListener(std::string_view type) const;
    // Whether any listener of any type is registered (removed ones and those whose owner is gone aside).
    bool hasAnyListener() const;
    bool hasListener(const std::string& type, const void* owner, const std::string& member) const;

    // A member function of an object owned by a shared_ptr: on(MOUSE_DOWN, self, &Step::itemfun1).
    template <class T, class Base>
    void on(const std::string& type, const std::shared_ptr<T>& owner, void (Base::*fn)(Event&),
            int priority = 0) {
        std::weak_ptr<T> weak = owner;
        addListener(
            type, std::weak_ptr<const void>(owner), memberKey(fn),
            [weak, fn](Event& e) {
                if (auto o = weak.lock()) (o.get()->*fn)(e);
            },
            priority);
    }
    template <class T, class Base>
    void off(const std::string& type, const T* owner, void (Base::*fn)(Event&)) {
        removeListener(type, static_cast<const void*>(owner), memberKey(fn));
    }
    template <class T, class Base>
    bool has(const std::string& type, const T* owner, void (Base::*fn)(Event&)) const {
        return hasListener(type, static_cast<const void*>(owner), memberKey(fn));
    }

    // Runs this node's listeners for the event (no bubbling); sets target when unset. Returns false when a
    // listener prevented the default action.
    virtual bool dispatchEvent(Event& e);

    // Runs only this node's listeners, with e.currentTarget set to this node (used by bubbling dispatch).
    // Listeners added while it runs wait for the next event; removed ones are skipped at once.
    void runListeners(Event& e);

  protected:
    // Told after a listener of `type` was registered (display objects use it to join the stage's enterFrame
    // list).
    virtual void listenerAdded(const std::string& type) {}

  private:
    struct Entry {
        ListenerKey key;
        bool hasOwner = false;
        std::weak_ptr<const void> owner;
        Listener fn;
        int priority = 0;
        uint64_t order = 0;
        bool removed = false;
    };
    std::vector<std::pair<std::string, std::vector<std::shared_ptr<Entry>>>> listeners_;
    uint64_t nextOrder_ = 0;
    int dispatching_ = 0;  // nesting of runListeners; removed entries are erased only at 0
    bool hasRemoved_ = false;
    void eraseRemoved();

    std::vector<std::shared_ptr<Entry>>* find(std::string_view type);
    const std::vector<std::shared_ptr<Entry>>* find(std::string_view type) const;
};

}  // namespace stage
