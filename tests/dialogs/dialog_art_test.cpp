// What a child sees: each dialog drawn headless. The buttons must read as what they do at a glance (green to
// go on, coral to stay), their words must be drawn on them, and nothing of the game may show through the
// middle of a screen. tools/replay/shell_screens.txt draws the leave, resume and no-network screens to look
// at.

#include "dialog_fixture.h"
#include "stage/picture.h"
#include "stage/render/headless.h"
#include "stage/stage.h"
#include "stage/text/text_field.h"

namespace dialogs_test {
namespace {

struct Rgb {
    int r, g, b;
};
Rgb rgb(uint32_t argb) {
    return {static_cast<int>(argb >> 16 & 0xFF), static_cast<int>(argb >> 8 & 0xFF),
            static_cast<int>(argb & 0xFF)};
}

enum class Hue { Green, Coral };
bool looks(Hue hue, uint32_t argb) {
    const Rgb c = rgb(argb);
    return hue == Hue::Green ? c.g > c.r + 30 && c.g > c.b + 30 : c.r > c.g + 60 && c.r > c.b + 60;
}

class DialogArtTest : public DialogTest {
  protected:
    DialogArtTest() {
        // A busy blue "game" behind, so anything that lets it through shows up.
        auto game = stage::DisplayObject::create<stage::Shape>(stage::Rect{0, 0, 1280, 768}, 0xFF2040C0);
        root->addChild(game);
    }
    // What the screen shows now.
    void look() {
        pixels = g.capture();
        ASSERT_FALSE(pixels.empty());
    }
    // The pixel at a stage point; the capture may be larger than the stage.
    uint32_t at(stage::Point p) const {
        const double sx = pixels.width / 1280.0, sy = pixels.height / 768.0;
        return pixels.at(static_cast<int>(p.x * sx), static_cast<int>(p.y * sy));
    }
    stage::Point middleOf(const stage::DisplayObject& obj) const {
        const stage::Rect r = obj.stageBounds();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    // A button's face, beside its centred icon or words.
    uint32_t faceOf(const stage::DisplayObject& button) const {
        const stage::Rect r = button.stageBounds();
        return at({r.x + r.w * 0.85, r.y + r.h * 0.5});
    }
    // Distinct colours inside a text field's box: words are drawn when there are several.
    size_t coloursIn(const stage::DisplayObject& field) const {
        const stage::Rect r = field.stageBounds();
        std::vector<uint32_t> seen;
        for (double y = r.y + 2; y < r.bottom() - 2; y += 2) {
            for (double x = r.x + 2; x < r.right() - 2; x += 2) {
                const uint32_t c = at({x, y}) & 0xF0F0F0;
                if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
            }
        }
        return seen.size();
    }
    bool gameShowsAt(stage::Point p) const {
        const Rgb c = rgb(at(p));
        return c.b > c.r + 60;
    }

    stage::Pixmap pixels;
};

TEST_F(DialogArtTest, LeaveAndResumeScreens) {
    auto dialog = shell::LeaveUi::make(ctx, root);
    struct Button {
        const char* path;
        Hue hue;
        const char* label;
    };
    struct Screen {
        const char* name;
        std::function<void()> open;
        const char* text;
        std::vector<Button> buttons;
    };
    const std::vector<Screen> screens = {
        {"leave",
         [&] { g.key(stage::keys::BACK); },
         "leave_ui.exit",
         {{"leave_ui.leaveui_yes", Hue::Green, "yes"}, {"leave_ui.leaveui_no", Hue::Coral, "no"}}},
        {"resume",
         [&] { g.background(); },
         "resume_ui.resume",
         {{"resume_ui.leaveui_yes", Hue::Green, "ok"}}},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(s.name);
        s.open();
        look();
        EXPECT_FALSE(gameShowsAt({640, 384}));
        EXPECT_FALSE(gameShowsAt({100, 100})) << "the panel covers the corners too";
        EXPECT_GT(coloursIn(*dialog->find(s.text)), 2u);
        for (const auto& b : s.buttons) {
            const auto button = dialog->find(b.path);
            ASSERT_TRUE(button) << b.path;
            const stage::Rect r = button->stageBounds();
            EXPECT_GT(r.w, 200) << "big enough for a small finger";
            EXPECT_TRUE(looks(b.hue, faceOf(*button))) << b.path;
            const auto label = std::dynamic_pointer_cast<stage::Container>(button)->find(b.label);
            ASSERT_TRUE(label) << b.label;
            EXPECT_GT(coloursIn(*label), 2u) << b.label;
        }
        dialog->closeDialog();
        g.foreground();
    }
}

TEST_F(DialogArtTest, NoNetworkNotice) {
    const auto holder = com::nnetwork::NNetwork::make(ctx, g.stage().selfAs<stage::Stage>());
    holder->showDialog();
    g.frame();
    look();
    const auto& d = *holder->dialog();
    EXPECT_FALSE(gameShowsAt(middleOf(d)));
    EXPECT_GT(coloursIn(*d.find("text_label")), 2u);
    EXPECT_GT(coloursIn(*d.find("okBtn.ok_label")), 2u);
    EXPECT_TRUE(looks(Hue::Green, faceOf(*d.find("okBtn"))));
    EXPECT_TRUE(looks(Hue::Coral, faceOf(*d.find("closeBtn.face"))));
}

// The dialog is its design stretched to the stage; its words are laid out for the pixels they cover, so they
// are as sharp as words drawn at that size, never a small picture enlarged.
TEST(DialogText, WordsInsideAnEnlargedDialogAreDrawnAtTheirOnScreenSize) {
    const auto drawn = [](double parentScale, double size) {
        auto s = stage::DisplayObject::create<stage::Stage>();
        auto body = stage::DisplayObject::create<stage::Container>();
        body->setScale(parentScale);
        body->setPosition(100, 100);
        auto tf = std::make_shared<stage::TextField>(400 / parentScale, 100 / parentScale);
        stage::TextFormat f;
        f.size = size / parentScale;
        f.bold = true;
        f.color = 0x6b3e26;
        tf->setFormat(f);
        tf->setText("Sambung permainan");
        body->addChild(tf);
        s->addChild(body);
        stage::HeadlessRenderer r;
        r.draw(*s);
        return r.capture();
    };
    // 1.25 is a step of the rasterised sizes, so the enlarged words match the plain ones pixel for pixel.
    const stage::Pixmap plain = drawn(1, 40), enlarged = drawn(1.25, 40);
    ASSERT_FALSE(plain.empty());
    ASSERT_EQ(plain.width, enlarged.width);
    size_t differing = 0, inked = 0;
    for (int y = 100; y < 200; ++y) {
        for (int x = 100; x < 500; ++x) {
            differing += (plain.at(x, y) & 0xF0F0F0) != (enlarged.at(x, y) & 0xF0F0F0);
            inked += (plain.at(x, y) & 0xFFFFFF) != 0;
        }
    }
    EXPECT_GT(inked, 1000u);
    EXPECT_LT(differing, inked / 50) << "enlarged words are drawn anew, not stretched";
}

TEST_F(DialogArtTest, RateUsButton) {
    auto button = g.library().create("RateUsBtn");
    button->setPosition(640, 384);
    root->addChild(button);
    g.frame();
    look();
    EXPECT_FALSE(gameShowsAt({640, 384}));
    EXPECT_GT(coloursIn(*button->find("label")), 2u);
}

}  // namespace
}  // namespace dialogs_test
