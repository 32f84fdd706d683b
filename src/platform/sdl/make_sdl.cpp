#include <SDL.h>

#include "base/log.h"
#include "platform/ad_network.h"
#include "platform/platform.h"
#include "platform/sdl/event_translator.h"
#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sensor_accelerometer.h"

namespace platform {
namespace {

class SdlPump final : public EventPump {
  public:
    SdlPump(const Clock& clock, Input& input, Lifecycle& lifecycle, Accelerometer& accelerometer,
            KeyboardAccelerometer* keyboardTilt)
        : clock_(clock), accelerometer_(accelerometer), translator_(input, lifecycle, keyboardTilt) {}

    void pumpEvents() override {
        translator_.startPump();
        SDL_Event e;
        while (SDL_PollEvent(&e)) translator_.translate(e);
        accelerometer_.update(clock_.nowMs());
    }

  private:
    const Clock& clock_;
    Accelerometer& accelerometer_;
    sdl::EventTranslator translator_;
};

// A phone or tablet without an accelerometer: tilt steps see isSupported() false and offer another way.
class NoAccelerometer final : public Accelerometer {
  public:
    bool isSupported() const override { return false; }
    void update(uint64_t) override {}
};

bool isDesktop() {
    const std::string os = SDL_GetPlatform();
    return os != "Android" && os != "iOS";
}

std::filesystem::path prefPath() {
    char* path = SDL_GetPrefPath("studio", "cooking");
    if (!path) {
        base::log(std::string("[Storage] no preferences folder, using the working folder: ") +
                  SDL_GetError());
        return std::filesystem::current_path() / "save";
    }
    std::filesystem::path p(path);
    SDL_free(path);
    return p;
}

}  // namespace

Platform makeSdlPlatform(const SdlPlatformOptions& options) {
    Platform p;
    p.clock = std::make_unique<sdl::SdlClock>();
    p.input = std::make_unique<Input>();
    if (options.window) {
        int w = 0, h = 0;
        SDL_GetWindowSize(options.window, &w, &h);
        p.input->setWindowSize(w, h);
    }
    p.lifecycle = std::make_unique<Lifecycle>();
    p.sound = makeSdlSound(options.soundsDir);

    KeyboardAccelerometer* keyboardTilt = nullptr;
    if (auto sensor = sdl::SensorAccelerometer::open()) {
        p.accelerometer = std::move(sensor);
    } else if (!isDesktop()) {
        p.accelerometer = std::make_unique<NoAccelerometer>();
    } else {
        auto keys = std::make_unique<KeyboardAccelerometer>();
        keyboardTilt = keys.get();
        p.accelerometer = std::move(keys);
    }

    p.microphone = makeSdlMicrophone();
    p.storage = std::make_unique<Storage>(options.storageRoot.empty() ? prefPath() : options.storageRoot);
    p.http = makeCurlHttp();
    p.device = makeSdlDevice(*p.clock);
    p.links = makeSdlLinks();
    p.ads = makeDesktopAdNetwork(*p.clock);
    p.rating = makeUnavailableAppRating();
    p.reachability = makeOnlineReachability();
    p.consentForm = makeUnsupportedConsentForm();
    p.advertisingId = makeUnsupportedAdvertisingId();
    p.appDefaults = makeStoredApplicationDefaults(*p.storage);
    p.extensions = makeNoNativeExtensions();
    p.appGroup = makeStoreAppGroupDefaults(*p.storage);
    p.externalFiles = makeNoExternalFiles();
    p.pump = std::make_unique<SdlPump>(*p.clock, *p.input, *p.lifecycle, *p.accelerometer, keyboardTilt);
    return p;
}

}  // namespace platform
