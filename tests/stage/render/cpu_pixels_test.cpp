// Objects whose pixels are made on the CPU: uploaded when their pixels change, not every frame; and the CPU
// filters' output placed around the object.
#include <gtest/gtest.h>

#include "stage/bitmap.h"
#include "stage/picture.h"
#include "stage/render/headless.h"
#include "stage/render/render_checks.h"
#include "stage/stage.h"
#include "stage/text/text_field.h"

namespace stage {
namespace {

using namespace render_checks;

struct Drawn {
    HeadlessRenderer out{kPictures};
    Stage stage;
    // Each call draws a new frame and returns that frame's count alone, so calling it again with
    // nothing changed must give 0.
    int uploads() {
        out.draw(stage);
        return out.renderer().lastFrame().uploads;
    }
    // Reads the last frame drawn and does not draw one itself, so call uploads() after a change
    // before looking at pixels.
    uint32_t pixel(int x, int y) { return out.capture().at(x, y); }
};

TEST(RendererText, UploadedWhenItsTextChangesOnly) {
    Drawn d;
    auto field = std::make_shared<TextField>(300, 60);
    TextFormat f;
    f.size = 40;
    f.color = 0x000000;
    field->setFormat(f);
    field->setText("HHHH");
    field->setPosition(100, 100);
    d.stage.addChild(field);

    EXPECT_EQ(d.uploads(), 1);
    // Something dark inside the box, nothing outside it.
    const Pixmap pm = d.out.capture();
    int dark = 0;
    // The loops cover exactly the field's 300x60 box at (100, 100). The low byte is blue, near 0
    // for black text and 255 on the white background.
    for (int y = 100; y < 160; ++y)
        for (int x = 100; x < 400; ++x) dark += (pm.at(x, y) & 0xFF) < 64;
    EXPECT_GT(dark, 100);
    EXPECT_EQ(pm.at(450, 130), kWhite);

    field->setX(150);
    // Position and alpha can be applied when the texture is drawn, so neither may cost an upload.
    field->setAlpha(0.5);
    EXPECT_EQ(d.uploads(), 0) << "moved and faded";
    field->setText("HHHHH");
    EXPECT_EQ(d.uploads(), 1) << "new text";
    EXPECT_EQ(d.uploads(), 0);
}

TEST(RendererBitmap, UploadedWhenItsDataChangesOnly) {
    Drawn d;
    auto data = std::make_shared<BitmapData>(50, 50, true, kRed);
    auto bitmap = std::make_shared<Bitmap>(data);
    bitmap->setPosition(100, 100);
    d.stage.addChild(bitmap);

    EXPECT_EQ(d.uploads(), 1);
    EXPECT_TRUE(close(d.pixel(125, 125), kRed));
    bitmap->setRotation(10);
    EXPECT_EQ(d.uploads(), 0) << "turned";
    // Painted through the data, without touching the bitmap that shows it: the renderer has to
    // notice the change in the shared pixels by itself.
    data->fillRect({0, 0, 50, 50}, kBlue);
    EXPECT_EQ(d.uploads(), 1) << "painted";
    // The probe still falls inside the square after the turn: taken back by 10 degrees about the
    // corner, (25, 25) lands near (29, 20) of 50x50.
    EXPECT_TRUE(close(d.pixel(125, 125), kBlue));
    bitmap->setBitmapData(std::make_shared<BitmapData>(50, 50, true, kGreen));
    EXPECT_EQ(d.uploads(), 1) << "other data";
    EXPECT_TRUE(close(d.pixel(125, 125), kGreen));
    EXPECT_EQ(d.uploads(), 0);
}

// A bite out of a big mask sends only the bite's box; two changes since the last frame send everything.
TEST(RendererBitmap, OneChangeSendsOnlyItsBox) {
    Drawn d;
    auto data = std::make_shared<BitmapData>(400, 300, true, kRed);
    auto bitmap = std::make_shared<Bitmap>(data);
    d.stage.addChild(bitmap);
    EXPECT_EQ(d.uploads(), 1);
    data->fillRect({10, 10, 20, 20}, kBlue);
    // The count is 1 for a box and for a whole bitmap alike, so the pixels have to tell: (200,
    // 150) is outside the painted box and must keep the red of the first upload.
    EXPECT_EQ(d.uploads(), 1);
    EXPECT_TRUE(close(d.pixel(15, 15), kBlue));
    EXPECT_TRUE(close(d.pixel(200, 150), kRed));
    // Sending just the box of the last change, 10x10 at (100, 100), would leave this pixel red on
    // screen.
    data->setPixel32(300, 200, kGreen);
    data->fillRect({100, 100, 10, 10}, kBlue);
    EXPECT_EQ(d.uploads(), 1);
    EXPECT_TRUE(close(d.pixel(300, 200), kGreen)) << "the change before the last one reached the texture too";
    EXPECT_TRUE(close(d.pixel(105, 105), kBlue));
    EXPECT_TRUE(close(d.pixel(15, 15), kBlue));
}

TEST(RendererFilters, GlowSpreadsAroundTheObjectWhereverItIs) {
    Drawn d;
    // On white the green check would pass with no glow at all and the red check would fail, so the
    // background has to be black.
    d.out.renderer().setBackground(0x000000);
    auto item = std::make_shared<Clip>();
    item->addChild(picture("red_square", 0, 0));
    Filter glow;
    glow.color = 0x00FF00;
    glow.blurX = glow.blurY = 16;
    glow.strength = 4;
    item->setFilters({glow});
    // The same item is drawn at two places, so a glow that stayed behind at the first would be
    // caught at the second.
    for (const double x : {200.0, 517.0}) {
        SCOPED_TRACE(x);
        item->setPosition(x, 200);
        d.stage.addChild(item);
        d.out.draw(d.stage);
        const Pixmap pm = d.out.capture();
        const int left = static_cast<int>(x);
        EXPECT_TRUE(close(pm.at(left + 50, 250), kRed)) << "the source stays on top";
        // Four points 3 pixels outside the edges of the 100x100 square, one on each side: left,
        // right, top and bottom.
        for (const auto& [px, py] :
             {std::pair{left - 3, 250}, {left + 103, 250}, {left + 50, 197}, {left + 50, 303}}) {
            const uint32_t c = pm.at(px, py);
            EXPECT_GT((c >> 8) & 0xFF, 64u) << "green glow at " << px << "," << py;
            EXPECT_LT((c >> 16) & 0xFF, 64u) << "and no red at " << px << "," << py;
        }
        // 50 pixels below the square's bottom edge, well out of reach of a blur of 16.
        EXPECT_EQ(pm.at(left + 50, 350), 0xFF000000u) << "the glow fades out";
    }
}

}  // namespace
}  // namespace stage
