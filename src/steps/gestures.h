// The bowl gestures as small pieces of logic the bowl steps (and later the other recipes' bowls) share:
// the tilt rule, the shake rule and hold to mix. The step owns the pictures and the timing; these decide.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "stage/clip.h"

namespace steps {

// Tilt to pour, read on the device's x axis in g. The window is open at both ends: x must be above 0.3 to
// start and below 0.7, since a phone tipped further is being waved about rather than poured; only a tilt back
// below 0.3 within the turn's second cancels it.
enum class TiltMove { None, Start, Back };
TiltMove tiltMove(bool tilting, double x);
inline constexpr double kTiltLow = 0.3, kTiltHigh = 0.7;

// Shake to pour: two latches, one for a jolt each way, so a shake is counted once both directions were seen
// (in one sample or over several).
struct ShakeLatches {
    bool shake1 = false;
    bool shake2 = false;
    // True when this sample completes a shake (both latches then cleared).
    bool sample(double x, double y, double z);
};

// Hold to mix: while the finger is down anywhere, the bowl and its progress clip step one frame per tick
// until the bowl shows a mix-end frame, whose own frame action then calls the step.
class HoldToMix {
  public:
    struct Parts {
        stage::ClipPtr bowl;
        stage::ClipPtr progress;  // may be null
        // The looped sound while held (empty: a silent tool) and its stop.
        std::string sound;
        std::function<void(const std::string&)> loop;
        std::function<void()> stopLoop;
        // After the mix-end frame was entered: the step removes its handlers.
        std::function<void()> ended;
    };
    // `held` is the step's own public field (`mixVar`), kept true while the finger is down.
    HoldToMix(bool& held, std::vector<int> endFrames) : held_(held), endFrames_(std::move(endFrames)) {}

    void arm(Parts parts);
    bool armed() const { return armed_; }
    void press();
    void release();
    // One display tick.
    void tick();

  private:
    bool atEnd(int frame) const;

    bool& held_;
    std::vector<int> endFrames_;
    Parts parts_;
    bool armed_ = false;
};

}  // namespace steps
