// The bowl step (first form): ingredients and tools are dragged one at a time onto the bowl and each goes in
// by its own gesture: a tilt item is poured by tilting the device, the shake item by shaking it, a
// tap-to-open item is opened by a first touch and then poured like a tilt item, and the mixer (an electric
// mixer or a hand whisk) goes straight in and the batter is mixed by holding a finger down. The bowl prop
// plays one segment per use and calls back at its stop frames; the step ends when the bowl rests on its end
// frame.
//
// Public by name, for the bowl prop and the jar: `tweenfun`, `repeatfun1`, `mixCallFun`, `tweenfun1`,
// `truefun`, and the fields `str`, `accVar`, `myvar`, `mixVar`.
//
// On a device without an accelerometer an item waiting above the bowl takes a tap instead: the tap runs the
// same pour a tilt (or a counted shake) would, so the step can always be finished.
#pragma once

#include <string>
#include <vector>

#include "steps/drag_step.h"
#include "steps/gestures.h"

namespace steps {

enum class ItemKind { Tilt, Shake, TapToOpen, Mixer };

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
};

class BowlStep : public DragStep {
  public:
    static constexpr double kMixArmMs = 100;
    static constexpr double kTiltSeconds = 1;
    static constexpr double kTiltAngle = -60;
    static constexpr double kShakeAngle = -120;

    BowlStep(std::shared_ptr<const stage::Timeline> timeline, Context& context, const BowlRow& row,
             std::string className);
    void init() override;

    // ---- fields, public by name
    bool isSupported = false;
    // Keys stand in for the sensor (the desktop): the touch fallback is armed beside the tilt and the shake.
    bool touchToo = false;
    bool accVar = false;
    bool myvar = false;
    bool mixVar = false;
    bool fr1 = false, fr2 = false, fr3 = false, fr4 = false, fr5 = false;
    int cocot = 1;
    ShakeLatches shake;

    void repeatfun1() override;
    void mixCallFun();
    void tweenfun1();
    void truefun();

    ItemKind kindOf(int n) const;
    const BowlRow& row() const { return bowlRow_; }

  protected:
    void onHit(const std::shared_ptr<stage::Clip>& item) override;
    bool beforePickUp(const std::shared_ptr<stage::Clip>& item) override;
    bool customGroupChange() override;
    bool hintOnOffer(int n) override;
    void onSegmentEnd() override;

  private:
    void armTilt();
    void armShake();
    void armTouch();
    void stopSamples();
    void updateHandler(stage::Event& e);
    void updateHandler1(stage::Event& e);
    void tiltStart();
    void rotafun();
    void shakeCounted();
    void touchPour(stage::Event& e);
    void pourOn();
    void mixCallingFun();
    void startFun(stage::Event&);
    void stopFun(stage::Event&);
    void mixCallFun1(stage::Event&);
    void mixEnded();
    void mixerComesBack();
    // Jar and spoon.
    void openfun();
    void downFun(stage::Event&);
    void dragFunc(stage::Event&);
    void upfunction(stage::Event&);
    void repeatfun3();
    std::shared_ptr<stage::Clip> jar() const;
    std::shared_ptr<stage::Clip> spoon() const;

    const BowlRow& bowlRow_;
    HoldToMix hold_;
    std::shared_ptr<stage::Clip> dummy_mc1;
};

}  // namespace steps
