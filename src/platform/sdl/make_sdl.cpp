#include <SDL.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "base/log.h"
#include "platform/ad_network.h"
#include "platform/platform.h"
#include "platform/sdl/event_translator.h"
#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sensor_accelerometer.h"

namespace platform {
namespace {

bool isDesktop();

class SdlPump final : public EventPump {
  public:
    SdlPump(const Clock& clock, Input& input, Lifecycle& lifecycle, Accelerometer& accelerometer,
            KeyboardAccelerometer* keyboardTilt, SDL_Window* window)
        : clock_(clock), accelerometer_(accelerometer), translator_(input, lifecycle, keyboardTilt) {
        // A desktop's window can take the whole screen; a phone's always has it.
        if (window && isDesktop())
            translator_.setFullscreenSwitch([window] { sdl::toggleFullscreen(window); });
    }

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

constexpr const char* kOrganisation = "studio";
constexpr const char* kApplication = "cooking";

bool envSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// The user's home folder as the password database has it.
std::optional<std::filesystem::path> accountHome() {
    const passwd* pw = ::getpwuid(::getuid());
    if (!pw || !pw->pw_dir || !*pw->pw_dir) return std::nullopt;
    return std::filesystem::path(pw->pw_dir);
}

// Where the player's choices are kept: SDL's folder for the user ($XDG_DATA_HOME, else $HOME/.local/share,
// then the studio and the game). Started with no HOME at all (from a service, under `env -i`), SDL finds
// none; the same folder is then found from the user's home in the password database, so such a start still
// reads what the player chose before and keeps what they choose now. Only when that fails too does the game
// keep them in the working folder.
std::filesystem::path prefPath() {
    if (char* path = SDL_GetPrefPath(kOrganisation, kApplication)) {
        std::filesystem::path p(path);
        SDL_free(path);
        return p;
    }
    const std::string why = SDL_GetError();
    if (!envSet("HOME") && !envSet("XDG_DATA_HOME")) {
        if (const auto home = accountHome()) {
            const std::filesystem::path p = *home / ".local" / "share" / kOrganisation / kApplication;
            std::error_code ec;
            std::filesystem::create_directories(p, ec);
            if (!ec) {
                base::log("[Storage] HOME is not set; the preferences folder is the user's own: " +
                          p.string());
                return p;
            }
        }
    }
    base::log("[Storage] no preferences folder, using the working folder: " + why);
    return std::filesystem::current_path() / "save";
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
    p.device = makeSdlDevice(*p.clock, options.window);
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
    p.pump = std::make_unique<SdlPump>(*p.clock, *p.input, *p.lifecycle, *p.accelerometer, keyboardTilt,
                                       options.window);
    return p;
}

}  // namespace platform
