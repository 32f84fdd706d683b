// A step of the gate's consent chain that the gate makes once per run (the ad network's consent form, the
// advertising id). Its class has events of its own, so the gate can listen for the step's end before it
// makes the step.
#pragma once

#include <memory>

#include "base/one_of.h"
#include "stage/clip.h"
#include "stage/event.h"

namespace gate {

template <class Self>
class GateStep : public stage::Clip, public base::OneOf<Self> {
  public:
    // The class's own events, reached without an instance.
    static stage::EventDispatcher& events() { return *dispatcher(); }
    // For tests: forgets the step and every listener of its events, so the next init() is a new run.
    static void reset() {
        base::OneOf<Self>::held().reset();
        dispatcher() = std::make_unique<stage::EventDispatcher>();
    }

  private:
    static std::unique_ptr<stage::EventDispatcher>& dispatcher() {
        static std::unique_ptr<stage::EventDispatcher> d = std::make_unique<stage::EventDispatcher>();
        return d;
    }
};

}  // namespace gate
