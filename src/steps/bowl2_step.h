// The bowl step, second form: the items stand beside a bowl that is there from the start (or slides in
// first), slide in 0.5 s each and are offered one at a time under the hint hand with the root's blue glow;
// each is dragged onto the bowl and goes in by its use: a tilt item waits above the bowl for a tilt, a shake
// item for shakes, a drop item or the mixer falls in (the mixer's drop opens hold to mix), and the stir tool
// stays on the pointer and is moved about in the bowl until the stir progress clip is full. Bottles open
// while held; some items stay in the bowl; a box can hand out what it holds (eggs) again and again; some
// items are only tapped where they stand. Groups of items replace one another behind the blocker. Rows of
// later recipes add a first tap (a stove's switch, the bowl), a mixer that opens mixing itself, shake phases
// after a return and jumps of the bowl. The bowl prop calls `tweenfun` at each segment end and `mixCallFun`
// where a drop ends.
//
// Public by name, for the bowl prop: `tweenfun`, `mixCallFun`, `repeatfun1`, and the fields `str`,
// `accVar`, `mixVar`, `movecnt1`.
//
// Where the step has the bowl's front wall `bowlfront` (hidden; placed over the bowl, its front rim and side),
// it stands over the stir tool while the tool stirs, so the tool is in the bowl, behind its front rim.
//
// Where the device has no accelerometer, or the readings come from the desktop's keys, an item waiting above
// the bowl also takes a tap, and so does the bowl, where the hint hand then points (a tilt, or one shake per
// tap), so a mouse alone can finish every row.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "steps/bowl_base.h"
#include "steps/recipe_table.h"
#include "steps/stir.h"

namespace steps {

// How an item goes into the bowl. A tap item is touched where it stands and never carried: its inner clip
// `it` shows its frame 2 (opened, poured) and the bowl takes it as `into` says.
enum class Use { Tilt, Shake, Drop, Mixer, Stir, Tap };
// How the bowl takes a dropped or tapped item or the mixer: it plays on to its next stop, moves one frame and
// stops, shows a frame and stops, plays from a frame, or is left to a clip inside the item (which plays it
// on when its own animation ends).
enum class Into { PlayOn, OneFrame, ShowFrame, PlayFrom, ByItself };

struct Bowl2Item {
    Use use = Use::Tilt;
    // Opens ("bottleopen", frame 2) when taken, closed (frame 1) whenever it comes home.
    bool bottle = false;
    // Stays in the bowl: hidden after its segment, it never comes back.
    bool consumed = false;
    // A release anywhere counts as a release over the bowl.
    bool anywhere = false;
    // Tilt: the turn that pours; where it waits, from the bowl, when not the row's own place.
    double angle = -60;
    std::optional<stage::Point> waitAt;
    Into into = Into::PlayOn;
    int intoFrame = 0;
    // A tap item taken again and again: each tap plays the bowl on from its next frame, and the tap that
    // leaves the bowl at this frame or later is its last (0: it takes one tap). Its bowl goes on by itself.
    int tapsUntil = 0;
};

// Something tapped before the intro: the stove's switch (played from its frame 2, then the intro after a
// wait) or the bowl itself (one frame on); the hint hand points at it meanwhile. It takes one tap.
struct StartTap {
    std::string target;  // a dotted path from the step: "sty.staon", "bowl"
    stage::Point hint{0, 0};
    std::string sound;
    Into into = Into::PlayFrom;
    int intoFrame = 2;
    double thenMs = 500;
};

struct Bowl2Row {
    SkeletonRow skeleton = preset();
    std::vector<Bowl2Item> items;  // item n is items[n - 1]
    // Where a tilt item waits and where a shake item is held turned, from the bowl.
    stage::Point tiltAt{100, -100};
    stage::Point shakeAt{50, -80};
    double shakeAngle = -120;
    // Gesture-hint frames, and the overlay's child that plays them.
    int tiltHint = 1, shakeHint = 2, mixHint = 5;
    std::string hintChild = "pl";
    // Where hold to mix plays another child of the overlay ("dis.pl"); empty: hintChild.
    std::string mixHintChild;
    // Looped while the finger mixes ("Mixer", "mixer"); empty for a silent mixer.
    std::string mixSound;
    std::vector<int> mixEnds;
    // The step opens hold to mix itself when the mixer lands (its bowl prop has no frame that does).
    bool mixerOpensMix = false;
    StirRow stir;
    // Item 1 is a box that hands out this child of the step at every press (an egg), which stays on the
    // pointer until it is released over the bowl; the box is offered until the bowl shows the end frame.
    std::string dispensed;
    // The box's children, this name and a number, that show what it still holds (one per egg left).
    std::string dispensedLeft;
    std::optional<StartTap> startTap;
    // After these items come home from their pour, a shake phase: the item fades, the shake hint shows, and
    // shakes play the bowl on to its next call; then the item counts as back and the step goes on.
    std::vector<int> shakePhaseAfter;
    // After this item, before its group change: the step's child `play` plays from frame 2 and the bowl
    // shows `frame` (a jump to the next part of its timeline).
    struct Jump {
        int afterItem;
        std::string play;
        int frame;
    };
    std::vector<Jump> jumps;
    // The bowl prop ends the step: it calls this member of the step (which runs the row's end) instead of
    // the step ending after its last item. Empty: the step ends itself.
    std::string endCalledByBowl;

    // The second form's skeleton: 500 ms to the intro, 0.5 s slides, the bowl in place, the hint 100 px
    // above an item and (0, -120) from the bowl, the blue glow, shadows named "shadowobj", 1 s returns from
    // (+120, -80), 0.5 s fades, 1000 ms to the tiles and 1000 ms to the step end.
    static SkeletonRow preset();
};

// The item symbols of these rows that rest on their frames: "<class>.item<n>" (fresh or used look) and the
// opened part "<class>.item<n>.it" of a tap item. A box that hands out eggs rests on frames of its own.
std::vector<std::string> itemSymbols(const Rows<Bowl2Row>& rows);
props::RecipeProps rowProps(const Rows<Bowl2Row>& rows);

class Bowl2Step : public BowlBase {
  public:
    static constexpr double kTurnSeconds = 1;

    Bowl2Step(std::shared_ptr<const stage::Timeline> timeline, Context& context, const Bowl2Row& row,
              std::string className);
    void init() override;

    // ---- fields, public by name
    int movecnt1 = 1;

    void repeatfun1() override;
    void mixCallFun();

    const Bowl2Item& use(int n) const;
    const Bowl2Row& row() const { return bowl2Row_; }
    // The stir progress clip (`loader`), where the row stirs.
    std::shared_ptr<stage::Clip> stirLoader() const;
    // What waits above the bowl or is held: the item in hand.
    std::shared_ptr<stage::Clip> held() const { return dummy_mc; }

  protected:
    void beforeIntro(std::function<void()> intro) override;
    std::shared_ptr<stage::Clip> carriedFor(const std::shared_ptr<stage::Clip>& pressed) override;
    bool beforePickUp(const std::shared_ptr<stage::Clip>& it) override;
    bool onPickedUp(const std::shared_ptr<stage::Clip>& held) override;
    Miss onMiss(const std::shared_ptr<stage::Clip>& it) override;
    void onHomeAgain(const std::shared_ptr<stage::Clip>& it) override;
    bool comesBack(int n) override;
    stage::DisplayObjectPtr carryTarget(int n) override;
    stage::Point carryFrom(int n, const stage::Clip& it) override;
    int usedFrame(int n) override;
    void onHit(const std::shared_ptr<stage::Clip>& it) override;
    void onSegmentEnd() override;

  private:
    bool dispenses() const { return !bowl2Row_.dispensed.empty(); }
    void startTapped(stage::Event&);
    // The bowl takes an item (or the start tap) as `into` says.
    void bowlTakes(Into into, int frame);
    void armGesture(Use use);
    // The hint for taps standing in for a gesture: the fingertip on the middle of the bowl.
    void handOnBowl();
    void stopSamples();
    void tiltStart();
    void tiltBack();
    void rotafun();
    void shakeCounted();
    void itemmovefuns(stage::Event& e);
    // The bowl's front wall shown over the stir tool, or hidden again.
    void frontOverTool(bool shown);

    const Bowl2Row& bowl2Row_;
    Stir stir_;
    // Opens the shake phase after item `str` once; false when none is due.
    bool shakePhase();

    std::function<void()> intro_;
    std::vector<bool> tapped_;
    std::vector<int> phasesDone_;
};

}  // namespace steps
