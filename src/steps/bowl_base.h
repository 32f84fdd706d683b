// What both forms of the bowl step stand on: the drag skeleton, the pouring gesture and hold to mix over the
// fields the bowl prop reads and writes by name (`accVar`, the turn under way; `mixVar`, the finger down
// mixing), and the mix opening a moment after the prop's call, so the press that dropped the mixer does not
// already count as mixing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "steps/drag_step.h"
#include "steps/gestures.h"
#include "steps/mix_phase.h"
#include "steps/pour_gesture.h"

namespace steps {

class BowlBase : public DragStep {
  public:
    static constexpr double kMixArmMs = 100;

    BowlBase(std::shared_ptr<const stage::Timeline> timeline, Context& context, const SkeletonRow& skeleton,
             std::vector<int> mixEnds, std::string className);
    void init() override;

    // ---- fields, public by name
    bool isSupported = false;
    bool accVar = false;
    bool mixVar = false;
    ShakeLatches shake;

  protected:
    // Hold to mix, open after kMixArmMs, with `sound` looped while the finger is down (empty: silent); the
    // step's progress clip, if it has one, steps with the bowl; the gesture hint goes at the mix end.
    void armMixSoon(const std::string& sound);
    // The gesture for the item waiting above the bowl; taps on the bowl's drop area count for a shake.
    void armPour(PourGesture::Kind kind, const stage::DisplayObjectPtr& item, PourGesture::Hooks hooks);

    PourGesture gesture_;
    MixPhase mix_;
};

}  // namespace steps
