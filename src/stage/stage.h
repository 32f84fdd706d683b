// The stage: the top of the display tree, the frame loop, pointer routing and drag.
//
// One tick, in this order: queued input is dispatched; due timers fire; "enterFrame" reaches its listeners
// (the stage's first, then display objects on the stage in the order they started listening); every playing
// clip on the stage advances one frame (parents before children, in display order, from a snapshot: a clip
// that joins meanwhile starts next tick, one that leaves is skipped); tweens advance by the time since the
// previous tick. Each phase ends at an action point (runtime.h), so clips made in one phase have run their
// frame 1 before the next phase sees them. Drawing is the renderer's, after the tick. In the steady state a
// tick allocates nothing.
//
// Pointer routing: one pointer at a time. Its events go to the topmost visible object under it that takes
// input (a hidden clip takes nothing; mouseEnabled false passes the event to the parent; mouseChildren false
// makes the container itself the target; both false: nothing in that subtree takes it) and bubble through its
// parents to the stage. Over and out follow the pointer (checked at every pointer event, so a tree that
// changed under a still pointer is noticed at its next move); a click is a down and an up on the same target.
// A release that reaches no object still reaches the stage. Drag positions are set before the move is sent.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "stage/bitmap_data.h"
#include "stage/clip.h"
#include "stage/render/object_painter.h"
#include "stage/scheduler.h"
#include "stage/tween.h"

namespace stage {

class HeadlessRenderer;

class Stage : public Container {
  public:
    static constexpr double kWidth = 1280;
    static constexpr double kHeight = 768;

    Stage();
    ~Stage() override;
    std::string className() const override { return "Stage"; }

    double stageWidth() const { return kWidth; }
    double stageHeight() const { return kHeight; }
    double frameRate() const { return frameRate_; }
    void setFrameRate(double fps) { frameRate_ = fps; }

    Scheduler& scheduler() { return scheduler_; }
    Tweener& tweens() { return tweens_; }

    // One frame of the loop at the clock's `nowMs` (queued input first).
    void tick(double nowMs);
    double now() const { return now_; }
    uint64_t frameCount() const { return frames_; }

    // Input, in stage coordinates; queued and dispatched at the start of the next tick, or at once with
    // dispatchNow (tests and tools that want to see the effect without a tick).
    void queuePointerDown(double x, double y);
    void queuePointerMove(double x, double y);
    void queuePointerUp(double x, double y);
    // A wheel turn of `notches` (positive: away from the player) with the mouse at (x, y): "mouseWheel" to
    // the object under it, bubbling, with the turn in Event::delta. It moves no pointer and no drag.
    void queueWheel(double x, double y, double notches);
    void queueKey(int keyCode, bool down = true);
    void dispatchQueuedInput();
    Point pointer() const { return pointer_; }
    bool pointerDown() const { return pointerIsDown_; }

    // The topmost object that would take the pointer at a stage point (nullptr: the stage itself).
    DisplayObjectPtr objectUnder(double x, double y) const;

    // Drag (DisplayObject::startDrag lands here).
    void beginDrag(const DisplayObjectPtr& obj, bool lockCenter);
    void endDrag(const DisplayObject* obj);
    DisplayObjectPtr dragTarget() const { return drag_.lock(); }

    // The system pointer: the platform shows or hides it when told.
    void setCursorVisible(bool v);
    bool cursorVisible() const { return cursorVisible_; }
    void setCursorHook(std::function<void(bool)> hook) { cursorHook_ = std::move(hook); }
    // Whether the hand cursor would show (the object under the pointer or one of its parents has button
    // mode).
    bool handCursor() const;

    // The default action of a key press (the back key leaves a screen), run unless a listener prevented it.
    void setKeyDefaultAction(std::function<void(int keyCode)> action) { keyDefault_ = std::move(action); }

    // Display objects on this stage that listen to enterFrame join this list (when they start listening or
    // join the stage), so the tick reaches them without walking the tree; it drops those gone, off or deaf.
    void noteFrameListener(DisplayObject& obj) {
        if (&obj == this || obj.frameListStage_ == this) return;
        obj.frameListStage_ = this;
        frameListeners_.push_back(obj.weak_from_this());
    }

    // Drawing into pixels: `obj`'s content (as BitmapData::draw of the editor's runtime: its children, not
    // its own transform, alpha or filters) through `m`, from the object's space to the bitmap's pixels, laid
    // over what the bitmap holds. The renderer that last drew this stage draws it, so pictures come from its
    // caches; before any renderer has drawn the stage, a software renderer of the stage's own does.
    void drawInto(BitmapData& into, const DisplayObject& obj, const Matrix& m = {}) const;
    // A still picture of the whole stage as it looks now, 1280 by 768 and opaque (on the renderer's
    // background colour).
    std::shared_ptr<BitmapData> snapshot() const;
    // The same still, drawn into a bitmap of the stage's size that the caller keeps (no new pixels).
    void snapshotInto(BitmapData& into) const;
    // A screen about to come (the next step, made later by its class name): the renderer that draws this
    // stage makes the pictures of `obj` ahead, as they would stand under a parent at `parentToStage`, on
    // worker threads while frames go on, so the screen's first frame does not wait for them. They are kept
    // while the returned ticket lives. Null when no renderer draws the stage (nothing is made).
    std::shared_ptr<const void> preparePictures(const DisplayObject& obj, const Matrix& parentToStage) const;
    // The renderer says it draws this stage (each frame; no allocation).
    void setPainter(const std::shared_ptr<ObjectPainter>& painter) const { painter_ = painter; }

  protected:
    Stage* asStage() const override { return const_cast<Stage*>(this); }

  private:
    struct InputEvent {
        enum Kind { Down, Move, Up, Wheel, KeyDown, KeyUp } kind;
        double x, y;
        int key;
        double wheel = 0;
    };
    void pointerEvent(const InputEvent& in);
    void keyEvent(const InputEvent& in);
    void wheelEvent(const InputEvent& in);
    void sendPointer(const DisplayObjectPtr& target, const char* type, double x, double y);
    void updateDrag();
    void sendEnterFrame();
    void advanceClips();
    void collectClips(const Container& node);

    Scheduler scheduler_;
    Tweener tweens_;
    double frameRate_ = 30;
    double now_ = 0;
    double lastTick_ = -1;
    double tickElapsed_ = 0;
    uint64_t frames_ = 0;
    std::vector<InputEvent> queue_;
    std::vector<InputEvent> dispatching_;
    std::vector<std::weak_ptr<Clip>> clipsScratch_;
    std::vector<std::weak_ptr<DisplayObject>> frameListeners_;
    std::vector<std::weak_ptr<DisplayObject>> frameScratch_;
    std::function<void(int)> keyDefault_;
    Point pointer_;
    bool pointerIsDown_ = false;
    std::weak_ptr<DisplayObject> over_;
    std::weak_ptr<DisplayObject> downTarget_;
    bool downOnStage_ = false;
    std::weak_ptr<DisplayObject> drag_;
    Point dragOffset_;
    bool dragLock_ = false;
    bool cursorVisible_ = true;
    std::function<void(bool)> cursorHook_;
    mutable std::weak_ptr<ObjectPainter> painter_;
    mutable std::shared_ptr<HeadlessRenderer> ownPainter_;  // made only when no renderer drew the stage
    ObjectPainter& painter() const;
};

// The stage an object is on (its top container when that is a Stage).
Stage* stageOf(const DisplayObject* obj);

}  // namespace stage
