/*
 * Checks the language picker: where its buttons stand, how the list opens and closes under the
 * pointer, which names and flags it shows, and what a pick does to bound labels and to the stored
 * choice. The Picker fixture puts a table's picker on a bare stage and drives it by queued pointer
 * events and ticks of 1/30 second. Bounds are read from the stage after those ticks, so the tests
 * point at what is really laid out. The readability tests use the game's own assets and strings
 * instead of the test files.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>

#include "loc_fixture.h"
#include "localization/game_languages.h"
#include "localization/localization_gametitle.h"
#include "localization/mc_combo_box.h"
#include "stage/content/library.h"
#include "stage/stage.h"

namespace {

using localization::Localization;
using localization::LocalizationGAMETITLE;
using localization::LocBtnMc;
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
        // The stage gets an absolute time, so this clock only moves forward.
        now += 1000.0 / 30;
        stage->tick(now);
    }
    stage::Point centreOf(const stage::DisplayObject& o) {
        const stage::Rect r = o.stageBounds();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    void moveTo(stage::Point p) {
        // A queued move takes effect in the next tick, so the state it causes can be read only
        // after that.
        stage->queuePointerMove(p.x, p.y);
        tick();
    }
    // Opens the list and taps the button of an entry.
    void pick(size_t index) {
        // Pointing at the name opens the list. It needs two ticks to fade in fully, one in moveTo
        // and one here, before a button is aimed at. Press and release are then handled together
        // in one tick as a tap.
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
    // Declared before the table and the picker, so it is destroyed after them: the table was given
    // a pointer to the storage in here.
    loc_test::Device device;
    std::shared_ptr<stage::Stage> stage;
    std::unique_ptr<LocalizationGAMETITLE> table;
    std::shared_ptr<McComboBox> picker;
    double now = 0;
};

TEST_F(Picker, ButtonsStandInRowsUpwardsAboveThePicker) {
    const auto& buttons = picker->buttons();
    ASSERT_EQ(buttons.size(), 27u);
    const double w = LocBtnMc::kWidth, h = LocBtnMc::kHeight;
    ASSERT_EQ(LocalizationGAMETITLE::kPickerColumns, 7);
    struct Case {
        size_t index;
        double x, y;
    };
    // Seven a row, rows a button's height and one unit apart; the 27th (cs) stands in the fourth row.
    const double row0 = -(h + McComboBox::kListGap);
    // Entry i stands in column i % 7 of row i / 7. For 26 that is column 5 of row 3, so three
    // steps of h + 1 above the first row.
    for (const Case c : std::vector<Case>{
             {0, 0, row0}, {1, w, row0}, {7, 0, row0 - (h + 1)}, {26, 5 * w, row0 - 3 * (h + 1)}}) {
        EXPECT_EQ(buttons[c.index]->x(), c.x) << c.index;
        EXPECT_EQ(buttons[c.index]->y(), c.y) << c.index;
    }
    // Each button lies beneath the ones added before it, all above the list's backdrop.
    EXPECT_EQ(picker->list()->childIndex(buttons[26].get()), 1);
    EXPECT_EQ(picker->list()->childIndex(buttons[0].get()), 27);

    auto c =
        stage::DisplayObject::create<McComboBox>(nullptr, nullptr, 3, Localization::MENU_ALIGNMENT_CENTER);
    // Five entries in three columns, centred: a full row starts at (kWidth - 3 * w) / 2. Entry 4
    // is column 1 of the second row, hence one w further and one row up. The shorter last row
    // keeps the left edge of the full one.
    for (size_t i = 0; i < 5; ++i) c->addLang(i, table->languages()[i]);
    EXPECT_EQ(c->buttons()[4]->x(), (McComboBox::kWidth - 3 * w) / 2 + w);
    EXPECT_EQ(c->buttons()[4]->y(), row0 - (h + 1));
}

TEST_F(Picker, OpenListStaysOnTheStageWhereverThePickerStands) {
    struct Case {
        stage::Point at;
        std::optional<bool> below;  // no room above: below the picker; no room on either side: none
    };
    for (const Case c : {Case{{400, 650}, false}, Case{{250, 14}, true}, Case{{1000, 200}, true},
                         Case{{0, 668}, false}, Case{{1000, 330}, std::nullopt}}) {
        SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
        picker->setPosition(c.at.x, c.at.y);
        moveTo(centreOf(*picker->txt()));
        tick();
        ASSERT_TRUE(picker->list()->visible());
        for (const auto& b : picker->buttons()) {
            const stage::Rect r = b->msk()->stageBounds();
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.right() <= 1280 && r.bottom() <= 768)
                << b->lang().iconLabel;
            EXPECT_GE(std::min(r.w, r.h), 95) << "a fingertip's size";
        }
        const stage::Rect first = picker->buttons()[0]->msk()->stageBounds();
        const stage::Rect self{c.at.x, c.at.y, McComboBox::kWidth, McComboBox::kHeight};
        // Without a value the list has room on neither side and may cover the picker, so only the
        // stage bounds and button sizes are checked.
        if (c.below) {
            EXPECT_EQ(first.y > self.y, *c.below);
            EXPECT_FALSE(first.intersects(self)) << "where it has room the list never covers the picker";
        }
        // Points away from picker and list. With the tick inside moveTo these are the three ticks
        // the list needs to hide, so the next position starts with it closed.
        moveTo({-50, -50});
        tick();
        tick();
    }
    EXPECT_GE(std::min(McComboBox::kWidth, McComboBox::kHeight), 95);
}

// What a parent reads in the picker, in each of the 27 languages and on a 4:3 screen too (squeezed
// sideways, so widths count more): every name at 16 stage units or more, next to its own flag.
TEST(PickerNames, EveryNameIsReadableWithItsFlagInEveryLanguage) {
    loc_test::Device device;
    const stage::Library library = stage::Library::fromDirectory(GAME_ASSETS_DIR);
    const auto sizeOnStage = [](const stage::TextField& tf) {
        const stage::Matrix m = tf.concatenatedMatrix();
        // Takes the smaller of the two axis scales, as letters squeezed one way are no easier to
        // read than that way allows. Size 40 scaled by 0.5 across and 0.6 upwards counts as 20.
        return tf.format().size * std::min(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
    };
    for (const stage::Point stretch : {stage::Point{1, 1}, stage::Point{0.8, 1}}) {
        SCOPED_TRACE(stretch.x == 1 ? "16:10" : "4:3");
        auto stage = stage::DisplayObject::create<stage::Stage>();
        localization::LocEnvironment env = device.env("en", stretch);
        env.stringsDir = GAME_ASSETS_DIR "/strings/";
        // The environment holds only a pointer, so the library is made outside the loop and
        // outlives each table.
        env.library = &library;
        LocalizationGAMETITLE table(std::move(env));
        auto picker = table.mcComboBox();
        picker->setPosition(250, 14);
        stage->addChild(picker);
        double smallest = 1000;
        std::string where;
        for (size_t current = 0; current < table.languages().size(); ++current) {
            // The size offset depends on the current language, so all names are measured again
            // after each change and not just once.
            table.changeLanguage(current);
            const std::string in = table.languages()[current].iconLabel;
            const auto note = [&](const stage::TextField& tf, const std::string& what) {
                const double size = sizeOnStage(tf);
                if (size < smallest) {
                    smallest = size;
                    where = what + " in " + in;
                }
                EXPECT_LE(tf.textWidth(), tf.boxWidth()) << what << " in " << in;
                EXPECT_EQ(tf.numLines(), 1) << what << " in " << in;
            };
            note(*picker->txt(), "the current name");
            EXPECT_EQ(picker->flag()->currentLabel(), in);
            for (const auto& b : picker->buttons()) {
                note(*b->txt(), b->lang().longName);
                EXPECT_EQ(b->txt()->text(), b->lang().longName);
                EXPECT_EQ(b->flag()->currentLabel(), b->lang().iconLabel);
                EXPECT_TRUE(b->flag()->find("art")) << b->lang().iconLabel << " has a flag picture";
            }
        }
        std::printf("smallest picker name: %.1f units (%s)\n", smallest, where.c_str());
        EXPECT_GE(smallest, 16) << where;
    }
}

TEST(PickerNames, PolishIsNamedInFull) {
    // The index is the entry's place in the table. Checking iconLabel too tells a moved entry from
    // a wrong name.
    const auto& pl = localization::kGameLanguages[14];
    EXPECT_STREQ(pl.iconLabel, "pl");
    EXPECT_STREQ(pl.longName, "język polski");
}

TEST_F(Picker, MissingFlagShowsTheUnknownFlag) {
    // 27 is the next index after the 27 languages, 0 to 26. The fallback touches the new button
    // alone: entry 3 still shows its own flag, and the missing one is logged once.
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
    // Leaving takes three ticks: half faded after the first, still visible after the second,
    // hidden after the third.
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
    // Everything that uses the storage goes before reopen() destroys it, so the new table can know
    // the choice only from the folder.
    stage->removeChildren();
    picker.reset();
    table.reset();
    device.reopen();
    LocalizationGAMETITLE again(device.env("en"));
    // The stored choice wins over the system language "en". The check is on iconLabel because "AR"
    // would fit Arabic as well.
    EXPECT_EQ(again.currentLanguage()->iconLabel, "es_ar");
}

TEST_F(Picker, PickingTheCurrentLanguageWritesEverythingAgain) {
    auto play = label(LocalizationGAMETITLE::IDS_TR_PLAY);
    // Makes the rewrite visible: a pick that stopped at "same language" would leave this text
    // standing.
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
    // A display object has one parent, so when the second holder takes the shared picker, the
    // first is left empty.
    auto second = makeHolder();
    EXPECT_EQ(second->locBox, first->locBox);
    EXPECT_EQ(first->numChildren(), 0u);
    // The shared instance outlives the test, but the device storage it points to does not, so it
    // is set up anew with an empty environment.
    LocalizationGAMETITLE::setup({});
}

}  // namespace
