// The start-up gate: the clip that the root clip adds in its first frame and that holds the preloader until
// the player's consent is settled. It is also where every other part of the game reads the consent flags.
//
//   gate::BootUp::setup(environment);   // the device, the settings, the neighbours (once per run)
//   auto gate = gate::BootUp::init();   // made once; later calls return the same gate
//   root->addChild(gate);               // its parent is the root clip from now on
//   ...                                 // one frame later the privacy library runs the popup script
//   gate::BootUp::instance()->isInit(); // true once the first pass has dispatched CONSENT_ACQUIRE
//
// The chain: popups end (hndFormsClosed) -> the ad network's consent form when the script asked for it
// (AdvertConsent) -> the advertising id (AdId) -> startApp, whose first pass sends the consent record,
// starts the kit's scan and the network watcher, dispatches CONSENT_ACQUIRE, sets isInit and releases the
// root's `preloaderActive`. Later passes (consent reopened from the settings gear) only re-derive the flags.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/one_of.h"
#include "gate/gate_environment.h"
#include "stage/clip.h"

namespace gate {

class BootUp : public stage::Clip, public base::OneOf<BootUp> {
  public:
    // Dispatched on the gate by the first pass, just before isInit becomes true; the ad-network wrapper
    // starts the ad network on it.
    static constexpr const char* CONSENT_ACQUIRE = "CONSENT_ACQUIRE";
    // The design stage the privacy popups are laid out for.
    static constexpr int STAGE_WIDTH = 1280;
    static constexpr int STAGE_HEIGHT = 768;

    // The device, settings and neighbours of this run. Without it the gate finds no services and
    // completes on its first frame.
    static void setup(GateEnvironment environment);
    static const GateEnvironment& environment();

    // Makes the gate on the first call; every later call returns the same gate. Never fails. (The tag
    // argument only keeps this apart from the display object's own init(); callers write BootUp::init().)
    // instance() and exists() come with OneOf.
    struct InitTag {};
    static std::shared_ptr<BootUp> init(InitTag = {});
    // For tests only: forgets the gate, its environment and the services it built (the privacy library,
    // the consent form's and the advertising id's singletons), so the next init() is a new run.
    static void reset();

    // Only init() makes the gate; the token keeps other code from constructing one.
    explicit BootUp(Token);
    std::string className() const override { return "BootUp"; }

    // False until the first pass dispatches CONSENT_ACQUIRE; then true for the rest of the run.
    bool isInit() const { return isInit_; }

    // Consent values as tests put them directly (the ad wrapper's and the kit's tests). Once set they
    // stand in for the privacy library's values in every flag below.
    struct Consent {
        bool coppa = false;              // child-directed treatment (United States)
        bool coppaEU = false;            // under the age of consent (European Union)
        bool coppaWR = false;            // non-personalised ads everywhere else
        bool fundingChoice = false;      // the ad network's own consent form is to run
        bool skipFundingChoice = false;  // ... and was skipped
        bool iba = true;                 // interest-based ads allowed
        std::string contentRating;       // "G", "PG", "T" or "MA"; empty: "T" for the ads
    };
    void setConsentForTest(Consent consent) { testConsent_ = std::move(consent); }

    // The consent flags: read afresh from the consent values on every call (but isInit, isIBA and
    // advertiserId, which the passes store).
    bool isCoppa() const;
    bool isCoppaEU() const;
    bool isCoppaWR() const;
    bool isFundingChoice() const;
    bool isSkipFundingChoice() const;
    bool isIBA() const;
    // `str_content_rating`, or the empty text. (The ad wrapper and the kit read "T" for an empty one.)
    std::string getContentRating() const;
    // `str_country` as it is: none when unset, "EU" for the GDPR zone.
    std::optional<std::string> approximativeRegion() const;
    // `str_os`, the OS code the gate wrote when it started ("AND", "IOS", "LNX", ...); none before.
    std::optional<std::string> os() const;
    // The advertising identifier the latest pass took; empty while none is known.
    const std::string& advertiserId() const { return advertiserId_; }
    bool hasAdvertiserId() const { return hasAdvertiserId_; }
    // `int_agree`, 0 when unset.
    int agree() const;

    // The root clip: the gate's parent (nullptr before it is added).
    stage::Container* root() const { return parent(); }

    // The settings gear, added to `host` (the page's host clip calls this from its first frame).
    void addConfigBtn(const std::shared_ptr<stage::Container>& host);

    // For tests: the gate's start waits this long after its first frame (a gate held up on a slow
    // device). Takes effect when set before the gate's first frame runs.
    void setCompletionDelayMs(double ms) { completionDelayMs_ = ms; }
    double completionDelayMs() const { return completionDelayMs_; }

    // Writes "[BootUp] <message>" to the debug output.
    static void log_trace(const std::string& message);

    // What tests look at.
    int passes() const { return passes_; }
    bool startAppStarted() const { return startAppStarted_; }

  private:
    void onEnterFrame(stage::Event& e);
    void onServicesFrame(stage::Event& e);
    void initRoot();
    void hndSeverStringLoaded();
    void hndFormsClosed();
    void requestIDFA(stage::Event& e);
    void requestIDFANow();
    void startApp(stage::Event& e);
    void logTcf(const char* when) const;
    void logSummary() const;
    void setRootPreloader(int value);
    void openSettingsConsentForm();
    void onSettingsConsentDone(stage::Event& e);
    static std::vector<std::string> rightsSummary();

    bool isInit_ = false;
    bool IBA_ = true;
    std::string advertiserId_;
    bool hasAdvertiserId_ = false;
    bool startAppStarted_ = false;
    bool bootUpStarted_ = true;
    bool rootStarted_ = false;
    int passes_ = 0;
    std::optional<Consent> testConsent_;
    double completionDelayMs_ = 0;
};

}  // namespace gate
