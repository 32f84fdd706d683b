// The rating prompt and the rate-us button.
//
// RateBoxExample sits on the platform's app-rating service: the service counts launches and significant
// events and decides when its conditions are met; the prompt configures it with the game's thresholds and
// texts, shows either the store's in-app review sheet or the service's own rate dialog, caps how often the
// in-app review is asked for per app version, and remembers whether the player chose to rate this version.
// The root clip makes one at start-up when the ad network is supported and keeps it as `rateBox`:
//
//   shell::RateBoxOptions options;
//   if (!android) options.applicationId = "";  // none on Android, an empty one elsewhere
//   auto rateBox = shell::RateBoxExample::make(ctx, root, std::move(options));
//
// Per app version (the store "<application id>_<version>" holds the counters) the in-app review is asked
// for twice on Google Play or an unknown store and four times on the App Store; after that every
// showRatingDialog() shows the service's own dialog. While a review is asked for, the root's
// `preloaderActive` is held for 10000 ms so the leave/resume dialog does not cover the sheet.
//
// Without the service (none on the platform, or it says it is not supported) the prompt is made but does
// nothing: its conditions are never met, its limit counts as reached, showRatingDialog() does nothing, and
// no store is opened.
//
// A launch is counted with the service when the prompt is made (the app's start) and at every activation.
//
// Events it dispatches: "didRate" (the player chose to rate) and "reviewLimitReached" (the fourth in-app
// review request of this version). Log lines start with "[RateBox] ".
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "stage/clip.h"
#include "stage/scheduler.h"
#include "steps/context.h"

namespace platform {
class AppRating;
class Store;
}  // namespace platform

namespace shell {

// Looks a text id up in the game's string table; empty when the table has no text for it. Without one,
// the defaults below are used.
using TextLookup = std::function<std::string(const std::string& textId)>;

struct RateBoxOptions {
    // Empty optional: no application id (the root passes none on Android and "" elsewhere).
    std::optional<std::string> applicationId;
    std::string title = "RATE US";
    std::string message = "Rate and/or Comment this game if you like it!";
    std::string rateLabel = "Rate Now";
    std::string laterLabel = "Not Now";
    std::string neverLabel = "Don't ask again";
    int launchesBeforeRating = 2;
    int eventsBeforeRating = 1;
    int daysBeforeRating = -1;
    int daysBeforeAskingAgain = 1;
    TextLookup texts;
    // The ICU locale of the table's language ("tr", "pt_BR"), for the capital of its texts.
    std::string locale = "en";
};

class RateBoxExample : public stage::DisplayObject {
  public:
    static constexpr const char* DID_RATE = "didRate";
    static constexpr const char* REVIEW_LIMIT_REACHED = "reviewLimitReached";
    static constexpr int LIMIT_INAPP_REVIEW_GOOGLE = 2;
    static constexpr int LIMIT_INAPP_REVIEW_IOS = 4;
    static constexpr double kReviewHoldMs = 10000;

    // Configures the service and opens the per-version store. `root` is the root clip whose
    // `preloaderActive` the in-app review holds.
    static std::shared_ptr<RateBoxExample> make(steps::Context& ctx, std::weak_ptr<stage::DisplayObject> root,
                                                RateBoxOptions options = {});

    RateBoxExample(steps::Context& ctx, std::weak_ptr<stage::DisplayObject> root, RateBoxOptions options);
    ~RateBoxExample() override;
    void init() override;
    std::string className() const override { return "RateBoxExample"; }

    bool areRatingConditionsMet() const;
    void incrementEventCounter();
    void showRatingDialog();
    bool didRateCurrentVersion() const;
    bool isRatingControllerLimitReached() const;
    // Kept for the root's start-up on systems other than Android; there is nothing to enable.
    void enableInlineStoreView() {}

    // The dialog's texts as configured (first letter upper case).
    const std::string& Title() const { return title_; }
    const std::string& Message() const { return message_; }
    const std::string& LabelRate() const { return labelRate_; }
    const std::string& AskMeLater() const { return askMeLater_; }
    const std::string& NeverAskAgain() const { return neverAskAgain_; }

    // In-app review requests made in this version; 0 without a store.
    int reviewControllerCounter() const;
    // The store's name ("<application id>_<version>"); empty without the service.
    const std::string& storageName() const { return storageName_; }
    // Whether the service is there to act on.
    bool active() const { return service() != nullptr; }

  private:
    platform::AppRating* service() const;
    void onActivate(stage::Event& e);
    void userDidRate();
    void holdScreen(bool on);

    steps::Context& ctx_;
    std::weak_ptr<stage::DisplayObject> root_;
    RateBoxOptions options_;
    std::string title_, message_, labelRate_, askMeLater_, neverAskAgain_;
    std::string storageName_;
    std::shared_ptr<platform::Store> store_;
    stage::TimerId reviewTimer_ = 0;
    bool supported_ = false;
};

// The first letter upper case by the case rules of the text's language (an ICU locale), the rest as it is.
std::string upperFirst(const std::string& text, const std::string& locale);

// The start page's and the end screens' rate-us button: hidden once this version was rated or the in-app
// review limit is reached, and showing the root's prompt when clicked. Without the ad network it shows, and
// clicking it does nothing (there is no prompt).
class RateUsBtn : public stage::Clip {
  public:
    static constexpr const char* kClass = "RateUsBtn";

    explicit RateUsBtn(std::shared_ptr<const stage::Timeline> timeline);
    void init() override;
    std::string className() const override { return kClass; }

  private:
    void onAdded(stage::Event& e);
    void onClick(stage::Event& e);
    void onPromptDone(stage::Event& e);
};

}  // namespace shell
