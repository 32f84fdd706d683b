/*
 * Chains two scheduler delays into a step's ending, looking up the step and its root afresh when
 * each one fires.
 */
#include "kessa/step_end.h"

#include "props/prop.h"
#include "stage/clip.h"
#include "stage/container.h"

namespace kessa {

void playTiles(stage::DisplayObject& root) {
    auto* r = dynamic_cast<stage::Container*>(&root);
    if (!r) return;
    for (int i = 1; i <= 16; ++i) {
        // A name that is absent or not a Clip gives null here, and the other tiles still play.
        if (auto tile =
                std::dynamic_pointer_cast<stage::Clip>(r->find("screen_mc.mc.s" + std::to_string(i)))) {
            tile->gotoAndPlay(2);
        }
    }
}

void endStep(stage::Scheduler& scheduler, const std::shared_ptr<stage::DisplayObject>& step,
             const StepEndTimes& times) {
    std::weak_ptr<stage::DisplayObject> weak = step;
    auto& sched = scheduler;
    sched.delay(
        times.beforeTilesMs,
        [weak, &sched, times] {
            auto s = weak.lock();
            if (!s) return;
            // Without tiles only the playing is skipped: the second delay still runs, so the
            // default times reach the root's step end after 500 + 800 = 1300 ms.
            if (auto root = props::rootOf(*s); root && times.tiles) playTiles(*root);
            sched.delay(
                times.afterTilesMs,
                [weak, times] {
                    auto held = weak.lock();
                    if (!held) return;
                    if (auto root = props::rootOf(*held)) root->call(times.stepEnd);
                },
                weak);
        },
        weak);
}

}  // namespace kessa
