/*
 * Picks what may sound from the frames the toggle clips show at that moment and passes it to the
 * platform output. The page calls startPage, recipeMenu and soundtran record in mysoundvar1 and
 * mysoundvar2 whether the menu track or a game track is current, and soundmix reads them when the
 * player turns music back on. muteVar and sndVar carry the switch states beside the clips, so that
 * a page can set its toggles from them.
 */
#include "shell/sound_model.h"

namespace shell {

SoundModel::SoundModel(platform::Sound& sound, Toggles toggles)
    : sound_(sound), toggles_(std::move(toggles)) {}

bool SoundModel::showsFrame1(const ClipLookup& lookup) {
    // An empty lookup must not be called: std::function would throw.
    const auto clip = lookup ? lookup() : nullptr;
    // A screen without the toggle counts as "on": the toggles are on every screen that plays sound.
    return !clip || clip->currentFrame() == 1;
}

bool SoundModel::effectsOn() const { return showsFrame1(toggles_.effects); }
bool SoundModel::musicOn() const { return showsFrame1(toggles_.music); }

void SoundModel::playSound(const std::string& soundId) {
    if (!effectsOn()) return;
    effectChannel_ = sound_.play(soundId);
    if (soundId == "water" || soundId == "powder2" || soundId == "click") sound_.setVolume(effectChannel_, 2);
}

void SoundModel::commonSnd(const std::string& soundId) {
    if (!effectsOn()) return;
    // A loop already playing goes on without a handle, as the game has always done.
    loopChannel_ = sound_.play(soundId, platform::Sound::kForever);
    if (soundId == "Mixer") sound_.setVolume(loopChannel_, 0.4);
}

void SoundModel::stopCommon() {
    if (effectsOn()) sound_.stop(loopChannel_);
}

void SoundModel::activateSound(bool action) {
    if (action) {
        sndVar = false;
        // The menu track, even mid-recipe; the current-music flags stay as they are.
        if (musicOn()) sound_.playMusic(kMenuTrack, holdMusicVolume_);
    } else {
        sndVar = true;
        sound_.stopMusic();
        sound_.stopAll();
    }
}

void SoundModel::startPage() {
    mysoundvar1 = true;
    mysoundvar2 = false;
    sound_.stopAll();
    // Goes by the flag, not by the clip's frame, and moves the clip to match.
    if (muteVar) {
        if (auto music = toggles_.music ? toggles_.music() : nullptr) music->gotoAndStop(2);
    } else {
        sound_.playMusic(kMenuTrack, 1);
    }
}

void SoundModel::recipeMenu() {
    mysoundvar1 = true;
    mysoundvar2 = false;
    if (muteVar) {
        if (auto sign = toggles_.musicIndicator ? toggles_.musicIndicator() : nullptr) sign->gotoAndStop(2);
    }
}

void SoundModel::soundtran() {
    if (!musicOn()) return;
    // Set before the check of sndVar, so a game track counts as current even when none starts
    // here; soundmix would then play track countsound1.
    mysoundvar1 = false;
    mysoundvar2 = true;
    if (sndVar) {
        if (auto sign = toggles_.musicIndicator ? toggles_.musicIndicator() : nullptr) sign->gotoAndStop(2);
        return;
    }
    sound_.stopAll();
    // The marks (mysoundvar6, mysoundvar5) step from (false, false) to track 1, from (true, false)
    // to track 2, and from (true, true) to track 3, which clears both for the next round.
    if (!mysoundvar6) {
        mysoundvar6 = true;
        startGameTrack(1);
    } else if (!mysoundvar5) {
        mysoundvar5 = true;
        startGameTrack(2);
    } else {
        mysoundvar6 = mysoundvar5 = false;
        startGameTrack(3);
    }
}

void SoundModel::startGameTrack(int n) {
    countsound1 = n;
    // n must be 1 to 3, as it indexes the track table directly.
    sound_.playMusic(kGameTracks[n - 1], 1);
}

void SoundModel::showTogglesAsFlags() {
    if (muteVar) {
        if (auto music = toggles_.music ? toggles_.music() : nullptr) music->gotoAndStop(2);
    }
    if (sndVar) {
        if (auto effects = toggles_.effects ? toggles_.effects() : nullptr) effects->gotoAndStop(2);
    }
}

void SoundModel::mutefun1() {
    auto effects = toggles_.effects ? toggles_.effects() : nullptr;
    if (!effects) return;
    if (effects->currentFrame() == 1) {
        sndVar = true;
        // Must run before the clip moves: stopCommon acts only while effects still show as on, so
        // the other order would leave the loop playing.
        stopCommon();
        effects->gotoAndStop(2);
    } else {
        sndVar = false;
        effects->gotoAndStop(1);
    }
}

void SoundModel::mutefun2() {
    auto music = toggles_.music ? toggles_.music() : nullptr;
    if (!music) return;
    if (music->currentFrame() == 1) {
        muteVar = true;
        sound_.stopMusic();
        music->gotoAndStop(2);
    } else {
        muteVar = false;
        sound_.stopAll();
        music->gotoAndStop(1);
        soundmix();
    }
}

void SoundModel::soundmix() {
    if (mysoundvar1) sound_.playMusic(kMenuTrack, 1);
    // countsound1 is a public field, so a value such as 0 or 4 falls back to track 1 instead of
    // indexing outside the table.
    if (mysoundvar2) startGameTrack(countsound1 < 1 || countsound1 > 3 ? 1 : countsound1);
}

}  // namespace shell
