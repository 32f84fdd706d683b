// Facts about the device the game shows or sends (language for the string tables, maker and OS for our
// server's statistics), a random source, and the time.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "platform/clock.h"

struct SDL_Window;

namespace platform {

struct ScreenSize {
    int width = 0, height = 0;
};

class Device {
  public:
    virtual ~Device() = default;
    // The player's preferred language as a BCP 47 tag, "en-US", or just "en" when the region is unknown.
    virtual std::string language() const = 0;
    // Who made the device; desktop builds say "Linux".
    virtual std::string manufacturer() const = 0;
    // "linux", "android", "ios", "windows" or "macos".
    virtual std::string osCode() const = 0;
    // The screen the game fills, in pixels: the whole screen on a phone or a tablet; on the desktop, where
    // the stage stretches to the game's window, the window.
    virtual ScreenSize screenSize() const = 0;
    // Uniform in [0, 1).
    virtual double random() = 0;
    virtual uint64_t nowMs() const = 0;
};

// The tag for a locale as the system gives it: "en" + "us" -> "en-US". A language that is not two or three
// letters (a "C" or "POSIX" locale, an empty one) gives "en", so the game always finds a string table; a bad
// country is dropped.
std::string languageTag(const char* language, const char* country);

// A draw in [0, 1) from a 64-bit engine, the same sequence for the same seed on every machine.
double uniformUnit(std::mt19937_64& engine);

// The SDL device; the clock must outlive it.
// With a window, the window is the screen the game fills (see screenSize); without one, the whole screen.
std::unique_ptr<Device> makeSdlDevice(const Clock& clock, SDL_Window* window = nullptr);

}  // namespace platform
