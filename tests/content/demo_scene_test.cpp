/*
 * Plays the demo scene on a hand-fed clock and checks what a player would see: the bobbing egg,
 * the flour bag sliding in, and eggs let go over the bowl or beside it. SetUp registers the demo
 * classes before it creates the symbol, since the cast to DemoScene needs the registered class.
 * After that, time and pointer input advance only through tick(), which wait() and drag() repeat,
 * so results do not depend on the speed of the machine.
 */
#include "stage/content/demo_scene.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "stage/content/library.h"
#include "stage/stage.h"
#include "stage/text/text_field.h"

namespace stage {
namespace {

// The demo scene on a stage of its own, played by ticks of a virtual 30 fps clock.
class DemoSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registerDemo(lib.classes());
        scene = std::dynamic_pointer_cast<DemoScene>(lib.create("demo.scene"));
        ASSERT_TRUE(scene);
        stage->addChild(scene);
        egg = scene->child("egg");
        ASSERT_TRUE(egg);
        tick();
    }
    void tick() { stage->tick(now += 1000.0 / 30); }
    // Runs whole ticks until at least the given time has passed: 0.05 s takes two ticks, about
    // 0.067 s.
    void wait(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 30) tick();
    }
    Point onStage(const std::string& path, Point local = {}) const {
        return scene->find(path)->localToGlobal(local);
    }
    // A tick follows each queued event, so press, halfway move, final move and release reach the
    // scene one at a time.
    void drag(Point from, Point to) {
        stage->queuePointerDown(from.x, from.y);
        tick();
        stage->queuePointerMove((from.x + to.x) / 2, (from.y + to.y) / 2);
        tick();
        stage->queuePointerMove(to.x, to.y);
        tick();
        stage->queuePointerUp(to.x, to.y);
        tick();
    }
    std::string counterText() const { return scene->childAs<TextField>("counter")->text(); }
    int bowlFrame() const { return scene->childAs<Clip>("bowl")->currentFrame(); }

    Library lib = Library::fromDirectory(GAME_ASSETS_DIR);
    std::shared_ptr<Stage> stage = DisplayObject::create<Stage>();
    std::shared_ptr<DemoScene> scene;
    DisplayObjectPtr egg;
    double now = 0;
};

TEST_F(DemoSceneTest, StartsWithAnEmptyBowlAndABobbingEgg) {
    EXPECT_EQ(scene->className(), "demo.scene");
    EXPECT_EQ(bowlFrame(), 1);
    EXPECT_EQ(counterText(), "× 0");
    // y grows downwards, so a risen egg has the smaller y. One kBobSeconds is the way up, the next
    // the way back.
    wait(DemoScene::kBobSeconds);
    EXPECT_LT(egg->y(), scene->eggHome().y - DemoScene::kBobHeight / 2) << "the egg rises";
    wait(DemoScene::kBobSeconds);
    EXPECT_NEAR(egg->y(), scene->eggHome().y, 2) << "and comes back";
    EXPECT_DOUBLE_EQ(egg->x(), scene->eggHome().x);
}

TEST_F(DemoSceneTest, FlourBagSlidesIn) {
    const auto flour = scene->child("flour");
    // Read from the timeline, because the live bag is already displaced when the test body starts.
    const auto& placements = lib.timeline("demo.scene")->placements;
    const auto it = std::find_if(placements.begin(), placements.end(),
                                 [](const Placement& p) { return p.instanceName == "flour"; });
    ASSERT_NE(it, placements.end());
    const Point placed = {it->from.x, it->from.y};  // where the scene's layout puts it
    EXPECT_GT(flour->x(), placed.x + 100);
    EXPECT_LT(flour->alpha(), 0.5);
    wait(DemoScene::kFlourSeconds + 0.1);
    EXPECT_DOUBLE_EQ(flour->x(), placed.x);
    EXPECT_DOUBLE_EQ(flour->alpha(), 1);
}

TEST_F(DemoSceneTest, ReleasingTheEgg) {
    struct Case {
        const char* where;
        bool overBowl;
    };
    // The cases share one scene, so the count runs 0, 1, 1, 2, and the last drop shows the egg
    // still works after a miss.
    for (const Case c :
         {Case{"over the bowl", true}, Case{"on the counter", false}, Case{"over the bowl", true}}) {
        SCOPED_TRACE(c.where);
        const int before = scene->eggsInBowl();
        const Point grab = egg->localToGlobal({10, 10});  // off centre: the drag keeps the offset
        const Point to = c.overBowl ? onStage("bowl.bowlhit", {0, -110}) : Point{200, 700};
        drag(grab, to);
        EXPECT_EQ(scene->eggsInBowl(), before + (c.overBowl ? 1 : 0));
        EXPECT_EQ(counterText(), "× " + std::to_string(scene->eggsInBowl()));
        if (c.overBowl) {
            wait(DemoScene::kDropSeconds + DemoScene::kAppearSeconds + 0.1);
            EXPECT_EQ(bowlFrame(), 2);
            EXPECT_DOUBLE_EQ(egg->alpha(), 1);
        } else {
            const Point held = egg->localToGlobal({10, 10});
            EXPECT_NEAR(held.x, to.x, 25) << "the egg followed the pointer with its offset";
            wait(DemoScene::kHomeSeconds + 0.1);
        }
        EXPECT_NEAR(egg->x(), scene->eggHome().x, 0.5) << "an egg is ready at home";
        // The bob may be at any phase by now, so y can be off by its full height.
        EXPECT_NEAR(egg->y(), scene->eggHome().y, DemoScene::kBobHeight + 0.5);
        EXPECT_FALSE(egg->dragging());
    }
}

}  // namespace
}  // namespace stage
