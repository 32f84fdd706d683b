#include "gate/boot_up.h"

#include <stdexcept>

#include "stage/log.h"
#include "stage/stage.h"

namespace gate {
namespace {

// The one gate of the run.
std::shared_ptr<BootUp>& theGate() {
    static std::shared_ptr<BootUp> gate;
    return gate;
}

}  // namespace

std::shared_ptr<BootUp> BootUp::init(InitTag) {
    auto& gate = theGate();
    if (!gate) {
        gate = std::make_shared<BootUp>(Token{});
        // The chain starts on the gate's first frame on the stage, so the root clip has finished its own
        // first frame (made the ad-network wrapper, handed the kit its root) before anything completes.
        gate->on(stage::events::ENTER_FRAME, gate, &BootUp::onEnterFrame);
    }
    return gate;
}

std::shared_ptr<BootUp> BootUp::instance() {
    if (!theGate()) throw std::logic_error("Call init method first");
    return theGate();
}

bool BootUp::exists() { return theGate() != nullptr; }

void BootUp::reset() { theGate().reset(); }

BootUp::BootUp(Token) { stop(); }

void BootUp::log_trace(const std::string& message) { stage::log("[BootUp] " + message); }

void BootUp::onEnterFrame(stage::Event&) {
    off(stage::events::ENTER_FRAME, this, &BootUp::onEnterFrame);
    startChain();
}

void BootUp::startChain() {
    if (chainStarted_) return;
    chainStarted_ = true;
    log_trace("consent chain started");
    stage::Stage* s = stage();
    if (completionDelayMs_ > 0 && s) {
        std::weak_ptr<BootUp> weak = selfAs<BootUp>();
        s->scheduler().delay(
            completionDelayMs_,
            [weak] {
                if (auto g = weak.lock()) g->completeChain();
            },
            weak);
        return;
    }
    completeChain();
}

void BootUp::completeChain() {
    // Later runs of the chain (consent choices reopened) only re-derive the flags; isInit stays.
    if (isInit_) return;
    stage::Event consent(CONSENT_ACQUIRE);
    dispatchEvent(consent);

    stage::Container* host = root();
    if (!host) {
        log_trace("the gate is not on the root clip; the root's flags are left alone");
        isInit_ = true;
        return;
    }
    if (auto bar = std::dynamic_pointer_cast<stage::Clip>(host->find("bar_content"))) {
        bar->setVisible(true);
        bar->gotoAndStop(1);
    } else {
        log_trace("the root clip has no bar_content");
    }
    isInit_ = true;
    host->setInt("preloaderActive", 0);
    log_trace("consent chain done");
}

}  // namespace gate
