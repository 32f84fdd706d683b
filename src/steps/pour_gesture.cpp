/*
 * Turns accelerometer readings and taps into calls of the hooks given to arm(). arm() keeps the
 * hooks, owner and drop area and registers the listeners; reading() and tapped() pick the hook by
 * `kind_`, until stop() removes the listeners. The tap path only reads the shared turning flag, so
 * the `turn` hook has to set it for further taps to be ignored.
 */
#include "steps/pour_gesture.h"

#include "stage/event.h"

namespace steps {
namespace {

constexpr const char* kReading = "pourGesture.reading";
constexpr const char* kTap = "pourGesture.tap";

}  // namespace

bool PourGesture::byTouch() const {
    return !context_.accelerometer.supported() || context_.accelerometer.fromKeys();
}

void PourGesture::arm(Kind kind, std::weak_ptr<const void> owner, stage::DisplayObjectPtr item,
                      stage::DisplayObjectPtr bowlHit, Hooks hooks) {
    // Must come before the fields are overwritten: stop() needs the old owner and item to find the
    // listeners it removes.
    stop();
    kind_ = kind;
    hooks_ = std::move(hooks);
    // Kept as a bare address: it is only the key for removing listeners and never keeps the owner
    // alive.
    owner_ = owner.lock().get();
    item_ = item;
    bowlHit_ = bowlHit;
    if (context_.accelerometer.supported()) {
        sensorOn_ = true;
        context_.accelerometer.samples().addListener(stage::events::UPDATE, owner, kReading,
                                                     [this](stage::Event& e) { reading(e); });
    }
    if (!byTouch()) return;
    if (item) item->addListener(stage::events::MOUSE_DOWN, owner, kTap, [this](stage::Event&) { tapped(); });
    // Once the shaken item is hidden, taps on the bowl go on shaking.
    if ((kind == Kind::Shake || bowlTapsTurn_) && bowlHit)
        bowlHit->addListener(stage::events::MOUSE_DOWN, owner, kTap, [this](stage::Event&) { tapped(); });
}

void PourGesture::stop() {
    if (!owner_) return;
    context_.accelerometer.samples().removeListener(stage::events::UPDATE, owner_, kReading);
    sensorOn_ = false;
    if (auto it = item_.lock()) it->removeListener(stage::events::MOUSE_DOWN, owner_, kTap);
    if (auto hit = bowlHit_.lock()) hit->removeListener(stage::events::MOUSE_DOWN, owner_, kTap);
}

void PourGesture::reading(const stage::Event& e) {
    if (kind_ == Kind::Shake) {
        if (latches_.sample(e.x, e.y, e.z) && hooks_.shaken) hooks_.shaken();
        // Runs after every reading, also one that has just counted as a shake.
        if (hooks_.shakeReading) hooks_.shakeReading();
        return;
    }
    switch (tiltMove(*turning_, e.x)) {
        case TiltMove::Start:
            if (hooks_.turn) hooks_.turn();
            return;
        case TiltMove::Back:
            if (hooks_.turnBack) hooks_.turnBack();
            return;
        case TiltMove::None:
            return;
    }
}

void PourGesture::tapped() {
    if (kind_ == Kind::Shake) {
        if (hooks_.shaken) hooks_.shaken();
        return;
    }
    if (*turning_) return;
    // A turn begun by a tap is the finger's: a level reading from the keys must not turn it back.
    if (sensorOn_) {
        // Only the readings stop here; the tap listeners stay until stop().
        context_.accelerometer.samples().removeListener(stage::events::UPDATE, owner_, kReading);
        sensorOn_ = false;
    }
    if (hooks_.turn) hooks_.turn();
}

}  // namespace steps
