// What the kit needs of the device and the settings, handed to CorVane::configure() by the game before the
// kit starts. Every pointer may be null (a test world, a device without the service): the kit then does
// without that part and logs it.
#pragma once

#include <memory>
#include <string>

#include "com/corvane/kit_consent.h"

namespace platform {
struct Platform;
struct Settings;
class Http;
class Storage;
class Device;
class Links;
class NativeExtensions;
class AppGroupDefaults;
class ExternalFiles;
class Reachability;
}  // namespace platform
namespace stage {
class Library;
}

namespace com::corvane {

struct KitServices {
    platform::Http* http = nullptr;
    platform::Storage* storage = nullptr;
    platform::Device* device = nullptr;
    platform::Links* links = nullptr;
    // Tells when the network comes or goes.
    platform::Reachability* reachability = nullptr;
    platform::NativeExtensions* extensions = nullptr;
    platform::AppGroupDefaults* appGroup = nullptr;
    platform::ExternalFiles* externalFiles = nullptr;
    // The kit server's address ("https://kit.example"); its base address is this with a "/" after it.
    std::string kitHost;
    // Handed to the app-group service at its setup: eight decimal digits.
    std::string appGroupSetupKey;
    // The content library, for the sizes of the kit's built-in pictures; null: they are drawn at a default.
    const stage::Library* library = nullptr;
    // Null: the gate's (gateConsent()).
    std::shared_ptr<KitConsent> consent;
};

// The device's services and the settings' kit host and app-group key, as the game hands them to the kit.
KitServices kitServicesFrom(platform::Platform& platform, const platform::Settings& settings);

}  // namespace com::corvane
