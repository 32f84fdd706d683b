// Stand-ins for the ad network, the store's rating service and the network's reachability that tests
// script: each does what the real service would, on the virtual clock, and writes down what it was asked.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/scripted_ad_service.h"
#include "platform/app_rating.h"
#include "platform/clock.h"
#include "platform/reachability.h"
#include "platform/storage.h"

namespace platform::headless {

// A rating service that counts launches and significant events in the local store "apprating_<version>"
// and answers like the store would. The player's choice in its dialog is made by the test with choose().
class ScriptedAppRating final : public AppRating {
  public:
    enum class Choice { Rate, Later, Never };

    ScriptedAppRating(Storage& storage, const Clock& clock, std::string version = "1.0.0");

    bool isSupported() const override { return supported_; }
    InstallerStore installerStore() const override { return store_; }
    void setApplicationId(const std::string& id, Implementation implementation) override;
    std::string applicationId() const override { return appId_; }
    void setAutoPrompt(bool on) override { autoPrompt_ = on; }
    void setThresholds(const Thresholds& thresholds) override { thresholds_ = thresholds; }
    void setTexts(const Texts& texts) override { texts_ = texts; }
    void setCallbacks(Callbacks callbacks) override { callbacks_ = std::move(callbacks); }
    void countLaunch() override;
    void countSignificantEvent() override;
    bool conditionsMet() const override;
    bool inAppReviewSupported() const override { return supported_ && inAppReview_; }
    void requestInAppReview() override;
    void showRateDialog() override;

    // Script.
    void setSupported(bool on) { supported_ = on; }
    void setInstallerStore(InstallerStore store) { store_ = store; }
    void setInAppReviewSupported(bool on) { inAppReview_ = on; }
    // Answers the open dialog (logged and ignored when none is open).
    void choose(Choice choice);

    // What it was asked.
    int launches() const;
    int significantEvents() const;
    int reviewRequests() const { return reviewRequests_; }
    int dialogsShown() const { return dialogsShown_; }
    bool dialogOpen() const { return dialogOpen_; }
    bool autoPrompt() const { return autoPrompt_; }
    Implementation implementation() const { return implementation_; }
    const Thresholds& thresholds() const { return thresholds_; }
    const Texts& texts() const { return texts_; }

  private:
    int counter(const char* key) const;

    std::shared_ptr<Store> counters_;
    const Clock& clock_;
    Callbacks callbacks_;
    Thresholds thresholds_;
    Texts texts_;
    std::string appId_;
    Implementation implementation_ = Implementation::Android;
    InstallerStore store_ = InstallerStore::GooglePlay;
    bool supported_ = true;
    bool inAppReview_ = true;
    bool autoPrompt_ = true;
    bool dialogOpen_ = false;
    // "never" chosen: the conditions are never met again in this version
    [[maybe_unused]] bool declined_ = false;
    int reviewRequests_ = 0;
    int dialogsShown_ = 0;
};

// Online until a test says otherwise.
class ScriptedReachability final : public Reachability {
  public:
    bool isSupported() const override { return supported_; }
    bool reachable() const override { return reachable_; }

    void setSupported(bool on) { supported_ = on; }
    // Dispatches "networkChange" when the flag flips.
    void setReachable(bool on);

  private:
    bool supported_ = true;
    bool reachable_ = true;
};

}  // namespace platform::headless
