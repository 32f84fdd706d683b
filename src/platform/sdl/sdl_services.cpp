// The small SDL services: clock, device facts, links.
#include <SDL.h>

#include <memory>
#include <random>

#include "base/log.h"
#include "platform/device.h"
#include "platform/links.h"
#include "platform/sdl/sdl_clock.h"

namespace platform {
namespace {

class SdlDevice final : public Device {
  public:
    SdlDevice(const Clock& clock, SDL_Window* window)
        : clock_(clock), window_(window), engine_(std::random_device{}()) {}

    std::string language() const override {
        std::string tag = "en";
        if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
            tag = languageTag(locales[0].language, locales[0].country);
            SDL_free(locales);
        }
        return tag;
    }

    std::string manufacturer() const override {
        // SDL does not expose the maker of a phone; the platform name is what our statistics group by.
        const std::string os = SDL_GetPlatform();
        if (os == "iOS") return "Apple";
        return os;
    }

    std::string osCode() const override {
        const std::string os = SDL_GetPlatform();
        if (os == "Android") return "android";
        if (os == "iOS") return "ios";
        if (os == "Windows") return "windows";
        if (os == "Mac OS X") return "macos";
        return "linux";
    }

    ScreenSize screenSize() const override {
        // The popups and the kit's interstitial undo the stage's stretch by this shape: on the desktop the
        // stage is stretched to the window, whatever the monitor's shape.
        if (window_) {
            int w = 0, h = 0;
            SDL_GetWindowSizeInPixels(window_, &w, &h);
            if (w > 0 && h > 0) return {w, h};
        }
        SDL_DisplayMode mode{};
        if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return {0, 0};
        return {mode.w, mode.h};
    }

    double random() override { return uniformUnit(engine_); }
    uint64_t nowMs() const override { return clock_.nowMs(); }

  private:
    const Clock& clock_;
    SDL_Window* window_ = nullptr;
    std::mt19937_64 engine_;
};

class SdlLinks final : public Links {
  public:
    bool open(const std::string& url) override {
        if (!isOpenableLink(url)) {
            base::log("[Links] refused '" + url + "'");
            return false;
        }
        if (SDL_OpenURL(url.c_str()) != 0) {
            base::log(std::string("[Links] could not open a link: ") + SDL_GetError());
            return false;
        }
        return true;
    }
};

}  // namespace

std::unique_ptr<Device> makeSdlDevice(const Clock& clock, SDL_Window* window) {
    return std::make_unique<SdlDevice>(clock, window);
}
std::unique_ptr<Links> makeSdlLinks() { return std::make_unique<SdlLinks>(); }

}  // namespace platform
