// The sister-game banner against the loopback kit server: built 100 ms after show from the list fetched
// before, the three-icon build, the carousel's timing, its impressions and presses, and hide.
#include "com/corvane/banner.h"

#include <gtest/gtest.h>

#include "com/corvane/more_games_app.h"
#include "kit_pictures.h"
#include "kit_world.h"
#include "stage/image_codec.h"

namespace {

using com::corvane::Banner;
using com::corvane::CorVane;
using kit_test::KitWorld;
using kit_test::line;

// An auth answer whose banner list is the five-game fixture, in the given banner version.
std::string authWithFive(int version) {
    auto auth = nlohmann::json::parse(kit_test::fixture("getAuth_index.json"));
    auth["banners"] = nlohmann::json::parse(kit_test::fixture("banner_five.json"));
    auth["banner_version"] = version;
    return auth.dump();
}

struct BannerWorld : KitWorld {
    explicit BannerWorld(int version = 2, bool five = true) {
        server.reply(
            "", {.body = kit_test::pngBytes(64, 64, 0xFFE08040)});  // every picture under images/uploads/
        if (five) server.reply("getAuth/index", {.body = authWithFive(version)});
        start();
    }
    void showHorizontal() { CorVane::show("horizontal", 0, 0, 780, 300, root, 20, 20, 742, 264, 242); }
    std::vector<std::string> impressions() { return server.lines("sendData/impression"); }
    // Frames until the carousel's entry changes; the number of frames it took (0: not within `max`).
    int framesToNextEntry(int max = 400) {
        const int from = Banner::iconInxNow();
        for (int i = 1; i <= max; ++i) {
            game.frame();
            if (Banner::iconInxNow() != from) return i;
        }
        return 0;
    }
};

TEST(KitBanner, BuiltAHundredMsAfterShowFromThePrefetchedListThenTheNextIsAskedFor) {
    BannerWorld w(2, false);
    ASSERT_EQ(Banner::iconsNext().size(), 3u);  // made, and loading, as the auth answer came
    w.settle();
    w.server.clear();
    w.showHorizontal();
    w.wait(60);
    EXPECT_FALSE(Banner::bannerClip() && Banner::bannerClip()->parent());
    EXPECT_TRUE(w.server.lines().empty());
    w.wait(50);
    w.settle();
    ASSERT_TRUE(Banner::bannerClip());
    EXPECT_EQ(Banner::bannerClip()->parent(), w.root.get());
    EXPECT_EQ(Banner::icons().size(), 3u);
    EXPECT_TRUE(Banner::iconsNext().empty() ||
                Banner::iconsNext().size() == 2u);  // campaign/view's, once here
    EXPECT_EQ(Banner::title(), "PANCAKE PARTY");
    ASSERT_TRUE(Banner::currentIcon());
    EXPECT_EQ(Banner::currentIcon()->game_id(), "21");
    EXPECT_TRUE(Banner::currentIcon()->hasPicture());
    EXPECT_EQ(w.impressions(),
              std::vector<std::string>{
                  line("sendData/impression&id_campaign=7&master_id=4711&device_id=track-1&game_id=21")});
    EXPECT_EQ(w.server.lines("campaign/view").size(), 1u);
    // The next show takes campaign/view's list; a third one, with nothing new since, builds nothing.
    w.server.reply("campaign/view", {.status = 500, .body = "down"});
    w.showHorizontal();
    w.wait(110);
    EXPECT_EQ(Banner::currentIcon()->game_id(), "24");
    w.settle();
    w.showHorizontal();
    w.wait(110);
    EXPECT_FALSE(Banner::bannerClip()->parent());
}

TEST(KitBanner, ThreeIconBannerOfFiveGamesShowsThreeAndReportsFive) {
    BannerWorld w(1);
    w.showHorizontal();
    w.wait(110);
    w.settle();
    ASSERT_EQ(Banner::icons().size(), 5u);
    auto clip = Banner::bannerClip();
    ASSERT_TRUE(clip && clip->parent() == w.root.get());
    auto icons = clip->childAs<stage::Container>("icons");
    ASSERT_TRUE(icons);
    std::vector<double> xs;
    for (const auto& c : icons->children())
        if (auto f = std::dynamic_pointer_cast<com::corvane::Frame1>(c)) {
            xs.push_back(f->x());
            EXPECT_DOUBLE_EQ(f->size(), 242);
            EXPECT_DOUBLE_EQ(f->y(), 11);  // (264 - 242) / 2
        }
    EXPECT_EQ(xs, (std::vector<double>{4, 250, 496}));  // gap (742 - 3 * 242) / 4
    EXPECT_EQ(w.impressions(),
              std::vector<std::string>{line("sendData/impression&id_campaigns=7_21,7_22,8_23,9_24,9_25"
                                            "&master_id=4711&device_id=track-1")});
}

TEST(KitBanner, CarouselAdvancesEveryFiveSecondsArrowsPauseWithoutResettingAndItWraps) {
    BannerWorld w;
    w.showHorizontal();
    w.wait(110);
    ASSERT_EQ(Banner::iconInxNow(), 0);
    // 5 s at 30 frames a second from where the run-up stands, give or take the frame that crosses it.
    const double expected = (Banner::kCarouselPeriod - Banner::runUp()) * 30;
    const int first = w.framesToNextEntry();
    EXPECT_NEAR(first, expected, 1.5);
    EXPECT_EQ(Banner::iconInxNow(), 1);
    // 4.9 s into the run-up an arrow shows the next game at once; the advance comes 5 s of pause plus the
    // 0.1 s the run-up still lacked after it.
    while (Banner::runUp() < 4.9) w.game.frame();
    Banner::arrow(1);
    EXPECT_EQ(Banner::iconInxNow(), 2);
    const int afterArrow = w.framesToNextEntry();
    EXPECT_GE(afterArrow, 150);
    EXPECT_LE(afterArrow, 156);
    EXPECT_EQ(Banner::iconInxNow(), 3);
    Banner::arrow(1);
    Banner::arrow(1);
    EXPECT_EQ(Banner::iconInxNow(), 0);  // past the last: the first
    Banner::arrow(-1);
    EXPECT_EQ(Banner::iconInxNow(), 4);  // before the first: the last
    EXPECT_EQ(Banner::currentIcon()->game_id(), "25");
    EXPECT_EQ(Banner::title(), "LEMONADE STAND");
    // Every entry was shown, some more than once: each pair is reported once in this build.
    w.settle();
    EXPECT_EQ(w.impressions().size(), 5u);
    // A new build starts a fresh record.
    w.server.reply("campaign/view", {.body = kit_test::fixture("banner_five.json")});
    w.settle();
    w.showHorizontal();
    w.wait(110);
    w.settle();
    EXPECT_EQ(w.impressions().size(), 6u);
}

TEST(KitBanner, CarouselHoldsStillWhileTheAppIsAwayOrTheBannerIsOffTheStage) {
    BannerWorld w;
    w.showHorizontal();
    w.wait(110);
    w.game.background();
    EXPECT_EQ(w.framesToNextEntry(200), 0);
    w.game.foreground();
    const double runUp = Banner::runUp();
    w.root->parent()->removeChild(w.root.get());
    w.game.wait(1000);
    EXPECT_DOUBLE_EQ(Banner::runUp(), runUp);
}

TEST(KitBanner, PressesOnArrowsAndIconAreBigEnoughAndOpenTheStorePage) {
    BannerWorld w;
    std::vector<std::string> events;
    CorVane::DISPACHER().addListener(CorVane::BANNER_CLICKED, {}, "",
                                     [&](stage::Event& e) { events.push_back(e.type); });
    // The end screen's banner: the placeholder at 0.45 of its design size.
    CorVane::show("horizontal", 0, 0, 351, 135, w.root, 9, 9, 333, 118, 108);
    w.wait(110);
    auto skin = Banner::skin();
    ASSERT_TRUE(skin);
    for (const char* name : {"btnLeft", "btnRight", "icoCont"}) {
        const auto b = skin->child(name)->stageBounds();
        EXPECT_GE(b.w, 95) << name;
        EXPECT_GE(b.h, 95) << name;
    }
    const auto right = skin->child("btnRight")->stageBounds();
    w.game.tap(
        stage::Point{right.x + 5, right.y + 5});  // near the edge of its area, away from the arrow drawn
    EXPECT_EQ(Banner::iconInxNow(), 1);
    const auto ico = skin->child("icoCont")->stageBounds();
    w.game.tap(stage::Point{ico.x + 3, ico.y + 3});  // the margin around the icon
    w.settle();
    EXPECT_EQ(events, std::vector<std::string>{"bannerClicked"});
    EXPECT_EQ(w.opened().back(), "https://store.example/app/pizza");
    EXPECT_EQ(w.server.bodies().back(), "id_game=22&device_id=track-1&creative_id=7&master_id=4711");
}

TEST(KitBanner, HideClosesThePanelAndTakesTheBannerOut) {
    BannerWorld w;
    w.showHorizontal();
    w.wait(110);
    int dismissed = 0;
    CorVane::DISPACHER().addListener(CorVane::MOREAPPS_DISMISSED, {}, "",
                                     [&](stage::Event&) { ++dismissed; });
    CorVane::setPanelOpenForTest(true);
    EXPECT_FALSE(CorVane::hide());
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(CorVane::panelOpen());
    EXPECT_FALSE(Banner::bannerClip()->parent());
    EXPECT_TRUE(Banner::icons().empty());
    EXPECT_FALSE(CorVane::dataLoaded());
}

}  // namespace
