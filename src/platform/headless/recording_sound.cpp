/*
 * Mimics a mixer with a fixed set of channels and appends what it is asked to a call list. Each
 * start stamps its slot with a fresh serial, and a handle carries slot index plus serial, so a
 * handle stops matching once the slot is reused. Stop and volume calls on such a handle leave no
 * record. An unknown id is logged once; play() still records the attempt, but playMusic() drops
 * it.
 */
#include "platform/headless/recording_sound.h"

#include <system_error>

#include "base/log.h"

namespace platform::headless {

RecordingSound::RecordingSound(std::filesystem::path idsDir, std::string extension)
    : idsDir_(std::move(idsDir)), extension_(std::move(extension)) {}

bool RecordingSound::known(const std::string& id) {
    if (idsDir_.empty()) return true;
    std::error_code ec;
    // A slash is refused, so an id can't name a file in another folder; with ec, a failed lookup
    // reads as unknown.
    const bool exists = !id.empty() && id.find('/') == std::string::npos &&
                        std::filesystem::is_regular_file(idsDir_ / (id + extension_), ec);
    if (!exists && reportedUnknown_.insert(id).second) base::log("[Sound] no sound '" + id + "'");
    return exists;
}

RecordingSound::Slot* RecordingSound::slotOf(Channel channel) {
    if (channel.index < 0 || channel.index >= kChannels) return nullptr;
    Slot& s = slots_[static_cast<size_t>(channel.index)];
    return s.serial == channel.serial ? &s : nullptr;
}

Channel RecordingSound::play(const std::string& id, int loops, double volume) {
    // The channel keeps its default value for an unknown id; played() later filters on
    // channel.valid().
    SoundCall call{SoundCall::Kind::Play, id, loops, clampVolume(volume), {}};
    if (known(id)) {
        // Like a mixer: the first free channel, else the oldest sound is cut.
        int chosen = -1;
        for (int i = 0; i < kChannels && chosen < 0; ++i)
            if (!slots_[static_cast<size_t>(i)].playing) chosen = i;
        // All slots are busy, and the lowest serial is the oldest start. With serials 1 to 16 in
        // slots 0 to 15, the next sound takes slot 0 with serial 17, and the old handle {0, 1}
        // goes stale.
        if (chosen < 0) {
            chosen = 0;
            for (int i = 1; i < kChannels; ++i)
                if (slots_[static_cast<size_t>(i)].serial < slots_[static_cast<size_t>(chosen)].serial)
                    chosen = i;
        }
        Slot& s = slots_[static_cast<size_t>(chosen)];
        s = Slot{id, nextSerial_++, true};
        call.channel = Channel{chosen, s.serial};
    }
    calls_.push_back(call);
    return call.channel;
}

void RecordingSound::stop(Channel channel) {
    Slot* s = slotOf(channel);
    if (!s) return;
    calls_.push_back({SoundCall::Kind::Stop, s->id, 0, 0.0, channel});
    // The serial stays, so the handle still resolves until play() reuses the slot.
    s->playing = false;
}

void RecordingSound::setVolume(Channel channel, double volume) {
    Slot* s = slotOf(channel);
    if (!s) return;
    calls_.push_back({SoundCall::Kind::Volume, s->id, 0, clampVolume(volume), channel});
}

void RecordingSound::stopAll() {
    for (Slot& s : slots_) s.playing = false;
    music_.clear();
    calls_.push_back({SoundCall::Kind::StopAll, {}, 0, 0.0, {}});
}

void RecordingSound::playMusic(const std::string& id, double volume) {
    const double v = clampVolume(volume);
    if (!known(id)) return;
    music_ = id;
    calls_.push_back({SoundCall::Kind::PlayMusic, id, Sound::kForever, v, {}});
}

void RecordingSound::stopMusic() {
    // Recorded before clearing, so the call names the track that was stopped.
    calls_.push_back({SoundCall::Kind::StopMusic, music_, 0, 0.0, {}});
    music_.clear();
}

void RecordingSound::setMusicVolume(double volume) {
    calls_.push_back({SoundCall::Kind::MusicVolume, music_, 0, clampVolume(volume), {}});
}

std::vector<std::string> RecordingSound::played() const {
    std::vector<std::string> ids;
    for (const SoundCall& c : calls_)
        if (c.kind == SoundCall::Kind::Play && c.channel.valid()) ids.push_back(c.id);
    return ids;
}

bool RecordingSound::playing(Channel channel) const {
    if (channel.index < 0 || channel.index >= kChannels) return false;
    const Slot& s = slots_[static_cast<size_t>(channel.index)];
    return s.serial == channel.serial && s.playing;
}

}  // namespace platform::headless
