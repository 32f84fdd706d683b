// Sound on SDL_mixer. Build it with makeSdlSound(), which falls back to a silent recorder when the device
// cannot open. Chunks and tracks are loaded on first use and kept.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/sound.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace platform::sdl {

class MixerSound final : public Sound {
  public:
    // Opens the audio device; returns null (and logs) when it cannot.
    static std::unique_ptr<MixerSound> open(std::string soundsDir);
    struct Opened {};  // only open() can make one: the device must be open first
    MixerSound(Opened, std::string soundsDir);
    ~MixerSound() override;

    Channel play(const std::string& id, int loops = 0, double volume = 1.0) override;
    void stop(Channel channel) override;
    void setVolume(Channel channel, double volume) override;
    void stopAll() override;
    void playMusic(const std::string& id, double volume = 1.0) override;
    void stopMusic() override;
    void setMusicVolume(double volume) override;

    bool playing(Channel channel) const;

  private:
    Mix_Chunk* chunk(const std::string& id);
    bool current(Channel channel) const;

    struct ChunkFree {
        void operator()(Mix_Chunk* c) const;
    };
    struct MusicFree {
        void operator()(_Mix_Music* m) const;
    };

    std::string dir_;
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkFree>> chunks_;
    std::set<std::string> missing_;
    std::vector<uint64_t> serials_;
    uint64_t nextSerial_ = 1;
    std::unique_ptr<_Mix_Music, MusicFree> music_;
};

}  // namespace platform::sdl
