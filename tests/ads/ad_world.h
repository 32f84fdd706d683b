// A headless stage with the ad-network wrapper made as the root clip makes it, on the stand-in SDK of the
// headless device, with consent flags the test sets and a clock of the wrapper's own that the test may move
// by hand; the wrapper's events and log lines are written down in order.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_consent.h"
#include "ads/ad_mob_as_v3.h"
#include "platform/clock.h"
#include "platform/headless/scripted_ad_service.h"
#include "platform/headless/scripted_services.h"
#include "stage/log.h"
#include "stage/stage.h"
#include "support/headless_game.h"

namespace ads_test {

using Events = std::vector<std::string>;
inline const std::string F = ads::AdMobAsV3::FAILED_LOAD, T = ads::AdMobAsV3::TIMER_ENDED,
                         P = ads::AdMobAsV3::SCREEN_PRESENTED, D = ads::AdMobAsV3::SCREEN_DISMISSED;

// The gate as the wrapper reads it: flags set directly, and CONSENT_ACQUIRE sent by acquire().
class FakeConsent final : public ads::AdConsent {
  public:
    bool isInit() const override { return init; }
    void whenAcquired(std::function<void()> cb) override { acquired_ = std::move(cb); }
    void stopWaiting() override { acquired_ = nullptr; }
    bool isIBA() const override { return iba; }
    bool isCoppa() const override { return coppa; }
    bool isCoppaEU() const override { return coppaEU; }
    bool isCoppaWR() const override { return coppaWR; }
    bool isFundingChoice() const override { return fundingChoice; }
    bool isSkipFundingChoice() const override { return skipFundingChoice; }
    std::string getContentRating() const override { return rating; }

    void acquire() {
        init = true;
        if (auto cb = acquired_) cb();
    }
    bool waitedFor() const { return acquired_ != nullptr; }

    bool init = false, iba = true, coppa = false, coppaEU = false, coppaWR = false, fundingChoice = false,
         skipFundingChoice = false;
    std::string rating;

  private:
    std::function<void()> acquired_;
};

// Follows the virtual clock unless a test pins it.
class WrapperClock final : public platform::Clock {
  public:
    explicit WrapperClock(const platform::Clock& base) : base_(base) {}
    uint64_t nowMs() const override { return pinned_ >= 0 ? static_cast<uint64_t>(pinned_) : base_.nowMs(); }
    void pin(int64_t ms) { pinned_ = ms; }

  private:
    const platform::Clock& base_;
    int64_t pinned_ = -1;
};

struct LogCapture {
    explicit LogCapture(std::function<double()> now = {}) : now_(std::move(now)) {
        previous = stage::setLogSink([this](std::string_view l) {
            lines.emplace_back(l);
            times.push_back(now_ ? now_() : 0);
        });
    }
    ~LogCapture() { stage::setLogSink(previous); }
    bool has(const std::string& text) const { return at(text) >= 0; }
    // The time of the first line holding `text` (from `from` on); -1 when none.
    double at(const std::string& text, double from = 0) const {
        for (size_t i = 0; i < lines.size(); ++i)
            if (times[i] >= from && lines[i].find(text) != std::string::npos) return times[i];
        return -1;
    }
    int count(const std::string& text) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(text) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;
    std::vector<double> times;
    stage::LogSink previous;
    std::function<double()> now_;
};

struct AdWorld {
    AdWorld() : clock(*game.device().platform.clock) {}
    ~AdWorld() { adMob.reset(); }

    platform::headless::ScriptedAdService& sdk() { return *game.device().ads; }

    void make(const std::string& manufacturer = "Linux", std::string bannerId = "android-banner") {
        ads::AdDevice d{.sdk = game.device().platform.ads.get(),
                        .clock = &clock,
                        .manufacturer = manufacturer,
                        .library = &game.library(),
                        .testDeviceIds = {"dev-1", "dev-2", "dev-3"},
                        .consent = consent};
        adMob =
            ads::AdMobAsV3::create(std::move(d), game.stage(), std::move(bannerId), "android-interstitial",
                                   "ios-banner", "ios-interstitial", 1280, 768, false, false, true);
        for (const char* type :
             {ads::AdMobAsV3::SCREEN_PRESENTED, ads::AdMobAsV3::SCREEN_DISMISSED, ads::AdMobAsV3::FAILED_LOAD,
              ads::AdMobAsV3::TIMER_ENDED, ads::AdMobAsV3::ACTIVATE_ON, ads::AdMobAsV3::DESTROY_BANNER}) {
            adMob->addListener(type, {}, "", [this](stage::Event& e) {
                if (e.type != ads::AdMobAsV3::ACTIVATE_ON && e.type != ads::AdMobAsV3::DESTROY_BANNER)
                    seen.push_back(e.type);
                else
                    others.push_back(e.type);
            });
        }
    }
    // The usual start: consent given, the SDK up, one ad preloaded and the start-of-run cool-down over.
    void ready() {
        consent->init = true;
        make();
        game.wait(ads::AdMobAsV3::ACTIVATE_TIME_DELAY + 200);
    }
    bool overlayUp() { return game.stage().child(ads::AdMobAsV3::kOverlayName) != nullptr; }
    // The overlay's three seconds, the ad's second on the screen and the fades after it.
    void playOut() { game.wait(7000); }
    // Frames of the overlay: three seconds' worth at the stage's rate.
    int overlayFrames() {
        return static_cast<int>(game.stage().frameRate() * ads::AdMobAsV3::kOverlaySeconds);
    }

    testing_support::HeadlessGame game;
    WrapperClock clock;
    std::shared_ptr<FakeConsent> consent = std::make_shared<FakeConsent>();
    std::shared_ptr<ads::AdMobAsV3> adMob;
    Events seen;
    Events others;
};

}  // namespace ads_test
