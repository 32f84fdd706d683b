// Everything the game gets from the device, in one place. The app builds the SDL one (after creating its
// window); tests build the headless one and script it through the typed pointers it also hands out.
//
// Each tick the game loop calls pumpEvents(), then drains input, lifecycle and accelerometer queues, and
// calls http->poll().
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/accelerometer.h"
#include "platform/ad_service.h"
#include "platform/advertising_id.h"
#include "platform/app_group.h"
#include "platform/app_rating.h"
#include "platform/application_defaults.h"
#include "platform/clock.h"
#include "platform/consent_form.h"
#include "platform/device.h"
#include "platform/external_files.h"
#include "platform/http.h"
#include "platform/input.h"
#include "platform/kit_extension.h"
#include "platform/lifecycle.h"
#include "platform/links.h"
#include "platform/microphone.h"
#include "platform/reachability.h"
#include "platform/sound.h"
#include "platform/storage.h"

struct SDL_Window;

namespace platform {

namespace headless {
class VirtualClock;
class RecordingSound;
class ScriptedAccelerometer;
class ScriptedMicrophone;
class HeadlessDevice;
class RecordingLinks;
class ScriptedAdService;
class ScriptedAppRating;
class ScriptedReachability;
class ScriptedConsentForm;
class ScriptedAdvertisingId;
class ScriptedApplicationDefaults;
class ScriptedNativeExtensions;
class ScriptedAppGroupDefaults;
class ScriptedExternalFiles;
}  // namespace headless

// Moves device events into the queues: SDL's event queue on a device, nothing in tests (they push directly).
class EventPump {
  public:
    virtual ~EventPump() = default;
    virtual void pumpEvents() = 0;
};

struct Platform {
    std::unique_ptr<Clock> clock;
    std::unique_ptr<Input> input;
    std::unique_ptr<Lifecycle> lifecycle;
    std::unique_ptr<Sound> sound;
    std::unique_ptr<Accelerometer> accelerometer;
    std::unique_ptr<Microphone> microphone;
    std::unique_ptr<Storage> storage;
    std::unique_ptr<Http> http;
    std::unique_ptr<Device> device;
    std::unique_ptr<Links> links;
    // Stand-ins for services this machine lacks (see each header for what the desktop one answers).
    std::unique_ptr<AdService> ads;
    std::unique_ptr<AppRating> rating;
    std::unique_ptr<Reachability> reachability;
    // The ad network's consent form, the advertising id with its tracking prompt, the application defaults
    // (IAB TCF texts, device id): what the start-up gate asks.
    std::unique_ptr<ConsentForm> consentForm;
    std::unique_ptr<AdvertisingId> advertisingId;
    std::unique_ptr<ApplicationDefaults> appDefaults;
    // The kit's native extension, the app-group defaults and the external-files folder.
    std::unique_ptr<NativeExtensions> extensions;
    std::unique_ptr<AppGroupDefaults> appGroup;
    std::unique_ptr<ExternalFiles> externalFiles;
    std::unique_ptr<EventPump> pump;

    void pumpEvents() {
        if (pump) pump->pumpEvents();
    }
};

struct SdlPlatformOptions {
    // The game's window, for its size; may be null before the window exists (the size then comes with the
    // first resize event).
    SDL_Window* window = nullptr;
    // Where stores and files live; empty: SDL_GetPrefPath's folder for the game.
    std::filesystem::path storageRoot;
    // The generated sounds.
    std::string soundsDir = std::string(GAME_GENERATED_DIR) + "/sounds";
};

// Needs SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) done by the app.
Platform makeSdlPlatform(const SdlPlatformOptions& options = {});

// The game's window: the stage's 1280 by 768 where the screen has room for it, else as much of it as the
// screen's usable area holds (the stage stretches to the window), so no edge of the game lies off the screen
// where the mouse cannot reach it. Resizable; null when SDL cannot make it (SDL_GetError says why).
SDL_Window* createGameWindow(const char* title);

// The headless platform and typed handles to its parts (owned by `platform`; valid while it lives, moves
// included).
struct HeadlessPlatform {
    Platform platform;
    headless::VirtualClock* clock = nullptr;
    headless::RecordingSound* sound = nullptr;
    headless::ScriptedAccelerometer* accelerometer = nullptr;
    headless::ScriptedMicrophone* microphone = nullptr;
    headless::HeadlessDevice* device = nullptr;
    headless::RecordingLinks* links = nullptr;
    headless::ScriptedAdService* ads = nullptr;
    headless::ScriptedAppRating* rating = nullptr;
    headless::ScriptedReachability* reachability = nullptr;
    headless::ScriptedConsentForm* consentForm = nullptr;
    headless::ScriptedAdvertisingId* advertisingId = nullptr;
    headless::ScriptedApplicationDefaults* appDefaults = nullptr;
    headless::ScriptedNativeExtensions* extensions = nullptr;
    headless::ScriptedAppGroupDefaults* appGroup = nullptr;
    headless::ScriptedExternalFiles* externalFiles = nullptr;
};

// Storage under root; sounds known by their recipes in assets/sounds; real HTTP (tests run loopback servers).
HeadlessPlatform makeHeadlessPlatform(const std::filesystem::path& root);

}  // namespace platform
