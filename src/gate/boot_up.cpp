/*
 * Runs the consent chain at the start of the run and keeps its results. The gate's first frame
 * leads to initRoot(), which starts the privacy library; when its popups are over,
 * hndFormsClosed() starts AdvertConsent, whose COMPLETED leads to AdId, whose IDFA_RECEIVED leads
 * to startApp(). The first pass of startApp() sends CONSENT_ACQUIRE. The steps share the values
 * kept by the privacy library and the environment given to setup(). Each step subscribes to the
 * next one before starting it, since the answer may come inside the call.
 */
#include "gate/boot_up.h"

#include "com/privacy/btn_config.h"
#include "com/privacy/privacy_policy.h"
#include "gate/ad_id.h"
#include "gate/advert_consent.h"
#include "platform/advertising_id.h"
#include "platform/application_defaults.h"
#include "platform/consent_form.h"
#include "stage/log.h"
#include "stage/stage.h"

namespace gate {
namespace {

using com::privacy::PrivacyPolicy;

GateEnvironment& environmentOfRun() {
    static GateEnvironment environment;
    return environment;
}

// The privacy library's value, when it is running.
std::optional<int> intValue(const char* name) {
    // A library that is not there and a value it does not have both give nullopt, and the callers
    // choose the meaning: agree() reads it as 0, initRoot() as no agreement.
    if (!PrivacyPolicy::exists()) return std::nullopt;
    return PrivacyPolicy::INS()->intValue(name);
}

std::optional<std::string> textValue(const char* name) {
    if (!PrivacyPolicy::exists()) return std::nullopt;
    return PrivacyPolicy::INS()->textValue(name);
}

// Whether the privacy library runs with its interpreter (it holds the consent values).
bool libraryRunning() { return PrivacyPolicy::exists() && PrivacyPolicy::INS()->initialised(); }

bool setAndNotZero(const char* name) {
    const auto v = intValue(name);
    return v && *v != 0;
}

}  // namespace

// Replaces the whole environment, so services left out are gone, not kept from before. Call it
// before the gate's first frame, when initRoot() reads it.
void BootUp::setup(GateEnvironment environment) { environmentOfRun() = std::move(environment); }

const GateEnvironment& BootUp::environment() { return environmentOfRun(); }

// The first call makes the gate and subscribes it; later calls return the same gate and subscribe
// nothing. The chain waits for the gate's first frame, so the caller has to put it on the stage.
std::shared_ptr<BootUp> BootUp::init(InitTag) {
    auto& gate = held();
    if (!gate) {
        gate = std::make_shared<BootUp>(Token{});
        // The start runs on the gate's first frame on the stage, so the root clip has finished its own first
        // frame (made the ad-network wrapper, handed the kit its root) before anything completes.
        gate->on(stage::events::ENTER_FRAME, gate, &BootUp::onEnterFrame);
    }
    return gate;
}

// Drops the state shared by the run. The environment is emptied too, so setup() is needed again
// before the next gate starts.
void BootUp::reset() {
    PrivacyPolicy::reset();
    AdvertConsent::reset();
    AdId::reset();
    held().reset();
    environmentOfRun() = {};
}

BootUp::BootUp(Token) { stop(); }

void BootUp::log_trace(const std::string& message) { stage::log("[BootUp] " + message); }

// ----- the consent flags

bool BootUp::isCoppa() const { return testConsent_ ? testConsent_->coppa : setAndNotZero("int_coppa"); }
// With testConsent_ set, this flag and its neighbours come from it alone and the library's values
// are not read; otherwise an unset value counts as false.
bool BootUp::isCoppaEU() const {
    return testConsent_ ? testConsent_->coppaEU : setAndNotZero("int_coppa_eu");
}
bool BootUp::isCoppaWR() const {
    return testConsent_ ? testConsent_->coppaWR : setAndNotZero("int_coppa_wr");
}
bool BootUp::isFundingChoice() const {
    return testConsent_ ? testConsent_->fundingChoice : setAndNotZero("int_fundingchoice");
}
bool BootUp::isSkipFundingChoice() const {
    return testConsent_ ? testConsent_->skipFundingChoice : setAndNotZero("int_skip_fundingchoice");
}
// IBA_ is written by startApp(), so before the first pass this gives its start value unless a test
// consent is set.
bool BootUp::isIBA() const { return testConsent_ ? testConsent_->iba : IBA_; }

std::string BootUp::getContentRating() const {
    // A test consent with no rating gives "T", but a running library with no rating gives the
    // empty text, so callers must expect it.
    if (testConsent_) return testConsent_->contentRating.empty() ? "T" : testConsent_->contentRating;
    // Without the privacy library (no popups on this build) the ads get the everyday rating.
    if (!libraryRunning()) return "T";
    return textValue("str_content_rating").value_or("");
}

std::optional<std::string> BootUp::approximativeRegion() const { return textValue("str_country"); }

std::optional<std::string> BootUp::os() const { return textValue("str_os"); }

// 0 stands for an unset value and a stored 0 alike, so initRoot() tests the stored value itself
// and not this.
int BootUp::agree() const { return intValue("int_agree").value_or(0); }

// ----- the start

void BootUp::onEnterFrame(stage::Event&) {
    // Unsubscribing first makes this run once, also when the start is delayed below.
    off(stage::events::ENTER_FRAME, this, &BootUp::onEnterFrame);
    stage::Stage* s = stage();
    if (completionDelayMs_ > 0 && s) {
        std::weak_ptr<BootUp> weak = selfAs<BootUp>();
        s->scheduler().delay(
            completionDelayMs_,
            [weak] {
                if (auto g = weak.lock()) g->initRoot();
            },
            weak);
        return;
    }
    initRoot();
}

void BootUp::initRoot() {
    if (rootStarted_) return;
    rootStarted_ = true;
    log_trace("initRoot");
    auto& env = environmentOfRun();
    // The consent form and the advertising id answer from their poll(), every frame for the whole run.
    on(stage::events::ENTER_FRAME, selfAs<BootUp>(), &BootUp::onServicesFrame);

    // The kit's app-group defaults: nothing to start until the kit's AppGroup is wired into the environment.
    if (env.startAppGroupDefaults) env.startAppGroupDefaults();

    com::privacy::PrivacyEnvironment privacy = env.privacy;
    privacy.stage = stage();
    PrivacyPolicy::setup(privacy);
    auto library = PrivacyPolicy::INS();
    std::weak_ptr<BootUp> weak = selfAs<BootUp>();
    // The callbacks are set before init(), because without an interpreter the library ends the
    // popups inside it and a callback set later would miss that. They hold the gate weakly and do
    // nothing once it is gone.
    library->severStringLoaded = [weak] {
        if (auto g = weak.lock()) g->hndSeverStringLoaded();
    };
    library->allFormsClosedFun = [weak] {
        if (auto g = weak.lock()) g->hndFormsClosed();
    };
    library->btnConfigMagnetCorner = true;
    library->popupSize = 1.19;
    library->btnConfigSize = 0.75;
    library->btnConfigBorder = -12;
    library->settingsHooks.openConsentForm = [weak] {
        if (auto g = weak.lock()) g->openSettingsConsentForm();
    };
    library->settingsHooks.reloadStorageRights = env.reloadKitStorageRights;
    library->settingsHooks.rightsSummary = [] { return rightsSummary(); };
    library->settingsHooks.trace = [](const std::string& line) { log_trace(line); };

    std::shared_ptr<stage::Container> host;
    if (root()) host = std::static_pointer_cast<stage::Container>(root()->self());
    const bool withInterpreter = [&] {
        library->init(host, STAGE_WIDTH, STAGE_HEIGHT);
        return library->initialised();
    }();

    // Written before the agreement test below, since the chain that test may start reads str_os:
    // AdId for the iOS prompt, startApp() for the tracking id.
    library->setGlobalValue("str_os", library->platform().platformOS);
    // An agreement stored (whatever its number) ends the popups at once; without an interpreter the library
    // has ended them already.
    if (withInterpreter && intValue("int_agree")) hndFormsClosed();
}

void BootUp::onServicesFrame(stage::Event&) {
    auto& env = environmentOfRun();
    const uint64_t now = stage() ? static_cast<uint64_t>(stage()->scheduler().now()) : 0;
    if (env.consentForm) env.consentForm->poll(now);
    if (env.advertisingId) env.advertisingId->poll(now);
}

void BootUp::hndSeverStringLoaded() {
    if (auto bar = root() ? std::dynamic_pointer_cast<stage::Clip>(root()->find("bar_content")) : nullptr)
        bar->setVisible(false);
}

// Called before the consent step and after the first pass, so the two lines show what changed in
// the stored texts; without application defaults it writes nothing.
void BootUp::logTcf(const char* when) const {
    auto* defaults = environmentOfRun().appDefaults;
    if (!defaults || !defaults->isAvailable()) return;
    std::string line = std::string("IAB TCF ") + when + ":";
    for (const char* key : platform::kIabTcfKeys)
        line += std::string(" ") + key + "=" + defaults->getString(key);
    log_trace(line);
}

void BootUp::hndFormsClosed() {
    logTcf("before the consent step");
    auto me = selfAs<BootUp>();
    AdvertConsent::events().on(AdvertConsent::COMPLETED, me, &BootUp::requestIDFA);
    // Without the ad network the consent service completes while it is built, and the whole chain (the
    // identifier, the first pass) may run inside this call.
    AdvertConsent::init();
    if (intValue("int_fundingchoice") == 1) {
        // If the chain ran to its end inside init(), isInit_ is already true. Raising the
        // preloader then would leave it up, because only the first pass of startApp() lowers it.
        if (!isInit_) setRootPreloader(1);
        if (setAndNotZero("int_skip_fundingchoice")) {
            requestIDFANow();
        } else {
            AdvertConsent::instance()->loadConsent(2);
        }
        return;
    }
    requestIDFANow();
}

void BootUp::requestIDFA(stage::Event&) { requestIDFANow(); }

void BootUp::requestIDFANow() {
    // A later COMPLETED (the settings gear's consent form) must not start the chain again.
    AdvertConsent::events().off(AdvertConsent::COMPLETED, this, &BootUp::requestIDFA);
    auto me = selfAs<BootUp>();
    AdId::events().on(AdId::IDFA_RECEIVED, me, &BootUp::startApp);
    AdId::init();
    AdId::instance()->loadIDFA();
}

void BootUp::startApp(stage::Event&) {
    // Removed first, so a later answer of the advertising service starts no pass by itself;
    // requestIDFANow() subscribes again when one is wanted.
    AdId::events().off(AdId::IDFA_RECEIVED, this, &BootUp::startApp);
    ++passes_;
    const auto id = AdId::instance()->id();
    advertiserId_ = id.value_or("");
    hasAdvertiserId_ = id.has_value();

    // The tracking id: none for a child; the device's id on iOS, the advertising id on Android.
    std::optional<std::string> trackingId;
    if (!isCoppaEU() && !isCoppa() && !isCoppaWR()) {
        const auto system = os();
        if (system == std::optional<std::string>("IOS")) {
            auto* defaults = environmentOfRun().appDefaults;
            if (defaults && defaults->isAvailable() && !defaults->deviceUniqueId().empty())
                trackingId = defaults->deviceUniqueId();
        } else if (system == std::optional<std::string>("AND")) {
            trackingId = id;
        }
    }
    auto consent = AdvertConsent::instance();
    consent->setTrackingId(trackingId);

    auto library = PrivacyPolicy::exists() ? PrivacyPolicy::INS() : nullptr;
    // trackingEnabled() true means tracking is refused, and the refusal is written before IBA_ is
    // read. Example: int_iba 1 with limited tracking becomes 0, IBA_ turns false, and the EU
    // branch below hands out "0" purposes.
    if (AdId::instance()->trackingEnabled() && library) library->setGlobalValue("int_iba", 0);
    // An unset int_iba counts as a refusal, as the legacy forcing below reads it: no personalised ads for
    // a child whose answer is not known. Without the privacy library there are no answers to read, and the
    // flag keeps its start value.
    if (libraryRunning()) IBA_ = intValue("int_iba") == 1;

    const auto funding = intValue("int_fundingchoice");
    // For an EU player of age with no form, the single int_iba answer stands in for the form's
    // purposes. "1" with ten ones makes storage, create, select and measure all true; "0" for both
    // makes all four false.
    if ((!funding || *funding == 0) && consent->ageToConsent() && consent->gdprSupported()) {
        if (setAndNotZero("int_iba")) {
            consent->setPublisherConsent("1");
            consent->setPublisherLegitimateInterest("1111111111");
        } else {
            consent->setPublisherConsent("0");
            consent->setPublisherLegitimateInterest("0");
        }
        auto& env = environmentOfRun();
        if (env.kitStarted && env.kitStarted() && env.reloadKitStorageRights) env.reloadKitStorageRights();
    }
    {
        auto& env = environmentOfRun();
        if (env.kitStarted && env.kitStarted()) {
            log_trace(std::string("rights: storage ") + (consent->storageSupported() ? "1" : "0") +
                      " create " + (consent->createPersonalisedAdsSupported() ? "1" : "0") + " select " +
                      (consent->selectPersonalisedAdsSupported() ? "1" : "0") + " measure " +
                      (consent->measureAdPerformanceSupported() ? "1" : "0"));
        }
    }

    // Later passes end here with the identifier, tracking id and rights renewed. The flag is set
    // ahead of the callbacks and the event below, so a pass begun from one of them also ends here
    // and CONSENT_ACQUIRE is sent once.
    if (startAppStarted_) {
        logSummary();
        return;
    }
    // The first pass.
    startAppStarted_ = true;
    if (auto bar = root() ? std::dynamic_pointer_cast<stage::Clip>(root()->find("bar_content")) : nullptr) {
        bar->setVisible(true);
        bar->gotoAndStop(1);
    } else {
        log_trace("the root clip has no bar_content");
    }
    bootUpStarted_ = false;
    if (library) library->makeCallbackToServer();
    auto& env = environmentOfRun();
    if (os() != std::optional<std::string>("IOS") && env.scanInstalledGames)
        env.scanInstalledGames(textValue("str_app_ids"), textValue("str_keys"));
    if (env.startNetworkWatcher) env.startNetworkWatcher();
    stage::Event acquired(CONSENT_ACQUIRE);
    dispatchEvent(acquired);
    isInit_ = true;
    logSummary();
    logTcf("after the consent step");
    setRootPreloader(0);
    log_trace("consent chain done");
}

void BootUp::setRootPreloader(int value) {
    // 1 comes from hndFormsClosed() ahead of the consent step, 0 from the end of the first pass;
    // without a root neither does more than write the log line.
    if (stage::Container* host = root()) {
        host->setInt("preloaderActive", value);
    } else {
        log_trace("the gate is not on the root clip; preloaderActive is left alone");
    }
}

void BootUp::logSummary() const {
    std::string line = "values:";
    for (const char* name :
         {"int_agree", "int_callback", "int_iba", "int_fundingchoice", "int_skip_fundingchoice", "int_coppa",
          "int_coppa_eu", "int_coppa_wr", "str_country", "str_content_rating", "str_os"})
        line += std::string(" ") + name + "=" + textValue(name).value_or("null");
    line += std::string(" isIBA=") + (isIBA() ? "1" : "0") + " advertiserId=" + advertiserId_;
    log_trace(line);
}

void BootUp::openSettingsConsentForm() {
    AdvertConsent::init();
    // Subscribed once for the run: every completion of the reopened form reloads the kit's rights.
    AdvertConsent::events().on(AdvertConsent::COMPLETED, selfAs<BootUp>(), &BootUp::onSettingsConsentDone);
    AdvertConsent::instance()->loadConsent(3);
}

void BootUp::onSettingsConsentDone(stage::Event&) {
    if (!PrivacyPolicy::exists()) return;
    if (auto* interpreter = PrivacyPolicy::INS()->interpreter()) interpreter->reloadRights();
}

std::vector<std::string> BootUp::rightsSummary() {
    std::vector<std::string> lines;
    // Both the gate and the consent service are read below, so until both exist the list is empty.
    if (!AdvertConsent::exists() || !exists()) return lines;
    const auto c = AdvertConsent::instance();
    const auto g = instance();
    auto yes = [](bool b) { return std::string(b ? "true" : "false"); };
    lines.push_back("ageToConsent " + yes(c->ageToConsent()) + ", allEnabled " + yes(c->allEnabled()));
    lines.push_back("storage " + yes(c->storageSupported()) + ", create " +
                    yes(c->createPersonalisedAdsSupported()) + ", select " +
                    yes(c->selectPersonalisedAdsSupported()) + ", measure " +
                    yes(c->measureAdPerformanceSupported()));
    lines.push_back("EXCEL");
    lines.push_back("age rating " + g->getContentRating() + ", country " +
                    g->approximativeRegion().value_or("null") + ", agree " + std::to_string(g->agree()) +
                    ", IBA " + yes(g->isIBA()) + ", OS " + g->os().value_or("null"));
    lines.push_back("advertiser id " + g->advertiserId() + ", tracking id " +
                    c->getTrackingId().value_or("null") + ", Device Transmis Ad Request " +
                    yes(c->measureAdPerformanceSupported()));
    // The under-age tag is true for the same pair, EU and not of age, that sets underAgeOfConsent
    // in loadConsent().
    lines.push_back("coppa " + yes(g->isCoppa()) + ", coppa EU " + yes(g->isCoppaEU()) + ", coppa WR " +
                    yes(g->isCoppaWR()) + ", consent under-age tag " +
                    yes(c->gdprSupported() && !c->ageToConsent()));
    return lines;
}

// Needs setup() to have run, since the button is made with the library from the environment; a
// null host is ignored.
void BootUp::addConfigBtn(const std::shared_ptr<stage::Container>& host) {
    if (!host) return;
    auto* library = environmentOfRun().privacy.library;
    host->addChild(com::privacy::BtnConfig::make(library));
}

}  // namespace gate
