// Scripted players of the game's interstitials through the real game on the headless device: the start
// page's play button and recipe 1's mid-recipe step, each with the advert shown and closed by the player's
// finger, with no ad to show, without an ad network, and with the app sent to the background while the
// loading overlay is up.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ads/ad_mob_as_v3.h"
#include "ads/test_advert.h"
#include "platform/ad_network.h"
#include "platform/headless/scripted_ad_service.h"
#include "platform/headless/scripted_services.h"
#include "shell/mainclass.h"
#include "stage/stage.h"
#include "support/headless_game.h"
#include "support/recipe_player.h"
#include "support/recipe_sequences.h"

namespace ads_test {
namespace {

// The outcomes every player here meets, as the whole-recipe players do.
using Outcome = testing_support::Advert;

class Player {
  public:
    explicit Player(Outcome outcome)
        : outcome_(outcome),
          game({.startGame = true, .registerGameClasses = [outcome](stage::ClassRegistry&, game::Context& c) {
                    // The device as the game finds it when it starts.
                    auto* sdk = dynamic_cast<platform::StandInAdNetwork*>(c.platform.ads.get());
                    if (!sdk) return;
                    sdk->setSupported(outcome != Outcome::NoAdNetwork);
                    sdk->setLoadSucceeds(outcome != Outcome::Failed);
                    sdk->setDismissAfterMs(-1);  // only the player's finger closes an advert
                }}) {}

    shell::Mainclass& root() { return *game.root(); }
    platform::headless::ScriptedAdService& sdk() { return *game.device().ads; }
    bool at(const std::string& label) {
        return root().currentLabel() == label && root().currentFrame() == root().frameOf(label);
    }
    bool overlayUp() { return game.stage().child(ads::AdMobAsV3::kOverlayName) != nullptr; }
    bool advertUp() { return game.stage().child(ads::TestAdvertScreen::kName) != nullptr; }

    // What the player does and sees from the tap that asks for the advert until the game goes on (`goneOn`
    // true), checking the screen stays the advert's meanwhile.
    void throughTheAdvert(const std::function<bool()>& goneOn) {
        if (outcome_ == Outcome::NoAdNetwork) {
            EXPECT_FALSE(overlayUp());
            EXPECT_FALSE(root().preloaderActive);
            ASSERT_TRUE(game.waitUntil(goneOn, 3000));
            EXPECT_FALSE(overlayUp());
            return;
        }
        ASSERT_TRUE(game.waitUntil([&] { return overlayUp(); }, 3000)) << "the loading overlay comes";
        const double askedAt = game.now();
        double answeredAt = 0;
        auto answer = std::make_shared<int>(0);
        for (const char* type : {ads::AdMobAsV3::SCREEN_DISMISSED, ads::AdMobAsV3::FAILED_LOAD}) {
            root().adMob()->events().addListener(type, answer, "", [&](stage::Event&) {
                if (!answeredAt) answeredAt = game.now();
            });
        }
        EXPECT_TRUE(root().preloaderActive) << "the screen is the advert's";
        EXPECT_TRUE(root().soundModel().sndVar) << "sound is held off";
        switch (outcome_) {
            case Outcome::Closed: {
                ASSERT_TRUE(game.waitUntil([&] { return advertUp(); }, 4000)) << "the test advert shows";
                EXPECT_NEAR(game.now() - askedAt, 3000, 100) << "after three seconds of overlay";
                game.wait(2000);
                EXPECT_FALSE(goneOn()) << "the game waits while the advert is up";
                ASSERT_TRUE(game.tap(std::string(ads::TestAdvertScreen::kName) + "." +
                                     ads::TestAdvertScreen::kCloseButton));
                break;
            }
            case Outcome::Failed:
                break;
            case Outcome::Background:
                game.wait(1000);
                game.background();
                game.wait(5000);
                EXPECT_TRUE(overlayUp()) << "the overlay waits in the background";
                EXPECT_FALSE(goneOn());
                game.foreground();
                break;
            case Outcome::NoAdNetwork:
                break;
        }
        ASSERT_TRUE(game.waitUntil(goneOn, 4000)) << "the game goes on";
        EXPECT_FALSE(advertUp());
        const double overlayMs = outcome_ == Outcome::Background ? 1000 + 5000 + 2000 : 3000;
        if (outcome_ == Outcome::Closed) {
            EXPECT_NEAR(answeredAt - askedAt, 3000 + 2000, 100) << "closed when the finger said so";
        } else {
            EXPECT_NEAR(answeredAt - askedAt, overlayMs, 100)
                << "the overlay's frames, none in the background";
        }
        EXPECT_EQ(sdk().showRequests(), outcome_ == Outcome::Closed ? shownBefore_ + 1 : shownBefore_)
            << "no advert shown back within the cool-down, or without one loaded";
        game.wait(3000);
        EXPECT_FALSE(overlayUp());
        EXPECT_FALSE(game.stage().child(ads::AdMobAsV3::kOverlayName));
        EXPECT_FALSE(root().preloaderActive);
        EXPECT_FALSE(root().soundModel().sndVar) << "sound is back";
        shownBefore_ = sdk().showRequests();
    }

    bool startPage() {
        return game.waitUntil([&] { return at("startpage"); }, 12000);
    }
    // The start page's play button, through its advert, to the recipe menu.
    void playToTheMenu() {
        ASSERT_TRUE(startPage());
        ASSERT_TRUE(game.tap("play_btn"));
        throughTheAdvert([&] { return at("levelselect"); });
    }

    // Recipe 1 from the menu at its step `lev`.
    void openRecipeOne(int lev) {
        game.wait(shell::Mainclass::kMenuArmMs + 100);
        ASSERT_TRUE(game.tap(shell::recipes()[1].button));
        root().lev = lev;
        ASSERT_TRUE(game.waitUntil([&] { return root().bgClip() != nullptr; }, 3000));
        ASSERT_EQ(root().bgClip()->className(), "kessa.level" + std::to_string(lev));
    }

    // Puts topping n on the cake once it is offered, and waits for the cake to hand it back.
    void topping(int n) {
        const std::string item = "cont_mc.bgClip.item" + std::to_string(n);
        ASSERT_TRUE(game.waitUntil(
            [&] {
                auto it = game.find(item);
                return it && it->visible() && it->buttonMode() && !game.stage().tweens().isTweening(it.get());
            },
            8000))
            << "topping " << n << " offered";
        ASSERT_TRUE(game.drag(item, "cont_mc.bgClip.bowl.cake.bowlhit"));
        ASSERT_TRUE(game.waitUntil([&] { return game.find(item)->visible(); }, 8000))
            << "the cake calls back";
    }

    Outcome outcome_;
    testing_support::HeadlessGame game;
    int shownBefore_ = 0;
};

TEST(AdvertPlay, StartPageInEachOutcome) {
    for (const Outcome o : testing_support::kAdverts) {
        SCOPED_TRACE(testing_support::describe(o));
        Player p(o);
        p.playToTheMenu();
        EXPECT_TRUE(p.at("levelselect"));
    }
}

// Recipe 1's step in the middle (the second topping step) asks for the advert once its cake is done; the next
// step comes when the advert is over, with no tiles in between.
TEST(AdvertPlay, RecipeOnesMidRecipeAdvertInEachOutcome) {
    for (const Outcome o : testing_support::kAdverts) {
        SCOPED_TRACE(testing_support::describe(o));
        Player p(o);
        p.playToTheMenu();
        p.openRecipeOne(20);
        if (::testing::Test::HasFatalFailure()) return;
        std::weak_ptr<stage::DisplayObject> step = p.root().bgClip();
        p.topping(1);
        p.topping(2);
        if (::testing::Test::HasFatalFailure()) return;
        p.throughTheAdvert([&] { return p.root().bgClip() && p.root().bgClip() != step.lock(); });
        ASSERT_TRUE(p.root().bgClip());
        EXPECT_EQ(p.root().bgClip()->className(), "kessa.level21");
        EXPECT_EQ(p.root().lev, 21);
    }
}

// Recipe 3's last piping-cone step (step 12) asks for the advert once its sixth cup is filled and its tiles
// have begun; step 13 comes when the advert is over, with `lev` 13.
TEST(AdvertPlay, RecipeThreesMidRecipeAdvertInEachOutcome) {
    for (const Outcome o : testing_support::kAdverts) {
        SCOPED_TRACE(testing_support::describe(o));
        testing_support::RecipePlayer p(testing_support::kRecipe3, o);
        p.playFrom(12, 13);
        if (::testing::Test::HasFatalFailure()) return;
        if (p.classes().size() == 1 && !p.missing().empty()) GTEST_SKIP() << p.missingReport();
        EXPECT_EQ(p.classes(), (std::vector<std::string>{"kessaCake.level12", "kessaCake.level13"}));
        EXPECT_EQ(p.tiledSteps(), std::vector<int>{12}) << "the tiles, then the advert";
        EXPECT_EQ(p.root().lev, 13);
    }
}

// The game's own watcher, made with the player's consent: the network lost and found again while the start
// page is up has the advert loaded anew (here no ad is ever filled, so every reload asks).
TEST(AdvertPlay, TheNetworkComingBackAsksForAnAdvertAgain) {
    Player p(Outcome::Failed);
    ASSERT_TRUE(p.startPage());
    auto& net = *p.game.device().reachability;
    const int before = p.sdk().loadRequests();
    net.setReachable(false);  // the first change the watcher sees: only recorded
    net.setReachable(true);
    EXPECT_EQ(p.sdk().loadRequests(), before + 1);
    net.setReachable(false);
    net.setReachable(true);
    EXPECT_EQ(p.sdk().loadRequests(), before + 2);
}

}  // namespace
}  // namespace ads_test
