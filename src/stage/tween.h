// Tweens of x, y, scaleX, scaleY, alpha and rotation, durations in seconds.
// Quadratic ease-out unless an easing is named. A new tween of a property on an object replaces the running
// tween of that property (the replaced one's completion never runs). Completions are error boundaries.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace stage {

class DisplayObject;

enum class Ease {
    QuadOut,  // the default
    QuadIn,
    QuadInOut,
    Linear,
    CubicIn,
    CubicOut,
    CubicInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    BackOut,
    BounceOut,
    SineInOut,
};
double ease(Ease e, double t);  // t in [0, 1]

// The end values of a tween; unset properties are left alone.
struct TweenTo {
    std::optional<double> x, y, scaleX, scaleY, alpha, rotation;
};

using TweenId = uint64_t;

class Tweener {
public:
    Tweener();
    ~Tweener();

    TweenId to(const std::shared_ptr<DisplayObject>& target, double seconds, const TweenTo& props,
               Ease easing = Ease::QuadOut, std::function<void()> onComplete = {}, double delaySeconds = 0);
    // Starts from the given values (set at once) and goes to the object's current ones.
    TweenId from(const std::shared_ptr<DisplayObject>& target, double seconds, const TweenTo& props,
                 Ease easing = Ease::QuadOut, std::function<void()> onComplete = {});
    // An endless pulse between the current values and `props` (there and back, `seconds` each way).
    TweenId pulse(const std::shared_ptr<DisplayObject>& target, double seconds, const TweenTo& props,
                  Ease easing = Ease::SineInOut);

    void kill(TweenId id);
    void killTweensOf(const DisplayObject* target);  // no completions run
    bool isTweening(const DisplayObject* target) const;
    size_t count() const;

    // Advances every tween by the elapsed seconds; finished ones set their end values and run completions.
    void advance(double seconds);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace stage
