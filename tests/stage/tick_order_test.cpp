// Timers started by input count from the frame of that input, not from the frame before it.
#include <gtest/gtest.h>

#include "stage/picture.h"
#include "stage/stage.h"

TEST(TickOrder, ADelayStartedByATapCountsFromTheTapsFrame) {
    auto stage = stage::DisplayObject::create<stage::Stage>();
    auto button = std::make_shared<stage::Shape>(stage::Rect{0, 0, 100, 100}, 0xFFFF0000);
    stage->addChild(button);
    double firedAt = -1;
    button->addListener(stage::events::MOUSE_DOWN, {}, "tap", [&](stage::Event&) {
        stage->scheduler().delay(100, [&] { firedAt = stage->now(); });
    });
    stage->tick(0);
    stage->queuePointerDown(50, 50);
    stage->tick(1000);  // the tap lands on the frame at 1000 ms
    for (double t = 1033; t <= 1200; t += 33) stage->tick(t);
    EXPECT_GE(firedAt, 1100);
    EXPECT_LT(firedAt, 1140);
}
