/*
 * Places nodes of the display tree in space, measures and hit-tests them, and carries events up
 * through their parents. Coordinates meet in the space of the topmost ancestor: a node's matrix is
 * chained through its parents, and bounds, hit tests and pointer positions all derive from that
 * chain. Nothing here caches a matrix or the stage, so moving or reparenting a node takes effect
 * on the next call.
 */
#include "stage/display_object.h"

#include <cmath>

#include "stage/container.h"
#include "stage/log.h"
#include "stage/stage.h"

namespace stage {
namespace {

bool isPointerEvent(const std::string& type) {
    return type == events::MOUSE_DOWN || type == events::MOUSE_UP || type == events::MOUSE_MOVE ||
           type == events::MOUSE_OVER || type == events::MOUSE_OUT || type == events::CLICK;
}

// Run again for each node on a dispatch path, since one shared Event serves them all and
// localX/localY must be in the space of the node whose listeners run next.
void setPointerLocal(Event& e, const DisplayObject& node) {
    if (!isPointerEvent(e.type)) return;
    const Point p = node.globalToLocal({e.stageX, e.stageY});
    e.localX = p.x;
    e.localY = p.y;
}

}  // namespace

DisplayObject::DisplayObject(Kind kind) : kind_(kind) {}

DisplayObject::~DisplayObject() {
    if (mask_) --mask_->maskUsers_;
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask) {
    // The mask is held by shared_ptr, so a self-mask would keep the object alive for good.
    if (mask.get() == this) {
        log("[DisplayObject] '" + name_ + "' cannot mask itself; mask not set");
        return;
    }
    // Each holder adds one to its mask's count, given back here or in the destructor; setting the
    // same mask again leaves the count unchanged.
    if (mask_) --mask_->maskUsers_;
    mask_ = std::move(mask);
    if (mask_) ++mask_->maskUsers_;
}

std::string DisplayObject::className() const { return "DisplayObject"; }

void DisplayObject::setRotation(double deg) {
    if (!std::isfinite(deg)) deg = 0;
    // fmod keeps the sign and leaves a value inside (-360, 360), so one correction is enough: 270
    // becomes -90, and -180 becomes 180.
    double r = std::fmod(deg, 360.0);
    if (r <= -180) r += 360;
    if (r > 180) r -= 360;
    rotation_ = r;
}

void DisplayObject::setFilters(std::vector<Filter> f) {
    filters_ = std::move(f);
    touchContent();
}

Stage* DisplayObject::stage() const {
    const DisplayObject* top = this;
    while (top->parent_) top = top->parent_;
    return top->asStage();
}

void DisplayObject::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

Matrix DisplayObject::localMatrix() const {
    if (skewX_ == 0 && skewY_ == 0) return Matrix::compose(x_, y_, scaleX_, scaleY_, rotation_);
    // With rotation 30, skewY 15 and skewX 0, the x axis points at 45 degrees while the y axis
    // turns by 30.
    const double ax = (rotation_ + skewY_) * M_PI / 180.0;  // where the x axis points
    const double ay = (rotation_ + skewX_) * M_PI / 180.0;  // how far the y axis turned
    return {std::cos(ax) * scaleX_,
            std::sin(ax) * scaleX_,
            -std::sin(ay) * scaleY_,
            std::cos(ay) * scaleY_,
            x_,
            y_};
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = localMatrix();
    // Parents multiply from the left, so a point passes through the node's own transform first and
    // the topmost ancestor's last.
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

Point DisplayObject::localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }
Point DisplayObject::globalToLocal(Point p) const { return concatenatedMatrix().inverted().apply(p); }

Rect DisplayObject::localBounds() const { return {}; }

Rect DisplayObject::boundsIn(const DisplayObject* space) const {
    Matrix m = concatenatedMatrix();
    if (space) m = space->concatenatedMatrix().inverted() * m;
    return boundsThrough(m);
}

Rect DisplayObject::boundsInParent() const { return boundsThrough(localMatrix()); }

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    return stageBounds().intersects(other.stageBounds());
}

bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
    if (!shapeFlag) return stageBounds().contains({stageX, stageY});
    return hitLocal(globalToLocal({stageX, stageY}));
}

bool DisplayObject::hitLocal(Point local) const { return localBounds().contains(local); }

void DisplayObject::onStageChanged(Stage* s) {
    // Covers an enterFrame listener added while off the stage, when listenerAdded found no stage
    // to tell.
    if (s && hasListener(events::ENTER_FRAME)) s->noteFrameListener(*this);
    // Only those listening hear it (nothing is made for the rest: instances join the stage every few frames).
    const char* type = s ? events::ADDED_TO_STAGE : events::REMOVED_FROM_STAGE;
    if (!hasListener(type)) return;
    Event e{type};
    dispatchEvent(e);
}

void DisplayObject::listenerAdded(const std::string& type) {
    if (type != events::ENTER_FRAME) return;
    if (Stage* s = stage()) s->noteFrameListener(*this);
}

bool DisplayObject::dispatchEvent(Event& e) {
    // An event that already has a target keeps it.
    if (!e.target) e.target = this;
    const auto self = weak_from_this().lock();  // nothing on the path dies while its listeners run
    if (!e.bubbles || !parent_) {
        setPointerLocal(e, *this);
        runListeners(e);
        return !e.isDefaultPrevented();
    }
    // The path is fixed when the dispatch starts; each node's listener list is read when the event gets
    // there.
    std::vector<std::pair<DisplayObject*, std::shared_ptr<DisplayObject>>> path;
    // The strong references keep every shared_ptr-owned ancestor alive even if a listener detaches
    // it midway.
    for (DisplayObject* n = this; n; n = n->parent_) path.emplace_back(n, n->weak_from_this().lock());
    for (auto& [n, keep] : path) {
        if (e.propagationStopped()) break;
        setPointerLocal(e, *n);
        n->runListeners(e);
    }
    return !e.isDefaultPrevented();
}

}  // namespace stage
