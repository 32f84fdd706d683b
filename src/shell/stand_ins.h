// Services for the root clip where the real one is not wired (yet) or not wanted: a gate that finishes after
// a set time, no ad network, a kit that is started but shows nothing, a watch of the app's background state
// in place of the leave/resume dialog, a network that is always there. Tests build on them (they can say
// when the gate finishes); the desktop game uses them for what the machine lacks.
#pragma once

#include <memory>

#include "shell/services.h"

namespace shell {

// Finishes `afterMs` after it is made (0: at the next timer phase), doing to the root what the consent chain
// does at its end: the bar shows again at its frame 1, and `preloaderActive` is cleared.
class TimedGate final : public Gate {
  public:
    TimedGate(Mainclass& root, double afterMs);
    stage::DisplayObjectPtr clip() override { return clip_; }
    bool isInit() const override { return *done_; }

  private:
    stage::ClipPtr clip_;
    std::shared_ptr<bool> done_ = std::make_shared<bool>(false);
};

class NoAds final : public Ads {
  public:
    bool isSupported() const override { return false; }
    void showInterstitialAd(bool) override {}
    void setVisibility(bool) override {}
    stage::EventDispatcher& events() override { return events_; }

  private:
    stage::EventDispatcher events_;
};

class IdleKit final : public Kit {
  public:
    void init(const std::shared_ptr<Mainclass>&, const std::string&) override {}
    void initByEvent() override { started_ = true; }
    void showMoreGamesApp(const std::shared_ptr<Mainclass>&) override {}
    void showInterstitialAds(const std::shared_ptr<Mainclass>&) override {}
    stage::EventDispatcher& dispatcher() override { return dispatcher_; }
    bool started() const { return started_; }

  private:
    stage::EventDispatcher dispatcher_;
    bool started_ = false;
};

// Knows only whether the app is in the background; it never puts up a screen.
class BackgroundWatch final : public LeaveDialog {
  public:
    explicit BackgroundWatch(Mainclass& root);
    bool resumeOn() const override { return false; }
    bool backgroundMode() const override { return *background_; }

  private:
    std::shared_ptr<bool> background_ = std::make_shared<bool>(false);
};

class AlwaysOnline final : public Reachability {
  public:
    bool isSupported() const override { return false; }
    bool reachable() const override { return true; }
};

// All of the above; a gate that finishes at once.
class StandInServices : public ServiceFactory {
  public:
    explicit StandInServices(double gateMs = 0) : gateMs_(gateMs) {}
    std::unique_ptr<Gate> makeGate(Mainclass& root) override;
    std::unique_ptr<Ads> makeAds(Mainclass& root) override;
    std::unique_ptr<Kit> makeKit(Mainclass& root) override;
    std::unique_ptr<RatingPrompt> makeRatingPrompt(Mainclass& root, bool android) override;
    std::unique_ptr<LeaveDialog> makeLeaveDialog(Mainclass& root) override;
    std::unique_ptr<Reachability> makeReachability(Mainclass& root) override;
    bool showNoNetworkDialog(Mainclass& root) override;

  private:
    double gateMs_;
};

}  // namespace shell
