// The headless device facts and links: every answer is settable, the random source is seeded, and links are
// written down instead of opened.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/device.h"
#include "platform/links.h"

namespace platform::headless {

class HeadlessDevice final : public Device {
  public:
    explicit HeadlessDevice(const Clock& clock, uint64_t seed = 1) : clock_(clock), engine_(seed) {}

    std::string language() const override { return language_; }
    std::string manufacturer() const override { return manufacturer_; }
    std::string osCode() const override { return osCode_; }
    ScreenSize screenSize() const override { return screen_; }
    double random() override { return uniformUnit(engine_); }
    uint64_t nowMs() const override { return clock_.nowMs(); }

    void setLanguage(std::string tag) { language_ = std::move(tag); }
    void setManufacturer(std::string maker) { manufacturer_ = std::move(maker); }
    void setOsCode(std::string os) { osCode_ = std::move(os); }
    void setScreenSize(ScreenSize size) { screen_ = size; }
    void seed(uint64_t seed) { engine_.seed(seed); }

  private:
    const Clock& clock_;
    std::mt19937_64 engine_;
    std::string language_ = "en-US";
    std::string manufacturer_ = "Linux";
    std::string osCode_ = "linux";
    ScreenSize screen_{1280, 768};
};

class RecordingLinks final : public Links {
  public:
    bool open(const std::string& url) override;
    // Links that were accepted, in order.
    const std::vector<std::string>& opened() const { return opened_; }

  private:
    std::vector<std::string> opened_;
};

}  // namespace platform::headless
