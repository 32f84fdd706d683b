// The start-up gate: the clip that the root clip adds in its first frame and that holds the preloader until
// the player's consent is settled. It is also where every other part of the game reads the consent flags.
//
//   auto gate = gate::BootUp::init();   // made once; later calls return the same gate
//   root->addChild(gate);               // its parent is the root clip from now on
//   ...                                 // the gate's next frame runs the consent chain
//   gate::BootUp::instance()->isInit(); // true once the chain has finished
//
// For now no privacy popups exist and no agreement has to be asked for, so the chain completes as it does
// when an agreement is already stored: on the gate's next frame (or after completionDelayMs, for tests of a
// slow gate) it dispatches CONSENT_ACQUIRE on itself, shows the root's `bar_content` at its frame 1, sets
// isInit and sets the root's `preloaderActive` to 0.
#pragma once

#include <memory>
#include <string>

#include "stage/clip.h"

namespace gate {

class BootUp : public stage::Clip {
  public:
    // Dispatched on the gate at the first completion of the consent chain, just before isInit becomes true;
    // the ad-network wrapper starts the ad network on it.
    static constexpr const char* CONSENT_ACQUIRE = "CONSENT_ACQUIRE";
    // The design stage the privacy popups are laid out for.
    static constexpr int STAGE_WIDTH = 1280;
    static constexpr int STAGE_HEIGHT = 768;

    // Makes the gate on the first call; every later call returns the same gate. Never fails. (The tag
    // argument only keeps this apart from the display object's own init(); callers write BootUp::init().)
    struct InitTag {};
    static std::shared_ptr<BootUp> init(InitTag = {});
    // The gate; throws std::logic_error("Call init method first") before init().
    static std::shared_ptr<BootUp> instance();
    // Whether init() has run (so callers that may come first can ask without catching).
    static bool exists();
    // For tests only: forgets the gate, so the next init() makes a new one.
    static void reset();

    // Only init() makes the gate; the tag keeps other code from constructing one.
    struct Token {
      private:
        friend class BootUp;
        Token() = default;
    };
    explicit BootUp(Token);
    std::string className() const override { return "BootUp"; }

    // False until the consent chain first completes; then true for the rest of the run.
    bool isInit() const { return isInit_; }

    // The consent values the flags below read. Without privacy popups they keep these defaults: not under
    // age, not child-directed, no consent form, personalised ads allowed, content rating "T".
    struct Consent {
        bool coppa = false;              // child-directed treatment (United States)
        bool coppaEU = false;            // under the age of consent (European Union)
        bool coppaWR = false;            // non-personalised ads everywhere else
        bool fundingChoice = false;      // the ad network's own consent form is to run
        bool skipFundingChoice = false;  // ... and was skipped
        bool iba = true;                 // interest-based ads allowed
        std::string contentRating;       // "G", "PG", "T" or "MA"; empty: "T"
    };

    // Consent flags, as the ad network and the kit read them.
    bool isCoppa() const { return consent_.coppa; }
    bool isCoppaEU() const { return consent_.coppaEU; }
    bool isCoppaWR() const { return consent_.coppaWR; }
    bool isFundingChoice() const { return consent_.fundingChoice; }
    bool isSkipFundingChoice() const { return consent_.skipFundingChoice; }
    bool isIBA() const { return consent_.iba; }
    // The maximum content rating for ads and the kit's age parameter.
    std::string getContentRating() const {
        return consent_.contentRating.empty() ? "T" : consent_.contentRating;
    }
    // The advertising identifier the chain took; empty while none is known.
    const std::string& advertiserId() const { return advertiserId_; }
    int agree() const { return 0; }

    // For tests: consent as the privacy popups would have left it.
    void setConsentForTest(Consent consent) { consent_ = std::move(consent); }

    // The root clip: the gate's parent (nullptr before it is added).
    stage::Container* root() const { return parent(); }

    // For tests: the consent chain completes this long after the gate's first frame instead of at once (a
    // gate held up by privacy popups). Takes effect when set before the gate's first frame runs; since the
    // root clip takes the gate in its own first frame, a test calls BootUp::init() and sets it before it
    // builds the game.
    void setCompletionDelayMs(double ms) { completionDelayMs_ = ms; }
    double completionDelayMs() const { return completionDelayMs_; }

    // Writes "[BootUp] <message>" to the debug output.
    static void log_trace(const std::string& message);

  private:
    void onEnterFrame(stage::Event& e);
    void startChain();
    void completeChain();

    bool isInit_ = false;
    bool chainStarted_ = false;
    Consent consent_;
    std::string advertiserId_;
    double completionDelayMs_ = 0;
};

}  // namespace gate
