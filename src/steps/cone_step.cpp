#include "steps/cone_step.h"

#include "stage/container.h"
#include "stage/log.h"
#include "stage/stage.h"
#include "steps/hint_hand.h"

namespace steps {

using stage::Clip;

void ConeStep::init() {
    auto& m = members();
    m.exposeOp("tweenfun", [this] { tweenfun(); });
    m.exposeFields({{"nxtVar", &nxtVar}, {"roCnt", &roCnt}});

    hand_ = hand();
    auto c = cone();
    if (!c) {
        stage::log("[" + className() + "] no cone");
    } else {
        c->gotoAndStop(1);
        // Only the nozzle meets the cups: nothing of the cone may take the release meant for a cup.
        if (auto nozzle = c->child("hit")) nozzle->setMouseEnabled(false);
    }
    if (!cupsParent()) stage::log("[" + className() + "] no " + row_.cupsIn);
    on(stage::events::REMOVED_FROM_STAGE, selfAs<ConeStep>(), &ConeStep::leftStage);

    if (row_.scaleIn && c) {
        bx = c->scaleX();
        by = c->scaleY();
        c->setScaleX(0);
        c->setScaleY(0);
    }
    blocker(row_.blockUntilStart);
    if (row_.scaleIn) {
        after(row_.scaleInDelayMs, [this] {
            tweenTo(
                cone(), row_.scaleInSeconds, {.scaleX = bx, .scaleY = by}, [this] { startfun(); },
                stage::Ease::ElasticInOut);
        });
    } else {
        after(row_.startDelayMs, [this] { startfun(); });
    }
}

// ---- children

std::shared_ptr<Clip> ConeStep::cone() const { return std::dynamic_pointer_cast<Clip>(child("cone")); }

std::shared_ptr<stage::Container> ConeStep::cupsParent() const {
    if (row_.cupsIn.empty())
        return std::const_pointer_cast<ConeStep>(
            std::static_pointer_cast<const ConeStep>(shared_from_this()));
    return std::dynamic_pointer_cast<stage::Container>(child(row_.cupsIn));
}

std::shared_ptr<Clip> ConeStep::cup(int n) const {
    auto parent = cupsParent();
    return parent ? std::dynamic_pointer_cast<Clip>(parent->child("cup" + std::to_string(n))) : nullptr;
}

// ---- the flow

void ConeStep::startfun() {
    blocker(false);
    auto c = cone();
    if (!c) return;
    placeHand(c->x(), c->y() - row_.hintAboveCone);
    offer(c, &ConeStep::conefun1, row_.glow);
}

void ConeStep::conefun1(stage::Event&) {
    auto c = cone();
    if (!c || taken_) return;
    taken_ = true;
    c->gotoAndStop(2);
    systemPointer(false);
    stage::log("33333-----------");
    // The cone is taken once: it keeps no glow and no press.
    disarmGlow(c, row_.glow);
    c->off(stage::events::MOUSE_DOWN, this, &ConeStep::conefun1);
    c->setButtonMode(false);
    if (!row_.pressSound.empty()) sound(row_.pressSound);
    if (row_.raiseConeAtPress) raise(c);
    c->startDrag(true);
    arrH();
    listenForRelease(true);
}

void ConeStep::arrH() {
    auto parent = cupsParent();
    if (!parent || !hand_) return;
    for (int n = 1; n <= row_.cups; ++n) {
        auto cp = cup(n);
        if (!cp) continue;
        const bool next = row_.nextCupOnly ? n == nxtVar : cp->currentFrame() == 1;
        if (!next) continue;
        // The hint stands over the cup (placed in the cups' coordinates, inside their box where they stand
        // in one) and on top of the step: in the box it lay under the cone, which covered it. Its finger
        // touches its very place, the cup's top: the reaching pose would touch the counter below the cup,
        // and a cone brought there misses the cup.
        const auto at = globalToLocal(parent->localToGlobal({cp->x(), cp->y() - row_.hintAboveCup}));
        addChild(hand_);
        hand_->setVisible(true);
        hand_->setPosition(at.x, at.y);
        if (auto* hint = dynamic_cast<HintHand*>(hand_.get())) hint->setReach(HintHand::Reach::OnPlace);
        return;
    }
}

bool ConeStep::accepts(int n, const stage::DisplayObject& nozzle, stage::Point finger) const {
    auto cp = cup(n);
    if (!cp) return false;
    if (row_.nextCupOnly) {
        if (n != nxtVar) return false;
    } else if (cp->currentFrame() != 1) {
        return false;
    }
    const auto area = row_.cupHit.empty() ? cp : cp->child(row_.cupHit);
    // The nozzle over the cup's tested area, or the finger let go on the cup's own drawing: a child clicks on
    // the cup it means, and the nozzle hanging below the finger may then miss a small area at the cup's top.
    return (area && area->hitTestObject(nozzle)) || cp->hitTestPoint(finger.x, finger.y, true);
}

void ConeStep::objtakefun(stage::Event& e) {
    auto c = cone();
    if (!c || ended_) return;
    auto nozzle = c->child("hit");
    const stage::DisplayObject& tested = nozzle ? *nozzle : *c;
    // Every waiting cup under the nozzle at this release starts, each reporting once.
    std::vector<std::shared_ptr<Clip>> started;
    for (int n = 1; n <= row_.cups; ++n) {
        if (accepts(n, tested, {e.stageX, e.stageY})) started.push_back(cup(n));
    }
    if (started.empty()) return;  // the cone stays on the finger, and the step keeps listening
    auto loader = std::dynamic_pointer_cast<Clip>(child("loader_mc"));
    for (const auto& cp : started) {
        stage::log("1=========");
        systemPointer(true);
        if (hand_) hand_->setVisible(false);
        listenForRelease(false);
        c->setVisible(false);  // it keeps following the pointer while hidden
        ++roCnt;
        if (row_.raiseFilledCup) {
            if (auto parent = cupsParent()) parent->addChild(cp);
        }
        cp->gotoAndPlay(cp->currentFrame() + 1);
        if (loader) {
            const auto i = static_cast<size_t>(roCnt - 1);
            loader->gotoAndPlay(i < row_.progressFrames.size() ? row_.progressFrames[i]
                                                               : loader->currentFrame() + 1);
        }
    }
}

void ConeStep::tweenfun() {
    if (ended_) return;
    ++nxtVar;
    auto c = cone();
    if (nxtVar <= row_.cups) {
        if (c) {
            if (auto parent = c->parent()) parent->addChild(c->self());
            if (row_.coneBackAt) {
                // It waits there until the finger's next move brings it back under the finger.
                c->setPosition(row_.coneBackAt->x, row_.coneBackAt->y);
            } else if (auto* parent = c->parent()) {
                const auto p = parent->globalToLocal(context_.stage().pointer());
                c->setPosition(p.x, p.y);
            }
            c->setVisible(true);
        }
        arrH();
        listenForRelease(true);
        return;
    }
    ended_ = true;
    systemPointer(true);
    listenForRelease(false);
    endStep(row_.end);
}

// ---- the stage's release and the system pointer

void ConeStep::listenForRelease(bool on) {
    auto& st = context_.stage();
    if (on) {
        st.on(stage::events::MOUSE_UP, selfAs<ConeStep>(), &ConeStep::objtakefun);
    } else {
        st.off(stage::events::MOUSE_UP, this, &ConeStep::objtakefun);
    }
}

void ConeStep::systemPointer(bool shown) { context_.stage().setCursorVisible(shown); }

void ConeStep::leftStage(stage::Event& e) {
    if (e.target != this) return;
    listenForRelease(false);
    if (auto c = cone()) c->stopDrag();
    if (coneInHand()) systemPointer(true);
}

}  // namespace steps
