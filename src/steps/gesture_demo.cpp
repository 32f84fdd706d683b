/*
 * Keeps at most one demonstration clip on a step and swaps it as the overlay's frame changes.
 * demosFor builds the table, show looks the frame up in it, and hide takes the clip off through
 * its own parent.
 */
#include "steps/gesture_demo.h"

#include <algorithm>

#include "stage/log.h"

namespace steps {

void GestureDemo::show(stage::Container& step, const stage::Library& library, int hintFrame) {
    const auto demo = std::find_if(demos_.begin(), demos_.end(),
                                   [&](const Demo& d) { return hintFrame > 0 && d.hintFrame == hintFrame; });
    if (demo == demos_.end()) {
        hide();
        return;
    }
    // The frame alone is not enough: shown() is null once the clip has been destroyed, and then
    // the same frame must build a new one.
    if (hintFrame == frame_ && shown()) return;
    hide();
    auto clip = library.create(demo->clip);
    if (!clip) {
        stage::log("[GestureDemo] no clip '" + demo->clip + "' for hint frame " + std::to_string(hintFrame));
        return;
    }
    clip->setName(kChildName);
    clip->setPosition(demo->at.x, demo->at.y);
    clip->setScale(demo->scale);
    step.addChild(clip);
    shown_ = clip;
    frame_ = hintFrame;
}

void GestureDemo::hide() {
    if (auto clip = shown_.lock()) {
        if (auto* parent = clip->parent()) parent->removeChild(clip);
    }
    shown_.reset();
    frame_ = 0;
}

}  // namespace steps

namespace steps {

Demos demosFor(const DemoFrames& frames, stage::Point at) {
    Demos out;
    const auto add = [&](const std::vector<int>& hintFrames, const char* clip) {
        // Each frame gets its own entry, so tilt frames 2 and 5 give two entries with the same
        // clip.
        for (int f : hintFrames) out.push_back({.hintFrame = f, .clip = clip, .at = at});
    };
    add(frames.tilt, "aser_4456");
    add(frames.shake, "fdst_3924");
    add(frames.hold, "cxzfh_3949");
    add(frames.roll, "cxzfhcopy_4403");
    return out;
}

}  // namespace steps
