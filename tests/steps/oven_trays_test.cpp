// What an oven bakes after cups were filled is what the player filled: the tray carried in, the tray baking inside,
// the baked tray taken out and the one standing on its board all show one cup per cup the recipe filled
// in its step before the oven.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

#include "props/oven_props.h"
#include "stage/clip.h"
#include "stage/container.h"
#include "stage/stage.h"
#include "steps/oven_step.h"
#include "support/headless_game.h"

namespace {

// The shown descendants of `root` named `prefix` and a number ("cake1", "cake2", ...).
int shownNamed(const stage::DisplayObject& root, const std::string& prefix) {
    const auto* box = dynamic_cast<const stage::Container*>(&root);
    if (!box) return 0;
    int n = 0;
    for (const auto& child : box->children()) {
        if (!child->visible()) continue;
        const std::string& name = child->name();
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
            std::isdigit(static_cast<unsigned char>(name[prefix.size()]))) {
            ++n;
        }
        n += shownNamed(*child, prefix);
    }
    return n;
}

struct Bake {
    const char* oven;    // the oven step
    const char* filled;  // the step before it that filled the cups
    const char* cells;   // the filled cups in that step, by path without their number
};

const Bake kBakes[] = {
    {"kessa.level15", "kessa.level14", "box.c"},         {"kessaCake.level8", "kessaCake.level7", "box.c"},   {"kessaCake.level14", "kessaCake.level12", "cup"},
    {"kessaCup.level12", "kessaCup.level11", "box.cup"}, {"kessaup.level7", "kessaup.level6", "box.c"},
    {"kessaup.level9", "kessaup.level8", "box.c"},
};

const char* const kOvenSteps[] = {"kessa.level3",      "kessa.level15",    "kessaCake.level8",
                                  "kessaCake.level14", "kessaCup.level12", "kessaup.level7",
                                  "kessaup.level9"};

TEST(OvenTrays, EveryMuffinTrayHoldsOneCupPerCupTheRecipeFilled) {
    testing_support::HeadlessGame game({.startGame = true});
    for (const auto& b : kBakes) {
        SCOPED_TRACE(b.oven);
        auto filling = std::dynamic_pointer_cast<stage::Container>(game.library().create(b.filled));
        ASSERT_TRUE(filling);
        int cups = 0;
        while (filling->find(b.cells + std::to_string(cups + 1))) ++cups;
        ASSERT_GT(cups, 1) << b.filled << " fills no cups";

        auto step = std::dynamic_pointer_cast<steps::OvenStep>(game.library().create(b.oven));
        ASSERT_TRUE(step);
        EXPECT_EQ(shownNamed(*step->child("item1"), "cup"), cups) << "the tray carried in";
        EXPECT_EQ(shownNamed(*step->child("item3"), "cake"), cups) << "the baked tray on its board";

        // Inside the oven, on the frames the player sees them: raw while it bakes, then baked and taken.
        auto oven = step->oven();
        ASSERT_TRUE(oven);
        const props::OvenFrames* frames = props::ovenFrames(oven->className());
        ASSERT_TRUE(frames);
        oven->gotoAndStop(frames->trayIn);
        EXPECT_EQ(shownNamed(*oven, "cup"), cups) << "the tray in the oven";
        oven->gotoAndStop(frames->switchOff);
        EXPECT_EQ(shownNamed(*oven, "cake"), cups) << "the tray baked in the oven";
        oven->gotoAndStop(frames->reopen);
        ASSERT_TRUE(oven->find("item2"));
        EXPECT_EQ(shownNamed(*oven->find("item2"), "cake"), cups) << "the baked tray taken out";
    }
}

// The tray waits on something: on the counter beside the board, or on the board's top, where the baked tray
// comes back to. Recipe 5's tray stood on the counter in front of the board's legs, as if under the table.
TEST(OvenTrays, TheTrayWaitsBesideTheBoardOrOnItsTopNeverUnderIt) {
    testing_support::HeadlessGame game({.startGame = true});
    for (const char* name : kOvenSteps) {
        SCOPED_TRACE(name);
        auto step = std::dynamic_pointer_cast<steps::OvenStep>(game.library().create(name));
        ASSERT_TRUE(step);
        auto board = step->child("board");
        auto tray = step->tray();
        ASSERT_TRUE(board && tray && tray->child("art"));
        const auto b = board->stageBounds();
        const auto t = tray->child("art")->stageBounds();
        if (!t.intersects(b)) continue;
        // The board's picture: its top plank runs from 24 to 50 px below the picture's top.
        EXPECT_GE(t.bottom(), b.y + 24) << "the tray hangs above the board";
        EXPECT_LE(t.bottom(), b.y + 56)
            << "the tray stands under the board, " << t.bottom() - b.y << " px below its top";
        EXPECT_GE(t.x + t.w / 2, b.x) << "the tray stands off the board's side";
        EXPECT_LE(t.x + t.w / 2, b.right()) << "the tray stands off the board's side";
    }
}

// A picture that only dresses the kitchen hangs on the wall or stands on the counter: drawn over the
// counter's front it lies on the floor. Recipe 3's second oven keeps a mitt by the board.
TEST(OvenTrays, TheDecorationHangsOnTheWallAboveTheCounterAndTheBoard) {
    testing_support::HeadlessGame game({.startGame = true});
    int decorated = 0;
    for (const char* name : kOvenSteps) {
        SCOPED_TRACE(name);
        auto step = std::dynamic_pointer_cast<steps::OvenStep>(game.library().create(name));
        ASSERT_TRUE(step);
        auto toy = step->child("toy");
        if (!toy) continue;
        ++decorated;
        auto counter = step->child("counter");
        auto board = step->child("board");
        ASSERT_TRUE(counter && board);
        const auto t = toy->stageBounds();
        EXPECT_LE(t.bottom(), counter->stageBounds().y) << "the decoration reaches down over the counter";
        EXPECT_LE(t.bottom(), board->stageBounds().y) << "the decoration hangs in front of the board";
        EXPECT_GE(t.x, 0);
        EXPECT_LE(t.right(), stage::Stage::kWidth) << "the decoration is cut at the screen's edge";
        EXPECT_GE(t.y, 0);
    }
    EXPECT_EQ(decorated, 1) << "recipe 3's second oven holds its mitt";
}

}  // namespace
