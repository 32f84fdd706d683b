#include "com/corvane/corvane_placeholder.h"

#include <cmath>

#include "com/corvane/cor_vane.h"
#include "stage/log.h"
#include "steps/context.h"

namespace com::corvane {

Corvane::Corvane(std::shared_ptr<const stage::Timeline> timeline) : Clip(std::move(timeline)) {}

void Corvane::init() {
    stop();
    on(stage::events::ADDED_TO_STAGE, selfAs<Corvane>(), &Corvane::onAdded);
}

void Corvane::onAdded(stage::Event& e) {
    // Added-to-stage reaches every object of a subtree that joins; only our own counts.
    if (e.target != this) return;
    on(stage::events::REMOVED_FROM_STAGE, selfAs<Corvane>(), &Corvane::onRemoved);
    showBanner();
}

void Corvane::onRemoved(stage::Event& e) {
    if (e.target != this) return;
    off(stage::events::REMOVED_FROM_STAGE, this, &Corvane::onRemoved);
    CorVane::hide();
}

void Corvane::showBanner() {
    // The banner area is the placeholder's displayed size: the step may have scaled it in the editor.
    const double w = width(), h = height();
    setScale(1);
    auto btn = child("corvane_btn");
    if (!btn || w <= 0 || h <= 0) {
        stage::log("[Corvane] no corvane_btn or an empty area; the banner is not shown");
        return;
    }
    if (btn->width() > 0) btn->setScaleX(btn->scaleX() * w / btn->width());
    if (btn->height() > 0) btn->setScaleY(btn->scaleY() * h / btn->height());
    btn->setVisible(false);

    const bool horizontal = w > h;
    const Base& base = horizontal ? kHorizontal : kVertical;
    const double wr = btn->width() / base.width;
    const double hr = btn->height() / base.height;
    CorVane::show(horizontal ? "horizontal" : "vertical", 0, 0, width(), height(), self(),
                  std::floor(base.containerX * wr), std::floor(base.containerY * hr),
                  std::floor(base.containerWidth * wr), std::floor(base.containerHeight * hr),
                  std::floor(base.thumb * hr));
}

void registerCorvane(stage::ClassRegistry& registry, steps::Context&) {
    registry.registerClass("Corvane",
                           [](std::shared_ptr<const stage::Timeline> timeline, const std::string&) {
                               return stage::DisplayObject::create<Corvane>(std::move(timeline));
                           });
}

}  // namespace com::corvane
