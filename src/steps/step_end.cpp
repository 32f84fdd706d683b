/*
 * Ends a step as a chain of callbacks: endStep() tells the root at once that the end is coming,
 * then waits, plays the tiles, waits again, shows an advert if asked and reaches finish(). The
 * callbacks carry a weak pointer to the step and a copy of the StepEnd, so a step destroyed midway
 * stops the chain. The scheduler is captured by reference and must outlive the pending waits.
 */
#include "steps/step_end.h"

#include <functional>

#include "props/prop.h"
#include "stage/clip.h"
#include "stage/container.h"
#include "stage/log.h"
#include "steps/root.h"

namespace steps {
namespace {

using Weak = std::weak_ptr<stage::DisplayObject>;

// `fn` after `ms`, if the step is still there. The first wait always goes through the scheduler, so the end
// never runs inside the call that started it; a later wait of 0 ms runs at once.
void wait(stage::Scheduler& scheduler, const Weak& weak, double ms, std::function<void()> fn,
          bool first = false) {
    if (ms <= 0 && !first) {
        fn();
        return;
    }
    scheduler.delay(
        ms,
        [weak, fn = std::move(fn)] {
            if (weak.lock()) fn();
        },
        weak);
}

void finish(const Weak& weak, int recipe, const StepEnd& end) {
    auto step = weak.lock();
    if (!step) return;
    Root* root = rootOf(*step);
    if (!root) {
        stage::log("[StepEnd] no root above the step; it stays");
        return;
    }
    // Written before stepEnd(), so the root already has the new value when it ends the step.
    if (end.lev) root->setLev(*end.lev);
    root->stepEnd(recipe);
}

}  // namespace

void playTiles(stage::DisplayObject& root) {
    auto* r = dynamic_cast<stage::Container*>(&root);
    if (!r) return;
    for (int i = 1; i <= 16; ++i) {
        if (auto tile =
                std::dynamic_pointer_cast<stage::Clip>(r->find("screen_mc.mc.s" + std::to_string(i)))) {
            tile->gotoAndPlay(2);
        }
    }
}

void endStep(stage::Scheduler& scheduler, const std::shared_ptr<stage::DisplayObject>& step, int recipe,
             const StepEnd& end) {
    Weak weak = step;
    auto& sched = scheduler;
    if (Root* root = step ? rootOf(*step) : nullptr) root->stepEnding(recipe, end.lev);
    wait(
        sched, weak, end.beforeTilesMs,
        [weak, &sched, recipe, end] {
            // wait() drops its own lock before calling this; s keeps the step alive while the
            // tiles start and, when afterTilesMs is 0, through the nested call too.
            auto s = weak.lock();
            if (!s) return;
            if (end.tiles) {
                if (auto root = props::rootOf(*s)) playTiles(*root);
            }
            wait(sched, weak, end.afterTilesMs, [weak, recipe, end] {
                auto held = weak.lock();
                if (!held) return;
                Root* root = rootOf(*held);
                // A missing root also goes this way, and finish() logs it.
                if (!end.interstitial || !root) {
                    finish(weak, recipe, end);
                    return;
                }
                root->showInterstitialThen([weak, recipe, end] { finish(weak, recipe, end); },
                                           end.withoutAdsMs, std::weak_ptr<const void>(weak));
            });
        },
        /*first=*/true);
}

}  // namespace steps
