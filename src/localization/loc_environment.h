// What a text engine needs of the device: where the player's language choice is kept, the system language,
// where the string-table files are, and how the logical screen is stretched onto the device's.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "stage/geometry.h"

namespace platform {
class Storage;
struct Platform;
}  // namespace platform
namespace stage {
class Library;
}

namespace localization {

struct LocEnvironment {
    // The stores; null: no choice is read or kept (logged once per engine).
    platform::Storage* storage = nullptr;
    // The system language as a tag ("pt-BR", "en"); empty or unset: none.
    std::function<std::string()> systemLanguage;
    // The folder of the string-table files.
    std::filesystem::path stringsDir = GAME_ASSETS_DIR "/strings/";
    // Device pixels per stage unit, horizontally and vertically (the 1280 by 768 stage stretched to the
    // screen); unset: 1 and 1.
    std::function<stage::Point()> screenStretch;
    // The content library, for the flag pictures of the language picker; null: flags without pictures.
    const stage::Library* library = nullptr;
};

// The game's environment: the platform's storage and device, the device's screen, the game's library.
LocEnvironment environmentFrom(platform::Platform& platform, const stage::Library& library);

}  // namespace localization
