/*
 * Checks how localized text is fitted into text fields: the size it ends at, where it breaks,
 * where it is centred and what a language change does to fields already written. The tests build a
 * fresh engine, write fields through locText (by text id) or writeInArea (by literal text) and
 * read the result back from the field. Widths come from a probe field instead of constants, so the
 * cases follow the font's metrics. The last tests count text layouts to bound the cost of a fit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "loc_fixture.h"
#include "localization/localization.h"
#include "stage/stage.h"
#include "stage/text/text_layout.h"

namespace {

using localization::Localization;
using stage::TextField;

// The value of IDS_TR_BROKEN holds one real backslash, which a field shows as a line break.
// IDS_TR_TWO has a space to break at, IDS_TR_LONG has none.
const char* kEnglish =
    "IDS_TR_PLAY=play\r\nIDS_TR_TWO=wwww wwww\r\nIDS_TR_LONG=wwwwwwwwwwww\r\nIDS_TR_BROKEN=ab\\cd\r\n";

class Fit : public ::testing::Test {
  protected:
    // English, Swedish, French, Polish: the last three have size offsets.
    std::unique_ptr<Localization> engine(stage::Point stretch = {1, 1}) {
        auto e = std::make_unique<Localization>(device.env("en", stretch));
        // The order of these calls gives the indexes passed to changeLanguage: 0 English, 1
        // Swedish, 2 French, 3 Polish.
        e->addLanguage(kEnglish, "en_us", "EN", "english");
        e->addLanguage("IDS_TR_PLAY=spela\r\nIDS_TR_TWO=wwww wwww\r\n", "sv", "SV", "svenska");
        e->addLanguage("IDS_TR_PLAY=jouer\r\nIDS_TR_TWO=wwww wwww\r\n", "fr", "FR", "français");
        e->addLanguage("IDS_TR_PLAY=graj\r\nIDS_TR_TWO=wwww wwww\r\n", "pl", "PL", "polski");
        e->loadCookiesOrUseOSlangOrSetDefault();
        return e;
    }
    static stage::TextFieldPtr field(double w, double h, double size = 20) {
        auto tf = std::make_shared<TextField>(w, h);
        stage::TextFormat f;
        f.size = size;
        tf->setFormat(f);
        tf->setY(100);
        return tf;
    }
    // The width of a text set bold at a size, as the fit measures it.
    static double widthOf(const std::string& text, double size) {
        auto probe = field(2000, 200, size);
        stage::TextFormat f = probe->format();
        f.bold = true;
        probe->setFormat(f);
        probe->setText(text);
        return probe->textWidth();
    }
    loc_test::LogLines log;
    // Engines get a plain pointer to the storage in here. They are locals of the test bodies, so
    // they are gone before this member is.
    loc_test::Device device;
};

TEST_F(Fit, TextThatFitsAtOnceKeepsItsStartSizePlusTheLanguageOffset) {
    auto e = engine();
    struct Case {
        size_t language;
        int locTextSize, areaSize;
    };
    // locText starts one point above the field's size, writeInArea (size -1) at it.
    const std::vector<Case> cases = {{0, 21, 20}, {1, 19, 18}, {2, 20, 19}, {3, 20, 19}};
    // The roomy box keeps shrinking out of the result. Swedish takes off two points (21 - 2 = 19,
    // 20 - 2 = 18), French and Polish one.
    for (const auto& c : cases) {
        e->changeLanguage(c.language);
        auto a = field(600, 100), b = field(600, 100);
        e->locText(a, "IDS_TR_PLAY");
        e->writeInArea(b, "play", 1, -1);
        EXPECT_EQ(a->format().size, c.locTextSize) << e->currentLanguage()->iconLabel;
        EXPECT_EQ(b->format().size, c.areaSize) << e->currentLanguage()->iconLabel;
        EXPECT_TRUE(a->format().bold);
    }
}

TEST_F(Fit, TwoWordsBreakAtTheSpaceOnlyWhenTwoLinesAreAllowed) {
    auto e = engine();
    // The fit keeps 5 units free, so a field 10 wider than one word holds one word per line at the
    // start size 21. The assertion makes sure that both words on one line do not fit there, or no
    // case would need a break or a smaller size.
    const double word = widthOf("wwww", 21);
    ASSERT_GT(widthOf("wwww wwww", 21), word + 10);
    struct Case {
        int maxLine;
        bool broken;
    };
    // 0 is recorded as 1 and 1200 as 999.
    for (const Case c : std::vector<Case>{{0, false}, {1, false}, {2, true}, {1200, true}}) {
        auto tf = field(word + 10, 200);
        e->locText(tf, "IDS_TR_TWO", c.maxLine);
        EXPECT_EQ(tf->text() == "wwww\nwwww", c.broken) << c.maxLine << ": " << tf->text();
        EXPECT_EQ(tf->format().size < 21, !c.broken) << c.maxLine;
        EXPECT_LE(tf->textWidth() + 5, tf->width()) << c.maxLine;
        EXPECT_GT(tf->format().size, 8) << c.maxLine << ": shrunk only until it fits, not given up";
    }
}

TEST_F(Fit, OneWordWiderThanItsFieldShrinksOnOneLine) {
    auto e = engine();
    // Half the width needed at 21 forces the size down to about half, hence the bound of 12. Three
    // lines are allowed, but a word without a space is not split.
    auto tf = field(widthOf("wwwwwwwwwwww", 21) / 2, 200);
    e->locText(tf, "IDS_TR_LONG", 3);
    EXPECT_EQ(tf->text(), "wwwwwwwwwwww");
    EXPECT_LT(tf->format().size, 12);
    EXPECT_LE(tf->textWidth() + 5, tf->width());
}

TEST_F(Fit, LineBreakOfTheFileIsNotCountedOnlyTheHeightLimitsIt) {
    auto e = engine();
    // One line is allowed while the text brings a break of its own. The high field keeps size 21
    // with both lines, so that break does not count; in the low one the height forces a smaller
    // size.
    auto tall = field(600, 200), low = field(600, 40);
    e->locText(tall, "IDS_TR_BROKEN", 1);
    EXPECT_EQ(tall->text(), "ab\ncd");
    EXPECT_EQ(tall->format().size, 21);
    e->locText(low, "IDS_TR_BROKEN", 1);
    EXPECT_LT(low->format().size, 21);
    EXPECT_LE(low->textHeight() + 5, 40);
}

TEST_F(Fit, TextThatCannotFitIsLeftUnbrokenAtTheLastSize) {
    auto e = engine();
    // No text height plus the 5 free units fits into 3, so the sizes run out at 1. The text keeps
    // its space although three lines were allowed.
    auto tf = field(600, 3);
    e->locText(tf, "IDS_TR_TWO", 3);
    EXPECT_EQ(tf->text(), "wwww wwww");
    EXPECT_EQ(tf->format().size, 1);
}

TEST_F(Fit, BoundFieldKeepsItsFirstTextIdAndOptions) {
    auto e = engine();
    auto tf = field(600, 100);
    // The first call binds the field. The second, with another id, line limit and case, changes
    // none of them and adds no second binding.
    e->locText(tf, "IDS_TR_PLAY", 2, true, Localization::CASE_UP);
    e->locText(tf, "IDS_TR_TWO", 1, true, Localization::CASE_NO);
    EXPECT_EQ(tf->text(), "PLAY");
    EXPECT_EQ(e->boundFieldCount(), 1u);
}

TEST_F(Fit, MissingTextShowsItsIdInExclamationMarks) {
    auto e = engine();
    auto a = field(900, 100), b = field(900, 100);
    e->locText(a, "IDS_TR_nowhere", 1, true, Localization::CASE_UP);
    e->locText(b, "IDS_TR_nowhere");
    EXPECT_EQ(a->text(), "!!!IDS_TR_NOWHERE!!!");
    EXPECT_EQ(b->text(), "!!!IDS_TR_nowhere!!!");
}

TEST_F(Fit, NothingIsWrittenBeforeALanguageIsCurrent) {
    Localization e(device.env());
    e.addLanguage(kEnglish, "en_us", "EN", "english");
    auto tf = field(600, 100);
    e.locText(tf, "IDS_TR_PLAY");
    EXPECT_EQ(tf->text(), "");
    EXPECT_EQ(e.boundFieldCount(), 0u);
}

TEST_F(Fit, FieldIsCentredOnTheCentreLineOfItsFirstWrite) {
    auto e = engine();
    auto tf = field(600, 100);  // y 100, so the centre line is 150
    e->locText(tf, "IDS_TR_PLAY");
    // With a text 30 high this gives -2 + 150 - 15 = 133.
    EXPECT_DOUBLE_EQ(tf->y(), -2 + 150 - tf->textHeight() / 2);
    auto still = field(600, 100);
    e->locText(still, "IDS_TR_PLAY", 3, true, Localization::CASE_NO, false);
    EXPECT_EQ(still->y(), 100);
}

TEST_F(Fit, SqueezedScreensCountWidthsOneAndATenthTimes) {
    struct Case {
        stage::Point stretch;
        bool onStage;
        double factor;
    };
    // The factor is not the inverse of the stretch: 0.8 and 0.75 both give 1.1, and a stretch
    // above 1 leaves it at 1.0.
    const std::vector<Case> cases = {
        {{0.8, 1.0}, true, 1.1},     // 4:3
        {{0.75, 1.0}, true, 1.1},    // 5:4
        {{1.0667, 1.0}, true, 1.0},  // 16:9
        {{0.8, 1.0}, false, 1.0},    // not on the screen yet: no stretch
    };
    for (const auto& c : cases) {
        auto e = engine(c.stretch);
        auto stage = stage::DisplayObject::create<stage::Stage>();
        auto tf = field(600, 100);
        if (c.onStage) stage->addChild(tf);
        e->locText(tf, "IDS_TR_PLAY");
        EXPECT_DOUBLE_EQ(e->widthFactor(), c.factor)
            << c.stretch.x << (c.onStage ? " on stage" : " off stage");
        EXPECT_NEAR(tf->y(), -2 + 150 - tf->textHeight() * e->screenRatio(*tf) / 2, 1e-9);
    }
}

TEST_F(Fit, LanguageChangeRewritesEveryBoundFieldFromItsRecord) {
    auto e = engine();
    auto play = field(600, 100), two = field(widthOf("wwww", 21) + 10, 200);
    e->locText(play, "IDS_TR_PLAY", 2, true, Localization::CASE_UP);
    e->locText(two, "IDS_TR_TWO", 2);
    {
        // Held only by this block. If the engine kept its fields alive, the count at the end would
        // be 3.
        auto gone = field(600, 100);
        e->locText(gone, "IDS_TR_PLAY");
    }
    e->changeLanguage(2);  // français
    EXPECT_EQ(play->text(), "JOUER");
    EXPECT_EQ(play->format().size, 21 - 1);
    // The centre line is still 150 because it was recorded at the first write. Taken again from
    // the y which that write left behind, it would drift with each language change.
    EXPECT_DOUBLE_EQ(play->y(), -2 + 150 - play->textHeight() / 2);
    EXPECT_EQ(two->text(), "wwww\nwwww");
    EXPECT_EQ(e->boundFieldCount(), 2u) << "a field nobody holds is dropped";
}

TEST_F(Fit, AreasAreRefittedFromTheirRecord) {
    auto e = engine();
    auto tf = field(600, 100);
    // The text is a literal found in no table, so a language change can only refit it: from the
    // recorded size 12 it comes to 12 - 2 = 10 in Swedish.
    e->writeInArea(tf, "svenska", 1, 12);
    EXPECT_EQ(tf->format().size, 12);
    e->changeLanguage(1);  // Swedish: two points less after the fit
    EXPECT_EQ(tf->text(), "svenska");
    EXPECT_EQ(tf->format().size, 10);
    EXPECT_DOUBLE_EQ(tf->y(), -2 + 150 - tf->textHeight() / 2);
}

TEST_F(Fit, ARefitStartsFromTheGivenTextNotFromTheLinesOfTheLastFit) {
    auto e = engine();
    struct Case {
        std::string text;
        double width;
        int maxLines;
    };
    // A name in a picker button, and two words in a two-line area.
    const std::vector<Case> cases = {{"portugu\u00eas", 48, 1}, {"wwww wwww", widthOf("wwww", 20) + 8, 2}};
    for (const auto& c : cases) {
        auto tf = field(c.width, 60);
        e->writeInArea(tf, c.text, c.maxLines, 20);
        const std::string first = tf->text();
        // Steps through the offsets -2, 0, -1 and 0. A refit that read the field back would take
        // the breaks of the last fit for the text's own and could not undo them.
        for (size_t language : {1u, 0u, 2u, 0u}) {
            e->changeLanguage(language);
            EXPECT_EQ(tf->text(), first) << c.text << " after language " << language;
        }
    }
}

// Layouts made while `what` runs: the fit's cost, counted rather than timed.
template <class F>
size_t layoutsOf(F&& what) {
    const size_t before = stage::TextLayout::madeSoFar();
    what();
    return stage::TextLayout::madeSoFar() - before;
}

TEST_F(Fit, ALongWordCostsAFewLayoutsPerSizeNotOnePerLetter) {
    auto e = engine();
    std::vector<size_t> costs;
    std::vector<double> sizes;
    // Eight times the letters under the same bound of 40: one layout per letter would already cost
    // 200 for the shorter word.
    for (const size_t letters : {200u, 1600u}) {
        auto tf = field(400, 200);
        costs.push_back(layoutsOf([&] { e->writeInArea(tf, std::string(letters, 'w'), 3, 20); }));
        sizes.push_back(tf->format().size);
    }
    // A search over the sizes, each laid out a few times: no growth with the length.
    EXPECT_LE(costs[0], 40u);
    EXPECT_LE(costs[1], 40u);
    // It still shrinks as far as it may (a word that cannot break fits nowhere), as before.
    EXPECT_EQ(sizes[0], 1);
    EXPECT_EQ(sizes[1], 1);
}

TEST_F(Fit, ALanguageChangeRefitsOnlyFieldsWhoseTextChanged) {
    // French to Polish: the same size offset, and the same words for IDS_TR_TWO.
    const auto changeCost = [&](int sameFields) {
        auto e = engine();
        e->changeLanguage(2);
        // Keeps the fields alive. The engine drops a field nobody holds, and then the cost would
        // stay equal without proving anything about unchanged text.
        std::vector<stage::TextFieldPtr> same;
        for (int i = 0; i < sameFields; ++i) {
            same.push_back(field(600, 100));
            e->locText(same.back(), "IDS_TR_TWO");
        }
        auto changed = field(600, 100);
        e->locText(changed, "IDS_TR_PLAY");
        const size_t cost = layoutsOf([&] { e->changeLanguage(3); });
        EXPECT_EQ(changed->text(), "graj");
        for (const auto& tf : same) EXPECT_EQ(tf->text(), "wwww wwww");
        // Showing the picker rewrites every field, and nothing changed since: nothing is laid out again.
        EXPECT_EQ(layoutsOf([&] { e->mcComboBox(); }), 0u);
        return cost;
    };
    EXPECT_EQ(changeCost(10), changeCost(0)) << "the ten fields whose text stayed were fitted again";
}

}  // namespace
