#include "com/corvane/cor_vane.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "com/corvane/corvane_placeholder.h"
#include "services_world.h"
#include "stage/stage.h"

namespace {

using com::corvane::Corvane;
using com::corvane::CorVane;
using services_test::ServicesWorld;

TEST(CorVaneStart, InitStoresOnlyAndTheFirstCallOnAStageStarts) {
    ServicesWorld w;
    CorVane::initByEvent();
    EXPECT_FALSE(CorVane::started());  // before init

    auto offStage = stage::DisplayObject::create<stage::Clip>();
    CorVane::init(offStage, w.context.settings.gameKey);
    EXPECT_EQ(CorVane::gameKey(), w.context.settings.gameKey);
    EXPECT_EQ(CorVane::bannerVersion(), 2);
    EXPECT_EQ(CorVane::bannerAlignment(), 0);
    EXPECT_FALSE(CorVane::started());
    EXPECT_TRUE(CorVane::calls().empty());
    CorVane::initByEvent();
    EXPECT_FALSE(CorVane::started());  // its host is not on a stage: tried again later

    w.finishedGate()->setConsentForTest({.contentRating = "MA"});
    CorVane::init(w.root, w.context.settings.gameKey, 1, 3);
    CorVane::initByEvent();
    EXPECT_TRUE(CorVane::started());
    const std::string afterStart = CorVane::testEventText();
    CorVane::initByEvent();  // returns at once: nothing is started or written again
    EXPECT_EQ(CorVane::testEventText(), afterStart);
    EXPECT_EQ(CorVane::contentRating(), "MA");  // the kit's age parameter, read when it starts
    EXPECT_EQ(CorVane::bannerVersion(), 1);
    EXPECT_EQ(CorVane::host(), w.root);
}

// The kit's key handler runs before the game's own (the leave/resume dialog, at the default priority), even
// when the game registered first; with the panel open, back and menu only close it.
TEST(CorVaneKeys, BackIsNeverLeftToTheSystemAndAnOpenPanelTakesTheKey) {
    struct Case {
        const char* name;
        bool start;
        bool panelOpen;
        int key;
        bool defaultRuns;
        bool gameHearsKey;
        int dismissals;
    };
    using stage::keys::BACK;
    using stage::keys::MENU;
    const Case cases[] = {
        {"back, kit not started", false, false, BACK, true, true, 0},
        {"back, panel closed", true, false, BACK, false, true, 0},
        {"back, panel open", true, true, BACK, false, false, 1},
        {"menu, panel closed", true, false, MENU, true, true, 0},
        {"menu, panel open", true, true, MENU, true, false, 1},
        {"other key, panel open", true, true, 'a', true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServicesWorld w;
        stage::Stage& s = w.game.stage();
        int gameHeard = 0, defaults = 0, dismissals = 0;
        s.addListener(stage::events::KEY_DOWN, {}, "", [&](stage::Event&) { ++gameHeard; });
        s.setKeyDefaultAction([&](int) { ++defaults; });
        CorVane::DISPACHER().addListener(CorVane::MOREAPPS_DISMISSED, {}, "",
                                         [&](stage::Event&) { ++dismissals; });
        CorVane::init(w.root, w.context.settings.gameKey);
        if (c.start) {
            CorVane::initByEvent();
            CorVane::initByEvent();  // only the first call registers
        }
        CorVane::setPanelOpenForTest(c.panelOpen);

        w.game.key(c.key);
        EXPECT_EQ(defaults, c.defaultRuns ? 1 : 0);
        EXPECT_EQ(gameHeard, c.gameHearsKey ? 1 : 0);
        EXPECT_EQ(dismissals, c.dismissals);
        EXPECT_EQ(CorVane::panelOpen(), c.panelOpen && c.dismissals == 0);
        w.game.key(c.key);  // again, with the panel closed: it passes on
        EXPECT_EQ(dismissals, c.dismissals);
        EXPECT_EQ(gameHeard, c.gameHearsKey ? 2 : 1);
    }
}

TEST(CorVaneCalls, RecordsWhatItWasAskedAndHideClosesThePanel) {
    ServicesWorld w;
    CorVane::init(w.root, w.context.settings.gameKey);
    CorVane::initByEvent();  // the panel exists once the kit has started
    int dismissals = 0;
    CorVane::DISPACHER().addListener(CorVane::MOREAPPS_DISMISSED, {}, "",
                                     [&](stage::Event&) { ++dismissals; });
    CorVane::showMoreGamesApp(w.root);
    CorVane::showInterstitialAds(w.root);
    CorVane::show("horizontal", 1, 2, 3, 4, w.bar, 5, 6, 7, 8);
    CorVane::setPanelOpenForTest(true);
    EXPECT_FALSE(CorVane::hide());
    EXPECT_FALSE(CorVane::hide());

    const auto& calls = CorVane::calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].what, "showMoreGamesApp");
    EXPECT_EQ(calls[0].host, w.root.get());
    EXPECT_EQ(calls[1].what, "showInterstitialAds");
    EXPECT_EQ(calls[1].numbers, std::vector<double>{100});
    EXPECT_EQ(calls[2].what, "show");
    EXPECT_EQ(calls[2].type, "horizontal");
    EXPECT_EQ(calls[2].host, w.bar.get());
    EXPECT_EQ(calls[2].numbers, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 0}));
    EXPECT_EQ(calls[3].what, "hide");
    EXPECT_EQ(calls[4].what, "hide");
    EXPECT_EQ(dismissals, 1);  // only the hide that found the panel open
}

TEST(CorVaneEvents, TestHookReachesListenersAndResetDropsThem) {
    ServicesWorld w;
    std::vector<std::string> heard;
    CorVane::DISPACHER().addListener(CorVane::BANNER_CLICKED, {}, "",
                                     [&](stage::Event& e) { heard.push_back(e.type); });
    CorVane::dispatchForTest(CorVane::BANNER_CLICKED);
    CorVane::dispatchForTest(CorVane::INTERSTITIAL_CLICKED);
    EXPECT_EQ(heard, std::vector<std::string>{"bannerClicked"});
    CorVane::reset();
    CorVane::dispatchForTest(CorVane::BANNER_CLICKED);
    EXPECT_EQ(heard.size(), 1u);
}

// The placeholder asks for the banner at its displayed size as soon as it is on the stage, and hides it
// when it leaves; the layout inside follows the orientation's design sizes.
TEST(CorvanePlaceholder, ShowsScaledToItsDisplayedSizeAndHidesOnLeaving) {
    struct Case {
        double scaleX, scaleY;
        const char* type;
        std::vector<double> numbers;  // x, y, w, h, container x, y, w, h, thumb
    };
    const Case cases[] = {
        {0.5, 0.5, "horizontal", {0, 0, 390, 150, 10, 10, 371, 132, 121}},
        {0.2, 1.0, "vertical", {0, 0, 156, 300, 9, 10, 137, 285, 93}},
        {0.5, 1.3, "vertical", {0, 0, 390, 390, 23, 14, 343, 371, 121}},  // square: not wider than high
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ServicesWorld w;
        com::corvane::registerCorvane(w.game.library().classes(), w.context);
        auto mc = std::dynamic_pointer_cast<Corvane>(w.game.library().create("Corvane"));
        ASSERT_TRUE(mc);
        mc->setScaleX(c.scaleX);
        mc->setScaleY(c.scaleY);
        auto step = stage::DisplayObject::create<stage::Clip>();
        step->addChild(mc);
        EXPECT_TRUE(CorVane::calls().empty());  // not on the stage yet

        w.root->addChild(step);
        ASSERT_EQ(CorVane::calls().size(), 1u);
        const auto& shown = CorVane::calls()[0];
        EXPECT_EQ(shown.what, "show");
        EXPECT_EQ(shown.type, c.type);
        EXPECT_EQ(shown.host, mc.get());
        ASSERT_EQ(shown.numbers.size(), c.numbers.size());
        for (size_t i = 0; i < c.numbers.size(); ++i) EXPECT_NEAR(shown.numbers[i], c.numbers[i], 1e-6) << i;
        EXPECT_EQ(mc->scaleX(), 1);
        EXPECT_EQ(mc->scaleY(), 1);
        EXPECT_FALSE(mc->child("corvane_btn")->visible());

        // Moving it within the stage is not leaving; taking its step off is.
        step->setX(200);
        w.game.frame();
        EXPECT_EQ(CorVane::calls().size(), 1u);
        w.root->removeChild(step);
        ASSERT_EQ(CorVane::calls().size(), 2u);
        EXPECT_EQ(CorVane::calls()[1].what, "hide");
        w.game.frame();
        EXPECT_EQ(CorVane::calls().size(), 2u);
    }
}

}  // namespace
