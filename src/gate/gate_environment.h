// What the start-up gate needs of the device, the settings and its neighbours, handed to it once per run by
// whoever builds the game (BootUp::setup). A gate without one runs as on a device with none of these
// services: no popup script, no consent form, no advertising id; it then completes on its first frame.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "com/privacy/privacy_policy.h"

namespace platform {
class AdvertisingId;
class ApplicationDefaults;
class ConsentForm;
}  // namespace platform

namespace gate {

struct GateEnvironment {
    com::privacy::PrivacyEnvironment privacy;
    platform::ConsentForm* consentForm = nullptr;
    platform::AdvertisingId* advertisingId = nullptr;
    platform::ApplicationDefaults* appDefaults = nullptr;

    // The neighbours the gate starts. Each is a call point that does nothing while it is empty (the kit and
    // the network watcher are wired here once they exist).
    // The kit's app-group defaults (AppGroup.init), started one frame after the gate is built.
    std::function<void()> startAppGroupDefaults;
    // The kit's installed-games scan with the script's app ids and keys (unset ones as none).
    std::function<void(const std::optional<std::string>& appIds, const std::optional<std::string>& keys)>
        scanInstalledGames;
    // Builds the network watcher once, on the first pass.
    std::function<void()> startNetworkWatcher;
    // Whether the kit has started, and the reload of its storage rights from the consent rights.
    std::function<bool()> kitStarted;
    std::function<void()> reloadKitStorageRights;
};

}  // namespace gate
