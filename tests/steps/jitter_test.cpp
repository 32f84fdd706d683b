// The jitter component: a shake stays around where it began, shaken again lasts longer, and stops.
#include "steps/jitter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "stage/clip.h"

namespace {

TEST(Jitter, ShakesAroundItsPlaceForItsFramesAndStops) {
    double r = 0;
    steps::Jitter jitter([&] { return r = std::fmod(r + 0.37, 1.0); }, 30);
    auto a = stage::DisplayObject::create<stage::Clip>();
    auto b = stage::DisplayObject::create<stage::Clip>();
    a->setPosition(100, 200);
    b->setPosition(500, 500);
    jitter.shake(a, 10);
    jitter.shake(b, 3);
    int frames = 0;
    for (; !jitter.empty() && frames < 100; ++frames) {
        jitter.frame();
        if (jitter.shaking(*a)) {
            EXPECT_LE(std::abs(a->x() - 100), 15);
            EXPECT_LE(std::abs(a->y() - 200), 15);
        }
        if (frames == 4) {
            EXPECT_FALSE(jitter.shaking(*b)) << "three frames, then it rests";
            jitter.shake(a, 5);  // shaken again: five frames more, from where it is
        }
    }
    EXPECT_EQ(frames, 15);
    jitter.shake(a, 10);
    jitter.stop(a);
    EXPECT_TRUE(jitter.empty());
    jitter.shake(b, 10);
    b.reset();  // a thing that is gone leaves at the next frame
    jitter.frame();
    EXPECT_TRUE(jitter.empty());
}

}  // namespace
