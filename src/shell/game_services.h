// The services of the real game, and the other folders' classes, in one place: what the desktop app and a
// test of the whole game start.
#pragma once

#include <memory>

#include "shell/services.h"
#include "stage/content/class_registry.h"
#include "steps/context.h"

namespace shell {

// The start-up gate (gate::BootUp), the ad wrapper (ads::AdMobAsV3 on the platform's ad service), the kit
// (com::corvane::CorVane), the rating prompt (RateBoxExample), the leave/resume dialog (LeaveUi), the
// platform's reachability and the no-network notice (com::nnetwork::NNetwork).
class GameServices : public ServiceFactory {
  public:
    explicit GameServices(steps::Context& context) : context_(context) {}
    // For tests: the gate's consent chain completes this long after its first frame (privacy popups up).
    void setGateDelayMs(double ms) { gateDelayMs_ = ms; }

    std::unique_ptr<Gate> makeGate(Mainclass& root) override;
    std::unique_ptr<Ads> makeAds(Mainclass& root) override;
    std::unique_ptr<Kit> makeKit(Mainclass& root) override;
    std::unique_ptr<RatingPrompt> makeRatingPrompt(Mainclass& root, bool android) override;
    std::unique_ptr<LeaveDialog> makeLeaveDialog(Mainclass& root) override;
    std::unique_ptr<Reachability> makeReachability(Mainclass& root) override;
    bool showNoNetworkDialog(Mainclass& root) override;

  private:
    steps::Context& context_;
    double gateDelayMs_ = 0;
};

std::shared_ptr<ServiceFactory> makeGameServices(steps::Context& context);

// Binds the classes of the game's other folders (dialogs, the kit's banner placeholder, the recipes' steps)
// to their symbols.
void registerGameClasses(stage::ClassRegistry& registry, steps::Context& context);

// For tests only: forgets the singletons the game names (the gate, the kit, the no-network holder), so each
// test's game starts clean.
void resetGameSingletons();

}  // namespace shell
