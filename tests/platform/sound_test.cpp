/*
 * Checks the rules that the recording sound and the SDL mixer share: volumes are clamped, unknown
 * ids give no channel, and an old handle has no power over a reused channel. The recording sound
 * is checked through its list of calls, the mixer on SDL's dummy audio driver through handles and
 * log lines. The last test covers the fallback from the mixer to the recording sound when no
 * device opens.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/headless/recording_sound.h"
#include "platform/sdl/mixer_sound.h"
#include "test_helpers.h"

using platform::Channel;
using platform::Sound;
using platform::headless::RecordingSound;
using platform::headless::SoundCall;
using platform::testing::LogCapture;

namespace {

// The recipes tell the recording sound which ids exist; the mixer plays the files the build
// generated from them.
const std::filesystem::path kRecipes = std::filesystem::path(GAME_ASSETS_DIR) / "sounds";
const std::string kGenerated = std::string(GAME_GENERATED_DIR) + "/sounds";

TEST(Volume, IsClampedQuietlyAndNaNIsSilence) {
    struct Case {
        double in;
        double out;
        size_t logged;
    };
    const std::vector<Case> cases = {{0.5, 0.5, 0},  {2.0, 1.0, 0}, {1.0, 1.0, 0},
                                     {-0.3, 0.0, 0}, {0.0, 0.0, 0}, {std::nan(""), 0.0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        LogCapture log;
        RecordingSound sound;
        // Play, channel volume and music volume each take the raw value, so each must clamp it for
        // itself.
        const Channel ch = sound.play("click", 0, c.in);
        sound.setVolume(ch, c.in);
        sound.playMusic("bgSound", c.in);
        ASSERT_EQ(sound.calls().size(), 3u);
        for (const SoundCall& call : sound.calls()) EXPECT_DOUBLE_EQ(call.volume, c.out);
        // NaN is logged by each of the three calls, which makes 3 lines; values merely out of
        // range add none.
        EXPECT_EQ(log.lines.size(), c.logged * 3);
    }
}

TEST(RecordingSound, WritesDownWhatThePlayerWouldHear) {
    RecordingSound sound(kRecipes);
    const Channel loop = sound.play("Mixer", Sound::kForever, 0.7);
    const Channel once = sound.play("ding");
    EXPECT_NE(loop, once);
    sound.setVolume(loop, 0.2);
    sound.stop(loop);
    sound.playMusic("gamePlay2");
    sound.stopAll();

    using K = SoundCall::Kind;
    // Volume and stop calls are written down under the id of the sound on that channel, not under
    // its handle. Left-out arguments show up as their defaults: no loops for a sound, forever for
    // music, and full volume for both.
    const std::vector<std::tuple<K, std::string, int, double>> expected = {
        {K::Play, "Mixer", Sound::kForever, 0.7},
        {K::Play, "ding", 0, 1.0},
        {K::Volume, "Mixer", 0, 0.2},
        {K::Stop, "Mixer", 0, 0.0},
        {K::PlayMusic, "gamePlay2", Sound::kForever, 1.0},
        {K::StopAll, "", 0, 0.0},
    };
    ASSERT_EQ(sound.calls().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& [kind, id, loops, volume] = expected[i];
        EXPECT_EQ(sound.calls()[i].kind, kind);
        EXPECT_EQ(sound.calls()[i].id, id);
        EXPECT_EQ(sound.calls()[i].loops, loops);
        EXPECT_DOUBLE_EQ(sound.calls()[i].volume, volume);
    }
    // This sound was never stopped by its handle, so it is stopAll() that ended it, along with the
    // music.
    EXPECT_FALSE(sound.playing(once));
    EXPECT_EQ(sound.music(), "");
}

TEST(RecordingSound, UnknownIdsAreLoggedOnceAndGiveNoChannel) {
    LogCapture log;
    RecordingSound sound(kRecipes);
    EXPECT_FALSE(sound.play("nosuchsound").valid());
    EXPECT_FALSE(sound.play("nosuchsound").valid());
    // Joined to the recipe folder, this path would lead to the real click recipe, so looking for a
    // file is not enough to refuse it.
    EXPECT_FALSE(sound.play("../sounds/click").valid());
    EXPECT_EQ(log.count("[Sound] no sound 'nosuchsound'"), 1u);
    EXPECT_TRUE(sound.played().empty());
}

// A handle from before its channel was reused must not stop the sound that took the channel over.
template <class S>
void expectStaleHandlesDoNothing(S& sound) {
    const Channel first = sound.play("Mixer", Sound::kForever);
    ASSERT_TRUE(first.valid());
    sound.stop(first);
    const Channel second = sound.play("ovanrun", Sound::kForever);
    ASSERT_TRUE(second.valid());
    // The test proves something only if both handles name the same channel; the index alone then
    // cannot tell the old one from the new.
    ASSERT_EQ(second.index, first.index) << "expected the freed channel to be reused";
    sound.stop(first);
    sound.setVolume(first, 0.0);
    EXPECT_TRUE(sound.playing(second));
    sound.stop(second);
    EXPECT_FALSE(sound.playing(second));
}

TEST(RecordingSound, StaleHandlesDoNothing) {
    RecordingSound sound;
    expectStaleHandlesDoNothing(sound);
    // The stale setVolume() must not even be written down as a call.
    EXPECT_EQ(std::count_if(sound.calls().begin(), sound.calls().end(),
                            [](const SoundCall& c) { return c.kind == SoundCall::Kind::Volume; }),
              0);
}

TEST(MixerSound, PlaysGeneratedSoundsOnTheDummyDevice) {
    platform::testing::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    auto sound = platform::sdl::MixerSound::open(kGenerated);
    ASSERT_TRUE(sound) << "the dummy audio driver should open";
    expectStaleHandlesDoNothing(*sound);
    // Capture starts after the shared checks, so the counts below cover only the calls that
    // follow.
    LogCapture log;
    EXPECT_FALSE(sound->play("nosuchsound").valid());
    EXPECT_FALSE(sound->play("nosuchsound").valid());
    EXPECT_EQ(log.count("[Sound] no sound"), 1u);
    sound->playMusic("bgSound", 2.0);
    sound->stopAll();
    // The one line is the unknown id's: the volume of 2.0 is clamped without a word and stopAll()
    // logs nothing.
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(MixerSound, NoAudioDeviceMeansSilentNotBroken) {
    LogCapture log;
    std::unique_ptr<Sound> sound;
    {
        // The driver name matters only while the sound is being opened, so the variable is put
        // back right after.
        platform::testing::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
        sound = platform::makeSdlSound(kGenerated);
    }
    ASSERT_TRUE(sound);
    EXPECT_NE(dynamic_cast<RecordingSound*>(sound.get()), nullptr);
    EXPECT_EQ(log.count("[Sound]"), 1u);
    // Callers get a working channel even with no device, so they need no special case for silence.
    EXPECT_TRUE(sound->play("click").valid());
}

}  // namespace
