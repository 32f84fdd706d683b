// The runtime's two rules for every callback the game gets (a frame action list, a listener, a delay, a tween
// completion, a tick): it is an error boundary that logs and lets the loop go on, and when the outermost one
// returns, the frame-1 actions of clips made meanwhile run (the "action point").
#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace stage {

class Clip;

// Runs fn; an exception is logged as "[stage] error in <what>: <message>" and swallowed.
// When this is the outermost guarded call, pending frame-1 actions run after fn.
void guarded(std::string_view what, const std::function<void()>& fn);

// Called by Clip's constructor: its frame-1 actions wait for the next action point.
void queueFirstFrame(const std::weak_ptr<Clip>& clip);
// Runs the frame-1 actions of every clip queued so far (and of clips those actions make).
void runActionPoint();
// True while inside a guarded call.
bool insideCallback();

}  // namespace stage
