/*
 * Checks matrix composition, inversion, skew detection and rectangle mapping against values worked
 * out by hand, allowing 1e-9 where sines and cosines bring rounding.
 */
#include "stage/geometry.h"

#include <gtest/gtest.h>

using stage::Matrix;
using stage::Point;
using stage::Rect;

TEST(Geometry, ComposeAppliesScaleThenRotationThenTranslation) {
    const Matrix m = Matrix::compose(100, 50, 2, 3, 90);
    const Point p = m.apply({1, 0});  // scaled to (2, 0), turned to (0, 2), moved
    EXPECT_NEAR(p.x, 100, 1e-9);
    EXPECT_NEAR(p.y, 52, 1e-9);
    const Point back = m.inverted().apply(p);
    EXPECT_NEAR(back.x, 1, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
}

TEST(Geometry, SkewIsOnlyReportedWhenTheAxesAreNoLongerPerpendicular) {
    EXPECT_FALSE(Matrix::compose(0, 0, 2, -3, 37).hasSkew());
    Matrix skewed;
    skewed.c = 0.5;
    EXPECT_TRUE(skewed.hasSkew());
}

TEST(Geometry, MappedRectIsTheBoxOfItsTurnedCorners) {
    // Turning by 45 degrees sends the corner (0, 10) to x = -10 / sqrt(2) and (10, 0) to +10 /
    // sqrt(2), hence a width of 10 * sqrt(2).
    const Rect r = Matrix::compose(0, 0, 1, 1, 45).map({0, 0, 10, 10});
    EXPECT_NEAR(r.w, 10 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(r.x, -10 / std::sqrt(2.0), 1e-9);
    // Rectangles that share only a corner count as intersecting.
    EXPECT_TRUE(Rect({0, 0, 10, 10}).intersects({10, 10, 5, 5}));
    EXPECT_FALSE(Rect({0, 0, 10, 10}).intersects({10.5, 0, 5, 5}));
    EXPECT_TRUE(Rect({}).united({1, 2, 3, 4}).contains({2, 3}));
}
