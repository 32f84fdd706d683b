/*
 * Runs the whole game headless and checks that the words on its screens come from the string
 * tables and follow the language. The game's class registration step sets up the shared
 * LocalizationGAMETITLE with a chosen system language, so a game has to be started before the
 * tests use instance(). They then wait for a frame label, tap, press a key or let time pass until
 * a screen is up, and read its fields by path from the root or by name across the stage.
 */
#include <gtest/gtest.h>


#include "loc_fixture.h"
#include "localization/localization_gametitle.h"
#include "localization/mc_combo_box.h"
#include "shell/label_clips.h"
#include "stage/runtime.h"
#include "support/headless_game.h"
#include "support/shell_doubles.h"

namespace {

using localization::LocalizationGAMETITLE;
using testing_support::HeadlessGame;

// The real game over the test string files, with the system language given.
class Labels : public ::testing::Test {
  protected:
    std::unique_ptr<HeadlessGame> start(std::string systemLanguage) {
        return std::make_unique<HeadlessGame>(testing_support::HeadlessGameOptions{
            .startGame = true,
            .services = std::make_shared<testing_support::ScriptedServices>(),
            .registerGameClasses = [systemLanguage](stage::ClassRegistry&, steps::Context& context) {
                // The platform and library that the environment needs arrive only with this
                // context, so the setup happens in here. The language is captured by value because
                // the environment keeps the inner lambda after start() has returned.
                auto env = localization::environmentFrom(context.platform, context.library);
                env.stringsDir = loc_test::kStrings;
                env.systemLanguage = [systemLanguage] { return systemLanguage; };
                LocalizationGAMETITLE::setup(std::move(env));
            }});
    }
    static std::string text(HeadlessGame& g, const std::string& path) {
        auto tf = std::dynamic_pointer_cast<stage::TextField>(g.find(path));
        // A path that leads to no text field gives a message instead of null, so the failed
        // comparison names the path.
        return tf ? tf->text() : "(no field " + path + ")";
    }
    static bool at(HeadlessGame& g, const std::string& label) {
        // Gives false when the label is not reached in time; the callers assert on it, since later
        // steps need that screen.
        return g.waitUntil([&] { return g.root()->currentLabel() == label; }, 10000);
    }
    static size_t index(const char* iconLabel) {
        const auto& langs = LocalizationGAMETITLE::instance().languages();
        for (size_t i = 0; i < langs.size(); ++i)
            if (langs[i].iconLabel == iconLabel) return i;
        // An unknown label gives 0, the index of the first language.
        return 0;
    }
};

TEST_F(Labels, ShowTheirWordsAndFollowTheLanguage) {
    auto g = start("en-US");
    // The bar leaves with the preloader's frame; its fields stay bound while anything holds them.
    auto loading = std::dynamic_pointer_cast<stage::TextField>(g->find("bar_content.loading"));
    auto wait = std::dynamic_pointer_cast<stage::TextField>(g->find("bar_content.wait"));
    ASSERT_TRUE(loading && wait);
    EXPECT_EQ(loading->text(), "LOADING");
    EXPECT_EQ(wait->text(), "please wait");
    ASSERT_TRUE(at(*g, "startpage"));
    EXPECT_EQ(text(*g, "play_btn.label.txt"), "PLAY");
    EXPECT_TRUE(g->root()->buttonMode());
    EXPECT_EQ(g->root()->LOC, &LocalizationGAMETITLE::instance());

    g->root()->LOC->changeLanguage(index("de"));
    EXPECT_EQ(text(*g, "play_btn.label.txt"), "SPIELEN");
    EXPECT_EQ(loading->text(), "LÄDT");
    EXPECT_EQ(wait->text(), "please wait") << "German lacks it: the English reserve";

    // A screen entered after the change has to come up in the new language as well, not only the
    // fields bound before it.
    ASSERT_TRUE(g->tap("play_btn"));
    ASSERT_TRUE(at(*g, "levelselect"));
    EXPECT_EQ(text(*g, "menu_title.txt"), "WÄHLE EIN REZEPT");
}

// The first text field of that name anywhere on the stage (the dialogs sit on the stage, not in the root).
stage::TextFieldPtr fieldNamed(const stage::Container& node, const std::string& name) {
    // Searches depth first in child order and skips fields that are not on the stage. Null means
    // there is none, so callers assert before reading.
    for (const auto& c : node.children()) {
        if (auto tf = std::dynamic_pointer_cast<stage::TextField>(c);
            tf && tf->name() == name && tf->onStage())
            return tf;
        if (auto sub = std::dynamic_pointer_cast<stage::Container>(c))
            if (auto found = fieldNamed(*sub, name)) return found;
    }
    return nullptr;
}

TEST_F(Labels, TheLeaveAndResumeScreensSpeakThePlayersLanguage) {
    // The game's own services, with its own leave/resume dialog, and the real string files.
    auto g = std::make_unique<HeadlessGame>(testing_support::HeadlessGameOptions{
        .startGame = true, .registerGameClasses = [](stage::ClassRegistry&, steps::Context& context) {
            auto env = localization::environmentFrom(context.platform, context.library);
            // Only the language is replaced here; stringsDir stays as environmentFrom set it,
            // unlike in start().
            env.systemLanguage = [] { return std::string("de-DE"); };
            LocalizationGAMETITLE::setup(std::move(env));
        }});
    ASSERT_TRUE(at(*g, "startpage"));
    g->key(stage::keys::BACK);
    g->wait(100);
    struct Case {
        const char* field;
        const char* words;
    };
    for (const Case& c : std::vector<Case>{{"exit", "Spiel beenden?"}, {"yes", "JA"}, {"no", "NEIN"}}) {
        auto tf = fieldNamed(g->stage(), c.field);
        ASSERT_TRUE(tf) << c.field;
        EXPECT_EQ(tf->text(), c.words) << c.field;
    }
    // Sent to the background, the game comes back behind the resume screen.
    g->background();
    g->foreground();
    g->wait(100);
    for (const Case& c : std::vector<Case>{{"resume", "Weiterspielen"}, {"ok", "OK"}}) {
        auto tf = fieldNamed(g->stage(), c.field);
        ASSERT_TRUE(tf) << c.field;
        EXPECT_EQ(tf->text(), c.words) << c.field;
    }
}

TEST_F(Labels, DelayedLabelWritesTenMillisecondsAfterItsFirstFrame) {
    auto g = start("de");
    auto clip = g->library().create("copiebase_button_back82copy_3270");
    ASSERT_NE(std::dynamic_pointer_cast<shell::LabelClip>(clip), nullptr);
    g->stage().addChild(clip);
    stage::runActionPoint();
    auto tf = clip->childAs<stage::TextField>("txt");
    // Read before any time has passed, so this is still the text drawn in the clip. The 50 ms wait
    // leaves ample room for the delay of ten, and the inequality below proves that the label was
    // really rewritten.
    const std::string drawn = tf->text();
    g->wait(50);
    EXPECT_NE(tf->text(), drawn);
    EXPECT_EQ(tf->text(), "MEHR SPIELE");
}

TEST_F(Labels, ALabelShownAgainIsBoundLikeTheFirstAndBothFollow) {
    auto g = start("en");
    auto& loc = LocalizationGAMETITLE::instance();
    // The running game has bound fields of its own, so the two new clips are counted against this
    // number and not against zero.
    const size_t before = loc.boundFieldCount();
    auto first = g->library().create("copiebase_button_back72_1464");
    auto again = g->library().create("copiebase_button_back72_1464");
    g->stage().addChild(first);
    g->stage().addChild(again);
    g->frame();
    EXPECT_EQ(loc.boundFieldCount(), before + 2);
    loc.changeLanguage(index("tr"));
    for (const auto& clip : {first, again})
        EXPECT_EQ(clip->childAs<stage::TextField>("txt")->text(), "İLERİ");
}

}  // namespace
