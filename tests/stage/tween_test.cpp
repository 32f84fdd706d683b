/*
 * Checks the easing curves as plain functions, then the Tweener that applies them to display
 * objects, and last the two on a running stage. The Tweener tests pass time by hand through
 * advance, which first moves the objects and then runs the completions of the tweens that landed.
 * A tween reads its start values when its delay ends, and at that moment takes its properties away
 * from tweens already running on the same object. Many expected numbers rest on that order, so a
 * test that adds tweens has to mind both the creation order and the properties used.
 */
#include "stage/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "stage/display_object.h"
#include "stage/log.h"
#include "stage_fixture.h"

namespace {

using stage_test::LogCapture;

using stage::DisplayObject;
using stage::Ease;
using stage::ease;
using stage::Tweener;
using stage::TweenId;
using stage::TweenTo;

// Written out by hand, so a curve added to Ease is covered by the end checks only once it is
// listed here.
constexpr Ease kAllEases[] = {Ease::QuadOut,    Ease::QuadIn,       Ease::QuadInOut,  Ease::Linear,
                              Ease::CubicIn,    Ease::CubicOut,     Ease::CubicInOut, Ease::ElasticIn,
                              Ease::ElasticOut, Ease::ElasticInOut, Ease::BackOut,    Ease::BounceOut,
                              Ease::SineInOut};

TEST(Ease, EndsAreExactAndOutOfRangeIsClamped) {
    for (const Ease e : kAllEases) {
        const int i = static_cast<int>(e);
        EXPECT_EQ(ease(e, 0), 0.0) << i;
        EXPECT_EQ(ease(e, 1), 1.0) << i;
        EXPECT_EQ(ease(e, -0.5), 0.0) << i;
        EXPECT_EQ(ease(e, 1.5), 1.0) << i;
        // NaN fails every comparison, so clamping with less-than and greater-than tests alone
        // could let it through to an object's position.
        EXPECT_EQ(ease(e, std::nan("")), 0.0) << i;
        // Near the ends the curve approaches them; the elastic forms keep their classic tail of 2^-10 or
        // less.
        EXPECT_NEAR(ease(e, 1e-9), 0.0, 1e-3) << i;
        EXPECT_NEAR(ease(e, 1 - 1e-9), 1.0, 1e-3) << i;
    }
}

TEST(Ease, KnownValuesInsideTheRange) {
    struct Case {
        Ease e;
        double t;
        double expected;
    };
    // Some curves leave the range 0 to 1 on the way. ElasticOut at 0.5 is 1 + 0.5 / 32 = 1.015625,
    // since sin(5 pi / 6) is 0.5, and its mirror ElasticIn gives 1 - 1.015625 = -1/64. BackOut at
    // 0.5 is about 1.0877.
    const std::vector<Case> cases = {
        {Ease::QuadOut, 0.5, 0.75},
        {Ease::QuadIn, 0.5, 0.25},
        {Ease::QuadInOut, 0.25, 0.125},
        {Ease::QuadInOut, 0.75, 0.875},
        {Ease::Linear, 0.3, 0.3},
        {Ease::CubicIn, 0.5, 0.125},
        {Ease::CubicOut, 0.5, 0.875},
        {Ease::CubicInOut, 0.25, 0.0625},
        {Ease::CubicInOut, 0.75, 0.9375},
        // Elastic, amplitude 1: a period of 0.3 puts a crest of 2^-5 above the end at t = 0.5.
        {Ease::ElasticOut, 0.5, 1 + std::sin(5 * std::numbers::pi / 6) / 32},
        {Ease::ElasticOut, 0.15, 1 + std::pow(2, -1.5)},  // the first crest, half a period in
        {Ease::ElasticIn, 0.5, -1.0 / 64},
        {Ease::ElasticInOut, 0.5, 0.5},
        // With the in-out period of 0.45, a quarter period after the middle (in doubled time) is a crest.
        {Ease::ElasticInOut, 0.5 + 0.45 / 4,
         1 + 0.5 * std::pow(2, -10 * 0.225) * std::sin(std::numbers::pi / 2)},
        {Ease::BackOut, 0.5, 1 + 0.25 * (1.70158 - 0.5 * 2.70158)},
        {Ease::BounceOut, 0.5, 0.765625},
        {Ease::BounceOut, 1 / 2.75, 1.0},  // the first landing
        {Ease::SineInOut, 0.5, 0.5},
        {Ease::SineInOut, 0.25, (1 - std::sqrt(0.5)) / 2},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(ease(c.e, c.t), c.expected, 1e-9) << static_cast<int>(c.e) << " at " << c.t;
    }
}

TEST(Ease, InAndOutCurvesMirrorEachOther) {
    const std::vector<std::pair<Ease, Ease>> pairs = {
        {Ease::QuadIn, Ease::QuadOut}, {Ease::CubicIn, Ease::CubicOut}, {Ease::ElasticIn, Ease::ElasticOut}};
    for (const auto& [in, out] : pairs) {
        for (double t = 0.05; t < 1; t += 0.1) {
            // An in curve is its out curve turned half round: QuadIn at 0.05 is 0.0025, and
            // QuadOut at 0.95 is 0.9975.
            EXPECT_NEAR(ease(in, t), 1 - ease(out, 1 - t), 1e-12) << static_cast<int>(in) << " at " << t;
        }
    }
    // These curves are their own mirror about the point (0.5, 0.5), so running t over the first
    // half checks the second half too.
    for (const Ease e : {Ease::QuadInOut, Ease::CubicInOut, Ease::ElasticInOut, Ease::SineInOut}) {
        for (double t = 0.05; t < 0.5; t += 0.1) {
            EXPECT_NEAR(ease(e, t), 1 - ease(e, 1 - t), 1e-12) << static_cast<int>(e) << " at " << t;
        }
    }
}

std::shared_ptr<DisplayObject> makeObject(double x = 0, double y = 0) {
    auto o = DisplayObject::create<DisplayObject>();
    o->setPosition(x, y);
    return o;
}

TEST(Tweener, MovesByTheCurveAndLandsExactly) {
    struct Case {
        const char* name;
        Ease easing;
        double seconds;
        double delay;
        std::vector<double> steps;      // advance by each
        std::vector<double> expectedX;  // x after each advance, from 0 towards 100
    };
    // The part of a step that is left after the delay counts towards the movement. With a delay of
    // 0.5, the steps 0.25 and 0.5 reach 0.75, which is 0.25 into the tween, so x is 25. The ten
    // tenths sum to just under 1 in doubles and must still land on the tenth step.
    const std::vector<Case> cases = {
        {"linear", Ease::Linear, 1, 0, {0.25, 0.25, 0.5}, {25, 50, 100}},
        {"default quad out", Ease::QuadOut, 1, 0, {0.5, 0.5}, {75, 100}},
        {"overshoot past the end lands", Ease::Linear, 1, 0, {0.6, 0.6, 0.6}, {60, 100, 100}},
        {"delay first, then the rest of the tick", Ease::Linear, 1, 0.5, {0.25, 0.5, 0.75}, {0, 25, 100}},
        {"ten tenths land on the tenth frame",
         Ease::Linear,
         1,
         0,
         {0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1},
         {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
        {"zero length lands at the next advance", Ease::Linear, 0, 0, {0}, {100}},
    };
    for (const auto& c : cases) {
        Tweener tw;
        auto o = makeObject();
        tw.to(o, c.seconds, {.x = 100}, c.easing, {}, c.delay);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            tw.advance(c.steps[i]);
            EXPECT_NEAR(o->x(), c.expectedX[i], 1e-9) << c.name << " step " << i;
        }
        // Exact, unlike the check inside the loop: landing has to give the target value itself,
        // not a rounded result of the curve.
        EXPECT_EQ(o->x(), 100.0) << c.name;
        EXPECT_EQ(tw.count(), 0u) << c.name;
        EXPECT_FALSE(tw.isTweening(o.get())) << c.name;
    }
}

TEST(Tweener, StartValuesAreReadWhenTheDelayEnds) {
    Tweener tw;
    auto o = makeObject(10, 0);
    tw.to(o, 1, {.x = 110, .alpha = 0}, Ease::Linear, {}, 1);
    tw.advance(0.5);
    EXPECT_TRUE(tw.isTweening(o.get())) << "a waiting tween counts";
    o->setX(60);  // moved by the game while the tween waits
    tw.advance(0.5);
    tw.advance(0.5);
    // The tween runs from 60 to 110, so half way is 85. Had it read x when it was created, it
    // would run from 10 and show 60 here.
    EXPECT_NEAR(o->x(), 85, 1e-9);
    EXPECT_NEAR(o->alpha(), 0.5, 1e-9);
}

TEST(Tweener, ANewTweenTakesItsPropertiesOutOfTheRunningOnes) {
    struct Case {
        const char* name;
        TweenTo first;
        double firstDelay;
        TweenTo second;
        double secondDelay;
        bool sameObject;
        const char* completions;  // after both had time to finish
        double x, y;              // final values of the first object
    };
    // A tween that loses its last property is dropped without its completion, while one that keeps
    // a property runs on and completes. In the mid-way case the first has brought x to 50 when the
    // second takes over, so the second runs from 50 to 50 and is the only one to complete.
    const std::vector<Case> cases = {
        {"same property: the old one is gone", {.x = 100}, 0, {.x = 50}, 0, true, "second", 50, 0},
        {"the old one keeps what is left",
         {.x = 100, .y = 100},
         0,
         {.x = 50},
         0,
         true,
         "first second",
         50,
         100},
        {"other properties do not interfere", {.x = 100}, 0, {.y = 50}, 0, true, "first second", 100, 50},
        {"other objects do not interfere", {.x = 100}, 0, {.x = 50}, 0, false, "first second", 100, 0},
        // The second starts after the first has landed, so nothing is replaced.
        {"no overlap, no replacing", {.x = 100}, 0, {.x = 50}, 2, true, "first second", 50, 0},
        {"a delayed start replaces mid-way", {.x = 100}, 0, {.x = 50}, 0.5, true, "second", 50, 0},
        // The waiting one is left alone, then takes x over from the younger one when its delay ends.
        {"a waiting tween is not replaced", {.x = 100}, 0.5, {.x = 50}, 0, true, "first", 100, 0},
    };
    for (const auto& c : cases) {
        Tweener tw;
        auto a = makeObject();
        auto b = makeObject();
        stage_test::Trace done;
        // The returned closure copies the pointer what but refers to done, so done has to outlive
        // the tweener's last advance.
        auto mark = [&done](const char* what) { return [&done, what] { done.add(what); }; };
        tw.to(a, 1, c.first, Ease::Linear, mark("first"), c.firstDelay);
        tw.to(c.sameObject ? a : b, 1, c.second, Ease::Linear, mark("second"), c.secondDelay);
        // Four seconds in all, enough for the longest case, a delay of 2 and a length of 1.
        for (int i = 0; i < 40; ++i) tw.advance(0.1);
        EXPECT_EQ(done.text, c.completions) << c.name;
        EXPECT_NEAR(a->x(), c.x, 1e-9) << c.name;
        EXPECT_NEAR(a->y(), c.y, 1e-9) << c.name;
        EXPECT_EQ(tw.count(), 0u) << c.name;
    }
}

TEST(Tweener, ReplacedTweenStopsMovingTheProperty) {
    Tweener tw;
    auto o = makeObject();
    tw.to(o, 1, {.x = 100}, Ease::Linear);
    tw.advance(0.5);
    tw.to(o, 1, {.x = 0}, Ease::Linear);  // back from 50 to 0
    // The first tween had nothing but x, so it is gone as soon as the second is created, not at
    // the next advance.
    EXPECT_EQ(tw.count(), 1u);
    tw.advance(0.5);
    EXPECT_NEAR(o->x(), 25, 1e-9);
}

TEST(Tweener, KilledTweensStayWhereTheyAreAndNeverComplete) {
    struct Case {
        const char* name;
        bool byTarget;
        bool fromACompletion;  // killed by the completion of a tween that lands in the same advance
    };
    const std::vector<Case> cases = {
        {"kill", false, false},
        {"killTweensOf", true, false},
        {"kill from a completion", false, true},
        {"killTweensOf from a completion", true, true},
    };
    for (const auto& c : cases) {
        Tweener tw;
        auto killer = makeObject();
        auto o = makeObject();
        int completions = 0;
        TweenId victim = 0;
        // Captures victim by reference, because the closure is handed to the killer tween before
        // victim gets its id. A copy would hold 0.
        auto doKill = [&] { c.byTarget ? tw.killTweensOf(o.get()) : tw.kill(victim); };
        // Created before the tweens on o, so its completion runs first when all three land in the
        // same advance. The victim has then already moved to its end, but its own completion must
        // still be held back.
        if (c.fromACompletion) tw.to(killer, 1, {.x = 1}, Ease::Linear, doKill);
        victim = tw.to(o, 1, {.x = 100}, Ease::Linear, [&] { ++completions; });
        tw.to(o, 1, {.y = 100}, Ease::Linear, [&] { ++completions; });
        tw.advance(c.fromACompletion ? 1 : 0.5);
        if (!c.fromACompletion) doKill();
        const double xWhenKilled = o->x();
        tw.advance(1);
        tw.advance(1);
        EXPECT_EQ(o->x(), xWhenKilled) << c.name;
        // Killing by id takes only the x tween, so the y tween still completes once. Killing by
        // target takes both.
        EXPECT_EQ(completions, c.byTarget ? 0 : 1) << c.name;
        EXPECT_FALSE(tw.isTweening(o.get())) << c.name;
    }
}

TEST(Tweener, CompletionsRunInCreationOrderAfterTheWholeFrameMoved) {
    Tweener tw;
    auto a = makeObject();
    auto b = makeObject();
    std::vector<std::string> seen;
    tw.to(a, 1, {.x = 10}, Ease::Linear,
          [&] { seen.push_back("a sees b.x=" + std::to_string(int(b->x()))); });
    tw.to(b, 0.5, {.x = 20}, Ease::Linear, [&] { seen.push_back("b"); });
    tw.to(b, 1, {.y = 30}, Ease::Linear, [&] { seen.push_back("b.y"); });
    tw.advance(0.5);
    tw.advance(0.5);
    // b lands alone in the first advance. The other two land together in the second and complete
    // in the order they were created, not by object.
    const std::vector<std::string> expected = {"b", "a sees b.x=20", "b.y"};
    EXPECT_EQ(seen, expected);
}

TEST(Tweener, ACompletionCanChainTheNextTween) {
    Tweener tw;
    auto o = makeObject();
    int legs = 0;
    // A std::function rather than auto, since the lambda names itself. It holds next, legs and o
    // by reference, so all of them have to live until the last leg has landed.
    std::function<void()> next = [&] {
        if (++legs < 3) tw.to(o, 1, {.x = o->x() + 10}, Ease::Linear, next);
    };
    tw.to(o, 1, {.x = 10}, Ease::Linear, next);
    tw.advance(1);
    EXPECT_EQ(o->x(), 10.0);
    EXPECT_TRUE(tw.isTweening(o.get()));
    tw.advance(0.5);
    EXPECT_NEAR(o->x(), 15, 1e-9) << "the chained tween moves from the next advance";
    tw.advance(0.5);
    // The second leg landed at 20 in the step before and chained the third, which this full second
    // carries to 30. There legs reaches 3 and nothing more is started.
    tw.advance(1);
    EXPECT_EQ(legs, 3);
    EXPECT_EQ(o->x(), 30.0);
    EXPECT_EQ(tw.count(), 0u);
}

TEST(Tweener, AThrowingCompletionIsLoggedAndTheOthersStillRun) {
    LogCapture logs;
    Tweener tw;
    auto o = makeObject();
    int after = 0;
    tw.to(o, 1, {.x = 1}, Ease::Linear, [] { throw std::runtime_error("cake burnt"); });
    // Moves y while the throwing tween moves x, as a second tween on x would replace the first and
    // nothing would throw.
    tw.to(o, 1, {.y = 1}, Ease::Linear, [&] { ++after; });
    tw.advance(1);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(logs.contains("error in tween"));
    EXPECT_TRUE(logs.contains("cake burnt"));
    tw.to(o, 1, {.x = 5}, Ease::Linear, [&] { ++after; });
    tw.advance(1);
    EXPECT_EQ(after, 2) << "the tweener goes on after a throw";
}

TEST(Tweener, PulseGoesThereAndBackUntilKilled) {
    Tweener tw;
    auto o = makeObject();
    o->setScale(1);
    const TweenId id = tw.pulse(o, 0.5, {.scaleX = 2, .scaleY = 2}, Ease::Linear);
    // Pairs of a step and the scale after it. One way takes 0.5 s, so a full cycle is 1 s, and the
    // last step of 2 s is two whole cycles that come back to 1.25.
    const std::vector<std::pair<double, double>> timeline = {{0.25, 1.5}, {0.25, 2},     {0.25, 1.5},
                                                             {0.25, 1},   {0.125, 1.25}, {2, 1.25}};
    for (const auto& [step, scale] : timeline) {
        tw.advance(step);
        EXPECT_NEAR(o->scaleX(), scale, 1e-9);
        EXPECT_NEAR(o->scaleY(), scale, 1e-9);
    }
    EXPECT_EQ(tw.count(), 1u);
    tw.kill(id);
    tw.advance(0.1);
    EXPECT_NEAR(o->scaleX(), 1.25, 1e-9);
    EXPECT_EQ(tw.count(), 0u);
}

TEST(Tweener, FromShowsTheGivenValuesAtOnceAndReturns) {
    Tweener tw;
    auto o = makeObject(300, 200);
    bool done = false;
    // The given values become the start and the current ones the target: y runs from -100 to 200
    // and passes 50 half way, and alpha runs from 0 to 1. x is not named and stays at 300.
    tw.from(o, 1, {.y = -100, .alpha = 0}, Ease::Linear, [&] { done = true; });
    EXPECT_EQ(o->y(), -100.0);
    EXPECT_EQ(o->alpha(), 0.0);
    EXPECT_EQ(o->x(), 300.0);
    tw.advance(0.5);
    EXPECT_NEAR(o->y(), 50, 1e-9);
    tw.advance(0.5);
    EXPECT_EQ(o->y(), 200.0);
    EXPECT_EQ(o->alpha(), 1.0);
    EXPECT_TRUE(done);
}

TEST(Tweener, HoldsItsTargetUntilItLands) {
    Tweener tw;
    auto o = makeObject();
    const std::weak_ptr<DisplayObject> watch = o;
    double xAtCompletion = 0;
    // Goes through the weak pointer, because a captured shared_ptr would keep the object alive by
    // itself and hide whether the tweener does.
    tw.to(o, 1, {.x = 40}, Ease::Linear, [&] { xAtCompletion = watch.lock()->x(); });
    o.reset();  // taken off the stage and dropped by the game
    tw.advance(0.5);
    ASSERT_FALSE(watch.expired());
    tw.advance(0.5);
    EXPECT_EQ(xAtCompletion, 40.0);
    EXPECT_TRUE(watch.expired()) << "released once finished";
}

TEST(Tweener, RotationIsKeptInTheEditorsRange) {
    Tweener tw;
    auto o = makeObject();
    o->setRotation(170);
    tw.to(o, 1, {.rotation = 190}, Ease::Linear);
    tw.advance(0.5);
    EXPECT_NEAR(o->rotation(), 180, 1e-9);
    tw.advance(0.5);
    // 190 reads back as 190 - 360 = -170, the same angle. The way there still goes up from 170
    // through 180, not the long way round.
    EXPECT_NEAR(o->rotation(), -170, 1e-9);
}

TEST(Tweener, BadInputIsLoggedAndMadeSafe) {
    LogCapture logs;
    Tweener tw;
    auto o = makeObject(5, 5);
    EXPECT_EQ(tw.to(nullptr, 1, {.x = 1}), 0u);
    EXPECT_EQ(tw.pulse(o, 0, {.x = 1}), 0u);
    int done = 0;
    // The bad parts are dealt with one by one. The NaN target is dropped, so x stays 5 while y
    // still goes to 9, and the negative length and the NaN delay act as zero.
    tw.to(
        o, -1, {.x = std::nan(""), .y = 9}, Ease::Linear, [&] { ++done; }, std::nan(""));
    // Neither bad step may count as an advance, as this zero-length tween would land at the first
    // valid one, even a step of 0.
    tw.advance(std::nan(""));
    tw.advance(-1);
    EXPECT_EQ(done, 0);
    tw.advance(0);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(o->x(), 5.0);
    EXPECT_EQ(o->y(), 9.0);
    EXPECT_TRUE(logs.contains("[Tweener]"));
}

TEST(Tweener, AdvanceFromACompletionIsIgnored) {
    LogCapture logs;
    Tweener tw;
    auto o = makeObject();
    tw.to(o, 1, {.x = 1}, Ease::Linear, [&] { tw.advance(10); });
    tw.to(o, 5, {.y = 100}, Ease::Linear);
    tw.advance(1);
    // One second of five brings y to 20. Had the inner advance of 10 been carried out, this tween
    // would have finished at 100.
    EXPECT_NEAR(o->y(), 20, 1e-9);
    EXPECT_TRUE(logs.contains("[Tweener]"));
}

}  // namespace

namespace {

// Takes the stage, its tick and the trace from the shared fixture, so time comes from the stage's
// loop and not from direct calls to advance.
class TweensOnTheStage : public stage_test::StageTest {};

// The stage's loop drives both: tweens by the tick's time, timers by its clock, a removed clip still lands.
TEST_F(TweensOnTheStage, ARemovedClipFinishesAndItsCompletionCanArmATimer) {
    auto layer = stage_test::group("layer");
    auto item = stage_test::box("item", {0, 0, 10, 10});
    layer->addChild(item);
    stage->addChild(layer);
    tick();
    stage->tweens().to(item, 1, {.x = 300}, Ease::Linear, [this] {
        trace.add("landed");
        stage->scheduler().delay(0, [this] { trace.add("timer"); });
    });
    layer->removeChild(item);
    const std::weak_ptr<DisplayObject> watch = item;
    // With the layer's and the test's references gone, only the running tween keeps the item
    // alive, and it must let go once it has landed.
    item.reset();
    tick(30);
    EXPECT_EQ(trace.take(), "landed");
    // Even with a delay of 0, the timer armed by the completion has not fired when the earlier
    // ticking ends. It takes this further tick.
    tick();
    EXPECT_EQ(trace.take(), "timer");
    EXPECT_TRUE(watch.expired());
}

}  // namespace
