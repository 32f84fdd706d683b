// The desktop answers of the services this machine lacks: no ad network, no store to rate in, always online.
#include <exception>
#include <string>

#include "base/log.h"
#include "platform/app_rating.h"
#include "platform/reachability.h"

namespace platform {
namespace {

// Queries answer false, Unknown or an empty text, and the setters drop what they are given.
// Counting launches or events therefore leaves conditionsMet() false, and this class calls none of
// the callbacks handed to it.
class UnavailableAppRating final : public AppRating {
  public:
    bool isSupported() const override { return false; }
    InstallerStore installerStore() const override { return InstallerStore::Unknown; }
    void setApplicationId(const std::string&, Implementation) override {}
    std::string applicationId() const override { return {}; }
    void setAutoPrompt(bool) override {}
    void setThresholds(const Thresholds&) override {}
    void setTexts(const Texts&) override {}
    void setCallbacks(Callbacks) override {}
    void countLaunch() override {}
    void countSignificantEvent() override {}
    bool conditionsMet() const override { return false; }
    bool inAppReviewSupported() const override { return false; }
    void requestInAppReview() override {}
    void showRateDialog() override {}
};

// The answer is fixed, and nothing in this class calls notifyChange(), so it reports no change to
// a listener.
class OnlineReachability final : public Reachability {
  public:
    bool isSupported() const override { return true; }
    bool reachable() const override { return true; }
};

}  // namespace

// The try sits inside the loop, so a listener that throws a std::exception is logged and the ones
// after it are still told. Anything else thrown leaves the loop and reaches the caller.
void Reachability::notifyChange(bool nowReachable) {
    for (const auto& listener : listeners_) {
        try {
            listener(nowReachable);
        } catch (const std::exception& ex) {
            base::log(std::string("[Reachability] error in a change listener: ") + ex.what());
        }
    }
}

std::unique_ptr<AppRating> makeUnavailableAppRating() { return std::make_unique<UnavailableAppRating>(); }
std::unique_ptr<Reachability> makeOnlineReachability() { return std::make_unique<OnlineReachability>(); }

}  // namespace platform
