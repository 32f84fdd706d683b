// The kit's own interstitial: the screen-shape tables and the layout numbers, then the real thing against
// the loopback kit server: the template from the auth answer, its cache file, the appearance over a still
// picture of the game, the slide in and out, presses, and what comes back on the stage when it leaves.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "com/corvane/interstitial_ads.h"
#include "com/corvane/interstitial_layout.h"
#include "com/corvane/interstitial_view.h"
#include "com/corvane/pic_loader.h"
#include "com/corvane/utils/length_prefixed.h"
#include "kit_pictures.h"
#include "kit_world.h"
#include "platform/storage.h"
#include "shell/game_services.h"
#include "shell/mainclass.h"
#include "stage/bitmap.h"
#include "stage/picture.h"
#include "stage/text/text_field.h"
#include "steps/root.h"

namespace {

using com::corvane::CorVane;
using com::corvane::InterstitialAds;
using com::corvane::InterstitialView;
using nlohmann::json;
namespace layout = com::corvane::interstitial;

TEST(KitInterstitialLayout, ScreenRatiosAndTheirDefaultSets) {
    const struct {
        int w, h, ratio, set;
    } cases[] = {
        {2048, 1536, 100, 150}, {1920, 1080, 133, 177}, {1280, 800, 120, 150},
        {800, 480, 125, 177},   {2340, 1080, 162, 177}, {1280, 768, 125, 177},
    };
    for (const auto& c : cases) {
        const int r = layout::screenRatio(1280, 768, c.w, c.h);
        EXPECT_EQ(r, c.ratio) << c.w << "x" << c.h;
        EXPECT_EQ(layout::defaultSet(r), c.set) << c.w << "x" << c.h;
    }
    EXPECT_EQ(layout::defaultSet(123), 150);
    EXPECT_EQ(layout::defaultSet(124), 177);
    EXPECT_EQ(layout::screenRatio(1280, 768, 0, 0), 100) << "no screen size: the design shape";
}

TEST(KitInterstitialLayout, NearestRatioRule) {
    const struct {
        std::vector<int> ratios;
        int screen, chosen;
    } cases[] = {
        {{100, 133, 150}, 162, 2},
        {{120, 146}, 133, 1},  // a tie goes to the later one
        {{1200}, 133, 0},      // nothing near: the first
        {{1200, 1300}, 133, 0},
        {{100, 177}, 133, 0},  // 33 against 44
        {{}, 133, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(layout::nearest(c.ratios, c.screen), c.chosen) << c.screen;
    const struct {
        const char* url;
        int ratio;
    } urls[] = {{"https://k.example/frame_133.png", 133},
                {"frame_100.png", 100},
                {"frame_1a3.png", 0},
                {"f.png", 0},
                {"x-12.png", 0},
                {"default", 0}};
    for (const auto& u : urls) EXPECT_EQ(layout::urlRatio(u.url), u.ratio) << u.url;
}

TEST(KitInterstitialLayout, FillLayoutNumbers) {
    const json centred = {{"fill_width", 80},    {"fill_height", 80}, {"x_align", "center"},
                          {"y_align", "center"}, {"x_offset", 0},     {"y_offset", 0},
                          {"btn_close_x", 100},  {"btn_close_y", 0},  {"bg_color", 0x102030},
                          {"bg_alpha", 70}};
    const auto l = layout::layout(centred);
    EXPECT_EQ(l.frmW, 1024);
    EXPECT_EQ(l.frmH, 768);
    EXPECT_DOUBLE_EQ(l.creativeX, 130);
    EXPECT_DOUBLE_EQ(l.creativeY, 98);
    EXPECT_DOUBLE_EQ(l.creativeW, 1020);
    EXPECT_DOUBLE_EQ(l.creativeH, 764);
    EXPECT_DOUBLE_EQ(l.frameX, 128);
    EXPECT_DOUBLE_EQ(l.frameY, 96);
    EXPECT_DOUBLE_EQ(l.closeX, 1152);
    EXPECT_DOUBLE_EQ(l.closeY, 96);
    EXPECT_EQ(l.bgColor, 0x102030u);
    EXPECT_DOUBLE_EQ(l.bgAlpha, 0.7);

    // Right and bottom, offsets added; any other alignment is left or top; numbers sent as texts count.
    const json corner = {{"fill_width", "50"},  {"fill_height", 25}, {"x_align", "right"},
                         {"y_align", "bottom"}, {"x_offset", -10},   {"y_offset", 4}};
    const auto r = layout::layout(corner);
    EXPECT_DOUBLE_EQ(r.creativeX, -10 + 2 + 640);
    EXPECT_DOUBLE_EQ(r.creativeY, 4 + 2 + 720);
    const auto t = layout::layout({{"fill_width", 50}, {"x_align", "middle"}, {"fill_height", 1e300}});
    EXPECT_DOUBLE_EQ(t.creativeX, 2);
    EXPECT_EQ(t.frmH, 0) << "a number far outside any screen counts as none";
}

// A template whose pictures the loopback server hands out.
json templateFor(const std::string& base, json frameTemplate = {}) {
    json t = {
        {"fill_width", 80},   {"fill_height", 80},      {"x_align", "center"},       {"y_align", "center"},
        {"btn_close_x", 100}, {"btn_close_y", 0},       {"btn_close_scale", 100},    {"bg_color", 0},
        {"bg_alpha", 70},     {"pic_frame", "default"}, {"pic_btn_close", "default"}};
    for (const auto& [k, v] : frameTemplate.items()) t[k] = v;
    return {{"games",
             {{{"campaign_id", "41"},
               {"game_id", "23"},
               {"interstitial_creative_id", "9"},
               {"market_url", "https://store.example/app/icecream"},
               {"creative_set",
                {{{"ratio", 100}, {"creative_url", base + "/images/uploads/creatives/icecream_100.png"}},
                 {{"ratio", 125}, {"creative_url", base + "/images/uploads/creatives/icecream_125.png"}}}}}}},
            {"frame_template", t}};
}

struct InterstitialWorld : kit_test::KitWorld {
    explicit InterstitialWorld(std::filesystem::path storageRoot = {}, json frameTemplate = {})
        : KitWorld(std::move(storageRoot)) {
        // What the game shows: a warm orange screen, and a clip the game itself keeps hidden.
        game_screen = stage::DisplayObject::create<stage::Shape>(stage::Rect{0, 0, 1280, 768}, 0xFFE08040);
        root->addChild(game_screen);
        hiddenByGame = stage::DisplayObject::create<stage::Container>();
        hiddenByGame->setVisible(false);
        game.stage().addChild(hiddenByGame);
        server.reply("", {.body = kit_test::pngBytes(200, 150, 0xFF3080C0)});  // the creatives
        auto auth = json::parse(kit_test::fixture("getAuth_index.json"));
        auth["interstitials"] = templateFor(server.base(), std::move(frameTemplate));
        server.reply("getAuth/index", {.body = auth.dump()});
        for (const char* type : {CorVane::INTERSTITIAL_CLICKED, CorVane::INTERSTITIAL_DISPLAYED,
                                 CorVane::INTERSTITIAL_DISMISSED})
            CorVane::DISPACHER().addListener(type, {}, "",
                                             [this](stage::Event& e) { events.push_back(e.type); });
    }
    InterstitialAds& ads() { return *CorVane::interstitial(); }
    InterstitialView& view() { return *ads().view(); }
    // Frames (answers settled after each) until the view rests or `max` frames.
    int framesUntil(InterstitialView::Phase phase, int max = 200) {
        for (int i = 1; i <= max; ++i) {
            game.frame();
            settle();
            if (view().phase() == phase) return i;
        }
        return 0;
    }
    stage::Point centreOf(const stage::DisplayObject& o) {
        const auto b = o.stageBounds();
        return {b.x + b.w / 2, b.y + b.h / 2};
    }
    std::shared_ptr<stage::Shape> game_screen;
    stage::ContainerPtr hiddenByGame;
    std::vector<std::string> events;
};

TEST(KitInterstitial, AppearsOverAStillOfTheGameAndACreativePressLeadsToTheStore) {
    InterstitialWorld w;
    w.start();
    EXPECT_EQ(w.ads().screenRatio(), 125);  // the headless screen is 1280 x 768
    CorVane::showInterstitialAds(w.root);
    w.settle();
    EXPECT_EQ(w.events, std::vector<std::string>{"interstitialDisplayed"});
    EXPECT_EQ(w.server.lines("sendData/interstitialImpression").size(), 1u);
    EXPECT_EQ(w.view().phase(), InterstitialView::Phase::Pending);
    w.game.wait(120);
    w.settle();
    ASSERT_TRUE(w.view().onStage());

    // On top, in order: the still picture, the dimming, the view; every other child hidden.
    auto& st = w.game.stage();
    const size_t n = st.numChildren();
    ASSERT_GE(n, 3u);
    EXPECT_EQ(st.childAt(n - 3), w.view().still());
    EXPECT_EQ(st.childAt(n - 2), w.view().dimLayer());
    EXPECT_EQ(st.childAt(n - 1).get(), &w.view());
    EXPECT_FALSE(w.root->visible());
    EXPECT_EQ(w.view().still()->bitmapData()->getPixel32(20, 20), 0xFFE08040u) << "the still shows the game";
    EXPECT_DOUBLE_EQ(w.view().scaleY(), 768.0 / 960);

    // Fades in to 0.7, then slides up from below the screen and rests.
    ASSERT_GT(w.framesUntil(InterstitialView::Phase::Shown), 0);
    EXPECT_GT(w.view().dimming(), 0.6);
    EXPECT_LT(std::fabs(w.view().y()), 3);
    // The creative made for the screen's shape (125), at the frame box's inner size; the frame around it.
    auto creative = std::dynamic_pointer_cast<stage::Bitmap>(w.view().creative()->childAt(0));
    ASSERT_TRUE(creative);
    std::vector<std::string> creatives;
    for (const auto& l : w.server.lines())
        if (l.find("/creatives/") != std::string::npos) creatives.push_back(l);
    EXPECT_EQ(creatives, std::vector<std::string>{"GET /images/uploads/creatives/icecream_125.png"});
    EXPECT_NEAR(w.view().creative()->width(), 1020, 0.01);
    EXPECT_NEAR(w.view().creative()->height(), 764, 0.01);
    EXPECT_NEAR(w.view().framePicture()->width(), 1024, 0.01);
    // What the player sees beside the frame: the game's orange under the black dimming (which stops within
    // a tenth of its 0.7).
    const auto shot = w.game.capture();
    const uint32_t px = shot.at(static_cast<int>(shot.width * 0.02), shot.height / 2);
    const double left = 1 - w.view().dimming();
    EXPECT_NEAR(static_cast<int>((px >> 16) & 0xFF), 0xE0 * left, 3);
    EXPECT_NEAR(static_cast<int>((px >> 8) & 0xFF), 0x80 * left, 3);
    EXPECT_NEAR(static_cast<int>(px & 0xFF), 0x40 * left, 3);

    // A press on the creative: clicked, then dismissed at once; the store page opens.
    w.game.tap(w.centreOf(*w.view().creative()));
    w.settle();
    EXPECT_EQ(w.events, (std::vector<std::string>{"interstitialDisplayed", "interstitialClicked",
                                                  "interstitialDismissed"}));
    EXPECT_EQ(w.opened().back(), "https://store.example/app/icecream");
    EXPECT_EQ(w.server.lines("sendData/interstitialClick").size(), 1u);
    EXPECT_FALSE(w.view().onStage());
    EXPECT_FALSE(w.view().still()->parent());
    EXPECT_TRUE(w.root->visible());
    EXPECT_FALSE(w.hiddenByGame->visible()) << "what the game had hidden stays hidden";
}

TEST(KitInterstitial, TheCloseButtonSlidesItOutAndASecondShowWhileUpDoesNothing) {
    InterstitialWorld w;
    w.start();
    CorVane::showInterstitialAds(w.root);
    CorVane::showInterstitialAds(w.root);  // within the delay: one appearance, one report
    w.wait(120);
    ASSERT_GT(w.framesUntil(InterstitialView::Phase::Shown), 0);
    CorVane::showInterstitialAds(w.root);  // while up
    w.wait(200);
    EXPECT_EQ(w.server.lines("sendData/interstitialImpression").size(), 1u);
    EXPECT_EQ(w.events, std::vector<std::string>{"interstitialDisplayed"});
    EXPECT_FALSE(w.root->visible());

    // The close picture is the built-in one of the 177 set, centred on the frame's top-right corner, with
    // a press area a finger can hit.
    auto close = w.view().closePicture();
    auto pic = std::dynamic_pointer_cast<stage::Picture>(close->childAt(0));
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->pictureId(), "corvane/DsIntrsBtnClose177");
    const auto cb = close->boundsInParent();
    EXPECT_NEAR(cb.x + cb.w / 2, 1152, 0.5);
    EXPECT_NEAR(cb.y + cb.h / 2, 96, 0.5);
    EXPECT_GE(w.view().closeButton()->stageBounds().h, 90);

    w.game.tap(w.centreOf(*w.view().closeButton()));
    EXPECT_EQ(w.view().phase(), InterstitialView::Phase::Closing);
    // Up and away, then the dimming fades out, then it leaves.
    double lastY = w.view().y();
    int frames = 0;
    while (w.view().onStage() && frames < 200) {
        w.game.frame();
        ++frames;
        if (w.view().onStage()) {
            EXPECT_LE(w.view().y(), lastY);
            lastY = w.view().y();
        }
    }
    EXPECT_FALSE(w.view().onStage());
    EXPECT_LT(lastY, -700);
    EXPECT_EQ(w.events, (std::vector<std::string>{"interstitialDisplayed", "interstitialDismissed"}));
    EXPECT_TRUE(w.root->visible());
    EXPECT_FALSE(w.hiddenByGame->visible());

    // And it comes again at the next ask.
    CorVane::showInterstitialAds(w.root);
    w.wait(120);
    EXPECT_TRUE(w.view().onStage());
}

// What a template does to the cache file and to the screen: an accepted one is written, an invalid one
// changes nothing, the impression's template waits for the next leave, a scale of 0 keeps the last.
TEST(KitInterstitial, TemplatesTheirCacheFileAndWhenTheyAreLaidOut) {
    const auto root = std::filesystem::temp_directory_path() / ("kit_inter_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    {
        InterstitialWorld w(root, {{"btn_close_scale", 50}});
        w.start();
        const auto folder =
            w.ads().externalWrite() ? platform::Storage::Folder::Documents : platform::Storage::Folder::App;
        EXPECT_TRUE(w.ads().externalWrite());
        const auto file = w.storage().readFile(folder, InterstitialAds::kCacheFile);
        ASSERT_TRUE(file);
        const auto text = com::corvane::readLengthPrefixed(*file);
        ASSERT_TRUE(text);
        EXPECT_EQ(json::parse(*text)["games"][0]["campaign_id"], "41");
        EXPECT_DOUBLE_EQ(w.view().closePicture()->scaleX(), 0.5);

        for (const json& bad : {json::parse(R"({"games":[]})"), json::parse(R"({"frame_template":{}})"),
                                json::parse("[]"), json()}) {
            EXPECT_FALSE(w.ads().newGamesListFromServer(bad)) << bad.dump();
            EXPECT_EQ(w.storage().readFile(folder, InterstitialAds::kCacheFile), file) << bad.dump();
            EXPECT_EQ((*w.ads().DATA())["games"][0]["campaign_id"], "41");
        }

        // Shown; the impression's answer brings another template, with a close scale of 0.
        auto next = templateFor(w.server.base(), {{"btn_close_scale", 0}});
        next["games"][0]["campaign_id"] = "42";
        w.server.reply("sendData/interstitialImpression",
                       {.body = json{{"result", "ok"}, {"interstitials", next}}.dump()});
        CorVane::showInterstitialAds(w.root);
        w.wait(120);
        ASSERT_TRUE(w.view().onStage());
        EXPECT_EQ(w.view().currentGame()["campaign_id"], "41") << "the screen keeps the template it shows";
        w.view().startClosing();
        w.framesUntil(InterstitialView::Phase::Idle);
        EXPECT_EQ(w.view().currentGame()["campaign_id"], "42") << "laid out as it left";
        EXPECT_DOUBLE_EQ(w.view().closePicture()->scaleX(), 0.5) << "a scale of 0 keeps the last one";
    }
    {
        // The next run, the server down: the cached template shows all the same.
        InterstitialWorld later(root);
        later.server.reply("getAuth/index", {.status = 500, .body = "down"});
        later.start();
        ASSERT_TRUE(later.ads().DATA());
        EXPECT_EQ((*later.ads().DATA())["games"][0]["campaign_id"], "42");
        CorVane::showInterstitialAds(later.root);
        later.wait(120);
        EXPECT_TRUE(later.view().onStage());
    }
    std::filesystem::remove_all(root);
}

TEST(KitInterstitial, WithoutATemplateOrTheStorageRightNothingIsShownOrStored) {
    {
        InterstitialWorld w;
        w.server.reply("getAuth/index", {.body = R"({"success":true,"master_id":3})"});
        w.start();
        CorVane::showInterstitialAds(w.root);
        w.wait(200);
        EXPECT_FALSE(w.view().onStage());
        EXPECT_TRUE(w.events.empty());
        EXPECT_TRUE(w.server.lines("sendData/interstitialImpression").empty());
    }
    {
        InterstitialWorld w;
        w.consent->storage = false;
        w.start();
        EXPECT_FALSE(w.ads().externalWrite());
        for (auto folder : {platform::Storage::Folder::Documents, platform::Storage::Folder::App})
            EXPECT_FALSE(w.storage().readFile(folder, InterstitialAds::kCacheFile));
        ASSERT_TRUE(w.ads().DATA()) << "shown all the same";
    }
}

// Templates that lack what a layout needs still leave a way out: the close button is always there.
TEST(KitInterstitial, ABrokenTemplateStillClosesAndExtraElementsAreDrawnOverTheFrame) {
    const json cases[] = {
        {{"fill_width", "wide"}, {"fill_height", nullptr}, {"btn_close_x", "x"}},
        {{"pic_frame", 7}, {"pic_btn_close", json::array({"https://kit.example.invalid/none_125.png"})}},
        {{"additional_elements",
          {{{"type", "txt"},
            {"text", "NEW!"},
            {"size", 40},
            {"xi", 50},
            {"yi", 10},
            {"x", 5},
            {"width", 300},
            {"filtersArr", {{{"type", "glow"}}, {{"type", "shadow"}, {"distance", 9}}, {{"type", "blur"}}}}},
           {{"type", "bmp"}, {"bmd", "ads_default"}, {"width", 120}, {"height", 60}, {"rotation", "left"}},
           {{"type", "video"}}}}},
    };
    for (const auto& c : cases) {
        InterstitialWorld w({}, c);
        w.start();
        CorVane::showInterstitialAds(w.root);
        w.wait(120);
        ASSERT_GT(w.framesUntil(InterstitialView::Phase::Shown), 0) << c.dump();
        ASSERT_GT(w.view().closePicture()->numChildren(), 0u) << c.dump();
        w.game.tap(w.centreOf(*w.view().closeButton()));
        w.framesUntil(InterstitialView::Phase::Idle);
        EXPECT_FALSE(w.view().onStage()) << c.dump();
        EXPECT_TRUE(w.root->visible()) << c.dump();
    }
    InterstitialWorld w({}, cases[2]);
    w.start();
    const auto& el = w.view().elements();
    ASSERT_EQ(el.size(), 2u) << "an element of another type is skipped";
    auto txt = std::dynamic_pointer_cast<stage::TextField>(el[0]);
    ASSERT_TRUE(txt);
    EXPECT_EQ(txt->text(), "NEW!");
    EXPECT_DOUBLE_EQ(txt->x(), 128 + 1024 * 0.5 + 5);  // the frame's x, plus xi of its width, plus x
    EXPECT_DOUBLE_EQ(txt->y(), 96 + 768 * 0.1);
    EXPECT_DOUBLE_EQ(txt->boxWidth(), 300);
    ASSERT_EQ(txt->filters().size(), 2u);
    EXPECT_EQ(txt->filters()[1].distance, 9);
    EXPECT_FALSE(txt->mouseEnabled());
    auto bmp = std::dynamic_pointer_cast<stage::Container>(el[1]);
    ASSERT_TRUE(bmp);
    EXPECT_NEAR(bmp->width(), 120, 0.01);
    EXPECT_DOUBLE_EQ(bmp->rotation(), 0) << "a value of the wrong kind is skipped";
}

}  // namespace

// The whole game with its own services, the kit pointed at the loopback server: the last step's call on the
// root shows the kit's interstitial over the start page, and the shell hears it come and go.
TEST(KitInterstitialInTheGame, TheRootShowsItAndTheShellHearsItLeave) {
    shell::resetGameSingletons();
    kit_test::KitServer server;
    server.reply("", {.body = kit_test::pngBytes(200, 150, 0xFF3080C0)});
    auto auth = json::parse(kit_test::fixture("getAuth_index.json"));
    auth["interstitials"] = templateFor(server.base());
    server.reply("getAuth/index", {.body = auth.dump()});
    platform::Settings settings;
    settings.kitHost = server.base();
    {
        testing_support::HeadlessGame g({.startGame = true, .settings = settings});
        auto& root = *g.root();
        ASSERT_TRUE(g.waitUntil([&] { return root.currentLabel() == "startpage"; }, 12000));
        // The server answers in real time and the frames are virtual: under load, a virtual timeout passes
        // before the answer is in. Frames go on while the answers are awaited on a real clock.
        const auto answered = [&](const std::function<bool()>& done) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!done() && std::chrono::steady_clock::now() < deadline) {
                g.device().platform.http->poll();
                g.frame();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            return done();
        };
        ASSERT_TRUE(answered([&] { return CorVane::interstitial() && CorVane::interstitial()->DATA(); }));
        static_cast<steps::Root&>(root).showKitInterstitial();
        EXPECT_TRUE(root.getBool("corvaneInterstitial"));
        auto& view = *CorVane::interstitial()->view();
        ASSERT_TRUE(g.waitUntil([&] { return view.phase() == InterstitialView::Phase::Shown; }, 5000));
        EXPECT_FALSE(root.visible());
        ASSERT_TRUE(answered([&] { return view.creative()->numChildren() > 0; }));
        const auto b = view.creative()->stageBounds();
        g.tap(stage::Point{b.x + b.w / 2, b.y + b.h / 2});
        EXPECT_FALSE(view.onStage());
        EXPECT_TRUE(root.visible());
        ASSERT_FALSE(g.device().links->opened().empty());
        EXPECT_EQ(g.device().links->opened().back(), "https://store.example/app/icecream");
    }
    shell::resetGameSingletons();
}
