// Settings compiled into the game: account data and hosts. Tests build the game with their own (servers on
// loopback). None of these is a secret; they identify this title to the services it talks to.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct Settings {
    // The cross-promotion kit's key for this title: 32 lower-case hexadecimal digits, the same on every
    // platform.
    std::string gameKey = "5f3c9a1e7b2d4c6f8a0e1b3d5c7f9a2e";
    // Ad units: banner and interstitial, for Android and for iOS.
    std::string androidBannerUnit = "android-banner";
    std::string androidInterstitialUnit = "android-interstitial";
    std::string iosBannerUnit = "ios-banner";
    std::string iosInterstitialUnit = "ios-interstitial";
    // The devices the ad network serves test ads to (the maker's own phones).
    std::vector<std::string> adTestDevices = {"test-device-1", "test-device-2", "test-device-3"};
    // The application descriptor: its id and version number. The rating prompt keeps its counters per
    // version, in a store named after both.
    std::string applicationId = "com.studio.cookinggame";
    std::string version = "1.0.0";
    // Hosts of the consent server and the kit server (no trailing slash).
    std::string consentHost = "https://consent.example.invalid";
    std::string kitHost = "https://kit.example.invalid";
    // Handed to the app-group defaults shared by the studio's apps when the kit sets them up.
    std::string appGroupSetupKey = "48203916";
};

// Settings from a JSON file (`--settings FILE` of the game and the replay tool), so that a build can be pointed
// at a local server: an object whose keys are the field names above ("consentHost", "kitHost", ...), each a
// text. Keys it leaves out keep the compiled-in values. A host must be an https URL, or plain http on this
// machine (localhost, 127.0.0.1, [::1]); a trailing slash is dropped. Anything wrong (no such file, not JSON,
// an unknown key, a value that is no text, a bad host) is written to `problems` and nothing is taken from the
// file: none is returned.
std::optional<Settings> loadSettingsFile(const std::filesystem::path& file, const Settings& base,
                                         std::vector<std::string>& problems);

}  // namespace platform
