// The start-up gate, the ad-network wrapper and the kit facade behind the root clip's service interfaces,
// played through the real root clip: what the game gets once they are wired in.
#include <gtest/gtest.h>

#include "ads/ad_mob_as_v3.h"
#include "com/corvane/cor_vane.h"
#include "gate/boot_up.h"
#include "platform/headless/headless.h"
#include "shell/mainclass.h"
#include "shell/stand_ins.h"
#include "support/headless_game.h"
#include "support/shell_doubles.h"

namespace {

using com::corvane::CorVane;

class GateAdapter final : public shell::Gate {
  public:
    stage::DisplayObjectPtr clip() override { return gate_; }
    bool isInit() const override { return gate_->isInit(); }

  private:
    std::shared_ptr<gate::BootUp> gate_ = gate::BootUp::init();
};

class AdsAdapter final : public shell::Ads {
  public:
    explicit AdsAdapter(shell::Mainclass& root) {
        game::Context& c = root.context();
        const game::Settings& s = c.settings;
        ads_ = ads::AdMobAsV3::create(c, c.stage(), s.androidBannerUnit, s.androidInterstitialUnit,
                                      s.iosBannerUnit, s.iosInterstitialUnit, c.stage().stageWidth(),
                                      c.stage().stageHeight(), false, false, true);
    }
    bool isSupported() const override { return ads_->isSupported(); }
    void showInterstitialAd(bool overlay) override { ads_->showInterstitialAd(overlay); }
    void setVisibility(bool visible) override { ads_->setVisibility(visible); }
    stage::EventDispatcher& events() override { return *ads_; }

  private:
    std::shared_ptr<ads::AdMobAsV3> ads_;
};

class KitAdapter final : public shell::Kit {
  public:
    void init(const std::shared_ptr<shell::Mainclass>& host, const std::string& key) override {
        CorVane::init(host, key);
    }
    void initByEvent() override { CorVane::initByEvent(); }
    void showMoreGamesApp(const std::shared_ptr<shell::Mainclass>& host) override {
        CorVane::showMoreGamesApp(host);
    }
    stage::EventDispatcher& dispatcher() override { return CorVane::DISPACHER(); }
};

class ReachabilityAdapter final : public shell::Reachability {
  public:
    explicit ReachabilityAdapter(platform::Reachability& net) : net_(net) {}
    bool isSupported() const override { return net_.isSupported(); }
    bool reachable() const override { return net_.reachable(); }

  private:
    platform::Reachability& net_;
};

class WiredServices final : public shell::StandInServices {
  public:
    std::unique_ptr<shell::Gate> makeGate(shell::Mainclass&) override {
        return std::make_unique<GateAdapter>();
    }
    std::unique_ptr<shell::Ads> makeAds(shell::Mainclass& root) override {
        return std::make_unique<AdsAdapter>(root);
    }
    std::unique_ptr<shell::Kit> makeKit(shell::Mainclass&) override { return std::make_unique<KitAdapter>(); }
    std::unique_ptr<shell::Reachability> makeReachability(shell::Mainclass& root) override {
        return std::make_unique<ReachabilityAdapter>(*root.context().platform.reachability);
    }
};

struct Singletons {
    Singletons() {
        gate::BootUp::reset();
        CorVane::reset();
    }
    ~Singletons() {
        gate::BootUp::reset();
        CorVane::reset();
    }
};

struct WiredGame {
    explicit WiredGame(double gateDelayMs = 0) {
        // Set on the gate before the root's first frame makes (that is, takes) it.
        if (gateDelayMs > 0) gate::BootUp::init()->setCompletionDelayMs(gateDelayMs);
        game = std::make_unique<testing_support::HeadlessGame>(testing_support::HeadlessGameOptions{
            .startGame = true,
            .services = std::make_shared<WiredServices>(),
            .registerGameClasses = [](stage::ClassRegistry& r, game::Context&) {
                testing_support::registerStubSteps(r, testing_support::allStepClassNames(),
                                                   std::make_shared<std::vector<std::string>>());
            }});
    }
    ~WiredGame() { game.reset(); }
    bool at(const std::string& label) { return game->root()->currentLabel() == label; }

    Singletons clean;
    std::unique_ptr<testing_support::HeadlessGame> game;
};

// The real gate lets the preloader go: the kit starts with the bar, the start page follows seven seconds of
// bar after the gate, and a slow gate only moves that on.
TEST(ServicesInTheShell, GateLetsThePreloaderReachTheStartPage) {
    struct Case {
        double gateMs;
        double notBeforeMs, byMs;
    };
    for (const Case c : {Case{0, 6500, 9000}, Case{8000, 14500, 17000}}) {
        SCOPED_TRACE(c.gateMs);
        WiredGame w(c.gateMs);
        auto& g = *w.game;
        // A gate with nothing to ask finishes on the game's first frame; a slow one holds the flag.
        EXPECT_EQ(g.root()->preloaderActive, c.gateMs > 0);
        g.wait(c.notBeforeMs);
        EXPECT_FALSE(w.at("startpage"));
        EXPECT_TRUE(g.waitUntil([&] { return w.at("startpage"); }, c.byMs - g.now()));
        EXPECT_TRUE(gate::BootUp::instance()->isInit());
        EXPECT_TRUE(CorVane::started());
        EXPECT_EQ(CorVane::host(), g.root());
        EXPECT_FALSE(g.root()->preloaderActive);
    }
}

// The play button's interstitial through the real wrapper: the shell waits for the ad and goes on when the
// player closes it, or at once when the app cannot show one.
TEST(ServicesInTheShell, PlayButtonWaitsForTheWrappersAnswer) {
    struct Case {
        const char* name;
        bool supported;
        int adsShown;
    };
    for (const Case c : {Case{"ad shown", true, 1}, Case{"network gone since the start", false, 0}}) {
        SCOPED_TRACE(c.name);
        WiredGame w;
        auto& g = *w.game;
        ASSERT_TRUE(g.waitUntil([&] { return w.at("startpage"); }, 9000));
        g.device().ads->setSupported(c.supported);
        ASSERT_TRUE(g.tap("play_btn"));
        EXPECT_TRUE(g.waitUntil([&] { return w.at("levelselect"); }, 7000));
        EXPECT_EQ(g.device().ads->showRequests(), c.adsShown);
        EXPECT_FALSE(g.root()->preloaderActive);
    }
}

// The more-games button asks the network first: offline, the kit is not asked at all; online, the kit's
// panel is asked for over the root clip.
TEST(ServicesInTheShell, MoreGamesAsksTheKitOnlyWhenOnline) {
    for (const bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        WiredGame w;
        auto& g = *w.game;
        ASSERT_TRUE(g.waitUntil([&] { return w.at("startpage"); }, 9000));
        g.device().reachability->setReachable(online);
        g.root()->call("btnLinkHandler");
        const auto& calls = CorVane::calls();
        const bool asked = !calls.empty() && calls.back().what == "showMoreGamesApp";
        EXPECT_EQ(asked, online);
        if (asked) {
            EXPECT_EQ(calls.back().host, g.root().get());
        }
    }
}

}  // namespace
