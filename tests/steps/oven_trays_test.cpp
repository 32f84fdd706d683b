// What an oven bakes after cups were filled is what the player filled: the tray carried in, the tray baking
// inside, the baked tray taken out and the one standing on its board all show one cup per cup the recipe
// filled in its step before the oven.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "props/oven_props.h"
#include "stage/clip.h"
#include "stage/container.h"
#include "stage/stage.h"
#include "steps/oven_step.h"
#include "support/headless_game.h"
#include "support/open_step.h"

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
    {"kessa.level15", "kessa.level14", "box.c"},       {"kessaCake.level8", "kessaCake.level7", "box.c"},
    {"kessaCake.level14", "kessaCake.level12", "cup"}, {"kessaCup.level12", "kessaCup.level11", "box.cup"},
    {"kessaup.level7", "kessaup.level6", "box.c"},     {"kessaup.level9", "kessaup.level8", "box.c"},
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

// What the cups look like, as a child sees them: the batters the scoop steps pour (vanilla, chocolate,
// strawberry), the cream the cone pipes on, and the pink a strawberry batter keeps once baked.
struct Colour {
    const char* name;
    uint32_t rgb;
};
const Colour kVanilla{"vanilla batter", 0xffd36b}, kChocolate{"chocolate batter", 0xa0643c},
    kStrawberry{"strawberry batter", 0xf7a3c6}, kCream{"cream", 0xfff0f3},
    kBakedPink{"baked strawberry", 0xe07a98}, kBakedChocolate{"baked chocolate top", 0x7b4a2a},
    kPinkCream{"pink cream", 0xffb0b9}, kChocolateCream{"chocolate cream", 0xb0714a},
    kGoldenCake{"golden cake", 0xd9893b}, kMilkChocolate{"milk chocolate batter", 0xb88b5f};

bool near(uint32_t p, const Colour& c) {
    for (int shift : {16, 8, 0}) {
        const int got = static_cast<int>((p >> shift) & 0xff),
                  want = static_cast<int>((c.rgb >> shift) & 0xff);
        if (std::abs(got - want) > 12) return false;
    }
    return true;
}

// The pixels of the tray's drawing filled with `c`, give or take a little: those of `with` (the screen with
// the tray) that differ from `without` (the screen without it), within `area`, and whose four neighbours show
// `c` too (an outline's soft edge over the paper cup blends into a brown like chocolate's, a pixel wide).
int pixelsOf(const stage::Pixmap& with, const stage::Pixmap& without, const stage::Rect& area,
             const Colour& c) {
    const int x0 = std::max(1, static_cast<int>(area.x)),
              x1 = std::min(with.width - 1, static_cast<int>(area.right()));
    const int y0 = std::max(1, static_cast<int>(area.y)),
              y1 = std::min(with.height - 1, static_cast<int>(area.bottom()));
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (with.at(x, y) == without.at(x, y)) continue;
            n += near(with.at(x, y), c) && near(with.at(x - 1, y), c) && near(with.at(x + 1, y), c) &&
                         near(with.at(x, y - 1), c) && near(with.at(x, y + 1), c)
                     ? 1
                     : 0;
        }
    }
    return n;
}

// An oven step bakes the cups its recipe's steps before filled, and shows them so all the way: the tray on
// the counter, the tray in the open oven, the baked tray when the door opens again and the one on its board.
// Recipe 1's oven showed pale cups after three batters went in, recipe 2's no cream after two steps of
// piping, recipe 3's first oven no chocolate on the plain batter and its second no cream on its cakes.
struct Look {
    int recipe, lev;
    std::vector<Colour> raw, baked;  // what the raw cups and the baked ones show
    std::vector<Colour> never;       // what this step's cups never hold
    // Baked, the first of each pair shows at least half as much as the second: recipe 3's cupcakes are
    // golden cakes with a chocolate cap, not chocolate from the paper's rim up with a thin golden band under
    // it. (The baked chocolate is the outlines' brown, so its count holds the outlines too: a tenth on
    // the tray that was brown from the rims up, over a half with the caps.)
    std::vector<std::pair<Colour, Colour>> bakedHalf = {};
};

void PrintTo(const Look& l, std::ostream* os) { *os << "recipe " << l.recipe << " level " << l.lev; }

class OvenLooks : public ::testing::TestWithParam<Look> {};

TEST_P(OvenLooks, TheTrayShowsTheCupsAsTheStepsBeforeLeftThem) {
    const Look& c = GetParam();
    testing_support::HeadlessGame game({.startGame = true});
    std::string why;
    auto step = std::dynamic_pointer_cast<steps::OvenStep>(
        testing_support::openStep(game, c.recipe, c.lev, {.menuMs = 9000}, why));
    ASSERT_TRUE(step) << why;
    auto oven = step->oven();
    ASSERT_TRUE(oven);
    const props::OvenFrames* frames = props::ovenFrames(oven->className());
    ASSERT_TRUE(frames) << oven->className() << " is no oven";
    auto path = [](const std::string& child) { return "cont_mc.bgClip." + child; };
    auto waitRest = [&](int frame) {
        return game.waitUntil([&] { return oven->currentFrame() == frame && !oven->isPlaying(); }, 8000);
    };
    // The hint hand out of the picture: it would cover a cup or two.
    auto look = [&](const char* what, stage::DisplayObject& tray, const std::vector<Colour>& shows) {
        SCOPED_TRACE(what);
        auto hand = step->hand();
        const bool handShown = hand && hand->visible();
        if (hand) hand->setVisible(false);
        const auto with = game.capture();
        tray.setVisible(false);
        const auto without = game.capture();
        tray.setVisible(true);
        if (hand) hand->setVisible(handShown);
        const auto area = tray.stageBounds();
        for (const Colour& col : shows) {
            EXPECT_GE(pixelsOf(with, without, area, col), 40) << "no " << col.name << " shows";
        }
        for (const Colour& col : c.never)
            EXPECT_LT(pixelsOf(with, without, area, col), 40) << col.name << " shows";
        if (&shows != &c.baked) return;
        for (const auto& [more, less] : c.bakedHalf) {
            const int m = pixelsOf(with, without, area, more), l = pixelsOf(with, without, area, less);
            EXPECT_GE(2 * m, l) << "the " << more.name << " shows as a thin band under the " << less.name
                                << ": " << m << " px against " << l;
        }
    };

    ASSERT_TRUE(
        game.waitUntil([&] { return step->tray()->visible() && step->tray()->scaleX() > 0.99; }, 6000));
    game.wait(2200);
    look("the tray on the counter", *step->tray(), c.raw);

    ASSERT_TRUE(game.tap(path("ovan.hit")));
    ASSERT_TRUE(waitRest(frames->open));
    ASSERT_TRUE(game.drag(path("item1"), path("ovan.bowlhit")));
    ASSERT_TRUE(waitRest(frames->trayIn));
    ASSERT_TRUE(oven->child("raw"));
    look("the tray in the open oven", *oven->child("raw"), c.raw);

    ASSERT_TRUE(game.tap(path("ovan.hit")));
    ASSERT_TRUE(waitRest(frames->knob));
    ASSERT_TRUE(game.tap(path("ovan.hit1")));
    ASSERT_TRUE(game.waitUntil([&] { return !step->child("stop_mc")->visible(); }, 9000));
    ASSERT_TRUE(waitRest(frames->switchOff));
    ASSERT_TRUE(game.tap(path("ovan.hit121")));
    ASSERT_TRUE(game.tap(path("ovan.hit")));
    ASSERT_TRUE(waitRest(frames->reopen));
    ASSERT_TRUE(step->bakedTray());
    look("the baked tray in the open oven", *step->bakedTray(), c.baked);

    ASSERT_TRUE(game.drag(path("ovan.item2"), path("ovan.place")));
    ASSERT_TRUE(step->child("item3")->visible());
    look("the baked tray on its board", *step->child("item3"), c.baked);
}

INSTANTIATE_TEST_SUITE_P(Steps, OvenLooks,
                         ::testing::Values(
                             // Three batters, one on another: the scoop steps 12 to 14.
                             Look{1, 15, {kVanilla, kChocolate, kStrawberry}, {kBakedPink}, {kCream}},
                             // The milk chocolate batter of the spoon fill, then the cream of the cone steps
                             // 10 and 11.
                             Look{2,
                                  12,
                                  {kMilkChocolate, kCream},
                                  {kBakedChocolate, kCream},
                                  {kVanilla, kChocolate, kStrawberry, kBakedPink}},
                             // The same oven in recipe 3: the plain batter of step 4, step 7's chocolate on it;
                             // baked, golden cakes with a chocolate top.
                             Look{3,
                                  8,
                                  {kVanilla, kChocolate},
                                  {kGoldenCake, kBakedChocolate},
                                  {kCream, kStrawberry, kBakedPink},
                                  {{kGoldenCake, kBakedChocolate}}},
                             // Its second oven: those cakes with the white, pink and chocolate cream of its
                             // cone steps 9, 10 and 12 on their tops, the golden cake showing under them.
                             Look{3,
                                  14,
                                  {kGoldenCake, kCream, kPinkCream, kChocolateCream},
                                  {kGoldenCake, kCream, kPinkCream, kChocolateCream},
                                  {kVanilla, kChocolate, kStrawberry}}),
                         [](const auto& info) {
                             return "recipe" + std::to_string(info.param.recipe) + "_level" +
                                    std::to_string(info.param.lev);
                         });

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
