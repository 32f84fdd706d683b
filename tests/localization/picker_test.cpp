#include <gtest/gtest.h>

#include "loc_fixture.h"
#include "localization/localization_gametitle.h"
#include "localization/mc_combo_box.h"
#include "stage/stage.h"

namespace {

using localization::Localization;
using localization::LocalizationGAMETITLE;
using localization::McComboBox;

class Picker : public ::testing::Test {
  protected:
    void SetUp() override {
        stage = stage::DisplayObject::create<stage::Stage>();
        table = std::make_unique<LocalizationGAMETITLE>(device.env("en"));
        picker = table->mcComboBox();
        picker->setPosition(400, 700);
        stage->addChild(picker);
    }
    void tick() {
        now += 1000.0 / 30;
        stage->tick(now);
    }
    stage::Point centreOf(const stage::DisplayObject& o) {
        const stage::Rect r = o.stageBounds();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    void moveTo(stage::Point p) {
        stage->queuePointerMove(p.x, p.y);
        tick();
    }
    // Opens the list and taps the button of an entry.
    void pick(size_t index) {
        moveTo(centreOf(*picker->txt()));
        tick();
        const stage::Point p = centreOf(*picker->buttons().at(index)->msk());
        moveTo(p);
        stage->queuePointerDown(p.x, p.y);
        stage->queuePointerUp(p.x, p.y);
        tick();
    }
    stage::TextFieldPtr label(const char* id) {
        auto tf = std::make_shared<stage::TextField>(300, 60);
        stage->addChild(tf);
        table->locText(tf, id, 2, true, Localization::CASE_UP);
        return tf;
    }

    loc_test::LogLines log;
    loc_test::Device device;
    std::shared_ptr<stage::Stage> stage;
    std::unique_ptr<LocalizationGAMETITLE> table;
    std::shared_ptr<McComboBox> picker;
    double now = 0;
};

TEST_F(Picker, ButtonsStandInRowsUpwardsAboveThePicker) {
    const auto& buttons = picker->buttons();
    ASSERT_EQ(buttons.size(), 27u);
    const double w = static_cast<int>(buttons[0]->width());
    struct Case {
        size_t index;
        double x, y;
    };
    for (const Case c : std::vector<Case>{{0, 0, -26}, {1, w, -26}, {2, 0, -49}, {26, 0, -325}}) {
        EXPECT_EQ(buttons[c.index]->x(), c.x) << c.index;
        EXPECT_EQ(buttons[c.index]->y(), c.y) << c.index;
    }
    // Each button lies beneath the ones added before it.
    EXPECT_EQ(picker->list()->childIndex(buttons[26].get()), 0);

    auto c =
        stage::DisplayObject::create<McComboBox>(nullptr, nullptr, 3, Localization::MENU_ALIGNMENT_CENTER);
    for (size_t i = 0; i < 5; ++i) c->addLang(i, table->languages()[i]);
    EXPECT_EQ(c->buttons()[4]->x(), (150 - 3 * w) / 2 + w);
    EXPECT_EQ(c->buttons()[4]->y(), -49);
}

TEST_F(Picker, MissingFlagShowsTheUnknownFlag) {
    picker->addLang(27, {"", "xx", "XX", "nowhere"});
    EXPECT_EQ(picker->buttons().back()->flag()->currentLabel(), "gg");
    EXPECT_EQ(picker->buttons()[3]->flag()->currentLabel(), "fr");
    EXPECT_EQ(log.count("[McComboBox] no flag picture for \"xx\""), 1u);
}

TEST_F(Picker, ListFadesInWhilePointedAtAndOutAfter) {
    tick();
    EXPECT_FALSE(picker->list()->visible()) << "hidden by the first tick";
    moveTo(centreOf(*picker->txt()));
    EXPECT_EQ(picker->list()->alpha(), 0.5);
    tick();
    EXPECT_EQ(picker->list()->alpha(), 1);
    EXPECT_EQ(picker->currentFrame(), 2);
    moveTo({10, 10});
    EXPECT_EQ(picker->list()->alpha(), 0.5);
    tick();
    EXPECT_TRUE(picker->list()->visible());
    tick();
    EXPECT_FALSE(picker->list()->visible()) << "hidden on the third frame after the pointer left";
    EXPECT_EQ(picker->currentFrame(), 1);
}

TEST_F(Picker, PickRewritesEveryBoundLabelAndIsRememberedAfterARestart) {
    auto play = label(LocalizationGAMETITLE::IDS_TR_PLAY);
    auto next = label(LocalizationGAMETITLE::IDS_TR_NEXT);
    EXPECT_EQ(play->text(), "PLAY");
    pick(10);  // deutsch
    EXPECT_EQ(play->text(), "SPIELEN");
    EXPECT_EQ(next->text(), "WEITER");
    EXPECT_EQ(picker->txt()->text(), "DEUTSCH");
    EXPECT_EQ(picker->flag()->currentLabel(), "de");
    EXPECT_FALSE(picker->list()->visible()) << "closed at once, the pointer still over it";
    EXPECT_FALSE(picker->isOpen());

    pick(4);  // español of Argentina shares "AR" with Arabic
    EXPECT_EQ(play->text(), "JUGAR");
    stage->removeChildren();
    picker.reset();
    table.reset();
    device.reopen();
    LocalizationGAMETITLE again(device.env("en"));
    EXPECT_EQ(again.currentLanguage()->iconLabel, "es_ar");
}

TEST_F(Picker, PickingTheCurrentLanguageWritesEverythingAgain) {
    auto play = label(LocalizationGAMETITLE::IDS_TR_PLAY);
    play->setText("scribbled");
    pick(1);  // en_uk, the current one
    EXPECT_EQ(play->text(), "PLAY");
}

TEST_F(Picker, OneHolderShowsThePickerAtATime) {
    LocalizationGAMETITLE::setup(device.env("en"));
    auto& shared = LocalizationGAMETITLE::instance();
    const auto makeHolder = [&] {
        auto h = stage::DisplayObject::create<localization::LanguagesComboBox_45>();
        h->addChild(
            std::make_shared<stage::Shape>(stage::Rect{0, 0, 10, 10}, 0xFF000000));  // placeholder art
        stage->addChild(h);
        tick();
        return h;
    };
    auto first = makeHolder();
    ASSERT_NE(first->locBox, nullptr);
    EXPECT_EQ(first->numChildren(), 1u);
    EXPECT_EQ(first->childAt(0), shared.mcComboBox());
    auto second = makeHolder();
    EXPECT_EQ(second->locBox, first->locBox);
    EXPECT_EQ(first->numChildren(), 0u);
    LocalizationGAMETITLE::setup({});
}

}  // namespace
