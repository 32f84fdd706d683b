// The replay clips, each as its content draws it: played once from the moment it is shown, resting on its
// stop frame with its replay button armed, replayed from frame 2 (never frame 1 again), also in the middle
// of a replay; a press on the button before the first rest does nothing; the art takes no press.
#include "props/replay_clips.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "props/registry.h"
#include "stage/clip.h"
#include "support/headless_game.h"

namespace props {
namespace {

using testing_support::HeadlessGame;

struct Shown {
    HeadlessGame game{{.registerClasses = [](stage::ClassRegistry& r) { registerPropFamilies(r); }}};
    std::shared_ptr<ReplayClip> clip;
    std::set<int> framesSeen;  // after the first

    explicit Shown(const ReplayClipKind& kind) {
        auto scene = stage::DisplayObject::create<stage::Clip>();
        game.setScene(scene);
        clip = std::dynamic_pointer_cast<ReplayClip>(game.library().create(kind.symbol));
        if (!clip) return;
        clip->setPosition(640, 384);
        scene->addChild(clip);
    }
    // Frames until the clip rests, noting every frame it shows.
    void playOut(int frames) {
        for (int i = 0; i < frames; ++i) {
            game.frame();
            framesSeen.insert(clip->currentFrame());
        }
    }
    stage::Point button() const { return clip->child("play1")->localToGlobal({0, 0}); }
    // A press on the button and the frame it leaves the clip on (the frame of the press may advance it by one).
    int pressButton() {
        game.move(button());
        game.press(button());
        const int f = clip->currentFrame();
        game.release(button());
        return f;
    }
};

class EveryReplayClip : public ::testing::TestWithParam<ReplayClipKind> {};

TEST_P(EveryReplayClip, PlaysOnceRestsAndReplaysFromTheSecondFrame) {
    const ReplayClipKind& kind = GetParam();
    Shown s(kind);
    ASSERT_TRUE(s.clip) << kind.symbol << " is not bound to a replay clip";
    ASSERT_GE(s.clip->totalFrames(), kind.stopFrame) << "the content stops short of the stop frame";
    ASSERT_TRUE(s.clip->child("play1")) << "no replay button";

    // Playing from the start: a press on the button before the first rest does nothing to the clip.
    s.playOut(kind.stopFrame / 2);
    EXPECT_TRUE(s.clip->isPlaying()) << "it plays from the moment it is shown";
    EXPECT_FALSE(s.clip->armed());
    const int before = s.clip->currentFrame();
    EXPECT_GT(before, 2);
    EXPECT_GE(s.pressButton(), before) << "a press before the first rest replayed it";

    s.framesSeen.clear();
    s.playOut(kind.stopFrame + 10);
    EXPECT_EQ(s.clip->currentFrame(), kind.stopFrame);
    EXPECT_FALSE(s.clip->isPlaying());
    EXPECT_TRUE(s.clip->armed());
    EXPECT_FALSE(s.framesSeen.count(1)) << "frame 1 came back";

    // The replay, and a replay restarted halfway.
    for (int round = 0; round < 2; ++round) {
        const int from = s.pressButton();
        EXPECT_TRUE(from == 2 || from == 3) << "round " << round << ": frame " << from;
        EXPECT_TRUE(s.clip->isPlaying());
        s.framesSeen.clear();
        s.playOut(kind.stopFrame / 2);
        if (round == 0) continue;  // pressed again halfway
        s.playOut(kind.stopFrame + 10);
        EXPECT_EQ(s.clip->currentFrame(), kind.stopFrame);
        EXPECT_FALSE(s.framesSeen.count(1)) << "frame 1 came back in a replay";
    }

    // Only the button takes a press; a press on the art goes to what lies below.
    EXPECT_EQ(s.game.stage().objectUnder(640, 384 - 40).get(), nullptr) << "the art took a press";
}

INSTANTIATE_TEST_SUITE_P(Content, EveryReplayClip, ::testing::ValuesIn(replayClips()),
                         [](const auto& info) { return "clip" + std::to_string(info.index); });

TEST(ReplayClips, TheTwentySixEachWithItsHandler) {
    const auto& all = replayClips();
    EXPECT_EQ(all.size(), 26u);
    std::set<std::string> symbols;
    for (const auto& k : all) {
        symbols.insert(k.symbol);
        EXPECT_TRUE(k.handler == "playfun1" || k.handler == "playfun3") << k.symbol;
        EXPECT_GT(k.stopFrame, 2) << k.symbol;
        EXPECT_EQ(replayClip(k.symbol), &k);
    }
    EXPECT_EQ(symbols.size(), all.size());
    EXPECT_EQ(replayClip("kessa.level6"), nullptr);

    // The public handler replays the clip too, as a press on its button does.
    Shown s(all.front());
    ASSERT_TRUE(s.clip);
    s.playOut(all.front().stopFrame + 2);
    s.clip->call(all.front().handler);
    EXPECT_EQ(s.clip->currentFrame(), 2);
}

}  // namespace
}  // namespace props
