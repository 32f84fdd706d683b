/*
 * Connects a HoldToMix to the stage and the root. arm hands it the clips and callbacks, then
 * listens for press, release and frame ticks; the tick that reaches an end frame calls back into
 * disarm and then tells the step. The root is held weakly and looked up at each use.
 */
#include "steps/mix_phase.h"

#include "steps/root.h"

namespace steps {
namespace {

constexpr const char* kPress = "mixPhase.press";
constexpr const char* kRelease = "mixPhase.release";
constexpr const char* kTick = "mixPhase.tick";

// Null both when the root is gone and when it is no Root, so callers need just one check.
Root* apiOf(const std::weak_ptr<stage::DisplayObject>& root) {
    auto r = root.lock();
    return r ? dynamic_cast<Root*>(r.get()) : nullptr;
}

}  // namespace

void MixPhase::arm(Arm a) {
    stage_ = &a.stage;
    owner_ = a.owner.lock().get();
    root_ = a.root;
    if (a.root) a.root->setButtonMode(true);
    auto weakRoot = root_;
    hold_.arm({.bowl = a.bowl,
               .progress = a.progress,
               .sound = a.sound,
               .loop =
                   [weakRoot](const std::string& id) {
                       if (Root* r = apiOf(weakRoot)) r->commonSnd(id);
                   },
               .stopLoop =
                   [weakRoot] {
                       if (Root* r = apiOf(weakRoot)) r->stopCommon();
                   },
               .ended =
                   [this, ended = std::move(a.ended)] {
                       // The listeners go before the step is told, so a step that arms again from
                       // its callback keeps the new ones.
                       disarm();
                       if (ended) ended();
                   }});
    auto& st = a.stage;
    // The three handlers capture this, so the phase must stay alive as long as they are registered
    // and their owner lives.
    st.addListener(stage::events::MOUSE_DOWN, a.owner, kPress, [this](stage::Event&) { hold_.press(); });
    st.addListener(stage::events::MOUSE_UP, a.owner, kRelease, [this](stage::Event&) {
        hold_.release();
        // A release stops the loop also where the mixer is silent (another step's loop may still play).
        if (Root* r = apiOf(root_)) r->stopCommon();
    });
    st.addListener(stage::events::ENTER_FRAME, a.owner, kTick, [this](stage::Event&) { hold_.tick(); });
}

void MixPhase::disarm() {
    if (auto r = root_.lock()) r->setButtonMode(false);
    if (Root* r = apiOf(root_)) r->stopCommon();
    if (!stage_) return;
    // The owner's address is all removeListener needs; every owner registers these three under its own key.
    for (const auto& [type, member] :
         {std::pair{stage::events::MOUSE_DOWN, kPress}, std::pair{stage::events::MOUSE_UP, kRelease},
          std::pair{stage::events::ENTER_FRAME, kTick}}) {
        stage_->removeListener(type, owner_, member);
    }
}

}  // namespace steps
