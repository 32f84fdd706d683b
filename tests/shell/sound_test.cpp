// The sound model as players hear it, through the root clip: the music rotation across recipes, the two
// toggles, the hold around adverts and store pages, and the effects' volumes.
#include <gtest/gtest.h>

#include <algorithm>

#include "shell/mainclass.h"
#include "shell_fixture.h"

namespace shell_tests {
namespace {

using platform::headless::SoundCall;

// Null when the path finds nothing, or finds an object that is not a Clip.
std::shared_ptr<stage::Clip> clip(ShellGame& g, const std::string& path) {
    return std::dynamic_pointer_cast<stage::Clip>(g.game.find(path));
}

// Back to the menu the way a last step does: the root to the start page, then play.
void backToMenu(ShellGame& g) {
    // Mid-transition the tiles cover the whole screen, so they must rest before anything is
    // tapped. The wait gives up quietly after 3000 ms.
    g.tilesRest();
    g.root().goToStartPage();
    ASSERT_TRUE(g.game.tap("play_btn"));
    ASSERT_TRUE(g.waitFor("levelselect", 2000));
    // The recipe buttons answer only once armed; the extra 100 ms keeps the caller's next tap
    // clear of that moment.
    g.game.wait(shell::Mainclass::kMenuArmMs + 100);
}

TEST(Music, RecipesRotateThroughTheThreeGameTracks) {
    ShellGame g;
    g.toMenu();
    EXPECT_EQ(g.game.sound().music(), "bgSound") << "the start page's track plays on in the menu";
    // The track follows how many recipes have been started, not which one: recipes 2, 0, 5 and 1
    // get tracks 1, 2, 3 and then 1 again. The muddled order would expose a track picked by recipe
    // index.
    const char* expected[] = {"gamePlay1", "gamePlay2", "gamePlay3", "gamePlay1"};
    const int recipes[] = {2, 0, 5, 1};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        if (i > 0) backToMenu(g);
        ASSERT_TRUE(g.game.tap(shell::recipes()[recipes[i]].button));
        // Read straight after the tap, with no wait for the page, so the track must change on the
        // tap itself.
        EXPECT_EQ(g.game.sound().music(), expected[i]);
        // This pair of flags records which track is current: the first stands for the menu track,
        // the second for a game track.
        EXPECT_FALSE(g.root().soundModel().mysoundvar1);
        EXPECT_TRUE(g.root().soundModel().mysoundvar2);
    }
}

TEST(Music, MusicOffWhenARecipeStartsKeepsTheMenuTrackCurrent) {
    ShellGame g;
    g.toStartPage();
    ASSERT_TRUE(g.game.tap("mute_mc1"));
    EXPECT_TRUE(g.game.sound().music().empty());
    EXPECT_EQ(clip(g, "mute_mc1")->currentFrame(), 2);
    ASSERT_TRUE(g.game.tap("play_btn"));
    ASSERT_TRUE(g.waitFor("levelselect", 2000));
    EXPECT_TRUE(g.game.sound().music().empty());
    EXPECT_EQ(clip(g, "mute_mc")->currentFrame(), 2) << "the menu's sign shows the music off";
    g.game.wait(shell::Mainclass::kMenuArmMs + 100);
    // Button numbers run one above the recipe's: play_btn3 opens recipe 2, whose page is
    // gamepage2.
    ASSERT_TRUE(g.game.tap("play_btn3"));
    EXPECT_TRUE(g.game.sound().music().empty()) << "no game track with music off";
    // The flag still names the menu track, which is why the toggle below brings back bgSound and
    // not a game track.
    EXPECT_TRUE(g.root().soundModel().mysoundvar1);
    ASSERT_TRUE(g.waitFor("gamepage2", 2000));
    g.tilesRest();
    ASSERT_TRUE(g.game.tap("mute_mc1"));
    EXPECT_EQ(g.game.sound().music(), "bgSound") << "music back on in the recipe: the menu track";
    EXPECT_EQ(clip(g, "mute_mc1")->currentFrame(), 1);
}

TEST(Music, EffectsOffWhenARecipeStartsKeepTheMenuTrackAndMarkTheMenuSign) {
    ShellGame g;
    g.toMenu();
    ASSERT_TRUE(g.game.tap("sound_mc"));
    EXPECT_EQ(clip(g, "sound_mc")->currentFrame(), 2);
    ASSERT_TRUE(g.game.tap("play_btn2"));
    EXPECT_EQ(g.game.sound().music(), "bgSound");
    // Frame 2 is the sign's off frame, shown here although the menu track is still playing.
    EXPECT_EQ(clip(g, "mute_mc")->currentFrame(), 2);
    ASSERT_TRUE(g.waitFor("gamepage1", 2000));
    g.tilesRest();
    // Music off and on again: the game track that would have started (track 1, none has yet).
    ASSERT_TRUE(g.game.tap("mute_mc1"));
    ASSERT_TRUE(g.game.tap("mute_mc1"));
    // With music off at the start the same toggle gave bgSound; with only effects off, the game
    // track has become the current one.
    EXPECT_EQ(g.game.sound().music(), "gamePlay1");
}

TEST(Music, LiftingTheHoldStartsTheMenuTrackAtTheRecipeZeroVolume) {
    struct Case {
        int recipe;
        double volume;
    } cases[] = {{1, 1.0}, {0, 0.4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recipe);
        ShellGame g;
        g.startRecipe(c.recipe);
        // A loop is started first so that the hold has an effect to stop as well as the music.
        g.root().commonSnd("Mixer");
        g.root().call("activateSound", false);
        EXPECT_TRUE(g.game.sound().music().empty());
        EXPECT_TRUE(g.root().soundModel().sndVar);
        EXPECT_FALSE(g.game.sound().playing(g.game.sound().calls().back().channel));
        // Emptied so that the last call read below can only come from lifting the hold.
        g.game.sound().clear();
        g.root().call("activateSound", true);
        EXPECT_FALSE(g.root().soundModel().sndVar);
        ASSERT_EQ(g.game.sound().music(), "bgSound") << "the menu track, even mid-recipe";
        EXPECT_DOUBLE_EQ(g.game.sound().calls().back().volume, c.volume);
        // So the flags can name a game track while bgSound is what plays.
        EXPECT_TRUE(g.root().soundModel().mysoundvar2) << "the current-music flags stay";
    }
}

TEST(Effects, PlayAtTheirLevelsOnlyWhileTheEffectsToggleIsOn) {
    ShellGame g;
    g.startRecipe(1);
    auto& sound = g.game.sound();
    struct Case {
        const char* id;
        bool loop;
        bool volumeCall;  // a level other than 1 is set on the channel
        // A requested level of 2 still makes a volume call, which arrives as 1.0, while AddSnd
        // makes none. Ids are case-sensitive: Mixer is set to 0.4, mixer is left alone.
        double volume;
    } cases[] = {{"click", false, true, 1.0},   {"powder2", false, true, 1.0}, {"water", false, true, 1.0},
                 {"AddSnd", false, false, 1.0}, {"Mixer", true, true, 0.4},    {"mixer", true, false, 1.0},
                 {"ovanrun", true, false, 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        sound.clear();
        c.loop ? g.root().commonSnd(c.id) : g.root().playSound(c.id);
        ASSERT_FALSE(sound.calls().empty());
        EXPECT_EQ(sound.calls()[0].kind, SoundCall::Kind::Play);
        EXPECT_EQ(sound.calls()[0].loops, c.loop ? platform::Sound::kForever : 0);
        // The play call comes first and its volume call, if there is one, directly after.
        const bool volumeSet = sound.calls().size() > 1 && sound.calls()[1].kind == SoundCall::Kind::Volume;
        EXPECT_EQ(volumeSet, c.volumeCall);
        if (volumeSet) {
            EXPECT_DOUBLE_EQ(sound.calls()[1].volume, c.volume) << "2 is clamped to full level";
        }
    }
    // The loop stops on stopCommon; with effects off nothing plays and nothing is stopped.
    sound.clear();
    g.root().commonSnd("ovanrun");
    const platform::Channel loop = sound.calls()[0].channel;
    g.root().stopCommon();
    EXPECT_FALSE(sound.playing(loop));
    ASSERT_TRUE(g.game.tap("sound_mc"));
    // Drops whatever the toggle itself logged, so the empty log below speaks only for the three
    // calls that follow.
    sound.clear();
    g.root().playSound("click");
    g.root().commonSnd("mixer");
    g.root().stopCommon();
    EXPECT_TRUE(sound.calls().empty());
    // The hold does not block effects: only the toggle's frame does.
    ASSERT_TRUE(g.game.tap("sound_mc"));
    g.root().activateSound(false);
    sound.clear();
    g.root().playSound("egg");
    EXPECT_EQ(sound.played(), std::vector<std::string>{"egg"});
}

TEST(Effects, TurningEffectsOffStopsTheLoopButNotTheMusic) {
    ShellGame g;
    g.startRecipe(2);
    g.root().commonSnd("mixer");
    // mixer sets no volume, so the last logged call is its own play and carries the loop's
    // channel.
    const platform::Channel loop = g.game.sound().calls().back().channel;
    ASSERT_TRUE(g.game.tap("sound_mc"));
    EXPECT_FALSE(g.game.sound().playing(loop));
    EXPECT_EQ(g.game.sound().music(), "gamePlay1");
    // Turning effects off leaves this flag up just as a hold does, so on its own it does not mean
    // the music has stopped.
    EXPECT_TRUE(g.root().soundModel().sndVar);
}

}  // namespace
}  // namespace shell_tests
