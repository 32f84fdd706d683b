/*
 * Checks the synthesiser that turns text recipes into samples, and the sound files the build makes
 * with it. The library test takes each id from its recipe through samples to WAV bytes, and
 * compares those with the generated file. The other two feed in short recipes and look at the
 * error text, the number of samples or the loudness.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/synth/recipe_synth.h"

namespace fs = std::filesystem;
using platform::synth::synthesise;

namespace {

const fs::path kRecipes = fs::path(GAME_ASSETS_DIR) / "sounds";
const fs::path kGenerated = fs::path(GAME_GENERATED_DIR) / "sounds";

// A file that cannot be opened gives an empty string, which is how the library test notices a
// missing recipe.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Reads four bytes with the lowest first, starting from the highest: 22 56 00 00 in hex becomes
// 0x5622, which is 22050. The cast keeps bytes above 0x7f from being sign-extended. The caller
// must make sure that four bytes are there.
uint32_t u32At(const std::string& b, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

// One group of ids with the shortest and longest time allowed for them, both ends included.
struct Expected {
    std::vector<std::string> ids;
    double minSeconds, maxSeconds;
};

// Every id the game asks for, and how long each kind may be.
const std::vector<Expected> kLibrary = {
    {{"click",   "AddSnd",   "oilPouring", "powder",  "powder2",    "objectPut", "objectPut1", "Mixer",
      "mixer",   "OvenOpen", "OvenClose",  "ovanrun", "creamsound", "cream",     "cut",        "egg",
      "btpress", "Milk",     "beep",       "peel",    "blowsnd",    "pour",      "spray",      "bite",
      "eat",     "yay",      "clap",       "success", "wrong",      "slide",     "knife",      "water",
      "bubble",  "timer",    "ding",       "pop",     "whoosh",     "sprinkle"},
     0.03,
     3.0},
    {{"bgSound", "gamePlay1", "gamePlay2", "gamePlay3"}, 8.0, 16.0},
};

TEST(SoundLibrary, EveryIdHasARecipeAndAStableWav) {
    for (const Expected& kind : kLibrary) {
        for (const std::string& id : kind.ids) {
            SCOPED_TRACE(id);
            const std::string recipe = slurp(kRecipes / (id + ".txt"));
            ASSERT_FALSE(recipe.empty()) << "no recipe";
            const auto first = synthesise(recipe);
            ASSERT_EQ(first.error, "");
            const std::string bytes = platform::synth::wavBytes(first.samples);
            // A recipe must give the same bytes on each run; otherwise the comparison with the
            // build's file below would fail at random.
            EXPECT_EQ(platform::synth::wavBytes(synthesise(recipe).samples), bytes) << "not deterministic";
            EXPECT_EQ(slurp(kGenerated / (id + ".wav")), bytes) << "the build's file differs";

            // The header fields are read at fixed offsets below, so a shorter result has to end
            // the test here.
            ASSERT_GE(bytes.size(), 44u);
            EXPECT_EQ(bytes.substr(0, 4), "RIFF");
            EXPECT_EQ(u32At(bytes, 24), 22050u);             // sample rate
            // Two 16-bit fields share these four bytes: the format in the low half and the channel
            // count in the high half. PCM and mono together read as 0x00010001.
            EXPECT_EQ(u32At(bytes, 20) & 0xffff, 1u);        // PCM
            EXPECT_EQ(u32At(bytes, 20) >> 16, 1u);           // mono
            EXPECT_EQ(u32At(bytes, 32) >> 16, 16u);          // bits per sample
            EXPECT_EQ(u32At(bytes, 40), bytes.size() - 44);  // data size
            const double seconds = static_cast<double>(first.samples.size()) / platform::synth::kSampleRate;
            EXPECT_GE(seconds, kind.minSeconds);
            EXPECT_LE(seconds, kind.maxSeconds);
            // The peak is the sample furthest from zero on either side. std::abs works on int
            // here, so -32768 becomes 32768 without overflow and counts as clipped.
            const auto peak =
                std::max_element(first.samples.begin(), first.samples.end(),
                                 [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
            EXPECT_GT(std::abs(*peak), 3000) << "too quiet to hear";
            EXPECT_LT(std::abs(*peak), 32767) << "clipped";
        }
    }
}

TEST(SoundRecipes, BadLinesAreReportedWithTheirNumber) {
    struct Case {
        std::string recipe;
        std::string error;
    };
    // Lines are counted from 1. A recipe that has no bad line but makes no sound is an error too,
    // with no line number.
    const std::vector<Case> cases = {
        {"tone dur=0.1\nbuzz dur=1", "line 2: unknown command 'buzz'"},
        {"tone dur=0.1 wave=zigzag", "line 1: unknown wave 'zigzag'"},
        {"notes : H4/1", "line 1: bad note 'H4'"},
        {"notes : C4", "line 1: expected note/beats, got 'C4'"},
        {"tone 0.1", "line 1: expected key=value, got '0.1'"},
        {"tone dur=-1", "line 1: bad tone"},
        {"tone dur=100", "line 1: longer than a minute"},
        {"tone dur=abc", "line 1: stod"},
        {"repeat times=1000 every=0 : tone", "line 1: bad repeat count"},
        {"# only a comment\n", "recipe makes no sound"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipe);
        const auto r = synthesise(c.recipe);
        // Only the start is compared, because some messages go on: after "stod" comes text that
        // belongs to the standard library.
        EXPECT_EQ(r.error.substr(0, c.error.size()), c.error);
        // A failed recipe gives no samples at all, not the part before the bad line.
        EXPECT_TRUE(r.samples.empty());
    }
}

TEST(SoundRecipes, LinesMeanWhatTheReadmeSays) {
    // Lengths are compared in samples, at 22050 a second. At tempo 60 a beat is one second, so 1 +
    // 1 + 0.5 beats make 2.5 seconds, or 55125 samples.
    const auto count = [](const std::string& recipe) { return synthesise(recipe).samples.size(); };
    // Sharps are notes, not comments; a rest takes time; tempo sets the beat.
    EXPECT_EQ(count("tempo 60\nnotes legato=1 : F#4/1 r/1 Bb3/0.5"), static_cast<size_t>(2.5 * 22050 * 1));
    EXPECT_EQ(count("tone dur=0.1 # a comment after a line"), 2205u);
    // The three tones start at 0, 0.5 and 1.0 seconds and the last one takes 0.1, so the end is at
    // 1.1 seconds and not at 1.5.
    EXPECT_EQ(count("repeat times=3 every=0.5 : tone dur=0.1"), static_cast<size_t>(1.1 * 22050));
    // The set length wins over the shorter tone: 0.1 seconds of sound still gives 2 full seconds.
    EXPECT_EQ(count("length 2\ntone dur=0.1"), 44100u);
    // Far too loud lines are scaled down as a whole, never clipped.
    const auto loud = synthesise("gain 1\ntone dur=0.2 gain=5 wave=square\ntone dur=0.2 gain=5 wave=square");
    const auto peak = *std::max_element(loud.samples.begin(), loud.samples.end());
    // The lower bound matters as well: scaling must bring the sound just under the limit, not make
    // it quiet.
    EXPECT_GT(peak, 30000);
    EXPECT_LT(peak, 32767);
}

}  // namespace
