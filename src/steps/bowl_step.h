// The bowl step (first form): ingredients and tools are dragged one at a time onto the bowl and each goes in
// by its own gesture: a tilt item is poured by tilting the device, the shake item by shaking it, a
// tap-to-open item is opened by a first touch and then poured like a tilt item, and the mixer (an electric
// mixer or a hand whisk) goes straight in and the batter is mixed by holding a finger down. The bowl prop
// plays one segment per use and calls back at its stop frames; the step ends when the bowl rests on its end
// frame.
//
// Public by name, for the bowl prop and the jar: `tweenfun`, `repeatfun1`, `mixCallFun`, `tweenfun1`,
// `truefun`, `startfun` (a tap-to-pour bowl opened), and the fields `str`, `accVar`, `myvar`, `mixVar`,
// `MMvar`.
//
// Its forms, by row: items one after another (with groups exchanged between them); every item on offer at
// once, poured in any order; one jug poured into two bowls, the second bowl taking the first one's place; a
// closed bowl tapped open, poured into and tapped shut. Rows may add the toy pointer and its attention shake
// (steps/toy_pointer.h).
//
// On a device without an accelerometer an item waiting above the bowl takes a tap instead: the tap runs the
// same pour a tilt (or a counted shake) would, so the step can always be finished.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "steps/bowl_base.h"
#include "steps/recipe_table.h"
#include "steps/toy_pointer.h"

namespace steps {

enum class ItemKind { Tilt, Shake, TapToOpen, Mixer };

enum class BowlForm {
    InTurn,     // the item `nxtVar` is on offer, groups change between items
    AnyOrder,   // every unused item is on offer; each pour fills one segment of the progress clip
    TwoBowls,   // one jug, poured into `bowl` and then into `bowl1`, which slides into its place
    TapToPour,  // the bowl opens on a tap (its prop calls `startfun`) and ends on a second one
};

// The toy pointer beside the item on offer.
struct ToyRow {
    double seconds = 0.3;
    stage::Point offset{100, 0};
    std::vector<std::pair<int, stage::Point>> offsets;  // items that stand apart: {8, {180, 80}}
    stage::Point offsetOf(int n) const;
};

// The second bowl of the two-bowl form.
struct SecondBowl {
    std::string name = "bowl1";
    double fadeSeconds = 0.5;  // the first bowl fades
    double slideSeconds = 1;   // then the second one slides into its place
    stage::Point place;
};

struct BowlRow {
    SkeletonRow skeleton;
    std::vector<ItemKind> kinds;     // item n is kinds[n - 1]
    std::string mixSound = "mixer";  // looped while the finger is held; empty for the silent hand whisk
    int mixHintFrame = 3;            // gesture hint while mixing
    bool replayHintOnTiltBack = true;
    std::vector<int> mixEnds;
    // The mixer is used twice: after the last item it comes back from the right for a second mixing.
    bool mixerTwice = false;
    // Where it comes back from (off the right edge) and the place it slides to, 1 s.
    double mixerReturnFromX = 2683;
    Slide mixerReturn{2, 803, 477};
    // Between items 2 and 3 the jar and spoon come in (a spoonful from the jar into the bowl).
    bool jarPhase = false;
    // After which item the jar phase starts.
    int jarAfter = 2;
    // Where the jar and then the spoon slide to, 1 s each.
    stage::Point jarAt{724, 486}, spoonAt{1010, 528};
    // What slides in once the jar has gone, one after the other.
    std::vector<Slide> afterJar = {{3, 669, 473}, {4, 951, 503}};

    BowlForm form = BowlForm::InTurn;
    std::optional<ToyRow> toy;
    // Items that show their second look while held (a bottle opened), and their first again after a miss.
    std::vector<int> heldLook;
    // Where a tilt item waits over the bowl, from the bowl; items that wait elsewhere.
    stage::Point tiltPark{50, -100};
    std::vector<std::pair<int, stage::Point>> parkAt;
    // Where the shaker waits, turned upside down; or where it was let go, only turned.
    stage::Point shakePark{50, -80};
    double shakeAngle = -120;
    bool shakeWhereReleased = false;
    // The hold hint shows from the mixer's drop on (else the drop shows the shake hint and the hold hint
    // comes when mixing opens).
    bool holdHintOnDrop = false;
    // A tilt taken back shows the tilt hint again.
    bool hintOnTiltBack = true;
    // The item hides while its pour plays (the bowl shows it pouring); where the bowl cannot know which item
    // pours (any order), the item itself stays tipped over the bowl.
    bool hideWhilePouring = true;
    // Each completed pour plays the progress clip from the next of these frames (empty: it plays on).
    std::vector<int> progressStarts;
    // Raised to the top after every return home (the any-order form's front row).
    std::vector<int> raiseOnReturn;
    // The any-order bowl goes back to its first frame after every pour, so what was poured cannot stay in
    // its frames: after item n's pour the bowl's child named this prefix and n (hidden until then) shows.
    std::string pouredMark;
    std::optional<SecondBowl> secondBowl;
    // The hint hand, once the bowl is in, until a closed bowl is opened (tap-to-pour).
    stage::Point closedBowlHint{578, 343};
};

// The first form as the later recipes (3 and 2) have it: the toy beside the item on offer, the hint's finger
// on the item's top (their small bottles and whisks), the hold hint from the mixer's drop on, and the end
// (tiles 500 ms after the last return, the step end 1000 ms later).
inline BowlRow toyPointerBowl() {
    BowlRow r;
    r.toy = ToyRow{};
    r.holdHintOnDrop = true;
    r.skeleton.hintIntoItemTop = 24;
    r.skeleton.end.afterTilesMs = 1000;
    return r;
}

using BowlRows = Rows<BowlRow>;
// The item symbols "<step>.item<n>" of these rows' steps (their content binds each to an item prop).
std::vector<std::string> itemSymbols(const BowlRows& rows);
// Those symbols, and the progress clip "<step>.loader" of a row that fills it by segments (one a pour).
props::RecipeProps rowProps(const BowlRows& rows);

class BowlStep : public BowlBase {
  public:
    static constexpr double kTiltSeconds = 1;
    static constexpr double kTiltAngle = -60;
    static constexpr double kJarShakeMs = 800;

    BowlStep(std::shared_ptr<const stage::Timeline> timeline, Context& context, const BowlRow& row,
             std::string className);
    void init() override;

    // ---- fields, public by name
    bool myvar = false;
    bool fr1 = false, fr2 = false, fr3 = false, fr4 = false, fr5 = false;
    int cocot = 1;
    // Tap-to-pour: the poured item is back home (the bowl takes its closing tap only then).
    bool MMvar = false;
    // Two bowls: dropped on the first, tilting over the second, pours ended, the bowls swapped.
    bool bbvar1 = false;
    bool accVar1 = false;
    int Bowlcnt = 0;
    bool nVvar = false;
    // Any order: tilts completed, pours ended.
    int roCnt = 0;
    int bCount = 0;

    void startfun() override;
    void tweenfun() override;
    void repeatfun1() override;
    void mixCallFun();
    void tweenfun1();
    void truefun();

    ItemKind kindOf(int n) const;
    const BowlRow& row() const { return bowlRow_; }
    // The bowl the item in hand pours into (the second one once the jug is over it).
    std::shared_ptr<stage::Clip> pourBowl() const;
    const ToyPointer& toyPointer() const { return toy_; }

  protected:
    void onHit(const std::shared_ptr<stage::Clip>& item) override;
    bool beforePickUp(const std::shared_ptr<stage::Clip>& item) override;
    bool onPickedUp(const std::shared_ptr<stage::Clip>& item) override;
    bool customGroupChange() override;
    bool hintOnOffer(int n) override;
    void onSegmentEnd() override;
    bool takesPress(stage::Clip& item) override;
    bool landsOnTarget(const std::shared_ptr<stage::Clip>& item) override;
    Miss onMiss(const std::shared_ptr<stage::Clip>& item) override;
    int usedFrame(int n) override;
    void onTargetIn() override;

  private:
    void armGesture(PourGesture::Kind kind);
    // The hint for a tap on the waiting item: the fingertip on the item as it waits, so that a gesture card
    // over the bowl never hides where to tap.
    void hintTheTap(const stage::DisplayObject& it);
    void stopSamples();
    void tiltStart();
    void tiltBack();
    void rotafun();
    void shakeCounted();
    void shakeHintStays();
    void pourOn();
    void playProgress();
    bool isHeldLook(int n) const;
    stage::Point parkOf(int n) const;
    void offerAnyOrder();
    void opened();
    void repeatTwoBowls();
    void repeatAnyOrder();
    void showPoured(int n);
    stage::DisplayObjectPtr waitingItem() const;
    void mixerComesBack();
    // Jar and spoon.
    void openfun();
    void downFun(stage::Event&);
    void dragFunc(stage::Event&);
    void upfunction(stage::Event&);
    void repeatfun3();
    std::shared_ptr<stage::Clip> jar() const;
    std::shared_ptr<stage::Clip> spoon() const;
    void pointToyAt(const stage::DisplayObject& thing);

    const BowlRow& bowlRow_;
    ToyPointer toy_;
    std::shared_ptr<stage::Clip> dummy_mc1;
    // The waiting item takes a tap for its gesture (and the hint hand stands over it).
    bool touchArmed_ = false;
    // Any order: an item is in use, from its press until it is home again.
    bool busy_ = false;
    // Tap-to-pour: the bowl has been opened; the item has arrived at its place.
    bool opened_ = false;
    bool arrived_ = false;
    // Two bowls: the jug waits over the second one.
    bool intoSecond_ = false;
    bool& tilting() { return intoSecond_ ? accVar1 : accVar; }
};

}  // namespace steps
