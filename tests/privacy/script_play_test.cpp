// Whole popup scripts played as a parent and a child would: our own age question (an adult goes to the game,
// a child to the parents' task and back), the settings re-entry, and the offline default script. The same
// script in several languages is checked for texts that a parent could not read (cut off, off its panel,
// off its button). Pictures of the popups to look at come from the replay scripts against the local consent
// server (tools/replay/first_start_devserver.txt).
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "com/privacy/elements/age_gates.h"
#include "com/privacy/elements/cor_popup.h"
#include "com/privacy/elements/cor_text.h"
#include "privacy/privacy_fixture.h"

namespace privacy_test {
namespace {

using namespace com::privacy;

struct Language {
    const char* code;
    std::map<std::string, std::string> texts;
};

const std::vector<Language>& languages() {
    static const std::vector<Language> all = {
        {"en",
         {{"TITLE", "How old are you?"},
          {"WHEEL", "Turn the wheel to the year you were born"},
          {"OK", "OK"},
          {"KEYS", "or tap your age"},
          {"RULES", "Read our privacy rules"},
          {"GROWNUP", "Please ask a grown-up"},
          {"TASK", "Tap the right answer"},
          {"BACK", "Back"}}},
        {"de",
         {{"TITLE", "Wie alt bist du?"},
          {"WHEEL", "Dreh das Rad auf das Jahr, in dem du geboren bist"},
          {"OK", "Weiter"},
          {"KEYS", "oder tippe dein Alter"},
          {"RULES", "Unsere Datenschutzregeln lesen"},
          {"GROWNUP", "Bitte frag einen Erwachsenen"},
          {"TASK", "Tippe auf die richtige Antwort"},
          {"BACK", "Zurück"}}},
        {"ar",
         {{"TITLE", "كم عمرك؟"},
          {"WHEEL", "أدر العجلة إلى السنة التي ولدت فيها"},
          {"OK", "موافق"},
          {"KEYS", "أو اضغط على عمرك"},
          {"RULES", "اقرأ قواعد الخصوصية"},
          {"GROWNUP", "من فضلك اسأل شخصًا بالغًا"},
          {"TASK", "اضغط على الإجابة الصحيحة"},
          {"BACK", "رجوع"}}},
        {"ja",
         {{"TITLE", "なんさいですか？"},
          {"WHEEL", "うまれた年にホイールをあわせてね"},
          {"OK", "OK"},
          {"KEYS", "ねんれいをタップ"},
          {"RULES", "プライバシーのルールをよむ"},
          {"GROWNUP", "おとなの人にきいてね"},
          {"TASK", "ただしいこたえをタップしてね"},
          {"BACK", "もどる"}}},
        {"hi",
         {{"TITLE", "आपकी उम्र क्या है?"},
          {"WHEEL", "पहिये को अपने जन्म के साल पर घुमाएँ"},
          {"OK", "ठीक है"},
          {"KEYS", "या अपनी उम्र चुनें"},
          {"RULES", "हमारे गोपनीयता नियम पढ़ें"},
          {"GROWNUP", "कृपया किसी बड़े से पूछें"},
          {"TASK", "सही उत्तर पर टैप करें"},
          {"BACK", "वापस"}}},
    };
    return all;
}

std::string script(const std::string& file, const Language& language) {
    std::ifstream in(std::string(GAME_SOURCE_DIR) + "/tests/privacy/scripts/" + file);
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    for (const auto& [key, value] : language.texts) {
        const std::string mark = "%" + key + "%";
        for (size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, mark.size(), value);
    }
    return text;
}

class ScriptPlay : public PopupFixture {
  protected:
    ScriptPlay() { start(); }
    void start() {
        make();
        ctrl->hooks.popupSize = [] { return 1.19; };  // as the gate sets it
        ctrl->hooks.allFormsClosed = [this] { ++closed; };
        ctrl->hooks.showPrivacy = [this] { ++privacyShown; };
    }
    void stepWheel(const char* arrow, int times) {
        for (int i = 0; i < times; ++i) pressElement("scroll_age", std::string("mc.") + arrow);
    }
    bool onScreen(const std::string& name) {
        auto e = ctrl->element(name);
        return e && e->onStage() && e->visible();
    }
    int closed = 0;
    int privacyShown = 0;
};

TEST_F(ScriptPlay, AnAdultGoesToTheGame) {
    ctrl->parse(script("age_question.txt", languages()[0]));
    ASSERT_TRUE(onScreen("scroll_age"));
    EXPECT_TRUE(ctrl->cover()->onStage());
    EXPECT_EQ(ctrl->btnMainConsent()->scaleX(), 0);
    stepWheel("btnUp", 3);  // 18, 19, 20
    pressElement("btn_ok");
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ctrl->getVal("int_age").toText(), "20");
    EXPECT_EQ(ctrl->getVal("int_agree").toText(), "1");
    EXPECT_EQ(ctrl->getVal("int_coppa").toText(), "0");
    EXPECT_EQ(ctrl->getVal("int_callback").toText(), "1");  // the gate sends the callback next
    EXPECT_FALSE(ctrl->cover()->onStage());
    // The next start finds the agreement and shows nothing.
    const std::string saved = ctrl->defaultSettingsData();
    start();
    EXPECT_EQ(ctrl->defaultSettingsData(), saved);
    ctrl->parse(ctrl->defaultSettingsData());
    EXPECT_FALSE(ctrl->popupUp());
}

TEST_F(ScriptPlay, AChildGoesToTheParentsTaskAndBack) {
    ctrl->parse(script("age_question.txt", languages()[0]));
    stepWheel("btnDown", 10);  // 17 .. 8
    pressElement("btn_ok");
    ASSERT_TRUE(onScreen("prtask_task"));
    EXPECT_EQ(ctrl->getVal("int_coppa").toText(), "1");
    EXPECT_EQ(closed, 0);
    // The child guesses wrong twice: back to the age question.
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto task = el<CorParentsTask>("prtask_task");
        int wrong = (task->rightKey() + 1) % 6;
        while (task->result() == ScriptValue(std::dynamic_pointer_cast<stage::TextField>(
                                                 task->mc()->find("b" + std::to_string(wrong) + ".txt"))
                                                 ->text())
                                     .toInt())
            wrong = (wrong + 1) % 6;
        pressElement("prtask_task", "mc.b" + std::to_string(wrong));
    }
    game.frame();  // the watch sees the failed task
    ASSERT_TRUE(onScreen("scroll_age"));
    EXPECT_EQ(el<CorScroll>("scroll_age")->userAge(), 18);  // a new wheel
    // Again as a child, and this time a parent solves the task.
    stepWheel("btnDown", 4);
    pressElement("btn_ok");
    ASSERT_TRUE(onScreen("prtask_task"));
    pressElement("prtask_task", "mc.b" + std::to_string(el<CorParentsTask>("prtask_task")->rightKey()));
    game.frame();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ctrl->getVal("int_parental_check").toText(), "1");
    EXPECT_EQ(ctrl->getVal("int_agree").toText(), "1");
    EXPECT_EQ(ctrl->getVal("int_age").toText(), "14");
}

TEST_F(ScriptPlay, TheAgeKeysTheRulesAndTheSettingsReentry) {
    ctrl->parse(script("age_question.txt", languages()[0]));
    press(*el<CorText>("txt_rules")->linkButton()->bg());
    EXPECT_EQ(privacyShown, 1);
    press(*el<CorText>("txt_keys")->linkButton()->bg());
    ASSERT_TRUE(onScreen("agebtns20_age"));
    pressElement("btn_ok");  // nothing entered: stays
    EXPECT_TRUE(onScreen("agebtns20_age"));
    pressElement("agebtns20_age", "mc.b19");  // 0: no age
    pressElement("agebtns20_age", "mc.b1");  // 18+
    pressElement("btn_ok");
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ctrl->getVal("int_age").toText(), "18");

    // From the settings gear: the consent button reopens the choices.
    ctrl->showSettings();
    ASSERT_TRUE(onScreen("agebtns9_age"));
    for (int k : {4, 2}) pressElement("agebtns9_age", "mc.b" + std::to_string(k));
    pressElement("btn_ok");
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(ctrl->getVal("int_age").toText(), "42");
    EXPECT_EQ(ctrl->getVal("int_from_menu").toText(), "1");
}

TEST_F(ScriptPlay, TheOfflineDefaultScriptEndsThePopupsAtOnce) {
    ctrl->parse(
        "btnMainConsent.scaleX:'0', onStart:' int_callback=0; int_iba=1; int_age=null; str_country=null; "
        "int_agree=null; int_coppa=0; int_coppa_eu=0; int_parental_check=0; goto=game;'");
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ctrl->popupUp());
    EXPECT_EQ(ctrl->btnMainConsent()->scaleX(), 0);
    for (const char* zero : {"int_callback", "int_coppa", "int_coppa_eu", "int_parental_check"}) {
        EXPECT_EQ(ctrl->getVal(zero).toText(), "0") << zero;
    }
    EXPECT_EQ(ctrl->getVal("int_iba").toText(), "1");
    for (const char* unset : {"int_age", "str_country", "int_agree"})
        EXPECT_TRUE(ctrl->getVal(unset).isUnset());
    // Saved: the next start downloads again (no agreement), and the built-in fallback says the same.
    start();
    EXPECT_TRUE(ctrl->getVal("int_agree").isUnset());
    EXPECT_EQ(ctrl->getVal("int_iba").toText(), "1");
    ctrl->parse(CtrlEU::kFallbackScript);
    EXPECT_EQ(closed, 2);
}

// Everything a parent reads stays inside its panel or on its button, in every language.
TEST_F(ScriptPlay, EveryPopupReadsInEachLanguage) {
    for (const auto& language : languages()) {
        start();
        const std::string text = script("age_question.txt", language);
        ctrl->parse(text);
        for (const std::string popup : {"popup_age", "popup_ages", "popup_parents", "popup_parents_flag"}) {
            ctrl->gotoPopup(popup);
            game.frame();
            auto bg = ctrl->element("vec_bg");
            ASSERT_TRUE(bg) << popup;
            const auto panel = bg->stageBounds();
            for (const auto& name : {"txt_title", "txt_hint", "txt_keys", "txt_rules"}) {
                auto t = el<CorText>(name);
                if (!t) continue;
                EXPECT_LE(t->textWidth(), t->boxWidth() + 1) << language.code << " " << popup << " " << name;
                const auto b = t->stageBounds();
                EXPECT_GE(b.x, panel.x) << language.code << " " << popup << " " << name;
                EXPECT_LE(b.x + b.w, panel.x + panel.w) << language.code << " " << popup << " " << name;
            }
            for (const auto& name : {"btn_ok", "btn_back"}) {
                auto btn = el<CorButton>(name);
                if (!btn) continue;
                EXPECT_LE(btn->txt()->textWidth(), btn->bg()->artWidth()) << language.code << " " << popup;
            }
            EXPECT_LE(panel.x + panel.w, 1280) << popup;
            EXPECT_LE(panel.y + panel.h, 768) << popup;
            for (const auto& child : ctrl->curPopUp()->children()) {
                if (child == bg || child->stageBounds().w == 0) continue;  // a control element draws nothing
                const auto b = child->stageBounds();
                const bool inside = b.x >= panel.x && b.y >= panel.y && b.x + b.w <= panel.x + panel.w &&
                                    b.y + b.h <= panel.y + panel.h;
                EXPECT_TRUE(inside) << language.code << " " << popup << " " << child->name();
            }
        }
        start();
        ctrl->parse(script("pictures.txt", language));
        ctrl->gotoPopup("popup_pictures");
        // The tinted button of the pictures' popup carries the language's OK within its art.
        auto tinted = el<CorButton>("btn_tinted");
        ASSERT_TRUE(tinted && tinted->onStage()) << language.code;
        EXPECT_LE(tinted->txt()->textWidth(), tinted->bg()->artWidth()) << language.code;
    }
}

}  // namespace
}  // namespace privacy_test
