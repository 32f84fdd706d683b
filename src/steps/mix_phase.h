// Hold to mix as a phase of a step: once armed, a press anywhere on the stage mixes and a release stops,
// with the root's hand cursor on and the mixer's loop (if any) playing while pressed; every frame tick while
// pressed moves the bowl (and its progress clip, if any) one frame on, until it shows a mix-end frame (whose
// own action calls the step).
// The stage listeners hold their owner weakly and exist only between arm() and the mix end.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "stage/clip.h"
#include "stage/stage.h"
#include "steps/gestures.h"

namespace steps {

class MixPhase {
  public:
    // `held` is the step's public field (`mixVar`).
    MixPhase(bool& held, std::vector<int> endFrames) : hold_(held, std::move(endFrames)) {}

    struct Arm {
        stage::Stage& stage;
        std::weak_ptr<const void> owner;
        // The root clip: its hand cursor, and its common sound channel for the loop.
        stage::DisplayObjectPtr root;
        stage::ClipPtr bowl;
        stage::ClipPtr progress = nullptr;  // steps with the bowl where the row has one
        std::string sound;                  // empty: a silent mixer
        std::function<void()> ended;
    };
    void arm(Arm a);
    bool armed() const { return hold_.armed(); }

  private:
    void disarm();

    HoldToMix hold_;
    stage::Stage* stage_ = nullptr;
    const void* owner_ = nullptr;
    std::weak_ptr<stage::DisplayObject> root_;
};

}  // namespace steps
