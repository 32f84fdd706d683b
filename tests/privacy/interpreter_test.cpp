// The interpreter: parsing a script, the stretch, making elements, property paths, gotos and the end of the
// popups.
#include "com/privacy/elements/age_gates.h"
#include "com/privacy/elements/cor_popup.h"
#include "com/privacy/elements/cor_text.h"
#include "privacy/privacy_fixture.h"

namespace privacy_test {
namespace {

using com::privacy::CtrlEU;
using com::privacy::ScriptValue;

class Interpreter : public PopupFixture {
  protected:
    Interpreter() {
        make();
        ctrl->hooks.allFormsClosed = [this] { ++closed; };
        ctrl->hooks.showPrivacy = [this] { ++privacyShown; };
    }
    // Elements on show, "this" aside.
    size_t shown() const { return ctrl->curPopUp()->numChildren(); }
    bool coverUp() const { return ctrl->cover()->parent() == ctrl.get(); }

    int closed = 0;
    int privacyShown = 0;
};

TEST_F(Interpreter, AHeadThatEndsThePopupsDoesSoBeforeTheGroupIsRead) {
    ctrl->btnMainConsent()->setScaleX(1);
    ctrl->parse(
        "btnMainConsent.scaleX:'0', onStart:' int_x=1; goto=game;' popup_group:{ p1:{ txt_a:{ text:'hi' } } "
        "}");
    EXPECT_EQ(ctrl->btnMainConsent()->scaleX(), 0);
    EXPECT_EQ(ctrl->getVal("int_x").toText(), "1");
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ctrl->getVal("int_callback").toText(),
              "1");  // unset at the end of the popups: a callback is due
    EXPECT_FALSE(logged("not a child")) << "the cover was never up, so there is nothing to take off";
    // With int_agree still unset the group's first popup shows after all.
    EXPECT_TRUE(ctrl->popupUp());
    EXPECT_TRUE(ctrl->element("txt_a"));
}

TEST_F(Interpreter, TheFirstPopupShowsOnlyWhileNoAgreementIsStored) {
    const std::string script = " popup_group:{ p1:{ txt_a:{ text:'Hello' } } p2:{ } }";
    ctrl->parse(script);
    ASSERT_TRUE(ctrl->popupUp());
    EXPECT_TRUE(coverUp());
    EXPECT_EQ(el<com::privacy::CorText>("txt_a")->shownText(), "Hello");
    EXPECT_EQ(ctrl->defaultSettingsData(), script);  // saved while int_agree is unset

    make()->setVal("int_agree", 1);
    ctrl->hooks.allFormsClosed = [this] { ++closed; };
    ctrl->parse(" popup_group:{ p1:{ txt_a:{ text:'Hello' } } p2:{ } }  tail");
    EXPECT_FALSE(ctrl->popupUp());
    EXPECT_FALSE(ctrl->element("txt_a"));
    EXPECT_EQ(ctrl->defaultSettingsData(), script);  // not saved with an agreement stored
    EXPECT_EQ(ctrl->popupNames(), (std::vector<std::string>{"p1", "p2"}));
    ctrl->gotoPopup("p2");
    EXPECT_TRUE(coverUp());
    EXPECT_EQ(shown(), 0u);
}

TEST_F(Interpreter, HeadPairsAndPopupNamesFollowTheSeparatorRule) {
    ctrl->parse("onStart:'int_a=1;', onStart:'int_b=1;'");
    EXPECT_EQ(ctrl->getVal("int_b").toText(), "1");
    ctrl->parse("onStart:'int_c=1;'x:'0'");  // nothing between: both named onStart, the second runs "0"
    EXPECT_EQ(ctrl->getVal("int_c").toText(), "1");
    EXPECT_FALSE(logged("no parameter in element: x"));
    ctrl->parse(" onStart :'int_d=1;'");
    EXPECT_TRUE(ctrl->getVal("int_d").isUnset());
    EXPECT_TRUE(logged("mainParse: no parameter in element: "));

    ctrl->parse("popup_group:{\nfirst:{ txt_a:{ text:'1' } }\n\tsecond:{ txt_b:{ text:'2' } } }");
    EXPECT_EQ(ctrl->popupNames(), (std::vector<std::string>{"\nfirst", "second"}));
    EXPECT_TRUE(ctrl->element("txt_a"));  // the first popup of the table shows, line break and all
    ctrl->gotoPopup("first");
    EXPECT_TRUE(logged("findBody >> no key in arr: first"));
    ctrl->gotoPopup("second");
    EXPECT_TRUE(ctrl->element("txt_b"));
}

TEST_F(Interpreter, TwoPopupsOfOneNameShowTheFirst) {
    ctrl->setVal("int_agree", 1);
    ctrl->parse(" popup_group:{ p:{ txt_a:{ text:'1' } } p:{ txt_b:{ text:'2' } } }");
    ctrl->gotoPopup("p");
    EXPECT_TRUE(ctrl->element("txt_a"));
    EXPECT_FALSE(ctrl->element("txt_b"));
}

TEST_F(Interpreter, AClosingBraceInAValueBreaksThePopup) {
    ctrl->parse(" popup_group:{ p:{ txt_a:{ text:'a}b' } txt_b:{ text:'c' } } }");
    auto a = el<com::privacy::CorText>("txt_a");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->shownText(), "");  // its body ended at the brace inside the quote: no closed value
    EXPECT_FALSE(ctrl->element("txt_b"));
}

TEST_F(Interpreter, AGotoToAMissingPopupLogsAndLeavesTheCover) {
    ctrl->parse(" popup_group:{ p1:{ btn_ok:{ onPress:'goto=nowhere;' } } }");
    pressElement("btn_ok");
    EXPECT_TRUE(logged("findBody >> no key in arr"));
    EXPECT_TRUE(coverUp());
    EXPECT_TRUE(ctrl->popupUp());
    EXPECT_EQ(shown(), 0u);
    // A goto from a script without a group, or from the head, finds nothing either.
    make()->parse("onStart:'goto=p1;'");
    EXPECT_TRUE(ctrl->cover()->parent() == ctrl.get());
}

TEST_F(Interpreter, ElementsAreMadeByPrefix) {
    struct Case {
        const char* name;
        const char* className;  // empty: no element
    };
    const Case cases[] = {
        {"ctrl_a", "com.privacy.CorEf"},
        {"pic_a", "com.privacy.CorPicture"},
        {"vec_a", "com.privacy.CorVector"},
        {"txt_a", "com.privacy.CorText"},
        {"btn_a", "com.privacy.CorButton"},
        {"scroll_a", "com.privacy.CorScroll"},
        {"prtask_a", "com.privacy.CorParentsTask"},
        {"agebtns9_a", "com.privacy.CorAge9Btn"},
        {"agebtns20_a", "com.privacy.CorAge20Btn"},
        {"agebtns_a", ""},
        {"image_a", ""},
        {"ctrl", ""},
        {"btn_two_parts", "com.privacy.CorButton"},
    };
    std::string popup;
    for (const auto& c : cases)
        popup += std::string(" ") + c.name + ":{ x:'10', onStart:'int_" + c.name + "=1;' }";
    ctrl->parse(" popup_group:{ p:{" + popup + " } }");
    for (const auto& c : cases) {
        auto e = ctrl->element(c.name);
        if (*c.className == '\0') {
            EXPECT_FALSE(e) << c.name;
            EXPECT_TRUE(ctrl->getVal(std::string("int_") + c.name).isUnset()) << c.name;  // not read
        } else {
            ASSERT_TRUE(e) << c.name;
            EXPECT_EQ(e->className(), c.className);
            EXPECT_EQ(e->x(), 10) << c.name;
            EXPECT_EQ(ctrl->getVal(std::string("int_") + c.name).toText(), "1") << c.name;
        }
    }
    // Elements stand in block order, and a later element of a name replaces the earlier one in the table.
    ctrl->parse(" popup_group:{ q:{ txt_a:{ x:'1' } txt_a:{ x:'2' } } }");
    EXPECT_EQ(ctrl->element("txt_a")->x(), 2);
    EXPECT_EQ(shown(), 2u);
}

TEST_F(Interpreter, PropertyPathsReachOnlyAnElementsOwnArt) {
    ctrl->parse(
        " popup_group:{ p:{ scroll_a:{ mc.frameS:'3' } btn_b:{ } pic_c:{ defPic:'BmpFlagUp' } txt_d:{ } } }");
    auto scroll = el<com::privacy::CorScroll>("scroll_a");
    ASSERT_TRUE(scroll && scroll->mc());
    EXPECT_EQ(scroll->mc()->currentFrame(), 3);
    struct Case {
        const char* command;
        bool ok;
    };
    const Case cases[] = {
        {"scroll_a.mc.frameS=2;", true},
        {"scroll_a.mc.frameP=str_blue;", true},
        {"scroll_a.mc.frameS=9;", false},  // no such frame
        {"scroll_a.mc.frameS=str_nolabel;", false},
        {"scroll_a.frameS=1;", false},     // the element itself has no frames to show
        {"scroll_a.mc.btnUp.x=5;", true},  // a named clip inside the art
        {"scroll_a.mc.txt.x=5;", false},   // a text field is no clip
        {"scroll_a.mc.nothing.x=5;", false},
        {"btn_b.bg.width=100;", true},     // a button's picture part
        {"btn_b.txt.textSize=20;", true},  // and its label
        {"btn_b.parent.x=1;", false},      // never the parents
        {"btn_b.stage.x=1;", false},
        {"pic_c.bmp.x=1;", false},    // a picture is no clip
        {"txt_d.tf.x=1;", false},     // the field is out of reach
        {"txt_d.filters=1;", false},  // not in the list
        {"txt_d.mask=1;", false},
        {"this.alpha=0.5;", true},     // the container
        {"this.x=100000000;", false},  // over the cap
        {"btn_b.width=5000;", false},
        {"btn_b.scaleX=1000;", false},
        {"btn_b.x=12;", true},
    };
    for (const auto& c : cases) EXPECT_EQ(ctrl->parseCmdList(c.command), c.ok) << c.command;
    EXPECT_EQ(scroll->mc()->currentFrame(), 3);
    EXPECT_EQ(ctrl->curPopUp()->alpha(), 0.5);
    ctrl->parse(" popup_group:{ p:{ scroll_a:{ frameS:'3' } } }");
    EXPECT_TRUE(logged("no parameter in element: scroll_a frameS"));
    // The head reaches the interpreter's two buttons and nothing else by a path.
    ctrl->parse("btnMainPrivacy.alpha:'0.5', cover.x:'5', curPopUp.x:'5'");
    EXPECT_EQ(ctrl->btnMainPrivacy()->alpha(), 0.5);
    EXPECT_TRUE(logged("mainParse: no parameter in element: cover.x"));
    EXPECT_TRUE(logged("mainParse: no parameter in element: curPopUp.x"));
}

TEST_F(Interpreter, PropertyValuesConvertByType) {
    ctrl->parse(
        " popup_group:{ p:{ ctrl_a:{ clicked:'false' } ctrl_b:{ clicked:'' } prtask_c:{ errorMax:'-20' }"
        " txt_d:{ textSize:'7.9' } } }");
    EXPECT_EQ(ctrl->parseCmdList("bol_a=ctrl_a.clicked;bol_b=ctrl_b.clicked;"), true);
    EXPECT_EQ(ctrl->getVal("bol_a").toText(), "true");
    EXPECT_EQ(ctrl->getVal("bol_b").toText(), "false");
    EXPECT_EQ(el<com::privacy::CorParentsTask>("prtask_c")->getProperty("errorMax")->toText(), "-20");
    EXPECT_EQ(*el<com::privacy::CorText>("txt_d")->textSize(), 7);
}

TEST_F(Interpreter, EachParseStretchesThePopupsOnceMore) {
    ctrl->hooks.popupSize = [] { return 1.19; };
    ctrl->parse("onStart:'int_a=1;'");
    EXPECT_DOUBLE_EQ(ctrl->curPopUp()->scaleY(), 1.19);
    EXPECT_DOUBLE_EQ(ctrl->curPopUp()->scaleX(), 1.19);
    ctrl->parse("onStart:'int_a=1;'");
    EXPECT_DOUBLE_EQ(ctrl->curPopUp()->scaleY(), 1.19 * 1.19);

    screen = {2000, 900};  // a wider screen than the stage: the popups narrow to keep their shape
    make()->hooks.popupSize = [] { return 1.19; };
    ctrl->parse("onStart:'int_a=1;'");
    EXPECT_DOUBLE_EQ(ctrl->curPopUp()->scaleX(), 1.19 * (1280.0 / 768) / (2000.0 / 900));

    auto offStage = CtrlEU::make(context());
    offStage->hooks.popupSize = [] { return 1.19; };
    offStage->parse("onStart:'int_a=1;'");
    EXPECT_EQ(offStage->curPopUp()->scaleY(), 1);  // no stage, no stretch
    for (int i = 0; i < 40; ++i) ctrl->parse("");
    EXPECT_LE(ctrl->curPopUp()->scaleY(), 64);  // the stretch stops growing at its cap
}

TEST_F(Interpreter, HooksRunEveryFrameAndMaySwitchThePopupUnderThemselves) {
    ctrl->parse(
        " popup_group:{ p1:{ ctrl_a:{ onEf:'goto=p2;' } ctrl_b:{ onEf:'int_b=1;' } }"
        " p2:{ ctrl_c:{ onEf:'int_c=1;' } } }");
    game.frame();
    // ctrl_a's hook disposed itself and ctrl_b mid-pass; the pass stopped at the switch.
    EXPECT_TRUE(ctrl->element("ctrl_c"));
    EXPECT_FALSE(ctrl->element("ctrl_a"));
    game.frame();
    EXPECT_EQ(ctrl->getVal("int_c").toText(), "1");
    ctrl->gotoPopup("game");
    ctrl->setVal("int_c", 0);
    game.frame();
    EXPECT_EQ(ctrl->getVal("int_c").toText(), "0");  // the pass ended with the popups
    EXPECT_FALSE(coverUp());
    EXPECT_EQ(shown(), 0u);
}

TEST_F(Interpreter, APressThatDisposesItsOwnElementDoesNotCrash) {
    ctrl->parse(
        " popup_group:{ p1:{ btn_a:{ onPress:'goto=p2;int_after=1;' } txt_l:{ y:'200', text:'see <a "
        "onPress=[goto=p1;]>this</a>' } } p2:{ btn_b:{ onPress:'goto=p1;' } } }");
    pressElement("btn_a");
    EXPECT_TRUE(ctrl->element("btn_b"));
    EXPECT_EQ(ctrl->getVal("int_after").toText(), "1");  // the list goes on after the switch
    pressElement("btn_b");
    auto link = el<com::privacy::CorText>("txt_l");
    ASSERT_TRUE(link && link->linkButton());
    press(*link->linkButton()->bg());
    EXPECT_TRUE(ctrl->element("txt_l"));  // rebuilt: the link went to its own popup
    EXPECT_NE(ctrl->element("txt_l"), link);
}

TEST_F(Interpreter, AGotoDuringABuildWaitsForTheNextFrame) {
    ctrl->parse(" popup_group:{ p1:{ ctrl_a:{ onStart:'goto=p1;' } txt_b:{ text:'still built' } } }");
    EXPECT_TRUE(ctrl->element("txt_b"));  // the build went on
    EXPECT_TRUE(logged("goto during a build waits for the next frame: p1"));
    for (int i = 0; i < 5; ++i) game.frame();  // rebuilt once a frame, never recursing
    EXPECT_TRUE(ctrl->element("ctrl_a"));
    ctrl->parse(" popup_group:{ p1:{ ctrl_a:{ onStart:'goto=game;' } } }");
    EXPECT_EQ(closed, 0);
    game.frame();
    EXPECT_EQ(closed, 1);
}

TEST_F(Interpreter, TheEndOfThePopupsSavesAndCallsBack) {
    ctrl->parse(" popup_group:{ p1:{ btn_a:{ onPress:'int_agree=1;int_callback=0;goto=game;' } } }");
    pressElement("btn_a");
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ctrl->getVal("int_callback").toText(), "0");  // set: left alone
    EXPECT_FALSE(coverUp());
    auto next = make();
    EXPECT_EQ(next->getVal("int_agree").toText(), "1");  // saved
}

TEST_F(Interpreter, PrivacyAndSettings) {
    ctrl->parse(" popup_group:{ p1:{ btn_a:{ onPress:'goto=privacy;' } } popup_parents_flag:{ txt_p:{ } } }");
    pressElement("btn_a");
    EXPECT_EQ(privacyShown, 1);
    EXPECT_TRUE(ctrl->element("btn_a"));  // the popup stays under the viewer
    press(*ctrl->btnMainPrivacy());
    EXPECT_EQ(privacyShown, 1);  // not on the stage: nothing to press
    game.stage().addChild(ctrl->btnMainConsent());
    ctrl->btnMainConsent()->setPosition(100, 100);
    ctrl->btnMainConsent()->setScaleX(1);
    press(*ctrl->btnMainConsent());
    EXPECT_TRUE(logged("show consent form normal popup"));
    EXPECT_TRUE(ctrl->element("txt_p"));
    EXPECT_EQ(ctrl->getVal("int_from_menu").toText(), "1");

    int forms = 0;
    ctrl->hooks.openConsentForm = [&] { ++forms; };
    ctrl->setVal("int_fundingchoice", 1);
    ctrl->showSettings();
    ctrl->showSettings();
    EXPECT_EQ(forms, 2);
    EXPECT_TRUE(logged("show consent form from funding choice"));
    int reloads = 0;
    ctrl->hooks.reloadStorageRights = [&] { ++reloads; };
    ctrl->hooks.rightsSummary = [] { return std::vector<std::string>{"storage: 1"}; };
    ctrl->reloadRights();
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(logged("RESUME CONSENT BUTTON"));
    EXPECT_TRUE(logged("storage: 1"));
    EXPECT_TRUE(logged("END RESUME"));
}

TEST_F(Interpreter, AScriptOverTheSizeCapIsRefused) {
    const std::string huge =
        " popup_group:{ p:{ txt_a:{ text:'" + std::string(CtrlEU::kMaxScriptBytes, 'x') + "' } } }";
    EXPECT_FALSE(ctrl->parse(huge));
    EXPECT_TRUE(logged("over the cap"));
    EXPECT_FALSE(ctrl->element("txt_a"));
    EXPECT_EQ(closed, 1);  // the built-in script ran and ended the popups
    EXPECT_EQ(ctrl->defaultSettingsData(), CtrlEU::kFallbackScript);
}

}  // namespace
}  // namespace privacy_test
