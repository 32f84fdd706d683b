#include "stage/stage.h"

#include <algorithm>
#include <cmath>

#include "stage/log.h"
#include "stage/render/headless.h"
#include "stage/runtime.h"

namespace stage {

Stage::Stage() { setName("stage"); }

namespace {
// Where no renderer can be made at all: nothing is drawn, the bitmap keeps what it holds.
class NoPainter : public ObjectPainter {
  public:
    Pixmap paint(const DisplayObject&, const Matrix&, int, int) override { return {}; }
    uint32_t background() const override { return 0xFFFFFF; }
};
}  // namespace

ObjectPainter& Stage::painter() const {
    if (const auto p = painter_.lock()) return *p;
    if (!ownPainter_) ownPainter_ = std::make_shared<HeadlessRenderer>();
    if (ownPainter_->ok()) return ownPainter_->renderer().painter();
    static NoPainter none;
    return none;
}

void Stage::drawInto(BitmapData& into, const DisplayObject& obj, const Matrix& m) const {
    if (into.width() <= 0 || into.height() <= 0) return;
    const Pixmap pm = painter().paint(obj, m, into.width(), into.height());
    if (pm.empty()) return;
    into.copyPixels(pm, into.rect(), {0, 0}, true);
}

std::shared_ptr<const void> Stage::preparePictures(const DisplayObject& obj,
                                                   const Matrix& parentToStage) const {
    const auto p = painter_.lock();
    return p ? p->prepare(obj, parentToStage) : nullptr;
}

std::shared_ptr<BitmapData> Stage::snapshot() const {
    auto out = std::make_shared<BitmapData>(static_cast<int>(kWidth), static_cast<int>(kHeight), false);
    snapshotInto(*out);
    return out;
}

void Stage::snapshotInto(BitmapData& into) const {
    into.fillRect(into.rect(), 0xFF000000u | painter().background());
    drawInto(into, *this);
}

Stage::~Stage() {
    if (auto d = drag_.lock()) d->dragStage_ = nullptr;
    for (auto& w : frameListeners_) {
        if (auto o = w.lock(); o && o->frameListStage_ == this) o->frameListStage_ = nullptr;
    }
}

Stage* stageOf(const DisplayObject* obj) { return obj ? obj->stage() : nullptr; }

void Stage::tick(double nowMs) {
    const double elapsed = lastTick_ < 0 ? 0 : std::max(0.0, (nowMs - lastTick_) / 1000.0);
    lastTick_ = nowMs;
    now_ = nowMs;
    // Each phase ends at an action point, so clips made in one phase have run their first frame before the
    // next phase sees them.
    tickElapsed_ = elapsed;
    // Only `this` is captured, so the boundary's std::function needs no allocation.
    scheduler_.setClock(now_);
    guarded("Stage.tick", [this] {
        runActionPoint();
        dispatchQueuedInput();
        runActionPoint();
        scheduler_.runDue(now_);
        runActionPoint();
        sendEnterFrame();
        runActionPoint();
        advanceClips();
        runActionPoint();
        tweens_.advance(tickElapsed_);
    });
    ++frames_;
}

void Stage::sendEnterFrame() {
    if (hasListener(events::ENTER_FRAME)) {
        Event e{events::ENTER_FRAME};
        dispatchEvent(e);
    }
    // Drop the ones gone, moved off this stage or no longer listening, in place.
    std::erase_if(frameListeners_, [this](const std::weak_ptr<DisplayObject>& w) {
        const auto o = w.lock();
        if (o && o->stage() == this && o->hasListener(events::ENTER_FRAME)) return false;
        if (o && o->frameListStage_ == this) o->frameListStage_ = nullptr;
        return true;
    });
    // Those that join during the dispatch hear the next one.
    frameScratch_.assign(frameListeners_.begin(), frameListeners_.end());
    for (const auto& w : frameScratch_) {
        const auto o = w.lock();
        if (!o || o->stage() != this) continue;
        Event e{events::ENTER_FRAME};
        o->dispatchEvent(e);
    }
    frameScratch_.clear();
}

void Stage::collectClips(const Container& node) {
    const size_t n = node.numChildren();
    for (size_t i = 0; i < n; ++i) {
        const DisplayObjectPtr c = node.childAt(i);
        // Clips, most of the tree, are known by their kind; the plain-container kind is also the default of
        // a bare display object, so only that one is checked through RTTI.
        if (c->kind() == Kind::Clip) {
            clipsScratch_.push_back(std::static_pointer_cast<Clip>(c));
            collectClips(static_cast<const Container&>(*c));
        } else if (c->kind() == Kind::Container) {
            if (const auto* box = dynamic_cast<const Container*>(c.get())) collectClips(*box);
        }
    }
}

void Stage::advanceClips() {
    // A snapshot in a reused vector: frame actions may change the tree while clips advance. Clips that leave
    // the stage meanwhile are skipped; clips that join wait for the next tick.
    clipsScratch_.clear();
    collectClips(*this);
    for (const auto& w : clipsScratch_) {
        const auto clip = w.lock();
        if (clip && clip->stage() == this) clip->advance();
    }
    clipsScratch_.clear();
}

namespace {
bool finitePoint(double x, double y) {
    if (std::isfinite(x) && std::isfinite(y)) return true;
    log("[Stage] pointer event at a non-finite point ignored");
    return false;
}
}  // namespace

void Stage::queuePointerDown(double x, double y) {
    if (finitePoint(x, y)) queue_.push_back({InputEvent::Down, x, y, 0});
}
void Stage::queuePointerMove(double x, double y) {
    if (finitePoint(x, y)) queue_.push_back({InputEvent::Move, x, y, 0});
}
void Stage::queuePointerUp(double x, double y) {
    if (finitePoint(x, y)) queue_.push_back({InputEvent::Up, x, y, 0});
}
void Stage::queueWheel(double x, double y, double notches) {
    if (!finitePoint(x, y) || !std::isfinite(notches)) return;
    queue_.push_back({InputEvent::Wheel, x, y, 0, notches});
}
void Stage::queueKey(int keyCode, bool down) {
    queue_.push_back({down ? InputEvent::KeyDown : InputEvent::KeyUp, 0, 0, keyCode});
}

void Stage::dispatchQueuedInput() {
    if (!dispatching_.empty()) return;  // called from inside a handler of the same batch
    dispatching_.swap(queue_);
    for (const auto& in : dispatching_) {
        guarded("input", [&] {
            if (in.kind == InputEvent::KeyDown || in.kind == InputEvent::KeyUp)
                keyEvent(in);
            else if (in.kind == InputEvent::Wheel)
                wheelEvent(in);
            else
                pointerEvent(in);
        });
    }
    dispatching_.clear();
}

namespace {

struct Hit {
    bool hit = false;
    DisplayObject* target = nullptr;
};

// A point in a child's own space; false when the child is flattened to nothing (a scale of 0 on an axis),
// which covers no point at all (its inverse would map every point onto its origin).
bool intoChild(const DisplayObject& child, Point parentLocal, Point& out) {
    const Matrix m = child.localMatrix();
    if (std::abs(m.a * m.d - m.b * m.c) < 1e-12) return false;
    out = m.inverted().apply(parentLocal);
    return true;
}

// The routing rule: the topmost visible object whose drawing is under the point; a hit on one that does not
// take input goes to the nearest parent that does; an object taking neither itself nor its children is
// transparent.
Hit resolve(DisplayObject& node, Point local) {
    if (!node.visible()) return {};
    if (!node.mouseEnabled() && !node.mouseChildren()) return {};
    auto* asContainer = dynamic_cast<Container*>(&node);
    if (asContainer && node.mouseChildren()) {
        for (size_t i = asContainer->numChildren(); i-- > 0;) {
            const DisplayObjectPtr c = asContainer->childAt(i);
            Point p;
            if (!intoChild(*c, local, p)) continue;
            const Hit h = resolve(*c, p);
            if (!h.hit) continue;
            if (h.target) return h;
            return {true, node.mouseEnabled() ? &node : nullptr};
        }
        return {};
    }
    if (!node.hitLocal(local)) return {};
    return {true, node.mouseEnabled() ? &node : nullptr};
}

}  // namespace

DisplayObjectPtr Stage::objectUnder(double x, double y) const {
    const Point local = localMatrix().inverted().apply({x, y});
    for (size_t i = numChildren(); i-- > 0;) {
        const DisplayObjectPtr c = childAt(i);
        Point p;
        if (!intoChild(*c, local, p)) continue;
        const Hit h = resolve(*c, p);
        if (!h.hit) continue;
        if (!h.target || h.target == this) return nullptr;
        return h.target->weak_from_this().lock();
    }
    return nullptr;
}

void Stage::sendPointer(const DisplayObjectPtr& target, const char* type, double x, double y) {
    Event e{type, true};
    e.stageX = x;
    e.stageY = y;
    if (target)
        target->dispatchEvent(e);
    else
        dispatchEvent(e);
}

void Stage::pointerEvent(const InputEvent& in) {
    pointer_ = {in.x, in.y};
    if (in.kind == InputEvent::Down) pointerIsDown_ = true;
    if (in.kind == InputEvent::Up) pointerIsDown_ = false;
    updateDrag();

    const DisplayObjectPtr target = objectUnder(in.x, in.y);
    const DisplayObjectPtr wasOver = over_.lock();
    if (wasOver != target) {
        over_ = target;
        if (wasOver) sendPointer(wasOver, events::MOUSE_OUT, in.x, in.y);
        if (target) sendPointer(target, events::MOUSE_OVER, in.x, in.y);
    }
    switch (in.kind) {
        case InputEvent::Down:
            downTarget_ = target;
            downOnStage_ = !target;  // a flag, not a pointer: the stage itself need not be shared
            sendPointer(target, events::MOUSE_DOWN, in.x, in.y);
            break;
        case InputEvent::Move:
            sendPointer(target, events::MOUSE_MOVE, in.x, in.y);
            break;
        case InputEvent::Up: {
            sendPointer(target, events::MOUSE_UP, in.x, in.y);
            const auto down = downTarget_.lock();
            const bool sameTarget = target ? down == target : downOnStage_;
            downTarget_.reset();
            downOnStage_ = false;
            if (sameTarget) sendPointer(target, events::CLICK, in.x, in.y);
            break;
        }
        default:
            break;
    }
}

void Stage::wheelEvent(const InputEvent& in) {
    Event e{events::MOUSE_WHEEL, true};
    e.stageX = in.x;
    e.stageY = in.y;
    e.delta = in.wheel;
    if (const DisplayObjectPtr target = objectUnder(in.x, in.y))
        target->dispatchEvent(e);
    else
        dispatchEvent(e);
}

void Stage::keyEvent(const InputEvent& in) {
    Event e{in.kind == InputEvent::KeyDown ? events::KEY_DOWN : events::KEY_UP, false, true};
    e.keyCode = in.key;
    const bool allowed = dispatchEvent(e);
    if (allowed && in.kind == InputEvent::KeyDown && keyDefault_) {
        const int key = in.key;
        guarded("key default", [&] { keyDefault_(key); });
    }
}

void Stage::beginDrag(const DisplayObjectPtr& obj, bool lockCenter) {
    if (!obj) return;
    if (auto old = drag_.lock(); old && old != obj) old->dragStage_ = nullptr;
    drag_ = obj;
    obj->dragStage_ = this;
    dragLock_ = lockCenter;
    if (!lockCenter) {
        const Point p = obj->parent() ? obj->parent()->globalToLocal(pointer_) : pointer_;
        dragOffset_ = {obj->x() - p.x, obj->y() - p.y};
    }
    updateDrag();
}

void Stage::endDrag(const DisplayObject* obj) {
    const auto d = drag_.lock();
    if (!d || (obj && d.get() != obj)) return;
    d->dragStage_ = nullptr;
    drag_.reset();
}

void Stage::updateDrag() {
    const auto d = drag_.lock();
    if (!d) return;
    const Point p = d->parent() ? d->parent()->globalToLocal(pointer_) : pointer_;
    if (dragLock_)
        d->setPosition(p.x, p.y);
    else
        d->setPosition(p.x + dragOffset_.x, p.y + dragOffset_.y);
}

void Stage::setCursorVisible(bool v) {
    cursorVisible_ = v;
    if (cursorHook_) guarded("cursor", [&] { cursorHook_(v); });
}

bool Stage::handCursor() const {
    const auto under = objectUnder(pointer_.x, pointer_.y);
    for (const DisplayObject* o = under.get(); o && o != this; o = o->parent()) {
        if (o->buttonMode()) return true;
    }
    return false;
}

// Drag lives with the stage: an object drags on the stage it is on when the drag starts.
void DisplayObject::startDrag(bool lockCenter) {
    Stage* s = stage();
    if (!s) {
        log("[" + className() + "] startDrag: not on the stage");
        return;
    }
    if (auto me = weak_from_this().lock()) s->beginDrag(me, lockCenter);
}

void DisplayObject::stopDrag() {
    if (dragStage_) dragStage_->endDrag(this);
}

bool DisplayObject::dragging() const { return dragStage_ != nullptr; }

}  // namespace stage
