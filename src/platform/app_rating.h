// The store's rating service: it counts launches and significant events, decides when the player may be
// asked to rate, and shows either the store's in-app review sheet or its own rate dialog with three choices.
// The rating prompt of the shell configures it with the game's thresholds and texts.
//
// The desktop has no store: isSupported() is false, the queries answer "no" and nothing is shown. The
// headless one (platform/headless/scripted_services.h) counts for real, in a local store per app version, and
// lets a test pick the installer store and answer the dialog.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

class AppRating {
  public:
    enum class InstallerStore { AppStore, GooglePlay, Amazon, Unknown };
    // Which store's rules the service follows for the application id.
    enum class Implementation { Android, Ios };

    // When the prompt may show: all of them must be reached. A negative value switches that rule off.
    struct Thresholds {
        int launchesUntilPrompt = 2;
        int significantEventsUntilPrompt = 1;
        int daysUntilPrompt = -1;
        int daysBeforeReminding = 1;
    };
    // The texts of the service's own rate dialog.
    struct Texts {
        std::string title = "RATE US";
        std::string message = "Rate and/or Comment this game if you like it!";
        std::string rate = "Rate Now";
        std::string later = "Not Now";
        std::string never = "Don't ask again";
    };
    // What the player did in the service's dialog, and what the service showed; each may be empty.
    struct Callbacks {
        std::function<void()> rateChosen;
        std::function<void()> laterChosen;
        std::function<void()> neverChosen;
        std::function<void()> dialogDisplayed;
        std::function<void()> reviewComplete;
    };

    virtual ~AppRating() = default;

    virtual bool isSupported() const = 0;
    virtual InstallerStore installerStore() const = 0;

    virtual void setApplicationId(const std::string& id, Implementation implementation) = 0;
    virtual std::string applicationId() const = 0;
    virtual void setAutoPrompt(bool on) = 0;
    virtual void setThresholds(const Thresholds& thresholds) = 0;
    virtual void setTexts(const Texts& texts) = 0;
    virtual void setCallbacks(Callbacks callbacks) = 0;

    virtual void countLaunch() = 0;
    virtual void countSignificantEvent() = 0;
    virtual bool conditionsMet() const = 0;

    virtual bool inAppReviewSupported() const = 0;
    // Asks the store for its review sheet; the store decides whether it really shows.
    virtual void requestInAppReview() = 0;
    // The service's own dialog with the configured texts; the choice comes back through the callbacks.
    virtual void showRateDialog() = 0;
};

// The desktop: not available.
std::unique_ptr<AppRating> makeUnavailableAppRating();

}  // namespace platform
