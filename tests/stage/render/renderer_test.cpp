/*
 * Draws small scenes with a headless renderer and checks the result in two ways: by reading pixels
 * from the captured frame, and by reading the counters the renderer keeps for its last draw. The
 * order is build a Stage, draw it, then look, because the counters describe only the frame just
 * drawn. At the default 1280 by 768 output one stage unit is one pixel, so expected coordinates
 * follow directly from the objects' positions. Tables of cases cover placement and the choice of
 * drawing path, while separate tests cover texture caching, bad input, filters and PNG output.
 */
#include "stage/render/renderer.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "stage/log.h"
#include "stage/picture.h"
#include "stage/render/headless.h"
#include "stage/render/render_checks.h"
#include "stage/stage.h"

namespace stage {
namespace {

using namespace render_checks;

// Collects log lines for as long as it lives, then puts the former sink back. The sink captures
// this, so the object must stay where it was built. The tests declare it before the renderer, so
// that it is still listening when the renderer is destroyed.
struct LogLines {
    std::vector<std::string> lines;
    LogSink previous;
    LogLines() {
        previous = setLogSink([this](std::string_view l) { lines.emplace_back(l); });
    }
    ~LogLines() { setLogSink(std::move(previous)); }
    // Counts lines, not occurrences: a line that holds the part twice adds one.
    int count(const std::string& part) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
};

struct Probe {
    double x, y;  // output pixels
    uint32_t expected;
};

// One scene with the pixels expected from it. The default output size maps the stage one to one; a
// case that sets another size must give its probes in the stretched output's pixels.
struct PixelCase {
    const char* name;
    std::function<void(Stage&)> build;
    std::vector<Probe> probes;
    int outW = 1280, outH = 768;
};

TEST(RendererPixels, ObjectsLandWhereTheirTransformsPutThem) {
    const std::vector<PixelCase> cases = {
        {"square at its place",
         [](Stage& s) { s.addChild(picture("red_square", 100, 50)); },
         {{150, 100, kRed}, {101, 51, kRed}, {97, 100, kWhite}, {150, 47, kWhite}, {203, 100, kWhite}}},
        {"rotated 90 degrees clockwise about its centre",
         [](Stage& s) {
             // The origin (50, 50) is the point placed at (300, 300), so the picture covers
             // 250..350 both ways. A quarter turn clockwise carries its left half to the top,
             // which is why red is expected at y 270 and blue at y 330.
             auto p = picture("red_blue", 300, 300, 50, 50);
             p->setRotation(90);
             s.addChild(p);
         },
         {{300, 270, kRed}, {300, 330, kBlue}, {280, 280, kRed}, {320, 320, kBlue}}},
        {"mirrored by a negative scale",
         [](Stage& s) {
             auto p = picture("red_blue", 300, 100);
             // The origin is the left edge, so mirroring swings the picture over to x 200..300.
             // Its red half, nearest the origin, lands on 250..300 and the blue half on 200..250.
             p->setScaleX(-1);
             s.addChild(p);
         },
         {{220, 150, kBlue}, {280, 150, kRed}, {320, 150, kWhite}}},
        {"alpha one half blends halfway to the background",
         [](Stage& s) {
             auto p = picture("red_square", 0, 0);
             p->setAlpha(0.5);
             s.addChild(p);
         },
         {{50, 50, 0xFFFF8080}}},
        {"alpha multiplies down the tree",
         [](Stage& s) {
             auto c = std::make_shared<Container>();
             // The two halves multiply to 0.25, so white keeps three quarters of its green and
             // blue: 255 * 0.75 is about 191, or 0xBF.
             c->setAlpha(0.5);
             auto p = picture("red_square", 0, 0);
             p->setAlpha(0.5);
             c->addChild(p);
             s.addChild(c);
         },
         {{50, 50, 0xFFFFBFBF}}},
        {"hidden objects and their children are not drawn",
         [](Stage& s) {
             auto p = picture("red_square", 0, 0);
             p->setVisible(false);
             s.addChild(p);
             auto c = std::make_shared<Container>();
             c->setVisible(false);
             // This picture is itself visible; only its parent's flag keeps it from being drawn.
             c->addChild(picture("red_square", 200, 0));
             s.addChild(c);
         },
         {{50, 50, kWhite}, {250, 50, kWhite}}},
        {"nested transforms concatenate",
         [](Stage& s) {
             auto outer = std::make_shared<Container>();
             outer->setPosition(100, 100);
             outer->setScale(2);
             auto inner = std::make_shared<Container>();
             // The innermost transform applies first. The turn and the move by 10 take the 100 by
             // 100 picture to x -90..10, y 10..110; doubling and adding 100 then gives the stage
             // ranges noted below.
             inner->setPosition(10, 10);
             inner->setRotation(90);
             inner->addChild(picture("red_blue", 0, 0));
             outer->addChild(inner);
             s.addChild(outer);
         },
         // On the stage the picture spans x -80..120, its red half y 120..220 and its blue half y 220..320.
         {{60, 160, kRed}, {60, 280, kBlue}, {130, 200, kWhite}}},
        {"later children draw on top",
         [](Stage& s) {
             s.addChild(picture("red_square", 0, 0));
             s.addChild(picture("red_blue", 0, 0));
         },
         {{25, 50, kRed}, {75, 50, kBlue}}},
        {"shapes fill their rectangle in their colour and alpha",
         [](Stage& s) {
             s.addChild(std::make_shared<Shape>(Rect{10, 10, 50, 50}, 0xFF0000FF));
             // Alpha 0x80 is 128/255, which leaves white's green and blue at 127, or 0x7F. Turned
             // by 45 degrees, the square's corners reach about 28.3 from its centre: (200, 224) is
             // inside only because of the turn, and (222, 222) stays outside.
             auto r = std::make_shared<Shape>(Rect{-20, -20, 40, 40}, 0x80FF0000);
             r->setPosition(200, 200);
             r->setRotation(45);
             s.addChild(r);
         },
         {{35, 35, kBlue},
          {65, 35, kWhite},
          {200, 200, 0xFFFF7F7F},
          {200, 224, 0xFFFF7F7F},
          {222, 222, kWhite}}},
        {"a turned translucent shape blends on its own too",
         [](Stage& s) {
             // The same shape with nothing drawn before it, so its blending cannot depend on state
             // left by an earlier shape.
             auto r = std::make_shared<Shape>(Rect{-20, -20, 40, 40}, 0x80FF0000);
             r->setPosition(200, 200);
             r->setRotation(45);
             s.addChild(r);
         },
         {{200, 200, 0xFFFF7F7F}}},
        {"the stage is stretched to a 640 by 480 output",
         [](Stage& s) { s.addChild(picture("red_square", 640, 384)); },
         // 0.5 across and 0.625 down: the square covers x 320..370 and y 240..302.5.
         {{345, 270, kRed},
          {322, 242, kRed},
          {368, 300, kRed},
          {317, 270, kWhite},
          {345, 306, kWhite},
          {373, 270, kWhite},
          {345, 237, kWhite}},
         640,
         480},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own renderer, so no texture or drawing state carries over from the
        // case before.
        HeadlessRenderer out(kPictures, c.outW, c.outH);
        ASSERT_TRUE(out.ok());
        Stage stage;
        c.build(stage);
        out.draw(stage);
        const Pixmap pm = out.capture();
        ASSERT_EQ(pm.width, c.outW);
        ASSERT_EQ(pm.height, c.outH);
        for (const auto& p : c.probes) {
            // Probe coordinates are truncated to whole pixels. The comparison allows each channel
            // to be off by 4, which covers half-step roundings such as 127 against 128.
            const uint32_t got = pm.at(static_cast<int>(p.x), static_cast<int>(p.y));
            EXPECT_TRUE(close(got, p.expected))
                << "at " << p.x << "," << p.y << std::hex << ": got 0x" << got << " want 0x" << p.expected;
        }
    }
}

TEST(RendererPixels, ClearsToTheBackgroundColour) {
    HeadlessRenderer out(kPictures);
    // The colour is given without alpha, yet the captured pixel must be fully opaque. Nothing is
    // blended on the empty stage, so the match is exact.
    out.renderer().setBackground(0x336699);
    Stage stage;
    out.draw(stage);
    EXPECT_EQ(out.capture().at(640, 400), 0xFF336699u);
}

// The counts are what one frame holding only this object must report, so a drawing that takes
// another path shows up as a wrong number even if its pixels look right.
struct PathCase {
    const char* name;
    std::function<DisplayObjectPtr()> make;
    int copies, geometry, fills;
    int outW = 1280, outH = 768;
};

// A picture whose axes stay at right angles on the stage is one copy, however it is turned,
// flipped or faded; a sheared one goes through geometry. A shape is a fill while axis-aligned and
// geometry once turned.
TEST(RendererPaths, OnlySkewedObjectsGoThroughGeometry) {
    const std::vector<PathCase> cases = {
        {"plain", [] { return picture("red_square", 10, 10); }, 1, 0, 0},
        {"rotated",
         [] {
             auto p = picture("red_square", 300, 300);
             p->setRotation(30);
             return p;
         },
         1, 0, 0},
        {"unequal scales then rotated, flipped, faded",
         [] {
             auto p = picture("red_square", 300, 300);
             // An object's own scales act along its axes before its rotation, so unequal or
             // negative values still leave those axes perpendicular.
             p->setScaleX(2);
             p->setScaleY(-0.5);
             p->setRotation(-70);
             p->setAlpha(0.3);
             return p;
         },
         1, 0, 0},
        {"rotated on a stretched output is still no skew",
         [] {
             // This output scales by 0.5 across and 0.625 down, which is unequal, but a copy is
             // still expected: the output's stretch must not count as skew.
             auto p = picture("red_square", 300, 300);
             p->setRotation(30);
             return p;
         },
         1, 0, 0, 640, 480},
        {"skewed",
         [] {
             auto p = picture("red_square", 300, 300);
             p->setSkew(20, 0);
             return p;
         },
         0, 1, 0},
        {"rotated inside a parent scaled unequally is skewed",
         [] {
             auto c = std::make_shared<Container>();
             // The parent's scale acts after the child's turn. The child's axes (0.87, 0.5) and
             // (-0.5, 0.87) become (1.73, 0.5) and (-1, 0.87), which are no longer perpendicular.
             c->setScaleX(2);
             auto p = picture("red_square", 300, 300);
             p->setRotation(30);
             c->addChild(p);
             return std::static_pointer_cast<DisplayObject>(c);
         },
         0, 1, 0},
        {"axis-aligned shape",
         [] {
             return std::make_shared<Shape>(Rect{0, 0, 10, 10}, 0xFF00FF00);
         },
         0, 0, 1},
        {"rotated shape",
         [] {
             auto r = std::make_shared<Shape>(Rect{0, 0, 10, 10}, 0xFF00FF00);
             r->setRotation(10);
             return r;
         },
         0, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessRenderer out(kPictures, c.outW, c.outH);
        Stage stage;
        stage.addChild(c.make());
        out.draw(stage);
        const RenderStats& st = out.renderer().lastFrame();
        EXPECT_EQ(st.copies, c.copies);
        EXPECT_EQ(st.geometry, c.geometry);
        EXPECT_EQ(st.fills, c.fills);
    }
}

TEST(RendererPaths, SkewedPictureCoversItsSkewedShape) {
    HeadlessRenderer out(kPictures);
    Stage stage;
    auto p = picture("red_square", 100, 100);
    // The top edge runs from (100, 100) along y = x, and the picture reaches 100 below it. At x
    // 160 it therefore covers y 160..260, which holds 250 but not 150.
    p->setSkew(0, 45);  // the x axis turns down: the square becomes a parallelogram sloping down to the right
    stage.addChild(p);
    out.draw(stage);
    const Pixmap pm = out.capture();
    EXPECT_TRUE(close(pm.at(110, 130), kRed));    // inside near the left edge
    EXPECT_TRUE(close(pm.at(160, 250), kRed));    // pushed down on the right
    EXPECT_TRUE(close(pm.at(160, 150), kWhite));  // above the sloping top edge
}

TEST(RendererCache, PicturesRasteriseOncePerSizeStep) {
    HeadlessRenderer out(kPictures);
    Stage stage;
    auto a = picture("red_square", 0, 0);
    auto b = picture("red_square", 200, 0);
    stage.addChild(a);
    stage.addChild(b);
    out.draw(stage);
    EXPECT_EQ(out.renderer().lastFrame().rasterised, 1) << "two objects of one picture share a texture";
    // Rotation, alpha and position must stay out of what identifies a texture, or animated objects
    // would rasterise again on each frame.
    a->setRotation(40);
    b->setAlpha(0.4);
    b->setX(250);
    out.draw(stage);
    EXPECT_EQ(out.renderer().lastFrame().rasterised, 0) << "moving, turning and fading reuse it";
    a->setScale(1.1);
    out.draw(stage);
    EXPECT_EQ(out.renderer().lastFrame().rasterised, 1) << "a larger size step gets its own";
    a->setScale(1.15);
    out.draw(stage);
    EXPECT_EQ(out.renderer().lastFrame().rasterised, 0) << "within the same step it is reused";
    // The other object has stayed at scale 1 throughout, so the texture for that size was in use
    // in each of these frames.
    a->setScale(1);
    out.draw(stage);
    EXPECT_EQ(out.renderer().lastFrame().rasterised, 0) << "the first size is still cached";
}

TEST(RendererCache, OutputSizeChangeRasterisesForTheNewScale) {
    HeadlessRenderer out(kPictures);
    Stage stage;
    stage.addChild(picture("red_square", 0, 0));
    out.draw(stage);
    // Twice the default output in both directions: the 100-unit picture now covers 200 pixels and
    // needs a texture of its own, although nothing on the stage changed.
    out.renderer().setOutputSize(2560, 1536);
    out.draw(stage);
    EXPECT_EQ(out.renderer().lastFrame().rasterised, 1);
}

TEST(RendererCache, TexturesOfGoneObjectsAndUnusedSizesAreDropped) {
    HeadlessRenderer out(kPictures);
    Stage stage;
    auto square = picture("red_square", 0, 0);
    stage.addChild(square);
    auto item = std::make_shared<Clip>();
    item->addChild(picture("red_blue", 0, 0));
    item->setFilters({Filter{}});
    stage.addChild(item);
    out.draw(stage);
    square->setScale(2);
    out.draw(stage);
    EXPECT_EQ(out.renderer().cachedTextures(), 4u)
        << "two sizes of the square, the item's picture, its filter";

    stage.removeChild(item);
    // Removing the item from the stage is not enough, since this pointer would keep it and its
    // child alive.
    item.reset();
    for (int i = 0; i < 200; ++i) out.draw(stage);  // several seconds of frames
    // These pictures carry no use token, so the last size of red_blue stays cached after its only
    // instance is gone. With a token, as in the texture memory tests, it would be released too.
    EXPECT_EQ(out.renderer().cachedTextures(), 2u) << "the square's size in use, the last size of the other";
}

TEST(RendererBadInput, MissingOrBrokenPicturesAreLoggedOnceAndDrawNothing) {
    for (const std::string id : {"no_such_picture", "broken"}) {
        SCOPED_TRACE(id);
        LogLines logs;
        HeadlessRenderer out(kPictures);
        Stage stage;
        // Two objects drawn in two frames give four chances to report the same picture, and one
        // line is expected, so a failed load has to be remembered.
        stage.addChild(picture(id, 0, 0));
        stage.addChild(picture(id, 300, 0));
        out.draw(stage);
        out.draw(stage);
        EXPECT_EQ(logs.count("[Renderer]"), 1);
        EXPECT_EQ(logs.count(id), 1);
        EXPECT_EQ(out.renderer().lastFrame().copies, 0);
        EXPECT_EQ(out.capture().at(50, 50), kWhite);
    }
}

TEST(RendererBadInput, TransformsThatAreNotNumbersSkipTheObjectOnly) {
    LogLines logs;
    HeadlessRenderer out(kPictures);
    Stage stage;
    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    for (const auto& broken : std::vector<std::function<void(DisplayObject&)>>{
             [=](DisplayObject& o) { o.setX(nan); },
             [=](DisplayObject& o) { o.setScale(inf); },
             [=](DisplayObject& o) { o.setRotation(nan); },
             [=](DisplayObject& o) { o.setAlpha(nan); },
             [=](DisplayObject& o) {
                 // This value is finite, but its square overflows a double, so testing the inputs
                 // alone for NaN and infinity would not catch it. The filter makes the filtered
                 // path meet it as well.
                 o.setScale(1e300);
                 o.setFilters({Filter{}});
             },
         }) {
        auto p = picture("red_square", 0, 0);
        broken(*p);
        stage.addChild(p);
    }
    // Added after the broken objects, so it appears only if skipping one of them lets the walk
    // over the stage's children go on.
    stage.addChild(picture("red_blue", 300, 300));
    out.draw(stage);
    out.draw(stage);
    // Five broken objects over two frames still make a single line.
    EXPECT_EQ(logs.count("not a number"), 1);
    EXPECT_TRUE(close(out.capture().at(325, 350), kRed)) << "the sound picture is drawn";
}

TEST(RendererBadInput, UnwritablePngPathIsLogged) {
    LogLines logs;
    HeadlessRenderer out(kPictures);
    Stage stage;
    out.draw(stage);
    EXPECT_FALSE(out.savePng("/nonexistent-dir/frame.png"));
    EXPECT_EQ(logs.count("[Renderer]"), 1);
}

// A clip of two pictures with a filter, as a hover glow is set on an item.
struct FilteredItem : ::testing::Test {
    HeadlessRenderer out{kPictures};
    Stage stage;
    std::shared_ptr<Clip> item = std::make_shared<Clip>();
    std::shared_ptr<Picture> top = picture("red_blue", 20, 0);

    FilteredItem() {
        item->addChild(picture("red_square", 0, 0));
        item->addChild(top);
        item->setPosition(100, 100);
        item->setFilters({Filter{}});
        stage.addChild(item);
    }
    // Draws a frame on each call and returns the filter passes of that frame alone, so calling it
    // twice in a row shows whether the first result was reused.
    int passes() {
        out.draw(stage);
        return out.renderer().lastFrame().filterPasses;
    }
};

TEST_F(FilteredItem, IsFilteredOnceWhileUnchanged) {
    EXPECT_EQ(passes(), 1);
    EXPECT_EQ(passes(), 0);
    // Position and alpha can be applied when the filtered picture is put on the stage, so neither
    // needs a new pass. The changes further down alter the filtered picture itself, and each costs
    // exactly one.
    item->setX(137);
    item->setAlpha(0.5);
    EXPECT_EQ(passes(), 0) << "moving or fading the item keeps its filtered picture";

    top->setX(30);
    EXPECT_EQ(passes(), 1) << "a child moved inside the item";
    item->setRotation(15);
    EXPECT_EQ(passes(), 1) << "the item turned";
    item->setFilters({Filter{Filter::Type::Glow, 0xFF0000}});
    EXPECT_EQ(passes(), 1) << "other filters";
    top->setVisible(false);
    EXPECT_EQ(passes(), 1) << "a child hidden";
    EXPECT_EQ(passes(), 0);
}

TEST_F(FilteredItem, CachedPictureFollowsTheItem) {
    item->setX(137);
    passes();
    const Pixmap pm = out.capture();
    // The red square from 137 and the red-blue picture from 157: its blue half starts at 207.
    EXPECT_TRUE(close(pm.at(140, 150), kRed));
    EXPECT_TRUE(close(pm.at(210, 150), kBlue));
    EXPECT_TRUE(close(pm.at(260, 150), kWhite));
    // The move reuses the cached picture, so this checks that it is drawn at the new place: red
    // now starts at 300 and blue at 370, and nothing remains at 140.
    item->setX(300);
    passes();
    const Pixmap moved = out.capture();
    EXPECT_TRUE(close(moved.at(303, 150), kRed));
    EXPECT_TRUE(close(moved.at(373, 150), kBlue));
    EXPECT_TRUE(close(moved.at(140, 150), kWhite));
}

TEST(RendererCapture, SavesTheFrameAsPng) {
    HeadlessRenderer out(kPictures);
    Stage stage;
    auto p = picture("red_blue", 640, 384, 50, 50);
    p->setRotation(30);
    p->setScale(2);
    stage.addChild(p);
    auto skewed = picture("red_square", 200, 200);
    skewed->setSkew(15, 0);
    stage.addChild(skewed);
    out.draw(stage);
    const std::string path = "/tmp/render_test_scene.png";
    // Stops here if saving fails, so that a file left by an earlier run is not read back in its
    // place.
    ASSERT_TRUE(out.savePng(path));
    SDL_Surface* back = IMG_Load(path.c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 1280);
    EXPECT_EQ(back->h, 768);
    SDL_FreeSurface(back);
}

TEST(RendererFilters, NestedFilteredObjectsKeepBothLayers) {
    HeadlessRenderer out(kPictures);
    Stage stage;
    auto outer = std::make_shared<Clip>();
    outer->addChild(picture("red_square", 0, 0));
    auto inner = std::make_shared<Clip>();
    inner->addChild(picture("red_blue", 200, 0));
    inner->setFilters({Filter{}});
    // The inner clip sits between two plain pictures, so its own filter pass falls in the middle
    // of drawing the outer one. What was already drawn must survive that, and what follows must
    // still land in the outer clip's layer.
    outer->addChild(inner);
    outer->addChild(picture("red_blue", 0, 200));
    outer->setFilters({Filter{}});
    outer->setPosition(50, 50);
    stage.addChild(outer);
    out.draw(stage);
    EXPECT_EQ(out.renderer().lastFrame().filterPasses, 2);
    const Pixmap pm = out.capture();
    EXPECT_TRUE(close(pm.at(100, 100), kRed)) << "drawn before the inner filtered clip";
    EXPECT_TRUE(close(pm.at(320, 100), kBlue)) << "the inner filtered clip";
    EXPECT_TRUE(close(pm.at(120, 300), kBlue)) << "drawn after it";
}

}  // namespace
}  // namespace stage
