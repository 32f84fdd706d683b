// All of the game's sound, owned by the root clip: one music channel (the menu track or one of three game
// tracks), one channel for one-shot effects and one for a single looping effect (a mixer, a running oven).
//
// The rules players hear:
//  - the toggles decide: effects play only while the effects toggle `sound_mc` shows frame 1, music starts
//    only while the music toggle `mute_mc1` shows frame 1 (the clips' frames, not the flags, are the truth);
//  - a hold (`activateSound(false)`) stops everything for an advert, a store page or the resume screen;
//    lifting it (`activateSound(true)`) starts the menu track again, also in the middle of a recipe;
//  - each recipe started from the menu with music on plays the next game track: 1, 2, 3, 1, 2, ... over the
//    whole run; with effects off or held, the menu track plays on instead;
//  - "click", "powder2" and "water" play at twice the normal level (the output clamps it to full level),
//    the looping "Mixer" (capital M only) at 0.4, everything else at 1.
// Steps and props reach it only through the root (`playSound`, `commonSnd`, `stopCommon`).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/sound.h"
#include "stage/clip.h"

namespace shell {

class SoundModel {
  public:
    using ClipLookup = std::function<std::shared_ptr<stage::Clip>()>;
    struct Toggles {
        ClipLookup effects;         // sound_mc: frame 1 on, frame 2 off
        ClipLookup music;           // mute_mc1: frame 1 on, frame 2 off
        ClipLookup musicIndicator;  // mute_mc: the menu's second music sign, only ever moved to frame 2
    };

    static constexpr const char* kMenuTrack = "bgSound";
    static constexpr const char* kGameTracks[3] = {"gamePlay1", "gamePlay2", "gamePlay3"};
    // Music loops this many times, which counts as endless.
    static constexpr int kMusicLoops = 2147483647;

    SoundModel(platform::Sound& sound, Toggles toggles);

    void playSound(const std::string& soundId);
    void commonSnd(const std::string& soundId);
    void stopCommon();
    void activateSound(bool action);

    // The start page: the menu track from the top, or silence with the music toggle shown off.
    void startPage();
    // The recipe menu: the menu track stays current; the menu's music sign shows off when music is off.
    void recipeMenu();
    // A menu button: the next game track in rotation (`soundtran`).
    void soundtran();
    // The first page frame of recipe 0 lowers the menu track that a lifted hold starts, for the whole run.
    void lowerHoldMusic() { holdMusicVolume_ = 0.4; }
    // Page frame of recipe 0: show the toggles as the flags say.
    void showTogglesAsFlags();

    // Pointer-down handlers of the two toggles.
    void mutefun1();  // effects
    void mutefun2();  // music

    bool effectsOn() const;
    bool musicOn() const;

    // State, exposed by name on the root.
    bool muteVar = false;      // music toggled off
    bool sndVar = false;       // effects toggled off, or sound held off
    bool mysoundvar1 = true;   // the menu track is the current music
    bool mysoundvar2 = false;  // a game track is the current music
    bool mysoundvar5 = false;  // rotation marks: track 2, track 1 already used in this cycle
    bool mysoundvar6 = false;
    int countsound1 = 1;  // the current game track, 1 to 3
    double holdMusicVolume() const { return holdMusicVolume_; }

  private:
    void soundmix();
    void startGameTrack(int n);
    static bool showsFrame1(const ClipLookup& lookup);

    platform::Sound& sound_;
    Toggles toggles_;
    platform::Channel effectChannel_;  // the last one-shot
    platform::Channel loopChannel_;    // the looping effect
    double holdMusicVolume_ = 1;
};

}  // namespace shell
