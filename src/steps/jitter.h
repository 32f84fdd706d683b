// Jitter: things that shake in place a frame at a time, each around the place it stood when its shake began,
// by up to `cap` (or the frames it has left, when fewer). A thing shaken again while it shakes shakes longer
// from where it is. The wrong taps of the shopping list use it; any attention shake can.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "stage/display_object.h"

namespace steps {

class Jitter {
  public:
    // `random` gives a number in [0, 1).
    Jitter(std::function<double()> random, double cap) : random_(std::move(random)), cap_(cap) {}

    void shake(const stage::DisplayObjectPtr& obj, int frames);
    // Stops its shake where it is.
    void stop(const stage::DisplayObjectPtr& obj);
    bool shaking(const stage::DisplayObject& obj) const;
    bool empty() const { return shakes_.empty(); }
    // One frame of every shake; those that are over (or whose thing is gone) leave.
    void frame();

  private:
    struct Shake {
        std::weak_ptr<stage::DisplayObject> obj;
        double cx, cy;
        int framesLeft;
    };
    std::function<double()> random_;
    double cap_;
    std::vector<Shake> shakes_;
};

}  // namespace steps
