// Sounds and music by library id. Every id names a generated WAV file, "<sounds dir>/<id>.wav"; the build
// makes them from the recipes in assets/sounds.
//
// A sound plays on a channel; play() returns a handle to that channel, which later calls use to stop the
// sound or change its volume. A handle stays tied to the sound it started: once the channel was reused by
// another sound, an old handle does nothing. An unknown id is logged once and gives an invalid handle.
//
// Volumes run from 0 to 1. Larger values (the game passes 2 in places) are clamped to 1 without a word.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct Channel {
    int index = -1;
    uint64_t serial = 0;  // which play on that channel this handle belongs to
    bool valid() const { return index >= 0; }
    bool operator==(const Channel&) const = default;
};

class Sound {
  public:
    // loops: how many times the sound plays again after the first; kForever repeats until stopped.
    static constexpr int kForever = -1;

    virtual ~Sound() = default;
    virtual Channel play(const std::string& id, int loops = 0, double volume = 1.0) = 0;
    virtual void stop(Channel channel) = 0;
    virtual void setVolume(Channel channel, double volume) = 0;
    // Stops every sound and the music.
    virtual void stopAll() = 0;

    // One music track at a time; it always loops. Starting a track replaces the one playing.
    virtual void playMusic(const std::string& id, double volume = 1.0) = 0;
    virtual void stopMusic() = 0;
    virtual void setMusicVolume(double volume) = 0;
};

// The volume rule shared by every implementation: [0, 1], larger clamped, NaN (logged) treated as silence.
double clampVolume(double volume);

// Picks the SDL_mixer sound when the audio device opens, else (logged once) the recording one, so a machine
// without audio runs the game silently.
std::unique_ptr<Sound> makeSdlSound(std::string soundsDir);

}  // namespace platform
