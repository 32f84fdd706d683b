#include "stage/runtime.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <memory>
#include <string>

#include "stage/clip.h"
#include "stage/log.h"

namespace stage {
namespace {

// The one piece of process state of the runtime: the game runs on one thread and its callbacks nest, so the
// nesting depth and the clips waiting for their first frame belong to the thread, not to any object.
// Set once the thread's state is gone. Clips owned by process-wide singletons die after it, at exit, and
// must not reach for the queue then.
thread_local bool stateGone = false;

struct RuntimeState {
    int depth = 0;
    bool draining = false;
    std::deque<Clip*> pending;
    ~RuntimeState() { stateGone = true; }
};

RuntimeState& state() {
    thread_local RuntimeState s;
    return s;
}

void logError(std::string_view what, std::string_view message) {
    std::string line = "[stage] error in ";
    line.append(what);
    line.append(": ");
    line.append(message);
    log(line);
}

void runCatching(std::string_view what, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& ex) {
        logError(what, ex.what());
    } catch (...) {
        logError(what, "unknown exception");
    }
}

}  // namespace

void guarded(std::string_view what, const std::function<void()>& fn) {
    auto& s = state();
    ++s.depth;
    if (fn) runCatching(what, fn);
    if (s.depth == 1) runCatching("frame-1 actions", runActionPoint);
    --s.depth;
}

void queueFirstFrame(Clip* clip) {
    if (clip && !stateGone) state().pending.push_back(clip);
}

void forgetFirstFrame(Clip* clip) {
    if (stateGone) return;
    auto& q = state().pending;
    q.erase(std::remove(q.begin(), q.end(), clip), q.end());
}

void runActionPoint() {
    auto& s = state();
    if (s.draining) return;
    s.draining = true;
    ++s.depth;  // the actions run below are callbacks too: nested guarded calls are not outermost
    while (!s.pending.empty()) {
        Clip* clip = s.pending.front();
        s.pending.pop_front();
        // Hold the clip while its actions run, when it is shared (clips normally are).
        const auto keep = std::static_pointer_cast<Clip>(clip->weak_from_this().lock());
        runCatching("frame-1 actions", [clip] { clip->runPendingFirstFrame(); });
    }
    --s.depth;
    s.draining = false;
}

bool insideCallback() { return state().depth > 0; }

}  // namespace stage
