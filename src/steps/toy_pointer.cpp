#include "steps/toy_pointer.h"

#include <algorithm>

#include "stage/container.h"
#include "stage/stage.h"

namespace steps {
namespace {
const std::string kShakeKey = "toyPointer.shake";

// The toy beside a thing near the screen's edge (the mixer stands far right) would be cut in half: it stands
// as near its place as it can while the whole of it shows.
stage::Point onStage(const stage::DisplayObject& toy, stage::Point at) {
    auto parent = toy.parent();
    const auto b = toy.stageBounds();
    if (!parent || b.empty()) return at;
    const auto now = parent->localToGlobal({toy.x(), toy.y()});
    auto to = parent->localToGlobal(at);
    const auto keep = [](double v, double lo, double hi) { return lo > hi ? v : std::clamp(v, lo, hi); };
    // Its bounds are measured where it stands now and may come out a pixel wider where it goes: a pixel
    // spare.
    constexpr double kSpare = 1;
    to.x = keep(to.x, now.x - b.x + kSpare, stage::Stage::kWidth - (b.right() - now.x) - kSpare);
    to.y = keep(to.y, now.y - b.y + kSpare, stage::Stage::kHeight - (b.bottom() - now.y) - kSpare);
    return parent->globalToLocal(to);
}
}  // namespace

ToyPointer::ToyPointer(Context& context, std::function<stage::DisplayObjectPtr()> waiting)
    : context_(context),
      waiting_(std::move(waiting)),
      jitter_([&context] { return context.platform.device ? context.platform.device->random() : 0.5; },
              kShakeCap) {}

// The step's timers and listeners hold it weakly and go with it; the stage may be gone already.
ToyPointer::~ToyPointer() = default;

void ToyPointer::attach(std::weak_ptr<const void> owner, std::weak_ptr<stage::DisplayObject> toy) {
    owner_ = std::move(owner);
    toy_ = std::move(toy);
    // A cue, never a target: a finger on it over the item on offer must reach the item.
    if (auto t = toy_.lock()) {
        t->setMouseEnabled(false);
        t->setMouseChildren(false);
    }
}

void ToyPointer::pointAt(const stage::DisplayObject& thing, double dx, double dy, double seconds) {
    auto toy = toy_.lock();
    if (!toy) return;
    // A fade or slide-out still running from a group change must not dim it or carry it off again.
    context_.stage().tweens().killTweensOf(toy.get());
    toy->setAlpha(1);
    const auto at = onStage(*toy, {thing.x() + dx, thing.y() + dy});
    reach(*toy, thing, at);
    context_.stage().tweens().to(toy, seconds, {.x = at.x, .y = at.y});
}

// The rows keep the toy as far from the item as they say (200 px beside a jug or a mixer), further than the
// arrow reaches: there it holds out its stick, from under the arrow to just short of the item's edge.
void ToyPointer::reach(stage::DisplayObject& toy, const stage::DisplayObject& thing, stage::Point at) {
    auto* own = dynamic_cast<stage::Container*>(&toy);
    if (!own) return;
    const auto stick = own->child("stick"), tip = own->child("stick_tip"), point = own->child("point");
    if (!stick || !tip || !point) return;
    stick->setVisible(false);
    tip->setVisible(false);
    auto parent = toy.parent();
    const auto edge = thing.stageBounds();
    if (!parent || edge.empty()) return;
    const auto p = point->boundsInParent();
    const double pointX = p.x + p.w / 2;
    // The item's right edge, where the toy will stand, in the toy's own units (it is not scaled or turned).
    const double edgeX = parent->globalToLocal({edge.right(), edge.y}).x - at.x;
    const double length = pointX - edgeX - kStickGap;
    if (length < kStickMin) return;
    const double full = length + kStickTucked;
    stick->setX(pointX + kStickTucked);
    stick->setScaleX(full / kStickArt);
    tip->setX(pointX - length);
    stick->setVisible(true);
    tip->setVisible(length >= kStickTipFrom);
}

void ToyPointer::out() {
    auto toy = toy_.lock();
    if (!toy) return;
    context_.stage().tweens().to(toy, kOutSeconds, {.x = kOutX, .y = kOutY, .alpha = 0});
}

void ToyPointer::fade(double seconds) {
    if (auto toy = toy_.lock()) context_.stage().tweens().to(toy, seconds, {.alpha = 0});
}

void ToyPointer::startAttention() {
    stopAttention();
    interval_ = context_.stage().scheduler().interval(
        kAttentionMs, [this] { shakeNow(); }, owner_);
}

void ToyPointer::stopAttention() {
    if (!interval_) return;
    context_.stage().scheduler().cancel(interval_);
    interval_ = 0;
}

bool ToyPointer::attentionRunning() const {
    return interval_ && context_.stage().scheduler().active(interval_);
}

void ToyPointer::shakeNow() {
    auto thing = waiting_ ? waiting_() : nullptr;
    if (!thing) return;
    jitter_.shake(thing, kShakeTicks);
    if (ticking_) return;
    ticking_ = true;
    context_.stage().addListener(stage::events::ENTER_FRAME, owner_, kShakeKey,
                                 [this](stage::Event&) { frame(); });
}

void ToyPointer::stopShake(const stage::DisplayObjectPtr& thing) {
    if (thing) jitter_.stop(thing);
}

void ToyPointer::frame() {
    jitter_.frame();
    if (!jitter_.empty()) return;
    ticking_ = false;
    // Keyed by the owner's address, as the listener was registered.
    context_.stage().removeListener(stage::events::ENTER_FRAME, owner_.lock().get(), kShakeKey);
}

}  // namespace steps
