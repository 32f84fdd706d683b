// The drag-to-target step that the bowl, oven, scoop, roll and topping steps share. One item at a time is
// offered under the hint hand; the player drags it onto the target prop (`bowl`); a hit starts the template's
// action, as a rule a segment of the target's animation; when the segment is over the target calls
// `tweenfun`; the used item goes home showing its used look and the next one is offered, groups of items
// being exchanged on the way; when the target rests on its end frame the tiles play and the root ends the
// step.
//
// Placed children, by name: `bowl` (with `bowlhit`), `item1`..`itemN` (each with "shadow" + n), `hand_mc`,
// `loader_mc` (the progress clip, optional), `stop_mc` (blocks the items while groups change).
//
// Everything a step does later (delays, tween completions, listeners) holds the step weakly: once the root
// has removed it, none of it calls back.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "stage/clip.h"
#include "stage/tween.h"
#include "steps/context.h"
#include "steps/step.h"

namespace steps {

struct Slide {
    int item;
    double x, y;
    double seconds = 0;  // 0: the row's slideSeconds
};

// After item `afterItem` is used: the items `fade` fade out together (0.5 s) behind the blocker, then
// `slides` bring the next ones in, 1 s each, one after the other.
struct GroupChange {
    int afterItem;
    std::vector<int> fade;
    std::vector<Slide> slides;
    // Most steps keep the blocker up until the last slide is done; some drop it once the fades are over.
    bool blockSlides = true;
};

// A step's values at the skeleton's variation points.
struct SkeletonRow {
    double firstDelayMs = 1000;
    // The bowl pops in (scaled from 0) in introSeconds before the items slide in. A bowl that moves in
    // keeps its placed size and slides to `bowlSlidesTo` instead (in `bowlSlideSeconds`, slideSeconds
    // where none is given, with `bowlSlideEase`); one that does neither stands from the start.
    bool bowlScalesIn = true;
    std::optional<stage::Point> bowlSlidesTo;
    std::optional<double> bowlSlideSeconds;
    stage::Ease bowlSlideEase = stage::Ease::QuadOut;
    double introSeconds = 2;
    stage::Ease introEase = stage::Ease::ElasticInOut;
    std::vector<Slide> introSlides;  // after the target has scaled in
    double slideSeconds = 1;
    double hintAbove = 200;                              // above an offered item
    // Set: the offer's hint puts its finger this far into the offered item's top instead, so that the hand
    // stands above the item (over a small bottle or a whisk the hand's palm would hide most of it).
    std::optional<double> hintIntoItemTop;
    double hintAtTargetDx = -30, hintAtTargetDy = -100;  // while an item is on the pointer
    Glow glow = Glow::White;
    std::string itemPrefix = "item";
    // The shadow inside each item: "shadow" + n when empty.
    std::string shadowName;
    int itemCount = 1;
    std::vector<GroupChange> groups;
    double returnSeconds = 1;
    double usedDx = 120, usedDy = -80;  // where a used item reappears, from the target
    double fadeSeconds = 0.5;
    int endFrame = 1;
    // The progress clip is stopped on the target's frame at each segment end (else it runs on by itself).
    bool progressFollowsTarget = true;
    StepEnd end;  // from the end being noticed
};

class DragStep : public RowStep<SkeletonRow> {
  public:
    using RowStep::RowStep;
    void init() override;

    // ---- fields (public by name: `str`)
    int str = 1;
    int nxtVar = 1;
    int cframe = 1;
    double bx = 1, by = 1;
    std::shared_ptr<stage::Clip> dummy_mc;

    // ---- the flow (tweenfun and repeatfun1 are public by name; props call them)
    virtual void tweenfun();
    virtual void repeatfun1();
    // The offer of the item `nxtVar` (a template may offer several at once).
    virtual void startfun();

    // Children by the skeleton's names.
    std::shared_ptr<stage::Clip> item(int n) const;
    std::shared_ptr<stage::Clip> bowl() const;
    std::shared_ptr<stage::Clip> loader() const;
    const SkeletonRow& skeleton() const { return row_; }
    bool ending() const { return ending_; }

  protected:
    // The template's action when the item in hand lands on the drop area (the drag is already stopped).
    virtual void onHit(const std::shared_ptr<stage::Clip>& item) = 0;
    // Pointer down on the offered item, before it is taken: return false to leave it where it is (an item
    // that a first touch opens).
    virtual bool beforePickUp(const std::shared_ptr<stage::Clip>&) { return true; }
    // The group change after the item `str`, if any; a template may take over (return true).
    virtual bool customGroupChange() { return false; }
    // Whether the offer of item n shows the hint.
    virtual bool hintOnOffer(int) { return true; }
    // Where the offer's hint shows item n carried to (nullptr: the hint only points at the item).
    virtual stage::DisplayObjectPtr carryTarget(int) { return bowl() ? bowl()->find("bowlhit") : nullptr; }
    // Where, in the step, the offer's hint takes item n from: the item's own place.
    virtual stage::Point carryFrom(int, const stage::Clip& it) { return {it.x(), it.y()}; }
    // The offer's hint over item n: the carry shown from where the hand points at it.
    void hintTheCarry(int n, const stage::Clip& it);
    // Before the segment end sends the item home.
    virtual void onSegmentEnd() {}
    // Before the intro: a template may ask for something first (a switch to tap) and run `intro` later.
    virtual void beforeIntro(std::function<void()> intro) { intro(); }
    // What the hand takes when the offered item is pressed (a box hands out what it holds).
    virtual std::shared_ptr<stage::Clip> carriedFor(const std::shared_ptr<stage::Clip>& pressed) {
        return pressed;
    }
    // Just taken; return false when the item is not let go by a release (a tool that stays on the pointer).
    virtual bool onPickedUp(const std::shared_ptr<stage::Clip>&) { return true; }
    // A release off the drop area: the item goes home, stays on the pointer, or counts as dropped on it.
    enum class Miss { Home, Stay, Accept };
    virtual Miss onMiss(const std::shared_ptr<stage::Clip>&) { return Miss::Home; }
    // Back home after a miss, before it is offered again.
    virtual void onHomeAgain(const std::shared_ptr<stage::Clip>&) {}
    // After its segment: whether item n comes back (or stays hidden), and the look it comes back with.
    virtual bool comesBack(int) { return true; }
    virtual int usedFrame(int) { return 2; }
    // A pointer down on an offered item, before anything is taken from it: false ignores it.
    virtual bool takesPress(stage::Clip&) { return true; }
    // Whether the released item lands on the drop area (false: it goes home).
    virtual bool landsOnTarget(const std::shared_ptr<stage::Clip>& item);
    // The target has come in: the first items slide in and the first one is offered.
    virtual void onTargetIn();
    // The clip that plays a segment for each item and whose end frame ends the step: the target itself,
    // or a clip it holds.
    virtual std::shared_ptr<stage::Clip> segmentClip() const { return bowl(); }

    void slideIn(std::vector<Slide> slides, std::function<void()> done);
    int numberOf(const stage::DisplayObject& item) const;
    stage::DisplayObjectPtr shadow(int n) const;
    void endStep();

    // While a group change runs; its last slide offers the next item.
    bool changingGroups_ = false;

  private:
    void exposeMembers();
    void twenf();
    void itemfun1(stage::Event& e);
    void itemfuns1(stage::Event& e);
    void dragfun(stage::Event& e);
    void groupChange(const GroupChange& g);

    // `carry_` holds the item in hand (`dummy_mc`): taken with the offered item's shadow, sent home after a
    // miss, and its home is where the used item comes back to after its segment.
    bool ending_ = false;
};

}  // namespace steps
