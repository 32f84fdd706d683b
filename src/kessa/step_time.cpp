/*
 * Wraps the stage's scheduler and tweens so that a callback runs only if its step still exists
 * when the time comes.
 */
#include "kessa/step_time.h"

#include "props/prop.h"
#include "stage/stage.h"

namespace kessa {

void StepTime::after(double ms, std::function<void()> fn) const {
    std::weak_ptr<stage::DisplayObject> weak = step_;
    stage_.scheduler().delay(
        ms,
        [weak, fn = std::move(fn)] {
            if (weak.lock()) fn();
        },
        weak);
}

void StepTime::tween(const stage::DisplayObjectPtr& obj, double seconds, const stage::TweenTo& to,
                     std::function<void()> done, stage::Ease ease) const {
    // A null object drops `done` along with the tween, so a sequence that waits on this completion
    // goes no further.
    if (!obj) return;
    std::function<void()> complete;
    if (done) {
        complete = [weak = step_, done = std::move(done)] {
            if (weak.lock()) done();
        };
    }
    stage_.tweens().to(obj, seconds, to, ease, std::move(complete));
}

stage::DisplayObjectPtr rootAbove(const stage::DisplayObject& step) { return props::rootOf(step); }

void playSoundAt(const stage::DisplayObject& step, const std::string& id) {
    // With no root above the step, the sound is silently skipped.
    if (auto root = rootAbove(step)) root->call("playSound", id);
}

}  // namespace kessa
