// A clip: numbered frames from 1, frame labels, frame actions and timeline children.
//
// Frame rules (the game's props are written against them):
//  - entering a frame runs its action list in order, whether the clip plays into it, jumps to it
//    (gotoAndStop/gotoAndPlay) or is stepped into it (nextFrame/prevFrame);
//  - playing on from the frame the clip rests on enters the next frame on the next tick; showing the
//    frame the clip already shows runs nothing again;
//  - stepping past the last frame (or before the first) stays there;
//  - an action list runs as it stood when the frame was entered, so it goes on after one of its actions
//    changed the clip; a jump made from inside an action enters its frame (and runs its actions) at once,
//    nested to any depth (a runaway loop is cut at kMaxJumpDepth with a log line);
//  - a new clip's frame-1 children exist as soon as it is made, but its frame-1 actions run at the next
//    action point after the code that made it returns (see runtime.h), unless code moves its playhead
//    first (a jump, even to frame 1, or a step); stop() and play() do not move it;
//  - a clip that plays into its last frame goes on to frame 1 on the next tick, as the editor's player does
//    (every prop and screen stops itself with a frame action where it must stay);
//  - on entering a frame, the timeline's children for that frame are placed first, then the actions run.
//    A child placed on a new keyframe is a new instance; the same keyframe span keeps its instance and
//    whatever code did to it, except a tweened span, whose transform the timeline sets on every frame.
//    Timeline children keep their layers' order below the children code added; they leave when their
//    span ends. A one-frame clip never re-enters its frame by playing.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "stage/container.h"

namespace stage {

// Where a timeline child stands; interpolated between the ends of a keyframe span when `tweened`.
struct PlacedTransform {
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1, skewX = 0, skewY = 0;
    bool visible = true;
    ColorTransform color;
};

// One keyframe span of one layer: frames [startFrame, endFrame] show one instance of `make()`.
struct Placement {
    int layer = 0;  // 0 is the bottom layer
    int startFrame = 1;
    int endFrame = 1;
    std::string instanceName;
    std::function<DisplayObjectPtr()> make;
    PlacedTransform from;
    PlacedTransform to;  // used when tweened
    bool tweened = false;
    std::vector<Filter> filters;
};

struct Timeline {
    int totalFrames = 1;
    std::map<std::string, int> labels;
    std::vector<Placement> placements;
};

class Clip : public Container {
  public:
    Clip();
    explicit Clip(std::shared_ptr<const Timeline> timeline);
    ~Clip() override;

    std::string className() const override { return className_.empty() ? "Clip" : className_; }
    void setClassName(std::string n) { className_ = std::move(n); }

    int currentFrame() const { return frame_; }
    int totalFrames() const;
    // The label of the current frame or of the last labelled frame before it; empty when none.
    std::string currentLabel() const;
    bool hasLabel(const std::string& label) const;
    int frameOf(const std::string& label) const;  // 0 when unknown (logged)
    bool isPlaying() const { return playing_; }

    void play();
    void stop();
    void gotoAndStop(int frame);
    void gotoAndStop(const std::string& label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(const std::string& label);
    void nextFrame();
    void prevFrame();

    // Appends an action to a frame's list (frames from 1). Subclasses register them in their constructor or
    // init(); a clip with actions but no timeline gets as many frames as its highest action.
    void addFrameScript(int frame, std::function<void()> action);
    void addFrameScript(const std::string& label, std::function<void()> action);
    void setTotalFrames(int n);
    void addLabel(const std::string& label, int frame);

    // One tick of the stage's frame loop: a playing clip enters its next frame.
    void advance();

    // Runs the pending frame-1 actions now (the runtime calls it at the next action point).
    void runPendingFirstFrame();

    // The timeline's children of the other frames, for making a screen's pictures ahead (Renderer::prepare):
    // every span that is not on show now, made afresh (its init() runs, as for any instance) and placed as
    // it begins, and every tweened span (the one on show too) once per scale and skew it takes on its way.
    // Each is handed to `visit` and gone again once it returns; nothing of this clip changes.
    void forEachOtherFrameChild(const std::function<void(const DisplayObject&)>& visit) const;

    // Jumps nested deeper than this (a frame action jumping to a frame whose action jumps back, ...) are
    // refused with a log line instead of overflowing the stack.
    static constexpr int kMaxJumpDepth = 256;

  private:
    void enterFrame(int frame);
    void runActions(int frame);
    // Places the timeline's children for `frame`, coming from `fromFrame` (0: nothing placed yet).
    void placeChildren(int fromFrame, int frame);
    int layerOf(const DisplayObject* child) const;  // -1: not a timeline child
    size_t insertIndexForLayer(int layer) const;
    int clampFrame(int frame) const;

    std::shared_ptr<const Timeline> timeline_;
    std::string className_;
    // Shared so a running list can be walked without copying the calls (nothing allocated per frame).
    std::map<int, std::vector<std::shared_ptr<const std::function<void()>>>> actions_;
    std::map<std::string, int> extraLabels_;
    int totalFrames_ = 1;
    int frame_ = 1;
    bool playing_ = true;
    bool firstFramePending_ = true;
    int depth_ = 0;
    // Per placement index: whether its span has placed an instance, that instance (for the keyframe rule),
    // and, while the clip plays, the plain picture its span left, to stand in for the next one.
    struct Placed {
        bool placed = false;
        std::weak_ptr<DisplayObject> live;
        std::shared_ptr<DisplayObject> spare;
    };
    std::vector<Placed> placed_;
    std::vector<size_t> order_;  // the entering order, kept so a looping clip allocates nothing
    DisplayObjectPtr instanceFor(Placed& slot, const Placement& p);
};

using ClipPtr = std::shared_ptr<Clip>;

}  // namespace stage
