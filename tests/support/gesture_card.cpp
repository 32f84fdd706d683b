/*
 * Each ENTER_FRAME of the stage calls look(), which passes a row of early returns before it
 * measures anything. drawnBounds() reduces the card and each thing the child uses to one stage
 * rectangle, and overlapArea() compares the two. The frame count and the largest overlap go into
 * byStep_ under the step's name, and report() only reads them from there.
 */
#include "support/gesture_card.h"

#include <algorithm>
#include <cstdio>

#include "stage/clip.h"
#include "stage/container.h"
#include "stage/event.h"
#include "stage/stage.h"
#include "steps/gesture_demo.h"

namespace testing_support {
namespace {

// The cards the overlay draws: its panel with the gesture and the key card beside it, not the sparkles
// round the panel's corners ("pl").
stage::Rect cardsOf(const stage::Container& overlay) {
    stage::Rect r;
    for (const auto& c : overlay.children())
        if (c->name() != "pl") r = r.united(drawnBounds(*c));
    return r;
}

// Both spans must be positive before they are multiplied. Boxes lying 10 px apart on both axes
// give w = -10 and h = -10, whose product would pass for an overlap of 100.
double overlapArea(const stage::Rect& a, const stage::Rect& b) {
    const double w = std::min(a.right(), b.right()) - std::max(a.x, b.x);
    const double h = std::min(a.bottom(), b.bottom()) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

std::string describe(const stage::Rect& r) {
    char s[96];
    std::snprintf(s, sizeof s, "(%.0f,%.0f)-(%.0f,%.0f)", r.x, r.y, r.right(), r.bottom());
    return s;
}

}  // namespace

stage::Rect drawnBounds(const stage::DisplayObject& node) {
    // This comes before the children are visited, so a hidden container takes its whole subtree
    // out of the result.
    if (!node.visible() || node.alpha() <= 0 || node.name().ends_with("hit")) return {};
    const auto* box = dynamic_cast<const stage::Container*>(&node);
    // Only a leaf's own box counts; a container's is built from its drawn children, so hidden ones
    // cannot widen it.
    if (!box) return node.stageBounds();
    stage::Rect r;
    for (const auto& c : box->children()) r = r.united(drawnBounds(*c));
    return r;
}

GestureCardWatch::GestureCardWatch(HeadlessGame& game, std::function<steps::DragStep*(std::string&)> current)
    : game_(game), current_(std::move(current)) {
    game_.stage().addListener(stage::events::ENTER_FRAME, owner_, "gestureCardWatch",
                              [this](stage::Event&) { look(); });
}

void GestureCardWatch::look() {
    if (!game_.root()) return;
    auto overlay = std::dynamic_pointer_cast<stage::Clip>(game_.root()->find("dis_screen"));
    if (!overlay || !overlay->visible()) return;
    if (overlay->currentFrame() != 1 && overlay->currentFrame() != 2) return;
    std::string name;
    steps::DragStep* step = current_(name);
    if (!step || name.empty()) return;
    auto held = step->dummy_mc;
    // An item still tweening is not waiting yet, so the places it passes through are not measured.
    if (!held || !held->visible() || game_.stage().tweens().isTweening(held.get())) return;
    const auto card = cardsOf(*overlay);
    // The entry is made here, before any overlap is known, so a step whose card covers nothing
    // still gets its line in the report.
    CardCover& c = byStep_[name];
    ++c.frames;
    for (const char* what : {"held", "bowl", "bowl1", steps::GestureDemo::kChildName}) {
        auto thing = std::string(what) == "held" ? stage::DisplayObjectPtr(held) : step->child(what);
        if (!thing) continue;
        const auto b = drawnBounds(*thing);
        const double a = overlapArea(card, b);
        // The things share one maximum and are not added up: 300 for the item and 500 for the bowl
        // leave 500, with the bowl described.
        if (a > c.area) {
            c.area = a;
            c.worst = std::string(what) + " " + describe(b) + " under the card " + describe(card);
        }
    }
}

std::string GestureCardWatch::report() const {
    std::string out;
    for (const auto& [name, c] : byStep_) {
        out += name + ": " + std::to_string(c.frames) + " frames";
        if (c.area > 0) out += ", " + std::to_string(static_cast<int>(c.area)) + " px: " + c.worst;
        out += "\n";
    }
    return out;
}

}  // namespace testing_support
