// The more-games panel's list movement: stops at both ends, the overshoot and snap-back of long lists, the
// arrows' glide, the fling and the 3-unit line between a tap and a scroll.
#include "com/corvane/more_games_scroll.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using com::corvane::MoreGamesScroll;

// Drags by `perFrame` units a frame (positive: the finger moves up, later games come into view).
void drag(MoreGamesScroll& s, double perFrame, int frames, double& y) {
    s.press(y);
    for (int i = 0; i < frames; ++i) {
        y -= perFrame;
        s.frame(y);
    }
}

TEST(KitPanelScroll, StopsAtBothEndsByTheNumberOfGames) {
    const struct {
        int games;
        double lowest;  // the container's y at the end of the list
    } cases[] = {{0, 384}, {5, 384}, {9, 75}, {11, -181}};
    for (const auto& c : cases) {
        MoreGamesScroll s;
        s.setCount(c.games);
        double y = 700;
        drag(s, 20, 200, y);
        EXPECT_DOUBLE_EQ(s.containerY(), c.lowest) << c.games;
        drag(s, -20, 300, y);
        EXPECT_DOUBLE_EQ(s.containerY(), 384) << c.games;  // never below the first row's place
    }
    MoreGamesScroll few;
    few.setCount(5);
    EXPECT_FALSE(few.upShown() || few.downShown());
}

TEST(KitPanelScroll, FirstStepLeavesTheListInPlace) {
    MoreGamesScroll s;
    s.setCount(20);
    double y = 500;
    drag(s, -10, 1, y);
    EXPECT_DOUBLE_EQ(s.shiftY(), 256);
    EXPECT_DOUBLE_EQ(s.containerY(), 384);
}

TEST(KitPanelScroll, LongListsPassTheirEndAndSnapBackAndRowsAreRecycled) {
    MoreGamesScroll s;
    s.setCount(12);
    double y = 900, lowest = 384;
    s.press(y);
    for (int i = 0; i < 40; ++i) {
        y -= 32;
        s.frame(y);
        lowest = std::min(lowest, s.containerY());
    }
    EXPECT_DOUBLE_EQ(lowest, -384);
    EXPECT_DOUBLE_EQ(s.containerY(), -309);
    EXPECT_EQ(s.glbTop(), 2);
    EXPECT_EQ(s.rows(), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_TRUE(s.upShown());
    EXPECT_FALSE(s.downShown());
}

TEST(KitPanelScroll, ArrowsGlideAndReleasesFling) {
    MoreGamesScroll s;
    s.setCount(40);
    double y = 400;
    drag(s, 10, 30, y);  // away from the top stop
    s.release();
    for (int i = 0; i < 60; ++i) s.frame(y);  // at rest
    const auto travel = [&](double& before) {
        s.frame(y);
        const double t = before - s.containerY();
        before = s.containerY();
        return t;
    };
    double at = s.containerY();
    s.arrow(1);
    EXPECT_DOUBLE_EQ(travel(at), 32);  // 36 x 0.9, cut to a whole number
    EXPECT_DOUBLE_EQ(travel(at), 32);
    s.release();
    EXPECT_DOUBLE_EQ(travel(at), 29);
    EXPECT_DOUBLE_EQ(travel(at), 26);
    for (int i = 0; i < 60; ++i) s.frame(y);
    at = s.containerY();
    drag(s, 40, 5, y);
    at = s.containerY();
    s.release();
    EXPECT_DOUBLE_EQ(travel(at), 20);  // half the largest recent frame
    EXPECT_DOUBLE_EQ(travel(at), 18);
    EXPECT_DOUBLE_EQ(travel(at), 16);
}

// A wheel notch glides the list about a row; notches the same way add up, one the other way starts afresh,
// and the wheel does nothing while a finger holds the list.
TEST(KitPanelScroll, AWheelNotchGlidesAboutARow) {
    const auto glide = [](MoreGamesScroll& s, const std::vector<double>& notches) {
        const double before = s.containerY();
        for (double n : notches) {
            s.wheel(n);
            s.frame(500);
        }
        for (int i = 0; i < 120; ++i) s.frame(500);
        return before - s.containerY();
    };
    MoreGamesScroll s;
    s.setCount(40);
    const double one = glide(s, {-1});
    EXPECT_GT(one, 0.7 * MoreGamesScroll::BTN_H);
    EXPECT_LT(one, 1.3 * MoreGamesScroll::BTN_H);
    EXPECT_GT(glide(s, {-1, -1, -1}), 2 * one);
    EXPECT_NEAR(glide(s, {-1, 1}), -one, 0.3 * one) << "the turn back wins at once";
    double y = 500;
    s.press(y);
    s.wheel(-5);
    s.frame(y);
    EXPECT_DOUBLE_EQ(s.speed(), 0) << "held by a finger";
}

TEST(KitPanelScroll, MoreThanThreeUnitsInOneFrameIsAScroll) {
    for (const double step : {3.0, 4.0}) {
        MoreGamesScroll s;
        s.setCount(20);
        double y = 500;
        drag(s, step, 1, y);
        EXPECT_EQ(s.scrolling(), step > 3) << step;
        s.release();
        EXPECT_FALSE(s.scrolling());
    }
}

}  // namespace
