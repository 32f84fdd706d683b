// The runtime's two rules for every callback the game gets (a frame action list, a listener, a delay, a tween
// completion, a tick): it is an error boundary that logs and lets the loop go on, and when the outermost one
// returns, the frame-1 actions of clips made meanwhile run (the "action point").
//
// So a step that builds its props in its constructor is fully installed (its members exposed, its listeners
// armed) before any prop's frame-1 action calls into it.
#pragma once

#include <functional>
#include <string_view>

namespace stage {

class Clip;

// Runs fn; an exception is logged as "[stage] error in <what>: <message>" and swallowed.
// When this is the outermost guarded call, pending frame-1 actions run after fn.
void guarded(std::string_view what, const std::function<void()>& fn);

// Called by Clip's constructor (where no shared_ptr to it exists yet): its frame-1 actions wait for the next
// action point. The destructor calls forgetFirstFrame, so a clip dropped before the action point is skipped.
void queueFirstFrame(Clip* clip);
void forgetFirstFrame(Clip* clip);
// Runs the frame-1 actions of every clip queued so far (and of clips those actions make), in the order the
// clips were made. Does nothing when called from inside itself.
void runActionPoint();
// True while inside a guarded call.
bool insideCallback();

}  // namespace stage
