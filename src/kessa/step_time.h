// Time for steps that are not drag-to-target steps: one-shot delays and tweens with a completion (the ending
// is kessa/step_end.h). Everything here holds the step weakly: once the root has removed a step and let it
// go, none of its late delays or tween completions calls back into it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "stage/display_object.h"
#include "stage/tween.h"

namespace stage {
class Stage;
}

namespace kessa {

class StepTime {
  public:
    StepTime(stage::Stage& stage, std::weak_ptr<stage::DisplayObject> step)
        : stage_(stage), step_(std::move(step)) {}

    void after(double ms, std::function<void()> fn) const;
    void tween(const stage::DisplayObjectPtr& obj, double seconds, const stage::TweenTo& to,
               std::function<void()> done = {}, stage::Ease ease = stage::Ease::QuadOut) const;
    stage::Stage& stage() const { return stage_; }

  private:
    stage::Stage& stage_;
    std::weak_ptr<stage::DisplayObject> step_;
};

// The root clip above a step (nullptr off the root); its `tileTransition` plays the sixteen tiles.
stage::DisplayObjectPtr rootAbove(const stage::DisplayObject& step);
void playSoundAt(const stage::DisplayObject& step, const std::string& id);

}  // namespace kessa
