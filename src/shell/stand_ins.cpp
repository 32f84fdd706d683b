/*
 * Gives the root clip working services without a network or dialogs: the factory methods build
 * simple objects, and two of those react to the stage. The gate waits on the stage's scheduler and
 * the background watch on its activate and deactivate events. Both share a heap flag with their
 * callbacks instead of handing out a pointer to themselves.
 */
#include "shell/stand_ins.h"

#include "shell/mainclass.h"
#include "stage/stage.h"

namespace shell {

TimedGate::TimedGate(Mainclass& root, double afterMs) : clip_(stage::DisplayObject::create<stage::Clip>()) {
    clip_->setName("bootUp");
    std::weak_ptr<Mainclass> weakRoot = root.selfAs<Mainclass>();
    // The callback holds the flag itself and only a weak root, so it may fire after the gate or
    // the root is gone. Without a root it returns early and isInit() stays false.
    root.context().stage().scheduler().delay(
        afterMs,
        [weakRoot, done = done_] {
            auto r = weakRoot.lock();
            if (!r) return;
            // A root without this clip skips the bar, but the gate still finishes.
            if (auto bar = std::dynamic_pointer_cast<stage::Clip>(r->find("bar_content"))) {
                bar->setVisible(true);
                bar->gotoAndStop(1);
            }
            *done = true;
            r->preloaderActive = false;
        },
        clip_);
}

BackgroundWatch::BackgroundWatch(Mainclass& root) {
    auto& s = root.context().stage();
    // Weak, so background_ remains the only owner and the listeners do nothing once the watch is
    // destroyed.
    std::weak_ptr<bool> flag = background_;
    s.addListener(stage::events::DEACTIVATE, flag, "backgroundWatch", [flag](stage::Event&) {
        if (auto f = flag.lock()) *f = true;
    });
    s.addListener(stage::events::ACTIVATE, flag, "backgroundWatch", [flag](stage::Event&) {
        if (auto f = flag.lock()) *f = false;
    });
}

std::unique_ptr<Gate> StandInServices::makeGate(Mainclass& root) {
    return std::make_unique<TimedGate>(root, gateMs_);
}
std::unique_ptr<Ads> StandInServices::makeAds(Mainclass&) { return std::make_unique<NoAds>(); }
std::unique_ptr<Kit> StandInServices::makeKit(Mainclass&) { return std::make_unique<IdleKit>(); }
// No prompt at all, so the caller has to check for null.
std::unique_ptr<RatingPrompt> StandInServices::makeRatingPrompt(Mainclass&, bool) { return nullptr; }
std::unique_ptr<LeaveDialog> StandInServices::makeLeaveDialog(Mainclass& root) {
    return std::make_unique<BackgroundWatch>(root);
}
std::unique_ptr<Reachability> StandInServices::makeReachability(Mainclass&) {
    return std::make_unique<AlwaysOnline>();
}
bool StandInServices::showNoNetworkDialog(Mainclass&) { return false; }

}  // namespace shell
