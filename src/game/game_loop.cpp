/*
 * Drives one frame from polling to tick. frame() pumps the platform, then empties the input,
 * lifecycle and sample queues in that order, polls HTTP and ticks the stage last. Input is only
 * queued on the stage, while lifecycle changes and samples are dispatched at once, so their
 * listeners run before the tick. The input, lifecycle, accelerometer and HTTP services may be
 * missing and are then skipped; the clock has no such test and must be there.
 */
#include "game/game_loop.h"

#include "stage/runtime.h"

namespace game {

GameLoop::GameLoop(platform::Platform& platform, stage::Stage& stage) : platform_(platform), stage_(stage) {
    stage_.setFrameRate(kFrameRate);
}

bool GameLoop::supported() const { return platform_.accelerometer && platform_.accelerometer->isSupported(); }

bool GameLoop::fromKeys() const { return platform_.accelerometer && platform_.accelerometer->isKeyboard(); }

bool GameLoop::quitRequested() const {
    return (platform_.input && platform_.input->quitRequested()) ||
           (platform_.lifecycle && platform_.lifecycle->exitRequested());
}

void GameLoop::frame() {
    platform_.pumpEvents();
    // One reading of the clock serves both the accelerometer and the stage's tick, so the two
    // agree on the time of the frame.
    const double now = static_cast<double>(platform_.clock->nowMs());
    dispatchInput();
    dispatchLifecycle();
    if (platform_.accelerometer) platform_.accelerometer->update(static_cast<uint64_t>(now));
    dispatchSamples();
    if (platform_.http) {
        stage::guarded("http", [&] { platform_.http->poll(); });
    }
    stage_.tick(now);
}

void GameLoop::dispatchInput() {
    if (!platform_.input) return;
    using Kind = platform::InputEvent::Kind;
    while (auto e = platform_.input->poll()) {
        switch (e->kind) {
            case Kind::PointerDown:
                stage_.queuePointerDown(e->stageX, e->stageY);
                break;
            case Kind::PointerMove:
                stage_.queuePointerMove(e->stageX, e->stageY);
                break;
            case Kind::PointerUp:
                stage_.queuePointerUp(e->stageX, e->stageY);
                break;
            case Kind::Wheel:
                stage_.queueWheel(e->stageX, e->stageY, e->wheel);
                break;
            case Kind::KeyDown:
                stage_.queueKey(e->keyCode, true);
                break;
            case Kind::KeyUp:
                stage_.queueKey(e->keyCode, false);
                break;
            case Kind::Quit:
                break;  // read through quitRequested()
        }
    }
}

void GameLoop::dispatchLifecycle() {
    if (!platform_.lifecycle) return;
    using L = platform::Lifecycle::Event;
    while (auto e = platform_.lifecycle->poll()) {
        stage::Event ev;
        // Whatever is neither Activate nor Deactivate goes out as EXITING, so a new kind of
        // lifecycle event needs its own case here first.
        ev.type = *e == L::Activate     ? stage::events::ACTIVATE
                  : *e == L::Deactivate ? stage::events::DEACTIVATE
                                        : stage::events::EXITING;
        stage::guarded(ev.type, [&] { stage_.dispatchEvent(ev); });
    }
}

void GameLoop::dispatchSamples() {
    if (!platform_.accelerometer) return;
    // Every waiting sample becomes an event of its own, so a frame can send several or none.
    while (auto s = platform_.accelerometer->poll()) {
        stage::Event ev;
        ev.type = stage::events::UPDATE;
        ev.x = s->x;
        ev.y = s->y;
        ev.z = s->z;
        stage::guarded("accelerometer", [&] { accelerometer_.dispatchEvent(ev); });
    }
}

}  // namespace game
