// Scripted services for the root clip, so a test can put the shell into any situation: an ad network that
// dismisses, fails or refuses; a kit whose events the test sends; a rating prompt whose answers it sets; a
// network that is down; a leave/resume dialog whose resume screen it taps away. And stub steps: clips that
// answer to a step's class name and write down that they were made.
//
//   auto services = std::make_shared<ScriptedServices>();
//   services->adsSupported = true;
//   services->adOutcome = AdOutcome::Fail;
//   HeadlessGame g({.startGame = true, .services = services, .registerGameClasses = registerStubSteps});
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "shell/mainclass.h"
#include "shell/services.h"
#include "shell/stand_ins.h"
#include "stage/content/class_registry.h"
#include "steps/context.h"

namespace testing_support {

enum class AdOutcome {
    Dismiss,        // shown, closed by the player after `adMs`
    Fail,           // FAILED_LOAD after `adMs`
    FailInside,     // FAILED_LOAD from inside showInterstitialAd
    RefuseSilently  // returns and sends nothing, as the network does while the app is in the background
};

class ScriptedAds final : public shell::Ads {
  public:
    ScriptedAds(shell::Mainclass& root, bool supported, AdOutcome outcome, double ms)
        : root_(root.selfAs<shell::Mainclass>()), supported_(supported), outcome_(outcome), ms_(ms) {}
    bool isSupported() const override { return supported_; }
    void showInterstitialAd(bool overlay) override;
    bool refusesNow() const override { return outcome_ == AdOutcome::RefuseSilently; }
    void setVisibility(bool visible) override { visibility.push_back(visible); }
    stage::EventDispatcher& events() override { return events_; }
    void send(const char* type);

    int shows = 0;
    std::vector<bool> visibility;  // every setVisibility, in order

  private:
    std::weak_ptr<shell::Mainclass> root_;
    bool supported_;
    AdOutcome outcome_;
    double ms_;
    stage::EventDispatcher events_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class ScriptedKit final : public shell::Kit {
  public:
    void init(const std::shared_ptr<shell::Mainclass>& host, const std::string& key) override {
        initHost = host.get();
        gameKey = key;
    }
    void initByEvent() override { ++initByEventCalls; }
    void showMoreGamesApp(const std::shared_ptr<shell::Mainclass>&) override { ++panelRequests; }
    bool hasMoreGames() const override { return games; }
    bool answeredWithoutGames() const override { return answeredEmpty; }
    void showInterstitialAds(const std::shared_ptr<shell::Mainclass>& host) override {
        interstitialHosts.push_back(host.get());
    }
    stage::EventDispatcher& dispatcher() override { return dispatcher_; }
    void send(const std::string& type) {
        stage::Event e(type);
        dispatcher_.dispatchEvent(e);
    }

    const shell::Mainclass* initHost = nullptr;
    std::string gameKey;
    int initByEventCalls = 0;
    int panelRequests = 0;
    bool games = true;           // the panel has games to show
    bool answeredEmpty = false;  // the kit's server answered with no games
    std::vector<const shell::Mainclass*> interstitialHosts;

  private:
    stage::EventDispatcher dispatcher_;
};

class ScriptedRating final : public shell::RatingPrompt {
  public:
    bool areRatingConditionsMet() override { return conditionsMet; }
    bool didRateCurrentVersion() override { return rated; }
    bool isRatingControllerLimitReached() override { return limitReached; }
    void showRatingDialog() override { ++dialogs; }
    void incrementEventCounter() override { ++events; }

    bool conditionsMet = false, rated = false, limitReached = false;
    int dialogs = 0, events = 0;
};

// The resume-screen rules as the shell relies on them: a deactivation that nobody owns holds the sound off
// and puts the resume screen up; a tap (tapResume) takes it down and lifts the hold.
class ScriptedLeave final : public shell::LeaveDialog {
  public:
    explicit ScriptedLeave(shell::Mainclass& root);
    bool resumeOn() const override { return state_->resumeOn; }
    bool backgroundMode() const override { return state_->background; }
    void tapResume();

  private:
    struct State {
        bool resumeOn = false;
        bool background = false;
    };
    std::weak_ptr<shell::Mainclass> root_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

class ScriptedReachability final : public shell::Reachability {
  public:
    bool isSupported() const override { return true; }
    bool reachable() const override { return online; }
    bool online = true;
};

// Makes the doubles above and keeps a pointer to each for the test (valid while the root lives).
class ScriptedServices final : public shell::ServiceFactory {
  public:
    double gateMs = 0;
    bool adsSupported = false;
    AdOutcome adOutcome = AdOutcome::Dismiss;
    double adMs = 500;
    bool withRating = true;  // a prompt is made only where ads are supported, as the root decides

    std::unique_ptr<shell::Gate> makeGate(shell::Mainclass& root) override;
    std::unique_ptr<shell::Ads> makeAds(shell::Mainclass& root) override;
    std::unique_ptr<shell::Kit> makeKit(shell::Mainclass& root) override;
    std::unique_ptr<shell::RatingPrompt> makeRatingPrompt(shell::Mainclass& root, bool android) override;
    std::unique_ptr<shell::LeaveDialog> makeLeaveDialog(shell::Mainclass& root) override;
    std::unique_ptr<shell::Reachability> makeReachability(shell::Mainclass& root) override;
    bool showNoNetworkDialog(shell::Mainclass& root) override {
        ++noNetworkDialogs;
        return true;
    }

    ScriptedAds* ads = nullptr;
    ScriptedKit* kit = nullptr;
    ScriptedRating* rating = nullptr;
    ScriptedLeave* leave = nullptr;
    ScriptedReachability* reachability = nullptr;
    int noNetworkDialogs = 0;
};

// A step that does nothing by itself: the test ends it through the root.
class StubStep final : public stage::Clip {
  public:
    StubStep(std::shared_ptr<const stage::Timeline> timeline, std::string name)
        : Clip(std::move(timeline)), name_(std::move(name)) {}
    std::string className() const override { return name_; }

  private:
    std::string name_;
};

// Every step class of the seven recipes, by name ("level24", "kessa.level1", ...).
std::vector<std::string> allStepClassNames();
// Binds a StubStep to each of `names`; each one made is appended to `made`.
void registerStubSteps(stage::ClassRegistry& registry, const std::vector<std::string>& names,
                       std::shared_ptr<std::vector<std::string>> made);

}  // namespace testing_support
