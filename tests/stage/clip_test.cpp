/*
 * Exercises a clip's playhead, its frame actions and the children its timeline places, with no
 * game loop running. The tests move the playhead by hand with jumps, steps and advance(), and note
 * which actions ran as words in a Trace. Entering a frame places its children first and then runs
 * its actions at once. A new clip's first frame is the exception: its actions wait until the
 * outermost guarded() callback returns or the test calls runActionPoint(). The timeline tests
 * compare object identity as well as names, because a child stays the same object for as long as
 * its span lasts and is made anew when a span starts again.
 */
#include "stage/clip.h"

#include <gtest/gtest.h>

#include <functional>

#include "stage/picture.h"
#include "stage/runtime.h"
#include "stage_fixture.h"

using namespace stage;
using stage_test::LogCapture;
using stage_test::Trace;

namespace {

// A five-frame clip whose every frame action writes its frame number; "lbl" is frame 4.
ClipPtr numberedClip(Trace& trace, int frames = 5) {
    auto c = std::make_shared<Clip>();
    // The frame number is captured by value, since f changes as the loop goes on, but the trace by
    // reference, so the Trace must outlive the clip's actions. No Timeline is given here, so the
    // length comes from the scripts: a jump to 99 ends on frame 5.
    for (int f = 1; f <= frames; ++f) c->addFrameScript(f, [&trace, f] { trace.add(std::to_string(f)); });
    c->addLabel("lbl", 4);
    return c;
}

// The expected text holds what reach() alone added to the trace, with the entries separated by
// spaces.
struct EntryCase {
    const char* name;
    std::function<void(Clip&)> reach;
    const char* expected;
    int frameAfter;
};

}  // namespace

TEST(ClipFrames, EnteringAFrameRunsItsActionsHoweverItIsReached) {
    // Each case starts on frame 1 with its frame-1 actions already run, stopped unless it says play.
    const std::vector<EntryCase> cases = {
        {"jump and stop", [](Clip& c) { c.gotoAndStop(3); }, "3", 3},
        {"jump and play", [](Clip& c) { c.gotoAndPlay(2); }, "2", 2},
        {"jump by label", [](Clip& c) { c.gotoAndStop("lbl"); }, "4", 4},
        {"step forward", [](Clip& c) { c.nextFrame(); }, "2", 2},
        {"step back", [](Clip& c) { c.gotoAndStop(3), c.prevFrame(); }, "3 2", 2},
        {"showing the current frame", [](Clip& c) { c.gotoAndStop(1); }, "", 1},
        {"playing from the current frame", [](Clip& c) { c.gotoAndPlay(1); }, "", 1},
        {"play enters the next frame on the tick", [](Clip& c) { c.play(), c.advance(); }, "2", 2},
        {"play alone runs nothing yet", [](Clip& c) { c.play(); }, "", 1},
        {"a stopped clip does not advance", [](Clip& c) { c.advance(), c.advance(); }, "", 1},
        {"stepping past the last frame stays", [](Clip& c) { c.gotoAndStop(5), c.nextFrame(); }, "5", 5},
        {"stepping before the first stays", [](Clip& c) { c.prevFrame(); }, "", 1},
        {"playing from the last frame loops", [](Clip& c) { c.gotoAndPlay(5), c.advance(); }, "5 1", 1},
        {"a frame out of range is clamped", [](Clip& c) { c.gotoAndStop(99); }, "5", 5},
        {"an unknown label goes nowhere", [](Clip& c) { c.gotoAndStop("nope"); }, "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture logs;
        Trace trace;
        auto clip = numberedClip(trace);
        clip->stop();
        // Lets the waiting frame-1 actions run now. Otherwise a jump in reach() would take their
        // place, and the cases would test a new clip instead of one already settled on frame 1.
        runActionPoint();
        // Taking the trace also empties it, so the later comparison sees just what reach() caused.
        ASSERT_EQ(trace.take(), "1");
        c.reach(*clip);
        EXPECT_EQ(trace.take(), c.expected);
        EXPECT_EQ(clip->currentFrame(), c.frameAfter);
    }
}

TEST(ClipFrames, AOneFrameClipDoesNotReplayItsFrameWhilePlaying) {
    Trace trace;
    auto clip = numberedClip(trace, 1);
    runActionPoint();
    trace.take();
    // The playhead goes from the last frame to the first, but here they are the same frame, so it
    // is not entered again.
    clip->advance();
    clip->advance();
    EXPECT_EQ(trace.take(), "");
}

namespace {
struct PendingCase {
    const char* name;
    std::function<void(const ClipPtr&)> inside;  // runs right after making the clip, inside the callback
    const char* insideTrace;
    const char* afterTrace;
};
}  // namespace

TEST(ClipFrames, ANewClipsFirstFrameWaitsForTheCodeThatMadeItToReturn) {
    // A jump made while frame 1 is still waiting cancels the wait and runs the target frame at
    // once. That holds even for a jump to frame 1, which would do nothing on a settled clip: here
    // the frame has not run yet, so it runs inside the callback and not again after it.
    const std::vector<PendingCase> cases = {
        {"nothing done", [](const ClipPtr&) {}, "", "1"},
        {"stop does not move the playhead", [](const ClipPtr& c) { c->stop(); }, "", "1"},
        {"a jump runs instead of frame 1", [](const ClipPtr& c) { c->gotoAndStop(3); }, "3", ""},
        {"a jump to frame 1 runs it once", [](const ClipPtr& c) { c->gotoAndStop(1); }, "1", ""},
        {"a step runs instead of frame 1", [](const ClipPtr& c) { c->nextFrame(); }, "2", ""},
        {"a nested callback is not the end", [](const ClipPtr&) { guarded("inner", [] {}); }, "", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Trace trace;
        std::string inside;
        ClipPtr clip;
        // The return of this outer callback is what lets the waiting frames run. The guarded()
        // call nested in one of the cases returns first and must not set them off.
        guarded("outer", [&] {
            clip = numberedClip(trace);
            c.inside(clip);
            inside = trace.take();
        });
        EXPECT_EQ(inside, c.insideTrace);
        EXPECT_EQ(trace.take(), c.afterTrace);
        runActionPoint();
        EXPECT_EQ(trace.take(), "");  // never a second time
    }
}

TEST(ClipFrames, FirstFramesRunInTheOrderClipsWereMadeAndSkipDroppedClips) {
    Trace trace;
    ClipPtr keep;
    guarded("build", [&] {
        auto step = std::make_shared<Clip>();
        step->addFrameScript(1, [&] { trace.add("step"); });
        auto dropped = std::make_shared<Clip>();
        dropped->addFrameScript(1, [&] { trace.add("dropped"); });
        // Gives up the test's pointer while the clip's first frame is still waiting. The wait must
        // neither keep the clip going nor run the action of one that is gone.
        dropped.reset();
        auto prop = std::make_shared<Clip>();
        prop->addFrameScript(1, [&] { trace.add("prop"); });
        step->addChild(prop);
        // Clips made by frame-1 actions run theirs at the same action point.
        // (A raw pointer: capturing the step itself would make a cycle step -> prop -> action -> step.)
        prop->addFrameScript(1, [&, parent = step.get()] {
            auto late = std::make_shared<Clip>();
            late->addFrameScript(1, [&] { trace.add("late"); });
            parent->addChild(late);
        });
        trace.add("built");
        // Keeps the step, and the prop inside it, past the end of the callback. Without it both
        // would be destroyed along with the callback's locals, before their first frames had run.
        keep = step;
    });
    // "built" comes first because the whole callback finishes before any first frame runs. "late"
    // is made while they are running and still gets its turn at the end.
    EXPECT_EQ(trace.take(), "built step prop late");
}

TEST(ClipFrames, AnActionListGoesOnAfterAnActionJumpedAndJumpsNest) {
    Trace trace;
    auto clip = std::make_shared<Clip>();
    // The clip pointer is captured by reference; a copy stored in the clip's own action would make
    // the clip keep itself alive. The jump runs frames 3, 4 and 5 to the end before "b" is
    // written, and "c" still follows although the playhead has left frame 1.
    clip->addFrameScript(1, [&] { trace.add("a"), clip->gotoAndStop(3), trace.add("b"); });
    clip->addFrameScript(1, [&] { trace.add("c"); });
    // 3 jumps to 4, 4 to 5: nested, each entered at once.
    clip->addFrameScript(3, [&] { trace.add("3"), clip->gotoAndStop(4), trace.add("3end"); });
    clip->addFrameScript(4, [&] { trace.add("4"), clip->nextFrame(); });
    clip->addFrameScript(5, [&] {
        trace.add("5");
        clip->addFrameScript(5, [&] { trace.add("added"); });  // not in the running copy
    });
    runActionPoint();
    EXPECT_EQ(trace.take(), "a 3 4 5 3end b c");
    EXPECT_EQ(clip->currentFrame(), 5);
}

TEST(ClipFrames, ARunawayJumpLoopIsCutWithALogLine) {
    LogCapture logs;
    int entries = 0;
    auto clip = std::make_shared<Clip>();
    clip->addFrameScript(1, [&] { ++entries, clip->gotoAndStop(2); });
    clip->addFrameScript(2, [&] { ++entries, clip->gotoAndStop(1); });
    // Jumping before the first action point starts the loop right here, inside this call, and each
    // further jump nests one level deeper.
    clip->gotoAndStop(2);
    EXPECT_TRUE(logs.contains("nested deeper"));
    // The count is held between two bounds instead of to one number, which leaves room for how the
    // first entry and the refused one are counted.
    EXPECT_GE(entries, Clip::kMaxJumpDepth);
    EXPECT_LE(entries, Clip::kMaxJumpDepth + 2);
    // The clip still works afterwards.
    clip->addFrameScript(3, [&] { entries = -1; });
    // If the nesting depth were not wound back after the cut, this jump would be refused too and
    // entries would keep its old count.
    clip->gotoAndStop(3);
    EXPECT_EQ(entries, -1);
}

TEST(ClipFrames, AThrowingActionIsLoggedAndTheNextActionRuns) {
    LogCapture logs;
    Trace trace;
    auto clip = std::make_shared<Clip>();
    clip->setClassName("Oven");
    clip->addFrameScript(2, [] { throw std::runtime_error("burnt"); });
    // Errors are caught around single actions, not around the frame's whole list, so the second
    // action of the same frame still runs.
    clip->addFrameScript(2, [&] { trace.add("after"); });
    clip->gotoAndStop(2);
    EXPECT_EQ(trace.take(), "after");
    EXPECT_TRUE(logs.contains("[stage] error in Oven frame 2: burnt"));
}

TEST(ClipFrames, LabelsNameFramesAndTheCurrentLabelIsTheLastOneReached) {
    LogCapture logs;
    auto tl = std::make_shared<Timeline>();
    tl->totalFrames = 10;
    tl->labels = {{"open", 3}, {"close", 7}};
    auto clip = std::make_shared<Clip>(tl);
    // Added to the clip and not to its timeline; lookups have to bring both sets together.
    clip->addLabel("extra", 9);
    struct Case {
        int frame;
        const char* label;
    };
    // The current label is the one with the highest frame at or before the playhead: frame 6 is
    // still in "open", which began at 3, and frame 10 is in "extra" from 9. Before the first label
    // it is empty.
    for (const Case c :
         {Case{1, ""}, Case{3, "open"}, Case{6, "open"}, Case{7, "close"}, Case{10, "extra"}}) {
        clip->gotoAndStop(c.frame);
        EXPECT_EQ(clip->currentLabel(), c.label) << c.frame;
    }
    EXPECT_TRUE(clip->hasLabel("open"));
    EXPECT_TRUE(clip->hasLabel("extra"));
    EXPECT_FALSE(clip->hasLabel("shut"));
    EXPECT_EQ(clip->frameOf("close"), 7);
    // Frames count from 1, so 0 can't be mistaken for a real one.
    EXPECT_EQ(clip->frameOf("shut"), 0);
    EXPECT_TRUE(logs.contains("no frame label 'shut'"));
    EXPECT_EQ(clip->totalFrames(), 10);
}

namespace {

// Ten frames: "bg" on layer 0 for all of them; "item" on layer 1 as two keyframe spans (1-4, 5-10); "tw" on
// layer 2, frames 3-6, tweened x from 0 to 30; "top" on layer 3 for frames 1-2.
std::shared_ptr<Timeline> kitchenTimeline(int* made) {
    auto tl = std::make_shared<Timeline>();
    tl->totalFrames = 10;
    // Each placement gets a factory that adds to the caller's counter when it builds a child. The
    // counter is held by pointer, so it must live as long as the timeline is in use.
    const auto maker = [made] {
        return [made]() -> DisplayObjectPtr {
            ++*made;
            return std::make_shared<Clip>();
        };
    };
    auto place = [&](int layer, int from, int to, const char* name) {
        Placement p;
        p.layer = layer;
        p.startFrame = from;
        p.endFrame = to;
        p.instanceName = name;
        p.make = maker();
        return p;
    };
    // Layer 2 goes in before layer 0 on purpose: the order of the children must come from the
    // layer, not from the order of the list. The lines that use back() change the placement just
    // pushed, so they have to stay right behind their push_back.
    tl->placements.push_back(place(2, 3, 6, "tw"));
    tl->placements.back().tweened = true;
    tl->placements.back().to.x = 30;
    tl->placements.push_back(place(0, 1, 10, "bg"));
    tl->placements.push_back(place(1, 1, 4, "item"));
    tl->placements.back().from.y = 7;
    tl->placements.push_back(place(1, 5, 10, "item"));
    tl->placements.push_back(place(3, 1, 2, "top"));
    return tl;
}

std::string childNames(const Container& c) {
    std::string s;
    // Children are listed from back to front, so the string checks the stacking order as well as
    // the names.
    for (const auto& ch : c.children()) s += (s.empty() ? "" : " ") + ch->name();
    return s;
}

}  // namespace

TEST(ClipTimeline, FrameOneChildrenExistRightAfterConstructionInLayerOrder) {
    int made = 0;
    auto clip = std::make_shared<Clip>(kitchenTimeline(&made));
    EXPECT_EQ(childNames(*clip), "bg item top");
    // Three factories ran and not five: "tw" and the second "item" are not built before their
    // frames are reached.
    EXPECT_EQ(made, 3);
    EXPECT_DOUBLE_EQ(clip->child("item")->y(), 7);
}

TEST(ClipTimeline, KeyframeSpansDecideWhichInstancesStay) {
    struct Case {
        const char* name;
        std::vector<int> path;  // frames visited with gotoAndStop, from frame 1
        const char* children;
        bool sameItem;  // the frame-1 "item" instance is still the one shown
    };
    // The two "item" spans share a name but are separate placements. Going from frame 4 to 5 swaps
    // the object, and going back to 2 builds yet another one, so the first instance does not
    // return. From 4 to 2 the playhead stays within 1-4 and the object stays too.
    const std::vector<Case> cases = {
        {"within the first span", {3}, "bg item tw", true},
        {"into the second span", {5}, "bg item tw", false},
        {"a span ends", {7}, "bg item", false},
        {"back into the first span from the second", {5, 2}, "bg item top", false},
        {"looping inside one span", {4, 2}, "bg item top", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int made = 0;
        auto clip = std::make_shared<Clip>(kitchenTimeline(&made));
        // Holding the first item keeps its memory in use, so a new object can't turn up at the
        // same address and pass for the old one.
        const auto firstItem = clip->child("item");
        const auto bg = clip->child("bg");
        bg->setX(99);  // what code did to a child stays while its span goes on
        for (const int f : c.path) clip->gotoAndStop(f);
        EXPECT_EQ(childNames(*clip), c.children);
        EXPECT_EQ(clip->child("item") == firstItem, c.sameItem);
        EXPECT_EQ(clip->child("bg"), bg);
        EXPECT_DOUBLE_EQ(bg->x(), 99);
        // An item that was replaced must also have been detached from the clip, not merely covered
        // by the new one.
        EXPECT_EQ(firstItem->parent() == clip.get(), c.sameItem);
    }
}

TEST(ClipTimeline, ATweenedSpanInterpolatesItsTransformOnEveryFrame) {
    int made = 0;
    auto clip = std::make_shared<Clip>(kitchenTimeline(&made));
    clip->gotoAndStop(3);
    const auto tw = clip->child("tw");
    ASSERT_TRUE(tw);
    tw->setX(500);  // a tweened child is driven by the timeline
    // The x is 30 * (frame - 3) / 3, so frames 4, 5 and 6 give 10, 20 and 30. Stepping back from 6
    // to 5 shows that it is worked out from the frame and not added up along the way, and the 500
    // set by code is gone at the first move.
    for (const auto& [frame, x] : std::vector<std::pair<int, double>>{{4, 10}, {6, 30}, {5, 20}}) {
        clip->gotoAndStop(frame);
        EXPECT_EQ(clip->child("tw"), tw);
        EXPECT_DOUBLE_EQ(tw->x(), x) << frame;
    }
}

TEST(ClipTimeline, ChildrenArePlacedBeforeTheFramesActionsRunAndCodeChildrenStayOnTop) {
    int made = 0;
    auto clip = std::make_shared<Clip>(kitchenTimeline(&made));
    auto mine = stage_test::group("mine");
    clip->addChild(mine);
    std::string seen;
    clip->addFrameScript(5, [&] { seen = childNames(*clip); });
    // Frame 5 brings a new "item" and "tw". They go in below "mine", and the action already sees
    // them in place.
    clip->gotoAndStop(5);
    EXPECT_EQ(seen, "bg item tw mine");
    // The first span's item is built again here. It has to be inserted at its layer, since simply
    // adding it at the end would put it above "mine".
    clip->gotoAndStop(3);
    EXPECT_EQ(childNames(*clip), "bg item tw mine");
}

TEST(ClipTimeline, PlayingThroughTheLastFrameLoopsAndReplacesSpansThatRestart) {
    int made = 0;
    auto clip = std::make_shared<Clip>(kitchenTimeline(&made));
    runActionPoint();
    const auto bg = clip->child("bg");
    // Nine ticks lead from frame 1 to frame 10 and the tenth goes round to frame 1.
    for (int i = 0; i < 10; ++i) clip->advance();
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(childNames(*clip), "bg item top");
    EXPECT_EQ(clip->child("bg"), bg);  // its span covers the loop
}

TEST(ClipTimeline, ChildrenAreFoundByNameAndDottedPath) {
    auto root = stage_test::group("root");
    auto cont = stage_test::group("cont_mc");
    auto bowl = stage_test::group("bowl");
    auto hit = stage_test::box("bowlhit", {0, 0, 1, 1});
    root->addChild(cont);
    cont->addChild(bowl);
    bowl->addChild(hit);
    for (int n = 1; n <= 3; ++n) cont->addChild(stage_test::box("item" + std::to_string(n), {0, 0, 1, 1}));
    struct Case {
        const char* path;
        DisplayObject* expected;
    };
    // An empty part between or after the dots matches nothing and is not skipped, so a doubled or
    // trailing dot finds no object. A path that goes on past "bowlhit" gives null as well.
    const std::vector<Case> cases = {
        {"cont_mc", cont.get()},
        {"cont_mc.bowl.bowlhit", hit.get()},
        {"cont_mc.item9", nullptr},
        {"cont_mc.bowl.nope", nullptr},
        {"cont_mc.bowl.bowlhit.x", nullptr},
        {"", nullptr},
        {"cont_mc..bowl", nullptr},
        {"cont_mc.", nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(root->find(c.path).get(), c.expected) << c.path;
    EXPECT_EQ(root->find("cont_mc.item" + std::to_string(2))->name(), "item2");
}

namespace {

// Four frames: a picture "pic" for frames 1-2 (at x 5, alpha 0.8), a clip "other" for frames 3-4.
std::shared_ptr<Timeline> loopingPicture() {
    auto tl = std::make_shared<Timeline>();
    tl->totalFrames = 4;
    Placement pic;
    pic.startFrame = 1;
    pic.endFrame = 2;
    pic.instanceName = "pic";
    pic.from.x = 5;
    pic.from.alpha = 0.8;
    // A new Picture is made on each call. Since frames 3-4 do not hold one, it leaves the clip in
    // every loop and has to be supplied again at frame 1.
    pic.make = [] { return std::make_shared<Picture>("flour_bag", 40, 60); };
    Placement other;
    other.startFrame = 3;
    other.endFrame = 4;
    other.instanceName = "other";
    other.make = [] { return std::make_shared<Clip>(); };
    tl->placements = {pic, other};
    return tl;
}

}  // namespace

// A picture that comes back at every loop of a playing clip starts afresh each time, whatever code did to
// the one shown before: its placed transform, no filters, no listeners, its own name, and never an object
// that code still holds.
TEST(ClipTimeline, APictureThatComesBackAtEachLoopStartsAfresh) {
    const struct {
        const char* name;
        std::function<void(DisplayObject&)> touch;
    } cases[] = {
        {"left alone", [](DisplayObject&) {}},
        {"moved, turned, faded, hidden and tinted",
         [](DisplayObject& o) {
             o.setPosition(300, 200);
             o.setRotation(40);
             o.setAlpha(0.1);
             o.setVisible(false);
             o.setColorTransform(ColorTransform::multiply(0.2, 0.2, 0.2));
         }},
        {"glowing", [](DisplayObject& o) { o.setFilters({Filter{}}); }},
        {"a button", [](DisplayObject& o) { o.setButtonMode(true), o.setMouseEnabled(false); }},
        {"renamed", [](DisplayObject& o) { o.setName("mine"); }},
        {"listened to", [](DisplayObject& o) { o.addListener("poke", {}, "", [](Event&) { FAIL(); }); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = std::make_shared<Clip>(loopingPicture());
        runActionPoint();
        for (int loop = 0; loop < 2; ++loop)
            for (int i = 0; i < 4; ++i) clip->advance();
        // After two loops of four ticks the picture has already come back twice, so objects kept
        // for reuse, if there were such, would be in play by now.
        ASSERT_EQ(clip->currentFrame(), 1);
        // The pointer lives just for this statement. The test then holds no reference, and the
        // clip is free to use the same object again, which is the case the checks below are about.
        c.touch(*clip->child("pic"));
        for (int i = 0; i < 4; ++i) clip->advance();
        const auto again = clip->child("pic");
        ASSERT_TRUE(again);
        EXPECT_DOUBLE_EQ(again->x(), 5);
        EXPECT_DOUBLE_EQ(again->y(), 0);
        EXPECT_DOUBLE_EQ(again->rotation(), 0);
        EXPECT_DOUBLE_EQ(again->alpha(), 0.8);
        EXPECT_TRUE(again->visible());
        EXPECT_TRUE(again->colorTransform() == ColorTransform{});
        EXPECT_TRUE(again->filters().empty());
        EXPECT_FALSE(again->buttonMode());
        EXPECT_TRUE(again->mouseEnabled());
        Event poke("poke");
        // The listener added in the last case calls FAIL(), so one left over from the earlier
        // picture would break the test here.
        again->dispatchEvent(poke);
    }
    // Held by code, the old one stays the code's own: what comes back is another object.
    auto clip = std::make_shared<Clip>(loopingPicture());
    runActionPoint();
    for (int i = 0; i < 8; ++i) clip->advance();
    // This time the pointer is kept through the next loop. The picture must then be left alone: a
    // different object takes its place, and the held one ends up without a parent.
    const auto held = clip->child("pic");
    for (int i = 0; i < 4; ++i) clip->advance();
    EXPECT_NE(clip->child("pic"), held);
    EXPECT_FALSE(held->parent());
}
