/*
 * Turns window events into queued events with stage coordinates, and keeps the held pointers and
 * the primary finger in step with them. Pushes add at the back and poll() takes from the front, so
 * the game sees them in the order they came.
 */
#include "platform/input.h"

#include <cmath>
#include <string>

#include "base/log.h"

namespace platform {

void Input::setWindowSize(int width, int height) {
    // A zero size would make toStage() divide by zero; the last good size stays.
    if (width <= 0 || height <= 0) {
        base::log("[Input] ignored window size " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    width_ = width;
    height_ = height;
}

// In a 640x384 window the point (320, 96) becomes (640, 192).
StagePoint Input::toStage(double windowX, double windowY) const {
    return {windowX * kStageWidth / width_, windowY * kStageHeight / height_};
}

void Input::pushPointer(InputEvent::Kind kind, int64_t pointerId, double windowX, double windowY) {
    InputEvent e;
    e.kind = kind;
    e.pointerId = pointerId;
    // The mouse stays primary by default. With fingers 5 and 6 down in that order, only 5 is
    // primary; when 5 lifts, 6 is not promoted, and the next finger to go down takes the role.
    if (pointerId != 0) {
        if (kind == InputEvent::Kind::PointerDown && primaryFinger_ == kNoFinger) primaryFinger_ = pointerId;
        e.primary = pointerId == primaryFinger_;
        // Released after the flag is set, so the closing up still counts as primary.
        if (kind == InputEvent::Kind::PointerUp && e.primary) primaryFinger_ = kNoFinger;
    }
    switch (kind) {
        case InputEvent::Kind::PointerDown:
            pressed_[pointerId] = {windowX, windowY};
            break;
        case InputEvent::Kind::PointerMove:
            // A pointer that is not held, such as a hovering mouse, must not become a press here.
            if (auto it = pressed_.find(pointerId); it != pressed_.end()) it->second = {windowX, windowY};
            break;
        case InputEvent::Kind::PointerUp:
            pressed_.erase(pointerId);
            break;
        default:
            break;
    }
    queueAt(e, windowX, windowY);
}

void Input::queueAt(InputEvent e, double windowX, double windowY) {
    e.windowX = windowX;
    e.windowY = windowY;
    const StagePoint p = toStage(windowX, windowY);
    e.stageX = p.x;
    e.stageY = p.y;
    queue_.push_back(e);
}

// Goes through pushPointer(), which also frees the primary finger. Ids come back in ascending
// order, as the map keeps them.
std::vector<int64_t> Input::cancelPresses() {
    std::vector<int64_t> ids;
    // Copied first: each up takes its pointer out of the map.
    const auto held = pressed_;
    for (const auto& [id, at] : held) {
        pushPointer(InputEvent::Kind::PointerUp, id, at.x, at.y);
        ids.push_back(id);
    }
    return ids;
}

void Input::pushWheel(double windowX, double windowY, double notches) {
    if (!std::isfinite(notches) || notches == 0 || !std::isfinite(windowX) || !std::isfinite(windowY)) return;
    InputEvent e;
    e.kind = InputEvent::Kind::Wheel;
    e.wheel = notches;
    queueAt(e, windowX, windowY);
}

void Input::pushKey(InputEvent::Kind kind, int keyCode) {
    InputEvent e;
    e.kind = kind;
    e.keyCode = keyCode;
    queue_.push_back(e);
}

void Input::pushQuit() {
    quit_ = true;
    InputEvent e;
    e.kind = InputEvent::Kind::Quit;
    queue_.push_back(e);
}

std::optional<InputEvent> Input::poll() {
    if (queue_.empty()) return std::nullopt;
    InputEvent e = queue_.front();
    queue_.pop_front();
    return e;
}

}  // namespace platform
