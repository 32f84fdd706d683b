// A Sound that plays nothing and writes down every call, for tests ("did the oven door sound once, looped,
// at half volume?"). It keeps the same rules as the real one: clamped volumes, handles that go stale when
// their channel is reused, unknown ids logged once (when it knows the ids: give it the folder of recipes or
// sounds).
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/sound.h"

namespace platform::headless {

struct SoundCall {
    enum class Kind { Play, Stop, Volume, StopAll, PlayMusic, StopMusic, MusicVolume };
    Kind kind = Kind::Play;
    std::string id;  // the sound or track (for Stop and Volume: the id playing on that channel)
    int loops = 0;
    double volume = 1.0;
    Channel channel;
};

class RecordingSound final : public Sound {
  public:
    // With a folder, only ids with a file "<id>.<extension>" there are known; without, every id is.
    explicit RecordingSound(std::filesystem::path idsDir = {}, std::string extension = ".txt");

    Channel play(const std::string& id, int loops = 0, double volume = 1.0) override;
    void stop(Channel channel) override;
    void setVolume(Channel channel, double volume) override;
    void stopAll() override;
    void playMusic(const std::string& id, double volume = 1.0) override;
    void stopMusic() override;
    void setMusicVolume(double volume) override;

    const std::vector<SoundCall>& calls() const { return calls_; }
    void clear() { calls_.clear(); }
    // Ids started with play(), in order.
    std::vector<std::string> played() const;
    // A sound counts as playing from play() until stopped (nothing here ever ends by itself).
    bool playing(Channel channel) const;
    const std::string& music() const { return music_; }

  private:
    struct Slot {
        std::string id;
        uint64_t serial = 0;
        bool playing = false;
    };
    static constexpr int kChannels = 16;

    bool known(const std::string& id);
    Slot* slotOf(Channel channel);

    std::filesystem::path idsDir_;
    std::string extension_;
    std::set<std::string> reportedUnknown_;
    std::vector<Slot> slots_ = std::vector<Slot>(kChannels);
    uint64_t nextSerial_ = 1;
    std::string music_;
    std::vector<SoundCall> calls_;
};

}  // namespace platform::headless
