/*
 * Answers the wrapper's consent questions from the start-up gate, looking the gate up anew on each
 * read, so an object made before the gate exists picks it up later. Waiting is a single listener
 * on the gate, held weakly, with one stored callback; replacing, stopping and firing all go
 * through stopWaiting().
 */
#include "ads/ad_consent.h"
#include "gate/boot_up.h"

namespace ads {
namespace {

class GateConsent final : public AdConsent, public std::enable_shared_from_this<GateConsent> {
  public:
    ~GateConsent() override { stopWaiting(); }

    bool isInit() const override { return gate() && gate()->isInit(); }
    void whenAcquired(std::function<void()> acquired) override {
        stopWaiting();
        auto g = gate();
        // Without a gate nothing is stored, and a gate made later does not bring the callback
        // back; whenAcquired() must be called again.
        if (!g) return;
        acquired_ = std::move(acquired);
        gate_ = g;
        g->on(gate::BootUp::CONSENT_ACQUIRE, shared_from_this(), &GateConsent::onAcquired);
    }
    void stopWaiting() override {
        if (auto g = gate_.lock()) g->off(gate::BootUp::CONSENT_ACQUIRE, this, &GateConsent::onAcquired);
        gate_.reset();
        acquired_ = nullptr;
    }

    // The second argument is the answer while no gate exists: IBA allowed and no other flag set.
    bool isIBA() const override { return read(&gate::BootUp::isIBA, true); }
    bool isCoppa() const override { return read(&gate::BootUp::isCoppa, false); }
    bool isCoppaEU() const override { return read(&gate::BootUp::isCoppaEU, false); }
    bool isCoppaWR() const override { return read(&gate::BootUp::isCoppaWR, false); }
    bool isFundingChoice() const override { return read(&gate::BootUp::isFundingChoice, false); }
    bool isSkipFundingChoice() const override { return read(&gate::BootUp::isSkipFundingChoice, false); }
    std::string getContentRating() const override {
        auto g = gate();
        return g ? g->getContentRating() : std::string();
    }

  private:
    static std::shared_ptr<gate::BootUp> gate() {
        return gate::BootUp::exists() ? gate::BootUp::instance() : nullptr;
    }
    static bool read(bool (gate::BootUp::*flag)() const, bool fallback) {
        auto g = gate();
        return g ? ((*g).*flag)() : fallback;
    }
    void onAcquired(stage::Event&) {
        // Moved out first, because stopWaiting() clears acquired_. The listener is gone before the
        // call, so the callback may register a new wait.
        auto acquired = std::move(acquired_);
        stopWaiting();
        if (acquired) acquired();
    }

    std::weak_ptr<gate::BootUp> gate_;
    std::function<void()> acquired_;
};

}  // namespace

std::shared_ptr<AdConsent> gateConsent() { return std::make_shared<GateConsent>(); }

}  // namespace ads
