// A clip's timeline in the steady state: counted through the global operator new that the renderer's
// steady-state test replaces for this test program.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "stage/clip.h"
#include "stage/picture.h"
#include "stage/render/headless.h"
#include "stage/render/render_checks.h"
#include "stage/stage.h"

namespace stage {
namespace steady_state {
long allocationsSoFar();  // steady_state_test.cpp
}  // namespace steady_state
namespace {

// A looping timeline whose keyframes bring pictures back at every loop (the start page's idle animation):
// once a loop has run, further loops allocate nothing, ticks and drawing included.
TEST(TimelineSteadyState, ALoopingClipAllocatesNothingOnceWarm) {
    HeadlessRenderer out(render_checks::kPictures);
    Stage stage;
    auto tl = std::make_shared<Timeline>();
    tl->totalFrames = 12;
    for (int span = 0; span < 3; ++span) {
        Placement p;
        p.layer = span % 2;
        p.startFrame = 1 + span * 4;
        p.endFrame = 4 + span * 4;
        p.instanceName = "a rather long instance name " + std::to_string(span);
        p.from.x = span * 100;
        p.to.x = span * 100 + 40;
        p.tweened = span == 1;
        const std::string id = span % 2 ? "red_square" : "red_blue";
        p.make = [id] { return std::make_shared<Picture>(id, 100, 100); };
        tl->placements.push_back(p);
    }
    auto clip = std::make_shared<Clip>(tl);
    stage.addChild(clip);
    double now = 0;
    const auto frame = [&] {
        stage.tick(now += 1000.0 / 30);
        out.draw(stage);
    };
    for (int i = 0; i < 30; ++i) frame();
    const long before = steady_state::allocationsSoFar();
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(steady_state::allocationsSoFar() - before, 0);
    EXPECT_EQ(clip->numChildren(), 1u);
}

}  // namespace
}  // namespace stage
