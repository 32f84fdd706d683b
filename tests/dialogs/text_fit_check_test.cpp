// Every word the player meets first, in each of the 27 languages: the start page (with the language picker
// closed and open), the recipe menu, the leave and resume screens and the no-network notice, in the whole
// game with its own services. Each text shown must be drawn inside its field and inside the art that holds it
// (its button, pill, ribbon or panel), in the lines it is allowed, and clear of the art beside it that it
// must not cover (the dialogs' stars, door, hand and buttons, a button's icon, a language's flag, the
// notice's cloud).
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "com/nnetwork/nnetwork.h"
#include "localization/localization_gametitle.h"
#include "localization/mc_combo_box.h"
#include "localization/text_case.h"
#include "platform/headless/scripted_services.h"
#include "shell/game_services.h"
#include "shell/leave_ui.h"
#include "shell/mainclass.h"
#include "stage/picture.h"
#include "stage/stage.h"
#include "stage/text/text_field.h"
#include "support/headless_game.h"

namespace dialogs_test {
namespace {

using localization::LocalizationGAMETITLE;

// What each text must stay clear of, by the class of the clip that holds it and the field's name. Each of
// these pieces of art must be there.
const std::map<std::pair<std::string, std::string>, std::vector<std::string>>& keepClear() {
    static const std::map<std::pair<std::string, std::string>, std::vector<std::string>> rows = {
        {{"exit_container_5204", "exit"}, {"door", "star_l", "star_r", "leaveui_yes", "leaveui_no"}},
        {{"resume_gui_5201", "resume"}, {"star_l", "star_r", "leaveui_yes", "hand"}},
        {{"exit_yes_5205", "yes"}, {"icon"}},
        {{"exit_no_5206", "no"}, {"icon"}},
        {{"ok_button_5202", "ok"}, {"icon"}},
        {{com::nnetwork::NNetworkDialog::kClass, "text_label"}, {"cloud", "okBtn", "closeBtn"}},
        {{"LocBtnMc", "txt"}, {"flag"}},
        {{"McComboBox", "txt"}, {"flag"}},
    };
    return rows;
}

// The lines each text may take (the picker's names and the dialogs' texts one; labels as their clip says).
int maxLines(const std::string& holderClass) {
    static const std::map<std::string, int> rows = {
        {"base_button_back_2578", 2}, {"hnmnmnnjhcopy_731", 3}, {com::nnetwork::NNetworkDialog::kClass, 5}};
    const auto it = rows.find(holderClass);
    return it == rows.end() ? 1 : it->second;
}

bool shownOnStage(const stage::DisplayObject& o) {
    for (const stage::DisplayObject* p = &o; p; p = p->parent())
        if (!p->visible() || p->alpha() <= 0) return false;
    return o.onStage();
}

stage::Rect unite(const stage::Rect& a, const stage::Rect& b) {
    if (a.w <= 0 || a.h <= 0) return b;
    const double x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.right(), b.right()) - x, std::max(a.bottom(), b.bottom()) - y};
}

// The box the field's lines take on the stage: aligned within the field's box, from its top.
stage::Rect inkOf(const stage::TextField& tf) {
    const double w = tf.textWidth(), h = tf.textHeight();
    double x = 0;
    if (tf.format().align == stage::TextAlign::Center) x = (tf.boxWidth() - w) / 2;
    if (tf.format().align == stage::TextAlign::Right) x = tf.boxWidth() - w;
    const stage::Point a = tf.localToGlobal({x, 0}), b = tf.localToGlobal({x + w, h});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool within(const stage::Rect& inner, const stage::Rect& outer) {
    constexpr double kSlack = 0.5;  // rounding of the measured lines
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.right() <= outer.right() + kSlack && inner.bottom() <= outer.bottom() + kSlack;
}

void collectTexts(const stage::Container& node, std::vector<std::shared_ptr<stage::TextField>>& out) {
    for (const auto& c : node.children()) {
        if (!c->visible()) continue;
        if (auto tf = std::dynamic_pointer_cast<stage::TextField>(c)) {
            if (!tf->text().empty() && shownOnStage(*tf)) out.push_back(tf);
        } else if (auto sub = std::dynamic_pointer_cast<stage::Container>(c)) {
            collectTexts(*sub, out);
        }
    }
}

class TextFitCheck : public ::testing::Test {
  protected:
    shell::Mainclass& root() { return *g.root(); }
    LocalizationGAMETITLE& table() { return LocalizationGAMETITLE::instance(); }

    // Checks every text now shown, in every language; `screen` names what is up, `expected` the texts that
    // must be among them (so a screen that failed to open cannot pass by showing nothing).
    void checkEveryLanguage(const std::string& screen, const std::set<std::string>& expected) {
        SCOPED_TRACE(screen);
        const std::string before = table().currentLanguage()->iconLabel;
        for (size_t lang = 0; lang < table().languages().size(); ++lang) {
            table().changeLanguage(lang);
            g.frame();
            const std::string in = table().languages()[lang].iconLabel;
            std::vector<std::shared_ptr<stage::TextField>> texts;
            collectTexts(g.stage(), texts);
            std::set<std::string> seen;
            for (const auto& tf : texts) checkOne(*tf, in, seen);
            for (const auto& name : expected)
                EXPECT_TRUE(seen.count(name)) << name << " not shown, in " << in;
        }
        for (size_t lang = 0; lang < table().languages().size(); ++lang)
            if (table().languages()[lang].iconLabel == before) table().changeLanguage(lang);
        g.frame();
    }

    void checkOne(const stage::TextField& tf, const std::string& in, std::set<std::string>& seen) {
        const stage::Container* holder = tf.parent();
        const std::string holderClass = holder ? holder->className() : "";
        const std::string what = holderClass + "." + tf.name() + " \"" + tf.text() + "\" in " + in;
        seen.insert(tf.name());
        ++checked;
        const stage::Rect ink = inkOf(tf);
        EXPECT_TRUE(within(ink, tf.stageBounds())) << what << ": runs out of its field";
        EXPECT_LE(tf.numLines(), maxLines(holderClass)) << what;
        if (!holder) return;
        // The art that holds the text: the pictures and shapes beside it.
        stage::Rect art;
        for (const auto& c : holder->children()) {
            if (!c->visible() || c.get() == &tf) continue;
            const auto kind = c->kind();
            if (kind == stage::DisplayObject::Kind::Picture || kind == stage::DisplayObject::Kind::Shape) {
                art = unite(art, c->stageBounds());
            }
        }
        if (art.w > 0) {
            EXPECT_TRUE(within(ink, art)) << what << ": runs off the art that holds it";
        }
        const auto rule = keepClear().find({holderClass, tf.name()});
        if (rule == keepClear().end()) return;
        for (const auto& name : rule->second) {
            const auto piece = holder->child(name);
            ASSERT_TRUE(piece) << holderClass << " lacks " << name;
            EXPECT_FALSE(ink.intersects(piece->stageBounds())) << what << ": covers " << name;
            EXPECT_FALSE(tf.stageBounds().intersects(piece->stageBounds()))
                << holderClass << "." << tf.name() << "'s field lies over " << name;
        }
    }

    std::shared_ptr<shell::LeaveUi> dialog() {
        for (const auto& c : g.stage().children())
            if (auto d = std::dynamic_pointer_cast<shell::LeaveUi>(c)) return d;
        return nullptr;
    }
    void tapAt(const stage::DisplayObject& o) {
        const stage::Rect r = o.stageBounds();
        g.tap(stage::Point{r.x + r.w / 2, r.y + r.h / 2});
    }

    struct CleanSingletons {
        CleanSingletons() { shell::resetGameSingletons(); }
        ~CleanSingletons() { shell::resetGameSingletons(); }
    } clean;
    testing_support::HeadlessGame g{{.startGame = true}};
    size_t checked = 0;
};

TEST_F(TextFitCheck, EveryTextFitsItsAreaClearOfItsArtInEveryLanguage) {
    ASSERT_TRUE(g.waitUntil([&] { return root().currentLabel() == "startpage"; }, 10000));
    checkEveryLanguage("start page", {"txt"});

    auto holder = std::dynamic_pointer_cast<localization::LanguagesComboBox_45>(g.find("langBox"));
    ASSERT_TRUE(holder && holder->locBox);
    const auto picker = holder->locBox;
    tapAt(*picker->txt());
    g.wait(200);
    ASSERT_TRUE(picker->list()->visible());
    const size_t beforePicker = checked;
    checkEveryLanguage("open picker", {"txt"});
    EXPECT_GE(checked - beforePicker, 27u * 28)
        << "every button's name and the current one, in every language";
    g.tap(stage::Point{640, 740});
    g.wait(200);
    ASSERT_FALSE(picker->list()->visible());

    ASSERT_TRUE(g.tap("play_btn"));
    ASSERT_TRUE(g.waitUntil([&] { return root().currentLabel() == "levelselect"; }, 5000));
    g.wait(shell::Mainclass::kMenuArmMs + 100);
    checkEveryLanguage("recipe menu", {"txt"});

    g.key(stage::keys::BACK);
    ASSERT_TRUE(dialog() && dialog()->leaveScreenShown());
    checkEveryLanguage("leave screen", {"exit", "yes", "no"});
    tapAt(*dialog()->find("leave_ui.leaveui_no"));
    ASSERT_FALSE(dialog());

    g.background();
    ASSERT_TRUE(dialog() && dialog()->resumeScreenShown());
    checkEveryLanguage("resume screen", {"resume", "ok"});
    g.foreground();
    tapAt(*dialog()->find("resume_ui"));
    ASSERT_FALSE(dialog());

    g.device().reachability->setReachable(false);
    root().call("btnLinkHandler");
    g.frame();
    ASSERT_TRUE(com::nnetwork::NNetwork::INS() && com::nnetwork::NNetwork::INS()->shown());
    checkEveryLanguage("no-network notice", {"text_label", "ok_label"});
    std::printf("texts checked: %zu\n", checked);
}

// The start page from its second visit on shows the rate-us button (the game's scripted rating service is
// there): its words are the player's language, not the art's English, and fit its ribbon in each of them.
TEST_F(TextFitCheck, TheRateUsButtonSpeaksThePlayersLanguage) {
    ASSERT_TRUE(g.waitUntil([&] { return root().currentLabel() == "startpage"; }, 10000));
    ASSERT_TRUE(g.tap("play_btn"));
    ASSERT_TRUE(g.waitUntil([&] { return root().currentLabel() == "levelselect"; }, 5000));
    g.wait(shell::Mainclass::kMenuArmMs + 100);
    ASSERT_TRUE(g.tap("play_btn2"));  // recipe 1's first step, then home
    ASSERT_TRUE(g.waitUntil([&] { return root().currentLabel() == "gamepage1"; }, 5000));
    root().goToStartPage();
    ASSERT_TRUE(g.waitUntil([&] { return root().currentLabel() == "startpage"; }, 5000));
    g.wait(500);
    const auto button = g.find("rateus_btn");
    ASSERT_TRUE(button && shownOnStage(*button));
    const auto label = std::dynamic_pointer_cast<stage::TextField>(g.find("rateus_btn.label"));
    ASSERT_TRUE(label);
    for (size_t lang = 0; lang < table().languages().size(); ++lang) {
        table().changeLanguage(lang);
        g.frame();
        const std::string icon = table().languages()[lang].iconLabel;
        const auto words = table().getTxt(LocalizationGAMETITLE::IDS_TR_RATE_US);
        ASSERT_TRUE(words) << icon;
        EXPECT_EQ(label->text(), localization::applyCase(*words, localization::CASE_UP_FIRST,
                                                         localization::localeForIconLabel(icon)))
            << "in " << icon;
    }
    checkEveryLanguage("start page, second visit", {"label"});
}

// The words without their spacing and line breaks: a fit may break a line anywhere between words.
std::string unspaced(std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\\'; });
    return text;
}

// The no-network notice (the more-games button offline or before the kit has games) says so in the player's
// language, not the art's English, message and button alike.
TEST_F(TextFitCheck, TheNoNetworkNoticeSpeaksThePlayersLanguage) {
    ASSERT_TRUE(g.waitUntil([&] { return root().currentLabel() == "startpage"; }, 10000));
    g.device().reachability->setReachable(false);
    root().call("btnLinkHandler");
    g.frame();
    const auto notice = com::nnetwork::NNetwork::INS();
    ASSERT_TRUE(notice && notice->shown());
    const struct {
        const char* path;
        const char* id;
    } texts[] = {{"text_label", LocalizationGAMETITLE::IDS_TR_NETWORK_CONNECTION_FAILED},
                 {"okBtn.ok_label", LocalizationGAMETITLE::IDS_TR_OK}};
    for (size_t lang = 0; lang < table().languages().size(); ++lang) {
        table().changeLanguage(lang);
        g.frame();
        const std::string icon = table().languages()[lang].iconLabel;
        for (const auto& t : texts) {
            const auto field = std::dynamic_pointer_cast<stage::TextField>(notice->dialog()->find(t.path));
            ASSERT_TRUE(field) << t.path;
            const auto words = table().getTxt(t.id);
            ASSERT_TRUE(words) << icon << " " << t.id;
            EXPECT_EQ(unspaced(field->text()),
                      unspaced(localization::applyCase(*words, localization::CASE_UP,
                                                       localization::localeForIconLabel(icon))))
                << t.path << " in " << icon;
        }
    }
}

}  // namespace
}  // namespace dialogs_test
