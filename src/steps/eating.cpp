/*
 * Lets the player bite the cakes away by cutting round holes in one stage-sized mask that covers
 * them all. A successful start builds the mask and listens for presses on the stage; each press
 * inside the row's area adds a hole and a count, then reports back through one of two callbacks,
 * the last bite through its own. The holes stay in place after the last bite until finish takes
 * the mask off. Started stays set from then on while active drops, which is how a caller tells
 * eaten from not yet begun.
 */
#include "steps/eating.h"

#include <algorithm>
#include <cmath>

#include "stage/log.h"
#include "stage/stage.h"
#include "steps/root.h"
#include "steps/step.h"

namespace steps {

namespace {
constexpr const char* kBiteListener = "eating.startDrawing";
}

void EatingPhase::start(Step& step, const EatingRow& row, const std::shared_ptr<stage::Container>& group,
                        const std::vector<stage::DisplayObjectPtr>& cakes, std::function<void()> eaten,
                        std::function<void()> bitten) {
    if (started_) return;  // one set-up per step: a second would lay a second mask over the first
    stage_ = step.stage();
    if (!stage_) {
        stage::log("[" + step.className() + "] eating off the stage; nothing to bite");
        return;
    }
    // Set only past the stage check, so a start made off the stage can be tried again.
    started_ = true;
    active_ = true;
    step_ = step.selfAs<Step>();
    // Only the address is kept, so the row must outlive the biting.
    row_ = &row;
    eaten_ = std::move(eaten);
    bitten_ = std::move(bitten);

    if (auto hint = step.child("eat_mc")) stage_->tweens().to(hint, row.slideSeconds, {.y = row.eatIn});
    showBites(step);

    mask_.emplace(static_cast<int>(stage_->stageWidth()), static_cast<int>(stage_->stageHeight()));
    bitmap_ = stage::DisplayObject::create<stage::Bitmap>(mask_->mask(), false);
    bitmap_->setName("erasableBitmap");
    bitmap_->setMouseEnabled(false);
    // The bitmap's corner goes to the stage's (0, 0), so pointer positions serve as mask positions
    // unchanged.
    const stage::Point origin = step.globalToLocal({0, 0});
    bitmap_->setPosition(origin.x, origin.y);
    step.addChild(bitmap_);

    if (group) {
        for (const auto& c : cakes) {
            if (!c) continue;
            // Moved with their place on the screen kept.
            const stage::Point at = group->globalToLocal(c->parent() ? c->parent()->localToGlobal({c->x(), c->y()})
                                                                     : stage::Point{c->x(), c->y()});
            // The new place is worked out before this call, while the old parent is still known.
            // With an unscaled group at (100, 50), a cake at (559, 424) in the step lands at (459,
            // 374).
            group->addChild(c);
            c->setPosition(at.x, at.y);
        }
        group->setMask(bitmap_);
        masked_.push_back(group);
    } else {
        stage::log("[" + step.className() + "] no mc; the cakes are eaten where they stand");
        for (const auto& c : cakes) {
            if (!c) continue;
            c->setMask(bitmap_);
            masked_.push_back(c);
        }
    }
    stage_->addListener(stage::events::MOUSE_DOWN, std::weak_ptr<const void>(step.self()), kBiteListener,
                        [this](stage::Event& e) { stageDown(e); });
}

void EatingPhase::stageDown(stage::Event&) {
    auto step = step_.lock();
    if (!step || !active_ || !stage_) return;
    const stage::Point p = stage_->pointer();
    // The area is in the step's space, while the bite below takes the stage point.
    if (!row_->area.contains(step->globalToLocal(p))) return;
    if (Root* r = rootOf(*step)) r->playSound(row_->biteSound);
    mask_->bite(p, row_->biteRadius);
    ++bites_;
    showBites(*step);
    // With three bites in the row, the first two presses call bitten_ and the third goes on to
    // eaten_.
    if (bites_ < row_->bites) {
        if (bitten_) bitten_();
        return;
    }

    // Cleared before eaten_ runs, so the callback already sees the eating as over.
    active_ = false;
    stopListening();
    if (auto hint = step->child("eat_mc")) stage_->tweens().to(hint, row_->slideSeconds, {.y = row_->eatOut});
    if (eaten_) eaten_();
}

bool EatingPhase::bittenNear(stage::Point onStage, double clear) const {
    if (!mask_) return false;
    const auto& holes = mask_->eraser();
    return std::any_of(holes.begin(), holes.end(), [&](const BiteMask::Circle& c) {
        // With radius 60 and clear 15, a point 70 from the centre counts as bitten and one at
        // exactly 75 does not.
        return std::hypot(c.centre.x - onStage.x, c.centre.y - onStage.y) < c.radius + clear;
    });
}

void EatingPhase::showBites(Step& step) const {
    // The eat hint counts the bites where its art has a frame for them: frame k + 1 shows k bites taken. A
    // hint of one frame just slides.
    const auto hint = std::dynamic_pointer_cast<stage::Clip>(step.child("eat_mc"));
    if (hint && hint->totalFrames() > 1) hint->gotoAndStop(std::min(bites_ + 1, hint->totalFrames()));
}

void EatingPhase::stopListening() {
    if (stage_) stage_->removeListener(stage::events::MOUSE_DOWN, step_.lock().get(), kBiteListener);
}

void EatingPhase::finish() {
    active_ = false;
    if (!started_) return;
    if (auto step = step_.lock()) stopListening();
    for (const auto& weak : masked_) {
        if (auto m = weak.lock()) m->setMask(nullptr);
    }
    masked_.clear();
    if (bitmap_) bitmap_->removeFromParent();
    bitmap_.reset();
    // From here bittenNear answers false, as it did before the start.
    mask_.reset();
}

}  // namespace steps
