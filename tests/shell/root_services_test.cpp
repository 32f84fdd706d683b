// What steps get from the root clip, used the way steps use it: the hover glow on their items, the tile
// transition, the gesture-hint overlay, the more-games button, and the kit's events holding the sound while
// the player is away in a store page.
#include <gtest/gtest.h>

#include "shell/mainclass.h"
#include "shell_fixture.h"
#include "stage/picture.h"
#include "stage/stage.h"

namespace shell_tests {
namespace {

// A draggable item with a cup inside, put on the current step with the root's hover listeners, as a step
// does in its constructor.
stage::ContainerPtr addItem(ShellGame& g, bool whiteGlow) {
    auto item = stage::DisplayObject::create<stage::Clip>();
    auto art = stage::DisplayObject::create<stage::Clip>();
    art->setName("art");
    auto cup = stage::DisplayObject::create<stage::Clip>();
    cup->setName("cup");
    item->addChild(art);
    item->addChild(cup);
    item->setName("item1");
    item->setPosition(600, 400);
    auto step = g.root().bgClip();
    EXPECT_TRUE(step);
    if (!step) return item;
    step->addChild(item);
    auto root = g.game.root();
    if (whiteGlow) {
        item->on(stage::events::MOUSE_OVER, root, &shell::Mainclass::overFun1);
        item->on(stage::events::MOUSE_OUT, root, &shell::Mainclass::outFun1);
    } else {
        item->on(stage::events::MOUSE_OVER, root, &shell::Mainclass::overFun);
        item->on(stage::events::MOUSE_OUT, root, &shell::Mainclass::outFun);
    }
    return item;
}

TEST(HoverGlow, GlowsAndGrowsByRecipeAndStep) {
    struct Case {
        int recipe;
        int lev;
        bool white;
        bool onCup;  // the glow is on the item's cup, not the item
        uint32_t color;
        double scale;
    } cases[] = {
        {1, 3, false, false, 0x0000FF, 1.01},  // recipes 0 to 4 grow the item
        {5, 3, false, false, 0x0000FF, 1.0},   // 5 and 6 do not
        {0, 20, false, true, 0x0000FF, 1.01},  // recipe 0's step 20 glows the cup
        {2, 3, true, false, 0xFFFFFF, 1.0},    // the white glow never grows
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.recipe) + "/" + std::to_string(c.lev));
        ShellGame g;
        g.startRecipe(c.recipe);
        g.root().lev = c.lev;
        auto item = addItem(g, c.white);
        // The item draws nothing to point at, so over and out reach it as the stage sends them.
        stage::Event over(stage::events::MOUSE_OVER, true);
        item->dispatchEvent(over);
        const stage::DisplayObjectPtr glowing = c.onCup ? item->child("cup") : item;
        ASSERT_TRUE(glowing);
        ASSERT_EQ(glowing->filters().size(), 1u);
        EXPECT_EQ(glowing->filters()[0].color, c.color);
        EXPECT_EQ(glowing->filters()[0].strength, 4);
        EXPECT_DOUBLE_EQ(item->scaleX(), c.scale);
        stage::Event out(stage::events::MOUSE_OUT, true);
        item->dispatchEvent(out);
        EXPECT_TRUE(glowing->filters().empty());
        EXPECT_DOUBLE_EQ(item->scaleX(), 1.0);
    }
}

// Steps that glow by name, as the drag steps do; at step 20 an item without a cup glows itself.
TEST(HoverGlow, ByNameAndWithoutACup) {
    ShellGame g;
    g.startRecipe(0);
    g.root().lev = 20;
    stage::DisplayObjectPtr item = stage::DisplayObject::create<stage::Clip>();
    ASSERT_TRUE(g.root().call("overFun", item));
    EXPECT_EQ(item->filters().size(), 1u);
    EXPECT_DOUBLE_EQ(item->scaleX(), 1.01);
    ASSERT_TRUE(g.root().call("outFun", item));
    EXPECT_TRUE(item->filters().empty());
    EXPECT_DOUBLE_EQ(item->scaleX(), 1.0);
}

TEST(TileTransition, CoversTheScreenBeforeTheShortestChangeAndRestsAfter) {
    ShellGame g;
    g.startRecipe(1);
    g.root().tileTransition();
    g.game.wait(500);
    // Every part of the stage is under a tile halfway to the shortest caller's change (1000 ms).
    for (double x : {40.0, 400.0, 640.0, 1000.0, 1260.0}) {
        for (double y : {20.0, 300.0, 500.0, 750.0}) {
            auto under = g.game.stage().objectUnder(x, y);
            bool tile = false;
            for (auto* p = under.get(); p; p = p->parent()) tile = tile || p->name() == "screen_mc";
            EXPECT_TRUE(tile) << "uncovered at " << x << "," << y;
        }
    }
    g.tilesRest();
    for (int i = 1; i <= 16; ++i) {
        auto tile = std::dynamic_pointer_cast<stage::Clip>(g.game.find("screen_mc.mc.s" + std::to_string(i)));
        ASSERT_TRUE(tile);
        EXPECT_EQ(tile->currentFrame(), 1);
        EXPECT_FALSE(tile->isPlaying());
    }
}

TEST(GestureHint, StepsShowAFrameAndThePageHidesIt) {
    ShellGame g;
    g.startRecipe(1);
    g.root().showGestureHint(3, "dis");
    auto overlay = std::dynamic_pointer_cast<stage::Clip>(g.game.find("dis_screen"));
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->visible());
    EXPECT_EQ(overlay->currentFrame(), 3);
    auto dis = std::dynamic_pointer_cast<stage::Clip>(g.game.find("dis_screen.dis"));
    ASSERT_TRUE(dis);
    EXPECT_TRUE(dis->isPlaying());
    g.game.wait(200);
    EXPECT_EQ(overlay->currentFrame(), 3) << "the overlay stays on its frame";
    g.root().call("removefun1");
    EXPECT_FALSE(overlay->visible()) << "the next page hides it";
}

// A press always answers: the panel when the kit has games, else the no-network notice (offline, or the kit
// has never reached its server, as on the desktop); the kit is still asked then, so its list request goes out.
// When the kit's server did answer, with no games, the network is not to blame: no notice, and the button,
// which could lead nowhere, goes.
TEST(MoreGames, ButtonOpensThePanelOrTheNotice) {
    struct Case {
        const char* name;
        bool online, games, answeredEmpty;
        int panelRequests, notices;
        bool bannerHidden, buttonGoes;
    } cases[] = {
        {"online, the panel has games", true, true, false, 1, 0, true, false},
        {"online, the kit has no games yet", true, false, false, 1, 1, false, false},
        {"offline", false, true, false, 0, 1, false, false},
        {"online, the kit's server has no games", true, false, true, 0, 0, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShellGame g;
        g.startRecipe(5);
        g.root().lev = 10;
        g.root().call("removefun5");  // to step 11, which offers the button
        g.game.wait(1100);
        auto button = g.game.find("mmore_btn");
        ASSERT_TRUE(button);
        ASSERT_LT(button->x(), stage::Stage::kWidth) << "on the page";
        // An end screen's own more-games button on the step, as the last steps have.
        auto step = g.root().bgClip();
        ASSERT_TRUE(step);
        auto endScreens = std::make_shared<stage::Shape>(stage::Rect{0, 0, 100, 60}, 0xFFFFCC00);
        endScreens->setName("more_btn");
        step->addChild(endScreens);
        g.services->reachability->online = c.online;
        g.services->kit->games = c.games;
        g.services->kit->answeredEmpty = c.answeredEmpty;
        ASSERT_TRUE(g.game.tap("mmore_btn"));
        EXPECT_EQ(g.services->kit->panelRequests, c.panelRequests);
        EXPECT_EQ(g.services->noNetworkDialogs, c.notices);
        EXPECT_EQ(g.services->ads->visibility, c.bannerHidden ? std::vector<bool>{false} : std::vector<bool>{});
        g.game.wait(1100);
        EXPECT_EQ(button->x() >= stage::Stage::kWidth, c.buttonGoes);
        EXPECT_EQ(endScreens->visible(), !c.buttonGoes) << "the end screen's button goes with it";
    }
}

// While the kit's server has no games, no more-games button is offered at all: a step that offers the page's
// button leaves it out, and an end screen, which hides the page's button and shows its own, finds its own gone
// too, before a child can press it.
TEST(MoreGames, NoButtonIsOfferedWhileTheKitsServerHasNoGames) {
    for (const bool answeredEmpty : {false, true}) {
        SCOPED_TRACE(answeredEmpty ? "the server answered with no games" : "games");
        ShellGame g;
        g.startRecipe(5);
        g.services->kit->answeredEmpty = answeredEmpty;
        g.services->kit->games = !answeredEmpty;
        g.root().lev = 10;
        g.root().call("removefun5");  // to step 11, which offers the button
        g.game.wait(1100);
        auto button = g.game.find("mmore_btn");
        ASSERT_TRUE(button);
        EXPECT_EQ(button->x() >= stage::Stage::kWidth, answeredEmpty);

        auto step = g.root().bgClip();
        ASSERT_TRUE(step);
        auto own = std::make_shared<stage::Shape>(stage::Rect{0, 0, 100, 60}, 0xFFFFCC00);
        own->setName("more_btn");
        step->addChild(own);
        g.root().hideMoreGamesButton();  // what an end screen asks as it comes up
        EXPECT_FALSE(button->visible());
        EXPECT_EQ(own->visible(), !answeredEmpty);
    }
}

// The kit's events, each sequence as a player lives it.
TEST(KitEvents, HoldSoundWhileAwayAndSkipOneResumeScreen) {
    struct Case {
        const char* name;
        std::vector<std::string> before;  // kit events before the player leaves the app
        bool resumeScreen;                // the way out puts up the resume screen
        bool soundBackOnReturn;           // the menu track plays once the app is back (no tap)
    } cases[] = {
        {"panel game tapped", {"moreAppsClicked"}, false, true},
        {"banner tapped", {"bannerClicked"}, false, true},
        {"kit interstitial tapped", {"interstitialClicked", "interstitialDismissed"}, true, false},
        {"kit interstitial shown", {"interstitialDisplayed"}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShellGame g;
        g.startRecipe(1);
        for (const auto& e : c.before) g.services->kit->send(e);
        g.game.background();
        EXPECT_EQ(g.services->leave->resumeOn(), c.resumeScreen);
        EXPECT_FALSE(g.root().corvaneInterstitial) << "cleared by the deactivation";
        g.game.foreground();
        EXPECT_FALSE(g.root().CorVaneOutClick);
        EXPECT_EQ(!g.game.sound().music().empty(), c.soundBackOnReturn);
        if (c.resumeScreen) {
            g.services->leave->tapResume();
            EXPECT_EQ(g.game.sound().music(), "bgSound") << "the tap brings the sound back";
        }
    }
}

TEST(KitEvents, ClickedPanelClosedLaterShowsTheBannerWithoutRestartingMusic) {
    ShellGame g;
    g.startRecipe(1);
    g.services->kit->send("moreAppsClicked");
    EXPECT_TRUE(g.root().soundModel().sndVar);
    EXPECT_TRUE(g.root().corvaneInterstitial);
    g.game.background();
    g.game.foreground();
    EXPECT_EQ(g.game.sound().music(), "bgSound");
    g.game.sound().clear();
    g.services->kit->send("moreAppsDismissed");
    EXPECT_EQ(g.services->ads->visibility, std::vector<bool>{true});
    EXPECT_TRUE(g.game.sound().calls().empty()) << "the music was already back";
}

TEST(KitEvents, PanelClosedBeforeLeavingLiftsTheHold) {
    ShellGame g;
    g.startRecipe(3);
    g.services->kit->send("bannerClicked");
    EXPECT_TRUE(g.game.sound().music().empty());
    g.services->kit->send("moreAppsDismissed");
    EXPECT_EQ(g.game.sound().music(), "bgSound");
    EXPECT_FALSE(g.root().CorVaneOutClick);
}

}  // namespace
}  // namespace shell_tests
