// Every recipe's steps find their pictures made when they come: the step loop has each next step's pictures
// made ahead while the one before ends (through the real step end, tiles and all), a recipe's first step and
// its page while the menu's tiles play, and the start page while the last step plays. So the first frame
// of each rasterises nothing: not what stands on it, nor what the nested clips of its art show as they play
// on from their first frame or as the step sends them to other frames.
// Played twice: with still stubs that carry the real steps' art (their timelines, resting on frame 1 as the
// real steps do) without their play, and with the real step classes, each ended once its first frame is
// drawn.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/mainclass.h"
#include "stage/render/headless.h"
#include "steps/step_end.h"
#include "support/headless_game.h"
#include "support/open_step.h"
#include "support/real_game.h"
#include "support/recipe_sequences.h"
#include "support/shell_doubles.h"

namespace play_tests {
namespace {

using testing_support::HeadlessGame;

// A step's art at rest on its first frame, and nothing else.
class StillStep final : public stage::Clip {
  public:
    StillStep(std::shared_ptr<const stage::Timeline> timeline, std::string name)
        : Clip(std::move(timeline)), name_(std::move(name)) {}
    void init() override { stop(); }
    std::string className() const override { return name_; }

  private:
    std::string name_;
};

struct Played {
    int recipe;
    std::vector<int> levs;  // in the order the loop plays them
};

bool at(shell::Mainclass& root, const std::string& label) {
    return root.currentLabel() == label && root.currentFrame() == root.frameOf(label);
}

TEST(StepPictures, EachStepsFirstFrameFindsItsPicturesMadeWhileTheOneBeforeEnded) {
    std::vector<Played> recipes{{1, testing_support::range(1, 23)}};
    for (const auto* s : testing_support::kSequences) recipes.push_back({s->recipe, s->played});
    for (const bool realSteps : {false, true}) {
        for (const Played& played : recipes) {
            SCOPED_TRACE(std::string(realSteps ? "real steps" : "still steps") + ", recipe " +
                         std::to_string(played.recipe));
            testing_support::HeadlessGameOptions options = testing_support::realStepsOptions();
            if (!realSteps) {
                options.registerGameClasses = [](stage::ClassRegistry& r, steps::Context&) {
                    for (const auto& name : testing_support::allStepClassNames()) {
                        r.registerClass(name,
                                        [](std::shared_ptr<const stage::Timeline> t, const std::string& n) {
                                            return stage::DisplayObject::create<StillStep>(std::move(t), n);
                                        });
                    }
                };
            }
            HeadlessGame game(options);
            // Small output: the sizes differ from the window's, the rules do not.
            stage::HeadlessRenderer out(GAME_ASSETS_DIR "/pictures", 320, 192);
            // How many pictures a first frame rasterised.
            const auto firstFrame = [&] {
                out.draw(game.stage());
                return out.renderer().lastFrame().rasterised;
            };
            auto& root = *game.root();
            ASSERT_TRUE(game.waitUntil([&] { return at(root, "startpage"); }, 9000));
            out.draw(game.stage());  // from now on this renderer draws the stage

            ASSERT_TRUE(game.tap("play_btn"));
            ASSERT_TRUE(game.waitUntil([&] { return at(root, "levelselect"); }, 5000));
            game.wait(shell::Mainclass::kMenuArmMs + 100);

            ASSERT_TRUE(game.tap(shell::recipes()[static_cast<size_t>(played.recipe)].button));
            const stage::DisplayObject* before = nullptr;
            for (size_t i = 0; i < played.levs.size(); ++i) {
                const int lev = played.levs[i];
                SCOPED_TRACE("step " + std::to_string(lev));
                const std::string name = testing_support::stepClassName(played.recipe, lev);
                ASSERT_TRUE(
                    game.waitUntil([&] { return root.bgClip() && root.bgClip().get() != before; }, 3000))
                    << "no step came";
                before = root.bgClip().get();
                ASSERT_EQ(root.bgClip()->className(), name);
                EXPECT_EQ(root.preparedStep(), name) << "the step made is the one made ahead";
                const int made = firstFrame();
                // The first step comes while the menu's tiles still uncover it; the tiles make their own
                // pictures as they grow, the step's were made ahead all the same.
                if (i > 0) {
                    EXPECT_EQ(made, 0) << "its first frame rasterised what was not made ahead";
                }
                if (i + 1 == played.levs.size()) break;
                // The step ends the way every real step does, writing `lev` first when the loop jumps.
                const int next = played.levs[i + 1];
                steps::StepEnd end;
                if (next != lev + 1) end.lev = next - 1;
                steps::endStep(game.stage().scheduler(), root.bgClip(), played.recipe, end);
            }
            // The last step's end screen goes home at a tap: the start page was made while the step played.
            root.goToStartPage();
            EXPECT_TRUE(at(root, "startpage"));
            EXPECT_EQ(firstFrame(), 0) << "the start page after the last step";
        }
    }
}

}  // namespace
}  // namespace play_tests
