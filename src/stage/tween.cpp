#include "stage/tween.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "stage/display_object.h"
#include "stage/log.h"
#include "stage/runtime.h"

namespace stage {
namespace {

// The tweenable properties, one channel each.
enum Prop { kX, kY, kScaleX, kScaleY, kAlpha, kRotation, kPropCount };

// How each property is read, written and asked for.
struct Access {
    double (DisplayObject::*get)() const;
    void (DisplayObject::*set)(double);
    std::optional<double> TweenTo::*to;
};
constexpr std::array<Access, kPropCount> kAccess = {{
    {&DisplayObject::x, &DisplayObject::setX, &TweenTo::x},
    {&DisplayObject::y, &DisplayObject::setY, &TweenTo::y},
    {&DisplayObject::scaleX, &DisplayObject::setScaleX, &TweenTo::scaleX},
    {&DisplayObject::scaleY, &DisplayObject::setScaleY, &TweenTo::scaleY},
    {&DisplayObject::alpha, &DisplayObject::setAlpha, &TweenTo::alpha},
    {&DisplayObject::rotation, &DisplayObject::setRotation, &TweenTo::rotation},
}};

double get(const DisplayObject& o, int p) { return (o.*kAccess[static_cast<size_t>(p)].get)(); }
void set(DisplayObject& o, int p, double v) { (o.*kAccess[static_cast<size_t>(p)].set)(v); }
const std::optional<double>& field(const TweenTo& t, int p) { return t.*kAccess[static_cast<size_t>(p)].to; }

struct Channel {
    bool on = false;
    double from = 0;
    double to = 0;
};

enum class Mode { To, Pulse };

struct Tween {
    TweenId id = 0;
    DisplayObjectPtr target;
    Mode mode = Mode::To;
    Ease easing = Ease::QuadOut;
    double duration = 0;
    double delayLeft = 0;
    double elapsed = 0;
    bool started = false;
    bool dead = false;
    std::array<Channel, kPropCount> channels;
    std::function<void()> onComplete;

    bool hasChannels() const {
        return std::any_of(channels.begin(), channels.end(), [](const Channel& c) { return c.on; });
    }
    void apply(double fraction) {
        for (int p = 0; p < kPropCount; ++p) {
            const Channel& c = channels[p];
            if (c.on) set(*target, p, c.from + (c.to - c.from) * fraction);
        }
    }
    void land() {
        for (int p = 0; p < kPropCount; ++p) {
            if (channels[p].on) set(*target, p, channels[p].to);
        }
    }
};

struct Completion {
    TweenId id = 0;
    DisplayObjectPtr target;  // kept alive until its completion has run
    std::function<void()> fn;
    bool cancelled = false;
};

// Frame steps such as ten times 0.1 s add up to a hair under 1 s; without slack a tween lands a frame late.
constexpr double kTimeSlack = 1e-9;

double sanitizedSeconds(double s, const char* what) {
    if (std::isfinite(s) && s >= 0) return s;
    log(std::string("[Tweener] ") + what + " with a bad time, taken as 0 s");
    return 0;
}

}  // namespace

struct Tweener::Impl {
    // In order of creation, which is the order completions of one advance run in.
    std::vector<Tween> tweens;
    std::vector<Completion> completions;
    TweenId nextId = 1;
    bool advancing = false;

    Tween* find(TweenId id) {
        const auto it = std::lower_bound(tweens.begin(), tweens.end(), id,
                                         [](const Tween& t, TweenId v) { return t.id < v; });
        return it != tweens.end() && it->id == id && !it->dead ? &*it : nullptr;
    }

    // The replace rule: `fresh` takes its properties out of every other started tween of its object.
    void takeOver(const Tween& fresh) {
        for (Tween& other : tweens) {
            if (other.dead || !other.started || other.id == fresh.id || other.target != fresh.target)
                continue;
            bool lost = false;
            for (int p = 0; p < kPropCount; ++p) {
                if (fresh.channels[p].on && other.channels[p].on) {
                    other.channels[p].on = false;
                    lost = true;
                }
            }
            if (lost && !other.hasChannels()) other.dead = true;
        }
    }

    void start(Tween& t) {
        t.started = true;
        for (int p = 0; p < kPropCount; ++p) {
            if (t.channels[p].on) t.channels[p].from = get(*t.target, p);
        }
        takeOver(t);
    }

    // Builds the channels of a request; a non-finite value is dropped with a log line.
    static std::array<Channel, kPropCount> channelsOf(const TweenTo& props) {
        std::array<Channel, kPropCount> out{};
        for (int p = 0; p < kPropCount; ++p) {
            const auto& v = field(props, p);
            if (!v) continue;
            if (!std::isfinite(*v)) {
                log("[Tweener] a non-finite end value was left out");
                continue;
            }
            out[p].on = true;
            out[p].to = *v;
        }
        return out;
    }

    // A tween of `target` as asked; none (logged as `what` without a target) when there is no target.
    static std::optional<Tween> request(const char* what, const std::shared_ptr<DisplayObject>& target,
                                        double seconds, const TweenTo& props, Ease easing,
                                        std::function<void()> onComplete, double delaySeconds = 0) {
        if (!target) {
            log(std::string("[Tweener] ") + what + " without a target ignored");
            return std::nullopt;
        }
        Tween t;
        t.target = target;
        t.easing = easing;
        t.duration = sanitizedSeconds(seconds, "tween");
        t.delayLeft = sanitizedSeconds(delaySeconds, "tween delay");
        t.channels = channelsOf(props);
        t.onComplete = std::move(onComplete);
        return t;
    }

    TweenId add(Tween t) {
        t.id = nextId++;
        tweens.push_back(std::move(t));
        return tweens.back().id;
    }

    void cancelPendingCompletion(TweenId id, const DisplayObject* target) {
        for (Completion& c : completions) {
            if ((id && c.id == id) || (target && c.target.get() == target)) c.cancelled = true;
        }
    }
};

Tweener::Tweener() : impl_(std::make_unique<Impl>()) {}
Tweener::~Tweener() = default;

TweenId Tweener::to(const std::shared_ptr<DisplayObject>& target, double seconds, const TweenTo& props,
                    Ease easing, std::function<void()> onComplete, double delaySeconds) {
    auto t = Impl::request("tween", target, seconds, props, easing, std::move(onComplete), delaySeconds);
    if (!t) return 0;
    const TweenId id = impl_->add(std::move(*t));
    Tween& added = impl_->tweens.back();
    if (added.delayLeft <= 0) impl_->start(added);
    return id;
}

TweenId Tweener::from(const std::shared_ptr<DisplayObject>& target, double seconds, const TweenTo& props,
                      Ease easing, std::function<void()> onComplete) {
    auto t = Impl::request("tween", target, seconds, props, easing, std::move(onComplete));
    if (!t) return 0;
    t->started = true;
    for (int p = 0; p < kPropCount; ++p) {
        Channel& c = t->channels[p];
        if (!c.on) continue;
        c.from = c.to;
        c.to = get(*target, p);
    }
    const TweenId id = impl_->add(std::move(*t));
    Tween& added = impl_->tweens.back();
    impl_->takeOver(added);
    added.apply(0);
    return id;
}

TweenId Tweener::pulse(const std::shared_ptr<DisplayObject>& target, double seconds, const TweenTo& props,
                       Ease easing) {
    if (target && (!(seconds > 0) || !std::isfinite(seconds))) {
        log("[Tweener] pulse needs a positive time, ignored");
        return 0;
    }
    auto t = Impl::request("pulse", target, seconds, props, easing, {});
    if (!t) return 0;
    t->mode = Mode::Pulse;
    const TweenId id = impl_->add(std::move(*t));
    impl_->start(impl_->tweens.back());
    return id;
}

// Killing only marks: the tween (and the target it holds) leaves at the next advance, so a kill from inside
// the target's own code never destroys it mid-call.
void Tweener::kill(TweenId id) {
    if (Tween* t = impl_->find(id)) t->dead = true;
    impl_->cancelPendingCompletion(id, nullptr);
}

void Tweener::killTweensOf(const DisplayObject* target) {
    if (!target) return;
    for (Tween& t : impl_->tweens) {
        if (t.target.get() == target) t.dead = true;
    }
    impl_->cancelPendingCompletion(0, target);
}

bool Tweener::isTweening(const DisplayObject* target) const {
    return std::any_of(impl_->tweens.begin(), impl_->tweens.end(),
                       [target](const Tween& t) { return !t.dead && t.target.get() == target; });
}

size_t Tweener::count() const {
    return static_cast<size_t>(
        std::count_if(impl_->tweens.begin(), impl_->tweens.end(), [](const Tween& t) { return !t.dead; }));
}

void Tweener::advance(double seconds) {
    Impl& im = *impl_;
    if (im.advancing) {
        log("[Tweener] advance called from inside a completion, ignored");
        return;
    }
    if (!std::isfinite(seconds) || seconds < 0) {
        log("[Tweener] advance with a bad time, ignored");
        return;
    }
    im.advancing = true;
    std::erase_if(im.tweens, [](const Tween& t) { return t.dead; });

    // No game code runs in this loop (only the targets' setters), so the list cannot change under it.
    for (Tween& t : im.tweens) {
        if (t.dead) continue;  // replaced by a tween that started earlier in this loop
        double step = seconds;
        if (!t.started) {
            t.delayLeft -= step;
            if (t.delayLeft > kTimeSlack) continue;
            step = std::max(0.0, -t.delayLeft);  // the part of this tick after the delay ran out
            t.delayLeft = 0;
            im.start(t);
        }
        t.elapsed += step;
        if (t.mode == Mode::Pulse) {
            // Out on even legs, back on odd ones; the curve is the same each way.
            const double legs = t.elapsed / t.duration;
            const double leg = std::floor(legs);
            const double within = legs - leg;
            const bool back = std::fmod(leg, 2.0) >= 1.0;
            t.apply(ease(t.easing, back ? 1 - within : within));
            continue;
        }
        if (t.elapsed >= t.duration - kTimeSlack) {
            t.land();
            t.dead = true;
            im.completions.push_back({t.id, t.target, std::move(t.onComplete), false});
        } else {
            t.apply(ease(t.easing, t.elapsed / t.duration));
        }
    }
    std::erase_if(im.tweens, [](const Tween& t) { return t.dead; });

    // Indexed: a completion may kill tweens, which marks entries of this list (it never grows meanwhile).
    for (size_t i = 0; i < im.completions.size(); ++i) {
        Completion& c = im.completions[i];
        if (c.cancelled || !c.fn) continue;
        const std::function<void()> fn = std::move(c.fn);
        guarded("tween", fn);
    }
    im.completions.clear();
    im.advancing = false;
}

}  // namespace stage
