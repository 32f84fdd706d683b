// The pouring gesture on its own: which reading or tap was a turn, a turn back or a shake, with the sensor,
// by touch, and for a step that keeps one turn flag per bowl.
#include "steps/pour_gesture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "stage/event.h"
#include "support/headless_game.h"

namespace steps {
namespace {

class Sensor final : public Accelerometer {
  public:
    bool supported() const override { return present; }
    bool fromKeys() const override { return keys; }
    stage::EventDispatcher& samples() override { return samples_; }

    bool present = true;
    bool keys = false;

  private:
    stage::EventDispatcher samples_;
};

struct GestureBench {
    void reading(double x, double y = 0, double z = 0) {
        stage::Event e(stage::events::UPDATE);
        e.x = x;
        e.y = y;
        e.z = z;
        sensor.samples().dispatchEvent(e);
    }
    void tap(const stage::DisplayObjectPtr& on) {
        stage::Event e(stage::events::MOUSE_DOWN);
        on->dispatchEvent(e);
    }
    PourGesture::Hooks hooks() {
        PourGesture::Hooks h{.turn = [this] { heard.push_back("turn"); },
                             .turnBack = [this] { heard.push_back("back"); },
                             .shaken = [this] { heard.push_back("shaken"); }};
        return h;
    }
    void arm(PourGesture::Kind kind) { gesture.arm(kind, owner, item, bowlHit, hooks()); }

    testing_support::HeadlessGame game;
    Sensor sensor;
    Context context{game.device().platform, game.library(), game.stage(), sensor};
    bool turning = false;
    ShakeLatches latches;
    PourGesture gesture{context, turning, latches};
    std::shared_ptr<int> owner = std::make_shared<int>(0);
    stage::DisplayObjectPtr item = stage::DisplayObject::create<stage::Clip>();
    stage::DisplayObjectPtr bowlHit = stage::DisplayObject::create<stage::Clip>();
    std::vector<std::string> heard;
};

// Two bowls keep a flag each: the reading is judged by the flag of the bowl armed last, so a level reading
// turns back a pour into the second bowl and not one that only the first bowl's flag remembers.
TEST(PourGesture, ReadsTheTurnFlagOfTheBowlArmedLast) {
    GestureBench b;
    bool second = false;
    b.turning = true;  // the first bowl's turn, never finished
    b.gesture.turnWith(second);
    b.arm(PourGesture::Kind::Tilt);
    b.reading(0.1);
    EXPECT_TRUE(b.heard.empty()) << "the second bowl is not turning";
    b.reading(0.5);
    second = true;  // what the step's turn does
    b.reading(0.1);
    EXPECT_EQ(b.heard, (std::vector<std::string>{"turn", "back"}));
}

// Where keys stand in for the sensor, a tap on the item turns it, and the level readings the keys send
// meanwhile never turn back what the finger began; a second tap while turning changes nothing.
TEST(PourGesture, ATurnBegunByATapIsTheFingers) {
    GestureBench b;
    b.sensor.keys = true;
    b.arm(PourGesture::Kind::Tilt);
    ASSERT_TRUE(b.gesture.byTouch());
    b.tap(b.item);
    b.turning = true;
    b.tap(b.item);
    b.reading(0.0);
    EXPECT_EQ(b.heard, std::vector<std::string>{"turn"});
    b.gesture.stop();
    b.tap(b.item);
    EXPECT_EQ(b.heard.size(), 1u) << "stopped: taps do nothing";
}

// A shake by touch counts a tap on the item or on the bowl, as a reading's shake does.
TEST(PourGesture, ShakeTapsCountOnTheItemAndTheBowl) {
    struct Case {
        const char* what;
        bool keys;
        std::vector<std::string> heard;  // after a tap on the item, one on the bowl and a full shake reading
    };
    const std::vector<Case> cases = {
        {"keys: taps and the reading", true, {"shaken", "shaken", "shaken"}},
        {"a real sensor takes no taps", false, {"shaken"}},
    };
    for (const Case& c : cases) {
        GestureBench b;
        b.sensor.keys = c.keys;
        b.arm(PourGesture::Kind::Shake);
        b.tap(b.item);
        b.tap(b.bowlHit);
        b.reading(2, 2, 2);
        b.reading(-2, -2, -2);
        EXPECT_EQ(b.heard, c.heard) << c.what;
    }
}

// Without a sensor nothing listens to readings, and taps do all.
TEST(PourGesture, WithoutASensorTapsAlone) {
    GestureBench b;
    b.sensor.present = false;
    b.arm(PourGesture::Kind::Tilt);
    b.reading(0.5);
    EXPECT_TRUE(b.heard.empty());
    b.tap(b.item);
    EXPECT_EQ(b.heard, std::vector<std::string>{"turn"});
}

}  // namespace
}  // namespace steps
