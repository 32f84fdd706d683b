/*
 * Checks how symbol files become timelines, placements and live clips, and how loading copes with
 * wrong input. The fixture loads the content folder afresh for each of its tests, while
 * libraryOf() and the bad-input test write a small file to a temporary folder and load that.
 * Mistakes are looked for in two places: the library's own issues() and the log, which LogCapture
 * records. A capture has to exist before the library is loaded, or the messages of the load go to
 * the previous sink.
 */
#include "stage/content/library.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "stage/log.h"
#include "stage/picture.h"
#include "stage/text/text_field.h"

namespace stage {
namespace {

// Keeps the log lines of one test and restores the previous sink afterwards.
class LogCapture {
  public:
    // The sink keeps this object's address, so a capture must stay where it was built until its
    // destructor puts the old sink back. Captures that overlap must end in reverse order, or a
    // sink pointing to a dead capture would be restored.
    LogCapture() {
        previous_ = setLogSink([this](std::string_view l) { lines_.emplace_back(l); });
    }
    ~LogCapture() { setLogSink(std::move(previous_)); }
    bool has(const std::string& part) const {
        return std::any_of(lines_.begin(), lines_.end(),
                           [&](const auto& l) { return l.find(part) != l.npos; });
    }

  private:
    LogSink previous_;
    std::vector<std::string> lines_;
};

// A message counts when it contains the part anywhere, so an empty part would match as soon as
// there is a single issue.
bool anyIssue(const Library& lib, const std::string& part) {
    const auto issues = lib.issues();
    return std::any_of(issues.begin(), issues.end(), [&](const auto& l) { return l.find(part) != l.npos; });
}

class LibraryTest : public ::testing::Test {
  protected:
    // Declared before lib, so it is built first and catches what loading logs. Swapping the two
    // members would break the tests that look for load messages.
    LogCapture logs;
    Library lib = Library::fromDirectory(GAME_TEST_FIXTURES "/content");
};

TEST(SvgSize, ReadsTheRootElement) {
    struct Case {
        const char* svg;
        double w, h;  // 0: no size
    };
    // Pixel width and height give the size, with or without the px suffix. Otherwise the third and
    // fourth numbers of viewBox do, separated by spaces or commas: "-10,-10,40,20" gives 40 by 20.
    // A width of 0 counts as no size at all, even beside a valid height.
    const std::vector<Case> cases = {
        {R"(<svg width="120" height="80">)", 120, 80},
        {R"(<?xml version="1.0"?><!-- x --><svg xmlns="http://www.w3.org/2000/svg" width='12.5px' height='4px'>)",
         12.5, 4},
        {R"(<svg viewBox="0 0 300 50">)", 300, 50},
        {R"(<svg viewBox="-10,-10,40,20" width="50%" height="50%">)", 40, 20},  // percentages are not pixels
        {R"(<svg stroke-width="3" viewBox="0 0 7 9">)", 7, 9},                  // not the width
        {"<svg\n  width=\"64\"\n  height=\"32\"\n>", 64, 32},
        {R"(<svgx width="1" height="1">)", 0, 0},
        {R"(<svg width="0" height="10">)", 0, 0},
        {"no markup at all", 0, 0},
    };
    for (const auto& c : cases) {
        const auto size = svgSize(c.svg);
        // Only w marks a case without a size; h is not looked at then.
        if (c.w == 0) {
            EXPECT_FALSE(size.has_value()) << c.svg;
        } else {
            // ASSERT rather than EXPECT, because the next lines dereference the optional. A
            // failure here also ends the cases that follow.
            ASSERT_TRUE(size.has_value()) << c.svg;
            EXPECT_DOUBLE_EQ(size->first, c.w) << c.svg;
            EXPECT_DOUBLE_EQ(size->second, c.h) << c.svg;
        }
    }
}

// Each keyframe span is one placement; a motion tween's span ends one frame short of the next keyframe's
// values (the next keyframe shows them on its own first frame).
TEST_F(LibraryTest, KeyframeSpansBecomePlacements) {
    const auto tl = lib.timeline("fx.walker");
    ASSERT_TRUE(tl);
    EXPECT_EQ(tl->totalFrames, 10);
    struct Want {
        std::string name;
        int layer, start, end;
        bool tweened;
        double fromX, toX, toAlpha, toRotation, toScale;
    };
    // The first hero row is a tween cut one frame short. Its span covers frames 1 to 4 and the
    // next keyframe is at 5, so it ends at (4 - 1) / (5 - 1) = 0.75 of the way: x goes 0 to 100
    // and stops at 75, alpha 1 to 0.5 stops at 0.625, rotation 0 to 40 at 30, scale 1 to 2 at
    // 1.75. The last row holds the values of that next keyframe.
    const std::vector<Want> want = {
        {"floor", 0, 1, 10, false, 0, 0, 1, 0, 1},
        {"hero", 1, 1, 4, true, 0, 75, 0.625, 30, 1.75},
        {"shadow", 1, 1, 4, false, 0, 0, 1, 0, 1},  // nothing of its name on the next keyframe
        {"hero", 1, 5, 10, false, 100, 100, 0.5, 40, 2},
    };
    // Placements are compared by index, so their order is part of the contract: by layer, then by
    // start frame, then as listed in the keyframe. The size check must stop the test, or the loop
    // could read past the end.
    ASSERT_EQ(tl->placements.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        const Placement& p = tl->placements[i];
        const Want& w = want[i];
        SCOPED_TRACE(w.name + " from " + std::to_string(w.start));
        EXPECT_EQ(p.instanceName, w.name);
        EXPECT_EQ(p.layer, w.layer);
        EXPECT_EQ(p.startFrame, w.start);
        EXPECT_EQ(p.endFrame, w.end);
        EXPECT_EQ(p.tweened, w.tweened);
        EXPECT_DOUBLE_EQ(p.from.x, w.fromX);
        EXPECT_DOUBLE_EQ(p.to.x, w.toX);
        EXPECT_DOUBLE_EQ(p.to.alpha, w.toAlpha);
        EXPECT_DOUBLE_EQ(p.to.rotation, w.toRotation);
        EXPECT_DOUBLE_EQ(p.to.scaleX, w.toScale);
        EXPECT_DOUBLE_EQ(p.to.scaleY, w.toScale);
        ASSERT_TRUE(p.make);
    }
    // The tween around it goes on for the hero; only the item without a partner holds still, and
    // that is reported.
    EXPECT_TRUE(anyIssue(lib, "no 'shadow' on the next keyframe"));

    const auto spinner = lib.timeline("fx.spinner");
    ASSERT_TRUE(spinner);
    // The target -170 is the same angle as 190, so the short way is 20 degrees upwards and 180
    // lies halfway along it. Halfway along the long way would be 170 - 170 = 0.
    EXPECT_DOUBLE_EQ(spinner->placements.at(0).to.rotation, 180) << "170 to -170 turns 20 degrees, not 340";
}

TEST_F(LibraryTest, ItemsMakeWhatTheyDescribe) {
    const auto tl = lib.timeline("fx.walker");
    ASSERT_TRUE(tl);
    const auto floor = std::dynamic_pointer_cast<Shape>(tl->placements[0].make());
    ASSERT_TRUE(floor);
    // The shape's colour carries its alpha in the top byte, unlike the filter and text colours
    // below, which are plain 0xRRGGBB.
    EXPECT_EQ(floor->argb(), 0x80ff0000u);
    EXPECT_DOUBLE_EQ(floor->rect().w, 100);

    const auto hero = std::dynamic_pointer_cast<Picture>(tl->placements[1].make());
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->pictureId(), "dot");
    EXPECT_EQ(hero->name(), "hero");
    EXPECT_DOUBLE_EQ(hero->pictureWidth(), 10);
    EXPECT_DOUBLE_EQ(hero->originX(), 5);
    // The origin is the point that lies at local 0, so an origin of 5 puts the left edge at -5.
    EXPECT_DOUBLE_EQ(hero->localBounds().x, -5);
    // Both results live until the comparison is done, so two separate objects cannot happen to
    // share an address.
    EXPECT_NE(tl->placements[1].make(), tl->placements[1].make()) << "every make is a new instance";

    const auto holder = lib.timeline("fx.holder");
    ASSERT_TRUE(holder);
    ASSERT_EQ(holder->placements.size(), 4u);
    // Filters keep the order in which they are listed, so index 0 is the glow and index 1 the
    // shadow.
    ASSERT_EQ(holder->placements[0].filters.size(), 2u);
    EXPECT_EQ(holder->placements[0].filters[0].type, Filter::Type::Glow);
    EXPECT_EQ(holder->placements[0].filters[0].color, 0xffcc00u);
    EXPECT_DOUBLE_EQ(holder->placements[0].filters[0].blurY, 8);
    EXPECT_EQ(holder->placements[0].filters[1].type, Filter::Type::DropShadow);
    EXPECT_DOUBLE_EQ(holder->placements[0].filters[1].distance, 3);

    const auto text = std::dynamic_pointer_cast<TextField>(holder->placements[2].make());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "hello");
    EXPECT_DOUBLE_EQ(text->boxWidth(), 200);
    EXPECT_EQ(text->format().color, 0x336699u);
    EXPECT_TRUE(text->format().bold);
    EXPECT_EQ(text->format().align, TextAlign::Center);
    EXPECT_DOUBLE_EQ(text->format().size, 30);

    const auto wide = std::dynamic_pointer_cast<Picture>(holder->placements[3].make());
    ASSERT_TRUE(wide);
    EXPECT_DOUBLE_EQ(wide->pictureWidth(), 300);
    EXPECT_DOUBLE_EQ(wide->pictureHeight(), 50);
}

TEST_F(LibraryTest, ChildSymbolsAndUnknownOnes) {
    const auto tl = lib.timeline("fx.holder");
    ASSERT_TRUE(tl);
    const auto walker = std::dynamic_pointer_cast<Clip>(tl->placements[0].make());
    ASSERT_TRUE(walker);
    EXPECT_EQ(walker->className(), "fx.walker");
    EXPECT_EQ(walker->totalFrames(), 10);
    EXPECT_EQ(walker->name(), "walker");

    // An unknown child is logged once at load and stands in as an empty clip, so the tree stays whole.
    EXPECT_TRUE(anyIssue(lib, "places unknown symbol 'fx.nowhere'"));
    const auto ghost = std::dynamic_pointer_cast<Clip>(tl->placements[1].make());
    ASSERT_TRUE(ghost);
    EXPECT_EQ(ghost->numChildren(), 0u);
    EXPECT_EQ(ghost->name(), "ghost");

    // Asked for directly, an unknown symbol gives null and a log line, unlike an unknown child,
    // which becomes an empty clip. Callers of create() have to check the result.
    EXPECT_EQ(lib.create("fx.none"), nullptr);
    EXPECT_TRUE(logs.has("[Library] no symbol 'fx.none'"));

    // A timeline outlives its library: its child symbols then come out empty rather than dangling.
    lib = Library();
    // This very placement made a walker of 10 frames above. The child symbol is thus looked up at
    // each call of make, not fixed at load.
    const auto orphan = std::dynamic_pointer_cast<Clip>(tl->placements[0].make());
    ASSERT_TRUE(orphan);
    EXPECT_EQ(orphan->numChildren(), 0u);
}

TEST_F(LibraryTest, LabelsOutsideTheFramesAreDropped) {
    const auto walker = lib.timeline("fx.walker");
    ASSERT_TRUE(walker);
    // Frames count from 1 and the last one is included, so a label on frame 10 of 10 stays.
    // Comparing whole maps also proves that no extra label got in.
    EXPECT_EQ(walker->labels, (std::map<std::string, int>{{"start", 1}, {"walk", 3}, {"end", 10}}));
    const auto bad = lib.timeline("fx.badlabel");
    ASSERT_TRUE(bad);
    // Labels are dropped one by one: the valid one of the same symbol survives.
    EXPECT_EQ(bad->labels, (std::map<std::string, int>{{"ok", 3}}));
    EXPECT_TRUE(anyIssue(lib, "label 'late'"));
    EXPECT_TRUE(anyIssue(lib, "label 'zero'"));
}

TEST_F(LibraryTest, BadJsonSkipsOnlyItsFile) {
    EXPECT_FALSE(lib.has("fx.lost"));
    EXPECT_TRUE(lib.has("fx.walker"));
    // These lines were logged while the fixture built lib, before the test body began.
    EXPECT_TRUE(logs.has("[Library] bad JSON in b_broken.json"));
    EXPECT_TRUE(logs.has("line 4")) << "the position helps whoever fixes the file";
}

TEST_F(LibraryTest, MissingPictureGetsNoSize) {
    // A missing picture is told by the found flag, and a timeline that uses it still makes a
    // Picture, only with empty bounds.
    EXPECT_FALSE(lib.picture("nope").found);
    EXPECT_TRUE(lib.picture("dot").found);
    EXPECT_TRUE(anyIssue(lib, "[Library] no picture 'nope'"));
    const auto tl = lib.timeline("fx.missingpic");
    ASSERT_TRUE(tl);
    const auto art = std::dynamic_pointer_cast<Picture>(tl->placements.at(0).make());
    ASSERT_TRUE(art);
    EXPECT_TRUE(art->localBounds().empty());
}

TEST_F(LibraryTest, ClassesBoundBySymbol) {
    std::string madeFor;
    std::shared_ptr<const Timeline> got;
    // Registered after the library was loaded, so the class must be looked up when a clip is
    // created. The factory captures locals by reference and may run only while this test body
    // does.
    lib.classes().registerClass("fx.Bound",
                                [&](std::shared_ptr<const Timeline> tl, const std::string& symbol) {
                                    madeFor = symbol;
                                    got = tl;
                                    // The factory makes a plain Clip and sets no class name, so
                                    // the name expected below has to come from outside it.
                                    return DisplayObject::create<Clip>(std::move(tl));
                                });
    struct Case {
        std::string symbol, className;
    };
    const std::vector<Case> cases = {
        {"fx.bound", "fx.Bound"},      // registered class
        {"fx.unbound", "fx.Missing"},  // named but not registered: a plain clip that says what it should be
        {"fx.plain", "fx.plain"},      // no class: the symbol's name
    };
    for (const auto& c : cases) {
        const auto clip = lib.create(c.symbol);
        ASSERT_TRUE(clip) << c.symbol;
        EXPECT_EQ(clip->className(), c.className);
    }
    // The factory gets the symbol's name, not the class's. Each call overwrites madeFor, so this
    // also shows that the two later symbols did not go through it.
    EXPECT_EQ(madeFor, "fx.bound");
    EXPECT_EQ(got, lib.timeline("fx.bound")) << "the factory gets the one shared timeline";
    EXPECT_TRUE(logs.has("no class 'fx.Missing'"));
}

TEST_F(LibraryTest, SelfContainingSymbolStops) {
    // Creation has to come to an end and still return a clip: the nesting is cut at a cap and
    // reported, not refused as a whole.
    const auto clip = lib.create("fx.self");
    ASSERT_TRUE(clip);
    EXPECT_TRUE(anyIssue(lib, "'fx.self' is nested more than"));
}

// A library of one file holding the given symbols, written to a fresh folder.
Library libraryOf(const std::string& symbols, const std::string& tag) {
    // The tag keeps the tests of one process apart, the process id keeps parallel runs apart.
    const auto dir =
        std::filesystem::temp_directory_path() / ("content_" + tag + "_" + std::to_string(::getpid()));
    // A run that broke off earlier may have left a folder of the same name.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "library");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the library reads it.
    std::ofstream(dir / "library" / "one.json") << R"({"symbols": [)" + symbols + "]}";
    Library lib = Library::fromDirectory(dir);
    // The folder is gone before the caller uses the library, so only content that is fully read at
    // load can be tested this way.
    std::filesystem::remove_all(dir);
    return lib;
}

// Counts the object itself and everything below it, clips or not. A root with two empty children
// gives 1 + 1 + 1 = 3; an object that is no Container ends the recursion with 1.
size_t clipsUnder(const DisplayObjectPtr& o) {
    size_t n = 1;
    if (const auto* c = dynamic_cast<const Container*>(o.get()))
        for (size_t i = 0; i < c->numChildren(); ++i) n += clipsUnder(c->childAt(i));
    return n;
}

// Two children a level make 2^32 clips at the nesting cap: the library refuses, and says so.
TEST(LibraryBreadth, ASymbolThatWouldMakeTooManyClipsIsCut) {
    const std::string twice =
        R"({"name":"fx.twice","layers":[{"keyframes":[{"items":[)"
        R"({"type":"symbol","symbol":"fx.twice"},{"type":"symbol","symbol":"fx.twice"}]}]}]})";
    // At most 140 characters are enough to ask for billions of clips, so a limit on file size
    // would not help.
    ASSERT_LE(twice.size(), 140u);
    LogCapture logs;
    const Library lib = libraryOf(twice + R"(, {"name": "fx.fine"})", "breadth");
    // Must stop the test on failure: without the cut, the create() below would start building the
    // whole tree.
    ASSERT_TRUE(anyIssue(lib, "'fx.twice' would make more than"));
    EXPECT_TRUE(logs.has("'fx.twice' would make more than"));
    // The cut hits only the symbol that causes it; its neighbour in the same file stays free of
    // issues and can be created.
    EXPECT_FALSE(anyIssue(lib, "'fx.fine'"));
    const auto clip = lib.create("fx.twice");
    ASSERT_TRUE(clip);
    // Three allows for the clip itself and its two direct children, with nothing below them.
    EXPECT_LE(clipsUnder(clip), 3u);
    EXPECT_TRUE(lib.create("fx.fine"));
}

// Two keyframes on one frame of a layer: the first is kept, as the log line says, and the second skipped.
TEST(LibraryKeyframes, OfTwoOnTheSameFrameTheFirstIsKept) {
    LogCapture logs;
    const Library lib = libraryOf(
        R"({"name": "s", "frames": 3, "layers": [{"name": "a", "keyframes": [
            {"start": 1, "items": [{"type": "rect", "rect": [0, 0, 3, 3], "name": "first"}]},
            {"start": 1, "items": [{"type": "rect", "rect": [0, 0, 3, 3], "name": "second"}]},
            {"start": 3, "items": [{"type": "rect", "rect": [0, 0, 3, 3], "name": "third"}]}]}]})",
        "keyframes");
    EXPECT_TRUE(logs.has("keyframe at 1 starts where the one before it does; skipped"));
    const auto clip = lib.create("s");
    ASSERT_TRUE(clip);
    clip->gotoAndStop(1);
    EXPECT_TRUE(clip->child("first"));
    EXPECT_FALSE(clip->child("second"));
    // The skipped keyframe must not shorten the span of the one that was kept: it runs on through
    // frame 2, up to the keyframe at 3.
    clip->gotoAndStop(2);
    EXPECT_TRUE(clip->child("first"));
    clip->gotoAndStop(3);
    EXPECT_TRUE(clip->child("third"));
    EXPECT_FALSE(clip->child("first"));
}

// The playing clip: a keyframe span keeps its instance; the next keyframe brings a new one.
TEST_F(LibraryTest, NewKeyframeMeansNewInstance) {
    const auto walker = lib.create("fx.walker");
    ASSERT_TRUE(walker);
    const auto first = walker->child("hero");
    ASSERT_TRUE(first);
    walker->gotoAndStop(4);
    // Within a span the same object is moved along, so state that code has put on it lasts until
    // the next keyframe.
    EXPECT_EQ(walker->child("hero"), first);
    EXPECT_DOUBLE_EQ(first->x(), 75);
    walker->gotoAndStop(5);
    const auto second = walker->child("hero");
    ASSERT_TRUE(second);
    // The pointer held in first keeps the old hero alive, so the new one cannot reuse its address
    // and pass for it.
    EXPECT_NE(second, first);
    EXPECT_DOUBLE_EQ(second->x(), 100);
    EXPECT_EQ(walker->child("floor"), walker->child("floor"));
    // Nothing on the keyframe at 5 bears this name, so the child leaves with its span.
    EXPECT_EQ(walker->child("shadow"), nullptr);
}

// Whatever a hand-written file gets wrong, loading logs it and goes on; the symbols around it still load.
TEST(LibraryBadInput, LogsAndGoesOn) {
    struct Case {
        std::string symbol;  // one symbol, placed in a file between two good ones; or a whole file
        std::string issue;
        bool wholeFile = false;
    };
    // Each issue is a part of the expected message. In the overlap case a start of 1 with a
    // duration of 5 covers frames 1 to 5, so the keyframe at 3 falls inside it. The last case
    // repeats the name of the good symbol in front of it, which must be reported while that first
    // symbol stays.
    const std::vector<Case> cases = {
        {"[]", "has no \"symbols\"", true},
        // A number too big for a double is not a syntax error to the parser, but it is bad JSON all the same.
        {R"({"symbols": [{"name": "s", "frames": 5e5582}]})", "bad JSON in bad.json", true},
        {R"({"symbols": {}})", "has no \"symbols\"", true},
        {"42", "a symbol must be an object"},
        {R"({"frames": 2})", "a symbol without a name"},
        {R"({"name": "s", "frames": "ten"})", "'frames' is not a whole number"},
        {R"({"name": "s", "frames": -3})", "'frames' must be from 1"},
        {R"({"name": "s", "frames": 2000000000})", "'frames' must be from 1"},
        {R"({"name": "s", "layers": {}})", "'layers' must be a list"},
        {R"({"name": "s", "layers": [{"name": "a"}]})", "layer 'a' needs \"keyframes\""},
        {R"({"name": "s", "layers": [{"name": "a", "keyframes": [{"start": 0}]}]})", "keyframe at frame 0"},
        {R"({"name": "s", "frames": 9, "layers": [{"name": "a", "keyframes": [{"start": 1, "duration": 5},
            {"start": 3}]}]})",
         "runs into frame 3"},
        {R"({"name": "s", "layers": [{"name": "a", "keyframes": [{"start": 1}, {"start": 1}]}]})",
         "starts where the one before it does"},
        {R"({"name": "s", "frames": 2, "layers": [{"name": "a", "keyframes": [{"start": 7}]}]})",
         "past the last frame"},
        {R"({"name": "s", "layers": [{"name": "a", "keyframes": [{"start": 1, "items": [{"type": "circle"}]}]}]})",
         "unknown item type 'circle'"},
        {R"({"name": "s", "layers": [{"name": "a", "keyframes": [{"start": 1, "items": [{"type": "picture"}]}]}]})",
         "needs \"picture\""},
        {R"({"name": "s", "layers": [{"name": "a", "keyframes": [{"start": 1, "items": [{"type": "text"}]}]}]})",
         "needs \"box\""},
        {R"({"name": "s", "layers": [{"name": "a", "keyframes": [{"start": 1, "items": [{"type": "symbol"}]}]}]})",
         "a symbol item needs \"symbol\""},
        {R"({"name": "s", "layers": [{"name": "a", "keyframes": [{"start": 1, "items": [{"type": "rect"}]}]}]})",
         "a rect item needs \"rect\": [x, y, width, height]"},
        {R"({"name": "s", "layers": [{"name": "a", "keyframes": [{"start": 1, "items": [
            {"type": "rect", "rect": [1, 2, 3]}]}]}]})",
         "'rect' must be a list of 4 numbers"},
        {R"({"name": "s", "layers": [{"name": "a", "keyframes": [{"start": 1, "items": [
            {"type": "rect", "rect": [0, 0, 3, 3], "color": "red"}]}]}]})",
         "is not a colour"},
        {R"({"name": "s", "layers": [{"name": "a", "keyframes": [{"start": 1, "items": [
            {"type": "rect", "rect": [0, 0, 3, 3], "x": "left", "filters": [{"type": "blur"}]}]}]}]})",
         "unknown filter 'blur'"},
        {R"({"name": "s", "layers": [{"name": "a", "keyframes": [{"start": 1, "items": [
            {"type": "rect", "rect": [0, 0, 3, 3], "x": "left"}]}]}]})",
         "'x' is not a number"},
        {R"({"name": "s", "layers": [{"name": "a", "keyframes": [{"start": 1, "tween": true, "items": [
            {"type": "rect", "rect": [0, 0, 3, 3], "name": "r"}]}]}]})",
         "a tween needs a next keyframe"},
        {R"({"name": "s", "layers": [{"name": "a", "keyframes": [{"start": 1, "tween": true, "items": [
            {"type": "rect", "rect": [0, 0, 3, 3]}]}, {"start": 2}]}]})",
         "a tweened item needs an instance name"},
        {R"({"name": "s", "labels": [1, 2]})", "'labels' must be an object"},
        {R"({"name": "fx.before"})", "is also in"},
    };
    const auto dir =
        std::filesystem::temp_directory_path() / ("content_bad_input_" + std::to_string(::getpid()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbol);
        // Every case starts from an empty folder, so one bad file cannot affect the next case.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "library");
        std::ofstream(dir / "library" / "bad.json")
            << (c.wholeFile
                    ? c.symbol
                    : R"({"symbols": [{"name": "fx.before"}, )" + c.symbol + R"(, {"name": "fx.after"}]})");
        // A new capture for each case, set up before the load, so a message from an earlier case
        // cannot satisfy this one.
        LogCapture logs;
        const Library lib = Library::fromDirectory(dir);
        // The same text has to turn up in both the issues and the log.
        EXPECT_TRUE(anyIssue(lib, c.issue));
        EXPECT_TRUE(logs.has(c.issue));
        if (!c.wholeFile) {
            EXPECT_TRUE(lib.has("fx.before"));
            EXPECT_TRUE(lib.has("fx.after"));
        }
        // Whatever did load must also be creatable, including a symbol that was kept in spite of
        // its mistake. When nothing loaded, the loop has nothing to check.
        for (const auto& name : lib.symbolNames()) EXPECT_TRUE(lib.create(name)) << name;
    }
    std::filesystem::remove_all(dir);

    LogCapture logs;
    // The folder has just been deleted. Loading then yields an empty library and a log line, and
    // create() gives null instead of failing.
    const Library none = Library::fromDirectory(dir);
    EXPECT_TRUE(none.symbolNames().empty());
    EXPECT_TRUE(logs.has("[Library] no library folder"));
    EXPECT_EQ(none.create("anything"), nullptr);
}

}  // namespace
}  // namespace stage
