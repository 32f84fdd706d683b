// The prop model: frame-action tables, how a step moves a prop, and the member names props rely on.
#include "props/prop.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kessa/rows.h"
#include "props/bowl_props.h"
#include "stage/content/library.h"
#include "stage/log.h"
#include "stage/runtime.h"
#include "stage/stage.h"
#include "steps/bowl_step.h"
#include "support/headless_game.h"
#include "support/prop_members.h"

namespace props {
namespace {

using stage::DisplayObject;

// A root that answers playSound, a step container `cont_mc` and a step that writes down every call.
struct Bench {
    Bench() {
        stage = DisplayObject::create<stage::Stage>();
        root = DisplayObject::create<stage::Clip>();
        root->members().exposeOp1("playSound", [this](const stage::Value& v) {
            log.push_back("sound " + std::get<std::string>(v));
        });
        auto cont = DisplayObject::create<stage::Clip>();
        cont->setName("cont_mc");
        step = DisplayObject::create<stage::Clip>();
        step->setName("bgClip");
        for (const char* op : {"tweenfun", "mixCallFun", "tweenfun1", "truefun"}) {
            step->members().exposeOp(op, [this, op] {
                log.push_back(std::string(op) + (myvar ? " (myvar)" : ""));
                if (onCall) onCall(op);
            });
        }
        step->members().exposeBool("myvar", &myvar);
        step->members().exposeInt("shakeCnt", &shakeCnt);
        stage->addChild(root);
        root->addChild(cont);
        cont->addChild(step);
    }
    std::shared_ptr<Prop> place(const FrameTable& table, int frames) {
        auto p = DisplayObject::create<Prop>(
            std::make_shared<stage::Timeline>(stage::Timeline{.totalFrames = frames}), table, "test.prop");
        step->addChild(p);
        stage::runActionPoint();
        return p;
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) {
            now += 1000.0 / 30;
            stage->tick(now);
        }
    }
    std::shared_ptr<stage::Stage> stage;
    stage::ClipPtr root, step;
    std::vector<std::string> log;
    std::function<void(const std::string&)> onCall;
    bool myvar = false;
    int shakeCnt = 0;
    double now = 0;
};

const BowlProp kBowl = {.symbol = "test.bowl",
                        .calls = {{10, "tweenfun"}, {11, "mixCallFun"}, {20, "tweenfun"}, {30, "tweenfun"}},
                        .rests = {24, 27},
                        .sounds = {{3, "powder2"}, {22, "powder"}},
                        .flags = {{30, "myvar"}}};

TEST(PropModel, SegmentsAsTheStepMovesTheBowl) {
    struct Move {
        const char* what;
        std::function<void(Prop&)> move;
        int ticks;
        int frameAfter;
        std::vector<std::string> log;
    };
    // Each row continues from where the previous one left the bowl.
    const std::vector<Move> moves = {
        {"a new bowl rests on frame 1", [](Prop&) {}, 5, 1, {}},
        {"resume: plays to its stop frame, sounding on the way",
         [](Prop& p) { p.play(); },
         15,
         10,
         {"sound powder2", "tweenfun"}},
        {"showing the frame it rests on runs nothing", [](Prop& p) { p.gotoAndStop(10); }, 1, 10, {}},
        {"resume from a stop whose next frame stops: only that frame's call",
         [](Prop& p) { p.play(); },
         3,
         11,
         {"mixCallFun"}},
        {"stepping into the mix end calls it once",
         [](Prop& p) {
             for (int i = 0; i < 9; ++i) p.nextFrame();
         },
         0,
         20,
         {"tweenfun"}},
        {"a rest stops without a call", [](Prop& p) { p.play(); }, 10, 24, {"sound powder"}},
        {"the next rest", [](Prop& p) { p.play(); }, 10, 27, {}},
        {"the flag is set just before the last call",
         [](Prop& p) { p.play(); },
         10,
         30,
         {"tweenfun (myvar)"}},
    };
    Bench b;
    const FrameTable table = bowlTable(kBowl);
    auto bowl = b.place(table, 40);
    for (const auto& m : moves) {
        b.log.clear();
        m.move(*bowl);
        b.ticks(m.ticks);
        EXPECT_EQ(bowl->currentFrame(), m.frameAfter) << m.what;
        EXPECT_EQ(b.log, m.log) << m.what;
    }
}

TEST(PropModel, AStepMayPlayThePropOnFromInsideItsCall) {
    Bench b;
    const FrameTable table = bowlTable(kBowl);
    auto bowl = b.place(table, 40);
    b.onCall = [&](const std::string& op) {
        if (op == "tweenfun" && bowl->currentFrame() == 10) bowl->play();
    };
    bowl->play();
    b.ticks(15);
    EXPECT_EQ(bowl->currentFrame(), 11);
    EXPECT_EQ(b.log, (std::vector<std::string>{"sound powder2", "tweenfun", "mixCallFun"}));
}

TEST(PropModel, CurrentStepFieldsArmedHandlersAndDelays) {
    Bench b;
    const FrameTable table = {
        {1, {stop()}},
        {2,
         {stop(), addInt("shakeCnt", 1, Reach::Current),
          arm("hit", {setBool("myvar", true, Reach::Current), call("truefun", Reach::Current)}, "myvar"),
          after(100, {call("tweenfun1", Reach::Current)})}},
    };
    // A nested prop: its parent is not the step, so it reaches the current step through the root.
    auto holder = DisplayObject::create<stage::Clip>();
    b.step->addChild(holder);
    auto p = DisplayObject::create<Prop>(std::make_shared<stage::Timeline>(stage::Timeline{.totalFrames = 3}),
                                         table, "test.nested");
    auto hit = DisplayObject::create<stage::Clip>();
    hit->setName("hit");
    p->addChild(hit);
    holder->addChild(p);
    stage::runActionPoint();
    p->gotoAndStop(2);
    EXPECT_EQ(b.shakeCnt, 1);
    stage::Event down(stage::events::MOUSE_DOWN, true);
    hit->dispatchEvent(down);
    EXPECT_TRUE(b.log.empty()) << "the gate is closed while the step's field is false";
    b.myvar = true;
    hit->dispatchEvent(down);
    EXPECT_EQ(b.log, std::vector<std::string>{"truefun (myvar)"});
    b.ticks(5);
    EXPECT_EQ(b.log.back(), "tweenfun1 (myvar)");

    // A prop gone with its step never runs its delay.
    p->gotoAndStop(1);
    p->gotoAndStop(2);
    b.log.clear();
    holder->removeChild(p);
    p.reset();
    b.ticks(5);
    EXPECT_TRUE(b.log.empty());
}

TEST(PropModel, AMissingMemberIsLoggedNotACrash) {
    Bench b;
    std::vector<std::string> lines;
    const auto previous = stage::setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    const FrameTable table = {{1, {stop()}},
                              {2, {stop(), call("noSuchMember"), setBool("noSuchField", true)}}};
    auto p = b.place(table, 2);
    p->gotoAndStop(2);
    stage::setLogSink(previous);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("noSuchMember"), std::string::npos);
}

// A prop with a "hit_area" is pressed only inside it: its art beyond takes no press (it reaches over its
// neighbour's area), the area takes one where no art is. A prop without one is pressed on its art.
TEST(PropModel, APropWithAHitAreaIsPressedOnlyInsideIt) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("prop_hit_area_" + std::to_string(::getpid()));
    fs::create_directories(root / "library");
    fs::create_directories(root / "pictures");
    std::ofstream(root / "pictures" / "wide.svg") << R"(<svg width="140" height="40"></svg>)";
    const std::string art = R"({"name": "art", "keyframes": [{"start": 1, "items": [
        {"type": "picture", "picture": "wide", "origin": [70, 20]}]}]})";
    std::ofstream(root / "library" / "a.json")
        << R"({"symbols": [{"name": "item", "layers": [{"name": "hit_area", "keyframes": [{"start": 1, "items": [
        {"type": "rect", "name": "hit_area", "rect": [-50, -50, 100, 100], "color": "#00000000"}]}]}, )"
        << art << R"(]}, {"name": "plain", "layers": [)" << art << "]}]}";
    stage::Library lib = stage::Library::fromDirectory(root);
    fs::remove_all(root);
    const FrameTable rest = {{1, {stop()}}};
    registerProp(lib.classes(), "item", rest);
    registerProp(lib.classes(), "plain", rest);

    Bench b;
    const std::vector<std::pair<std::string, double>> placed = {{"item", 100}, {"item", 200}, {"plain", 400}};
    std::vector<stage::ClipPtr> props;
    for (const auto& [symbol, x] : placed) {
        auto p = lib.create(symbol);
        ASSERT_TRUE(p) << symbol;
        p->setName(symbol + std::to_string(props.size() + 1));
        p->setPosition(x, 100);
        b.step->addChild(p);
        props.push_back(p);
    }
    stage::runActionPoint();
    struct Press {
        double x, y;
        std::string takes;  // empty: none of them
    };
    const Press presses[] = {
        {100, 100, "item1"}, {145, 100, "item1"},  // its area, under the next item's art
        {155, 100, "item2"}, {100, 145, "item1"},  // the next one's area; its own area where no art is
        {40, 100, ""},                             // its art beyond its area
        {460, 100, "plain3"}, {400, 130, ""},      // the plain prop's art, and beside it
    };
    for (const auto& p : presses) {
        const auto under = b.stage->objectUnder(p.x, p.y);
        std::string takes;
        for (const auto& prop : props)
            for (const DisplayObject* o = under.get(); o; o = o->parent())
                if (o == prop.get()) takes = prop->name();
        EXPECT_EQ(takes, p.takes) << p.x << "," << p.y;
    }
}

// Every member a prop uses exists, public by name, on every step class that holds the prop.
TEST(PropModel, EveryMemberAPropUsesIsOnEveryStepThatHoldsIt) {
    testing_support::HeadlessGame game(
        {.startGame = true, .registerGameClasses = [](stage::ClassRegistry& r, steps::Context& c) {
             kessa::registerBowlSteps(r, c);
         }});
    for (const auto& [name, row] : kessa::bowlRows()) {
        auto step = game.library().create(name);
        ASSERT_TRUE(step) << name;
        const int props = testing_support::checkPropMembers(*step, name);
        EXPECT_GE(props, row->skeleton.itemCount + 2)
            << name << ": its bowl, progress clip and items are props";
    }
}

}  // namespace
}  // namespace props
