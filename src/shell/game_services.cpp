/*
 * Puts the concrete gate, ads, kit, rating prompt, leave dialog and reachability behind the
 * interfaces the root works with, each in a small wrapper built by a factory method. The wrappers
 * mostly forward calls; the gate's also sets up its environment, and the ads' starts the network
 * watcher once consent is in. Platform services, settings and library come from the steps context
 * as references and raw pointers, so the context must outlive what is built from it. The gate, the
 * kit and the texts live in static state, which is why they have a reset of their own.
 */
#include "shell/game_services.h"


#include "ads/ad_mob_as_v3.h"
#include "ads/network_info_state.h"
#include "com/corvane/app_group.h"
#include "com/corvane/cor_vane.h"
#include "com/corvane/corvane_placeholder.h"
#include "com/corvane/localization/loc_corvane.h"
#include "com/nnetwork/nnetwork.h"
#include "gate/boot_up.h"
#include "gate/config_host.h"
#include "localization/localization_gametitle.h"
#include "localization/text_case.h"
#include "props/press_area.h"
#include "shell/dialogs.h"
#include "shell/label_clips.h"
#include "shell/mainclass.h"
#include "shell/stand_ins.h"
#include "stage/stage.h"

namespace shell {
namespace {

using com::corvane::CorVane;

// The gate's device, settings and neighbours, from the game's context.
gate::GateEnvironment gateEnvironment(steps::Context& context) {
    // The environment borrows: each get() leaves ownership with the context, and a service the
    // platform does not have arrives as a null pointer.
    auto& p = context.platform;
    gate::GateEnvironment env;
    env.privacy.http = p.http.get();
    env.privacy.storage = p.storage.get();
    env.privacy.device = p.device.get();
    env.privacy.library = &context.library;
    env.privacy.consentHost = context.settings.consentHost;
    env.privacy.applicationId = context.settings.applicationId;
    env.consentForm = p.consentForm.get();
    env.advertisingId = p.advertisingId.get();
    env.appDefaults = p.appDefaults.get();
    // What the gate starts of the kit. The network watcher is left empty here: the ads adapter makes it when
    // the gate gives consent (AdMobAds), so the game has exactly one.
    env.startAppGroupDefaults = [] { com::corvane::AppGroup::init(); };
    env.scanInstalledGames = com::corvane::CorVane::scanInstalledGames;
    env.kitStarted = com::corvane::CorVane::started;
    env.reloadKitStorageRights = com::corvane::CorVane::reloadStorageRights;
    return env;
}

class BootUpGate final : public Gate {
  public:
    BootUpGate(steps::Context& context, double delayMs) : gate_(gate::BootUp::init()) {
        gate::BootUp::setup(gateEnvironment(context));
        // Zero, the factory's default, leaves the gate's own completion delay as it is, so only a
        // test that sets a positive delay changes it.
        if (delayMs > 0) gate_->setCompletionDelayMs(delayMs);
    }
    stage::DisplayObjectPtr clip() override { return gate_; }
    bool isInit() const override { return gate_->isInit(); }

  private:
    std::shared_ptr<gate::BootUp> gate_;
};

class AdMobAds final : public Ads {
  public:
    AdMobAds(std::shared_ptr<ads::AdMobAsV3> ads, platform::Reachability* reachability)
        : ads_(std::move(ads)), consent_(ads::gateConsent()) {
        // The network watcher comes with the player's consent, as the ad network does.
        auto start = [this, reachability] {
            // Until this runs watcher_ is null. Keeping the pointer in the member makes the
            // watcher live at least as long as this object; a local would drop this reference at
            // the end of the lambda.
            watcher_ = ads::NetworkInfoState::create(ads_, reachability, reauthenticateKit());
        };
        // Consent may be in before the ads are made or come later: the first case starts the
        // watcher at once, the second leaves the same function to be run when consent is acquired.
        if (consent_->isInit())
            start();
        else
            consent_->whenAcquired(start);
    }
    bool isSupported() const override { return ads_->isSupported(); }
    void showInterstitialAd(bool overlay) override { ads_->showInterstitialAd(overlay); }
    void setVisibility(bool visible) override { ads_->setVisibility(visible); }
    stage::EventDispatcher& events() override { return *ads_; }

  private:
    // The kit authenticates anew when the watcher sees the network come back.
    static std::function<void()> reauthenticateKit() {
        return [] { com::corvane::CorVane::hndNewWork(); };
    }

    std::shared_ptr<ads::AdMobAsV3> ads_;
    std::shared_ptr<ads::AdConsent> consent_;
    std::shared_ptr<ads::NetworkInfoState> watcher_;
};

// Holds no fields, since the kit is reached through static functions: a second CorVaneKit would
// configure the same kit again, not a new one.
class CorVaneKit final : public Kit {
  public:
    explicit CorVaneKit(steps::Context& context) {
        auto services = com::corvane::kitServicesFrom(context.platform, context.settings);
        // Set separately because kitServicesFrom gets only the platform and the settings; it has
        // to be in before configure() takes the services by move.
        services.library = &context.library;
        CorVane::configure(std::move(services));
    }
    void init(const std::shared_ptr<Mainclass>& host, const std::string& key) override {
        CorVane::init(host, key);
    }
    void initByEvent() override { CorVane::initByEvent(); }
    void showMoreGamesApp(const std::shared_ptr<Mainclass>& host) override {
        CorVane::showMoreGamesApp(host);
    }
    bool hasMoreGames() const override { return CorVane::moreGamesEnable(); }
    bool answeredWithoutGames() const override { return CorVane::answeredWithoutGames(); }
    void showInterstitialAds(const std::shared_ptr<Mainclass>& host) override {
        CorVane::showInterstitialAds(host);
    }
    stage::EventDispatcher& dispatcher() override { return CorVane::DISPACHER(); }
};

class RateBoxPrompt final : public RatingPrompt {
  public:
    // The box must not be null, as the methods use it unchecked; makeRatingPrompt returns before
    // this point when it has none.
    explicit RateBoxPrompt(std::shared_ptr<RateBoxExample> box) : box_(std::move(box)) {}
    bool areRatingConditionsMet() override { return box_->areRatingConditionsMet(); }
    bool didRateCurrentVersion() override { return box_->didRateCurrentVersion(); }
    bool isRatingControllerLimitReached() override { return box_->isRatingControllerLimitReached(); }
    void showRatingDialog() override { box_->showRatingDialog(); }
    void incrementEventCounter() override { box_->incrementEventCounter(); }
    void enableInlineStoreView() override { box_->enableInlineStoreView(); }
    std::shared_ptr<RateBoxExample> object() const override { return box_; }

  private:
    std::shared_ptr<RateBoxExample> box_;
};

class LeaveUiDialog final : public LeaveDialog {
  public:
    // Needs a real dialog too; makeLeaveDialog wraps a BackgroundWatch instead when none could be
    // made.
    explicit LeaveUiDialog(std::shared_ptr<LeaveUi> ui) : ui_(std::move(ui)) {}
    bool resumeOn() const override { return ui_->resumeOn(); }
    bool backgroundMode() const override { return ui_->backgroundMode(); }

  private:
    std::shared_ptr<LeaveUi> ui_;
};

class PlatformReachability final : public Reachability {
  public:
    explicit PlatformReachability(platform::Reachability* r) : r_(r) {}
    bool isSupported() const override { return r_ && r_->isSupported(); }
    // With no platform service isSupported() is false but this is true, so a device that cannot
    // tell is not taken for one that is offline.
    bool reachable() const override { return !r_ || r_->reachable(); }

  private:
    platform::Reachability* r_;
};

}  // namespace

std::unique_ptr<Gate> GameServices::makeGate(Mainclass&) {
    return std::make_unique<BootUpGate>(context_, gateDelayMs_);
}

std::unique_ptr<Ads> GameServices::makeAds(Mainclass&) {
    const auto& s = context_.settings;
    const auto& p = context_.platform;
    ads::AdDevice device{.sdk = p.ads.get(),
                         .clock = p.clock.get(),
                         .manufacturer = p.device ? p.device->manufacturer() : std::string(),
                         .library = &context_.library,
                         .testDeviceIds = s.adTestDevices,
                         .consent = ads::gateConsent()};
    // The unit ids go by position: Android banner and interstitial first, then the iOS pair.
    auto ads = ads::AdMobAsV3::create(std::move(device), context_.stage(), s.androidBannerUnit,
                                      s.androidInterstitialUnit, s.iosBannerUnit, s.iosInterstitialUnit,
                                      stage::Stage::kWidth, stage::Stage::kHeight, false, false, true);
    // The caller gets a working object even without an ad wrapper, so it needs no null check here,
    // unlike with the rating prompt.
    if (!ads) return std::make_unique<NoAds>();
    return std::make_unique<AdMobAds>(std::move(ads), p.reachability.get());
}

std::unique_ptr<Kit> GameServices::makeKit(Mainclass&) { return std::make_unique<CorVaneKit>(context_); }

std::unique_ptr<RatingPrompt> GameServices::makeRatingPrompt(Mainclass& root, bool android) {
    RateBoxOptions options;
    // Only Android keeps the application id the options start with.
    if (!android) options.applicationId = "";
    options.texts = [](const std::string& id) {
        // Looked up at each request, so the text follows the language current at that moment; an
        // id without a text gives an empty string.
        return localization::LocalizationGAMETITLE::instance().getTxt(id).value_or("");
    };
    // With no current language the options keep their own default locale.
    if (const auto* lang = localization::LocalizationGAMETITLE::instance().currentLanguage())
        options.locale = localization::localeForIconLabel(lang->iconLabel);
    auto box = RateBoxExample::make(context_, root.weak_from_this(), std::move(options));
    if (!box) return nullptr;
    return std::make_unique<RateBoxPrompt>(std::move(box));
}

std::unique_ptr<LeaveDialog> GameServices::makeLeaveDialog(Mainclass& root) {
    auto ui = LeaveUi::make(context_, root.self());
    if (!ui) return std::make_unique<BackgroundWatch>(root);
    return std::make_unique<LeaveUiDialog>(std::move(ui));
}

std::unique_ptr<Reachability> GameServices::makeReachability(Mainclass&) {
    return std::make_unique<PlatformReachability>(context_.platform.reachability.get());
}

bool GameServices::showNoNetworkDialog(Mainclass&) {
    // False means that no notice was shown, either because the library cannot supply one or
    // because the holder could not be made.
    if (!com::nnetwork::NNetwork::available(context_.library)) return false;
    auto stage = std::static_pointer_cast<stage::Container>(context_.stage().self());
    auto holder = com::nnetwork::NNetwork::make(context_, stage);
    if (!holder) return false;
    holder->showDialog();
    return true;
}

std::shared_ptr<ServiceFactory> makeGameServices(steps::Context& context) {
    return std::make_shared<GameServices>(context);
}

void registerGameClasses(stage::ClassRegistry& registry, steps::Context& context) {
    registerDialogs(registry, context);
    registerLabelClips(registry);
    props::registerPressArea(registry, "shell.press_area");
    com::corvane::registerCorvane(registry, context);
    gate::registerGateClasses(registry, context.library);
}

void registerShell(stage::ClassRegistry& registry, steps::Context& context) {
    // Calls the overload that takes a service factory, giving it the real game's services.
    registerShell(registry, context, makeGameServices(context));
}

// Making a new GameServices does not clear these, as their state is static; the two text tables
// are dropped along with the gate, the kit and the notice's holder.
void resetGameSingletons() {
    gate::BootUp::reset();
    CorVane::reset();
    com::nnetwork::NNetwork::reset();
    localization::LocalizationGAMETITLE::reset();
    com::corvane::localization::LocCORVANE::reset();
}

}  // namespace shell
