/*
 * Plays short sounds on a fixed set of mixer channels, plus one music track at a time. Each play()
 * stamps its channel with a fresh serial and returns index and serial together; later calls on
 * that handle act only while the stamp still matches, so a handle to a replaced sound does
 * nothing. Sounds load on first play and stay cached until destruction, while music is loaded anew
 * by every playMusic().
 */
#include "platform/sdl/mixer_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "base/log.h"
#include "platform/headless/recording_sound.h"

namespace platform {

std::unique_ptr<Sound> makeSdlSound(std::string soundsDir) {
    if (auto mixer = sdl::MixerSound::open(soundsDir)) return mixer;
    // Logged by open(); the game goes on without sound.
    return std::make_unique<headless::RecordingSound>();
}

}  // namespace platform

namespace platform::sdl {
namespace {

constexpr int kChannels = 16;

// Scales to SDL_mixer's integer range, rounding to nearest: 0.5 after clamping becomes 64 of 128.
int mixerVolume(double volume) { return static_cast<int>(std::lround(clampVolume(volume) * MIX_MAX_VOLUME)); }

}  // namespace

void MixerSound::ChunkFree::operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
void MixerSound::MusicFree::operator()(_Mix_Music* m) const { Mix_FreeMusic(m); }

MixerSound::MixerSound(Opened, std::string soundsDir) : dir_(std::move(soundsDir)), serials_(kChannels, 0) {}

std::unique_ptr<MixerSound> MixerSound::open(std::string soundsDir) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        base::log(std::string("[Sound] no audio, playing silently: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
        base::log(std::string("[Sound] audio device did not open, playing silently: ") + Mix_GetError());
        // No object exists yet, so no destructor would balance the SDL_InitSubSystem above.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::make_unique<MixerSound>(Opened{}, std::move(soundsDir));
}

MixerSound::~MixerSound() {
    // Playback halts before the samples are freed, and both are freed before the device closes.
    // Left to the members' own destructors, the freeing would come after Mix_CloseAudio().
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    music_.reset();
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerSound::chunk(const std::string& id) {
    if (auto it = chunks_.find(id); it != chunks_.end()) return it->second.get();
    // A failed id is remembered, so repeated plays neither touch the disk nor log again.
    if (missing_.count(id)) return nullptr;
    Mix_Chunk* c = nullptr;
    if (!id.empty() && id.find('/') == std::string::npos) c = Mix_LoadWAV((dir_ + "/" + id + ".wav").c_str());
    if (!c) {
        missing_.insert(id);
        base::log("[Sound] no sound '" + id + "'");
        return nullptr;
    }
    return chunks_.emplace(id, std::unique_ptr<Mix_Chunk, ChunkFree>(c)).first->second.get();
}

bool MixerSound::current(Channel channel) const {
    return channel.index >= 0 && channel.index < kChannels &&
           serials_[static_cast<size_t>(channel.index)] == channel.serial;
}

Channel MixerSound::play(const std::string& id, int loops, double volume) {
    Mix_Chunk* c = chunk(id);
    if (!c) return {};
    // SDL_mixer counts extra repeats: 0 plays once, 2 plays three times, -1 repeats until halted.
    int index = Mix_PlayChannel(-1, c, loops < 0 ? -1 : loops);
    if (index < 0) {
        // Every channel busy: cut the oldest, as a child hears the newest tap first.
        int oldest = 0;
        // The lowest serial is the earliest started. With serials 1 to 16 on channels 0 to 15, the
        // next sound takes channel 0 with serial 17, and the old handle {0, 1} goes stale.
        for (int i = 1; i < kChannels; ++i)
            if (serials_[static_cast<size_t>(i)] < serials_[static_cast<size_t>(oldest)]) oldest = i;
        index = Mix_PlayChannel(oldest, c, loops < 0 ? -1 : loops);
        if (index < 0) return {};
    }
    Mix_Volume(index, mixerVolume(volume));
    serials_[static_cast<size_t>(index)] = nextSerial_++;
    return {index, serials_[static_cast<size_t>(index)]};
}

void MixerSound::stop(Channel channel) {
    if (current(channel)) Mix_HaltChannel(channel.index);
}

void MixerSound::setVolume(Channel channel, double volume) {
    if (current(channel)) Mix_Volume(channel.index, mixerVolume(volume));
}

bool MixerSound::playing(Channel channel) const {
    return current(channel) && Mix_Playing(channel.index) != 0;
}

void MixerSound::stopAll() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
}

void MixerSound::playMusic(const std::string& id, double volume) {
    Mix_HaltMusic();
    music_.reset();
    if (id.empty() || id.find('/') != std::string::npos) {
        base::log("[Sound] no music '" + id + "'");
        return;
    }
    music_.reset(Mix_LoadMUS((dir_ + "/" + id + ".wav").c_str()));
    if (!music_) {
        // Only the log line is held back; the load is tried again on each call. The prefix keeps a
        // missing track from blocking a sound of the same id in chunk().
        if (missing_.insert("music:" + id).second) base::log("[Sound] no music '" + id + "'");
        return;
    }
    Mix_VolumeMusic(mixerVolume(volume));
    Mix_PlayMusic(music_.get(), -1);
}

// The track stays loaded until the next playMusic() or destruction.
void MixerSound::stopMusic() { Mix_HaltMusic(); }

void MixerSound::setMusicVolume(double volume) { Mix_VolumeMusic(mixerVolume(volume)); }

}  // namespace platform::sdl
