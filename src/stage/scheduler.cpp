#include "stage/scheduler.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "stage/log.h"
#include "stage/runtime.h"

namespace stage {
namespace {

enum class Kind { Once, Interval, Counted };

struct Timer {
    TimerId id = 0;
    Kind kind = Kind::Once;
    double due = 0;
    double period = 0;
    int repeatsLeft = 0;  // counted timers; 0 means for ever
    bool hasOwner = false;
    bool dead = false;
    uint64_t firedInRun = 0;
    std::weak_ptr<const void> owner;
    std::function<void()> fn;
    std::function<void()> onComplete;

    bool ownerGone() const { return hasOwner && owner.expired(); }
    bool live() const { return !dead && !ownerGone(); }
};

// A default-made weak_ptr has no control block and an expired one keeps its owner's: "given" is decidable.
bool ownerGiven(const std::weak_ptr<const void>& owner) {
    const std::weak_ptr<const void> none;
    return owner.owner_before(none) || none.owner_before(owner);
}

double sanitized(double ms, const char* what) {
    if (std::isfinite(ms) && ms >= 0) return ms;
    log(std::string("[Scheduler] ") + what + " with a bad time, taken as 0 ms");
    return 0;
}

struct DueEntry {
    double due;
    TimerId id;
};

}  // namespace

struct Scheduler::Impl {
    // Sorted by id (ids only grow), so a lookup is a binary search; dead timers leave at the end of runDue.
    std::vector<Timer> timers;
    std::vector<DueEntry> dueScratch;
    TimerId nextId = 1;
    uint64_t run = 0;
    bool running = false;

    Timer* find(TimerId id) {
        const auto it = std::lower_bound(timers.begin(), timers.end(), id,
                                         [](const Timer& t, TimerId v) { return t.id < v; });
        return it != timers.end() && it->id == id ? &*it : nullptr;
    }
    const Timer* find(TimerId id) const { return const_cast<Impl*>(this)->find(id); }

    TimerId add(Timer t) {
        t.id = nextId++;
        timers.push_back(std::move(t));
        return timers.back().id;
    }

    void compact() {
        std::erase_if(timers, [](const Timer& t) { return !t.live(); });
    }
};

Scheduler::Scheduler() : impl_(std::make_unique<Impl>()) {}
Scheduler::~Scheduler() = default;

TimerId Scheduler::delay(double ms, std::function<void()> fn, std::weak_ptr<const void> owner) {
    Timer t;
    t.kind = Kind::Once;
    t.due = now_ + sanitized(ms, "delay");
    t.hasOwner = ownerGiven(owner);
    t.owner = std::move(owner);
    t.fn = std::move(fn);
    return impl_->add(std::move(t));
}

TimerId Scheduler::interval(double ms, std::function<void()> fn, std::weak_ptr<const void> owner) {
    Timer t;
    t.kind = Kind::Interval;
    t.period = sanitized(ms, "interval");
    t.due = now_ + t.period;
    t.hasOwner = ownerGiven(owner);
    t.owner = std::move(owner);
    t.fn = std::move(fn);
    return impl_->add(std::move(t));
}

TimerId Scheduler::counted(double ms, int repeats, std::function<void()> onTick,
                           std::function<void()> onComplete, std::weak_ptr<const void> owner) {
    if (repeats < 0) {
        log("[Scheduler] counted timer with " + std::to_string(repeats) + " repeats, taken as for ever");
        repeats = 0;
    }
    Timer t;
    t.kind = Kind::Counted;
    t.period = sanitized(ms, "counted timer");
    t.due = now_ + t.period;
    t.repeatsLeft = repeats;
    t.hasOwner = ownerGiven(owner);
    t.owner = std::move(owner);
    t.fn = std::move(onTick);
    t.onComplete = std::move(onComplete);
    return impl_->add(std::move(t));
}

void Scheduler::cancel(TimerId id) {
    // Only marked: the handlers are released at the end of runDue, so cancelling from inside a firing never
    // destroys the closure (or what it holds) that is running.
    if (Timer* t = impl_->find(id)) t->dead = true;
}

bool Scheduler::active(TimerId id) const {
    const Timer* t = impl_->find(id);
    return t && t->live();
}

size_t Scheduler::pending() const {
    return static_cast<size_t>(
        std::count_if(impl_->timers.begin(), impl_->timers.end(), [](const Timer& t) { return t.live(); }));
}

void Scheduler::runDue(double nowMs) {
    Impl& im = *impl_;
    if (im.running) {
        log("[Scheduler] runDue called from inside a timer, ignored");
        return;
    }
    if (!std::isfinite(nowMs)) {
        log("[Scheduler] runDue with a non-finite clock, ignored");
        return;
    }
    im.running = true;
    now_ = std::max(now_, nowMs);  // the clock never runs backwards for timers
    const uint64_t run = ++im.run;

    // The firing order is fixed now: timers made during this call are not in the list, and a re-armed
    // interval is due after now_, so neither can fire twice or early in this call.
    im.dueScratch.clear();
    for (const Timer& t : im.timers) {
        if (t.live() && t.due <= now_) im.dueScratch.push_back({t.due, t.id});
    }
    std::sort(im.dueScratch.begin(), im.dueScratch.end(), [](const DueEntry& a, const DueEntry& b) {
        return a.due != b.due ? a.due < b.due : a.id < b.id;
    });

    for (const DueEntry& entry : im.dueScratch) {
        // Looked up again each time: an earlier handler may have cancelled it or grown the list.
        Timer* t = im.find(entry.id);
        if (!t || !t->live() || t->firedInRun == run) continue;
        t->firedInRun = run;
        const auto keepOwner = t->owner.lock();
        const Kind kind = t->kind;
        bool completes = false;
        if (kind == Kind::Once) {
            t->dead = true;
        } else {
            t->due += t->period;
            if (t->due <= now_) t->due = now_ + t->period;  // fell behind: skip the missed periods
            // The last tick keeps the timer alive while it runs: cancelling it there stops onComplete.
            completes = kind == Kind::Counted && t->repeatsLeft > 0 && --t->repeatsLeft == 0;
        }
        // The handler leaves the slot while it runs (the list may grow and move), and comes back after.
        std::function<void()> fn = std::move(t->fn);
        if (fn) guarded("timer", fn);
        Timer* after = im.find(entry.id);
        if (!after || !after->live()) continue;
        if (completes) {
            after->dead = true;
            const std::function<void()> done = std::move(after->onComplete);
            if (done) guarded("timer", done);
        } else if (kind != Kind::Once) {
            after->fn = std::move(fn);
        }
    }
    im.dueScratch.clear();
    im.compact();
    im.running = false;
}

}  // namespace stage
