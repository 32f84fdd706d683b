// The scoop template, every recipe's rows: a scripted player plays each row through the real game to its
// step end, and the edge cases of the forms (tap to fill, the carried scoop, box mix first, the single tin)
// are played where they matter.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "kessa/rows.h"
#include "kessaCake/scoop_rows.h"
#include "kessaCup/scoop_rows.h"
#include "kessaup/scoop_rows.h"
#include "props/clicktoy_props.h"
#include "stage/container.h"
#include "stage/picture.h"
#include "scoop_fixture.h"
#include "bowl/bowl_contents.h"
#include "steps/hint_hand.h"
#include "support/batter_look.h"
#include "support/prop_members.h"
#include "support/recipe_player.h"
#include "support/recipe_sequences.h"
#include "support/step_end_watch.h"

namespace steps_tests {
namespace {

using steps::CupStart;
using steps::ScoopForm;

struct Row {
    std::string name;  // the step class
    int recipe;
    int lev;
    const steps::ScoopRow* row;
};

std::vector<Row> everyScoopRow() {
    std::vector<Row> out;
    auto add = [&](int recipe, const std::vector<std::pair<std::string, const steps::ScoopRow*>>& rows) {
        for (const auto& [name, row] : rows) {
            const int lev = std::stoi(name.substr(name.rfind("level") + 5));
            out.push_back({name, recipe, lev, row});
        }
    };
    add(1, kessa::scoopRows());
    add(3, kessaCake::scoopRows());
    add(2, kessaCup::scoopRows());
    add(5, kessaup::scoopRows());
    return out;
}

std::vector<Row> rowsWhere(bool (*keep)(const steps::ScoopRow&)) {
    std::vector<Row> out;
    for (const auto& r : everyScoopRow())
        if (keep(*r.row)) out.push_back(r);
    return out;
}

void PrintTo(const Row& r, std::ostream* os) { *os << r.name; }

std::string rowName(const testing::TestParamInfo<Row>& info) {
    std::string n = info.param.name;
    std::replace(n.begin(), n.end(), '.', '_');
    return n;
}

// ---- the player

// Box mix first: the container is poured into the box, then a finger is held down until the box is mixed.
void mixTheContainerIn(ScoopGame& g) {
    auto& s = *g.step;
    const auto& mix = *s.row().mixFirst;
    const int n = mix.container;
    ASSERT_TRUE(g.waitOffered(n));
    EXPECT_FALSE(s.tool()->buttonMode()) << "the scoop waits for the mix";
    g.pickUp(n);
    ASSERT_TRUE(g.inHand(n));
    EXPECT_EQ(s.item(n)->currentFrame(), 2) << "the container tips over to pour";
    g.dropOn(*s.box(), n);
    EXPECT_FALSE(s.item(n)->visible());
    EXPECT_EQ(s.box()->currentFrame(), 2);
    g.game.wait(200);
    g.game.press({640, 730});
    ASSERT_TRUE(g.game.waitUntil([&] { return s.box()->currentFrame() >= mix.mixEndFrame; }, 8000));
    g.game.release({640, 730});
    EXPECT_EQ(s.box()->currentFrame(), mix.mixEndFrame);
}

class EveryScoopRow : public testing::TestWithParam<Row> {};

TEST_P(EveryScoopRow, PlaysFromThePageToItsStepEnd) {
    const Row& r = GetParam();
    const steps::ScoopRow& row = *r.row;
    ScoopGame g;
    g.open(r.recipe, r.lev);
    auto& game = g.game;
    auto& s = *g.step;
    std::weak_ptr<steps::ScoopStep> weak = g.step;
    if (auto blocker = s.child("stop_mc")) {
        EXPECT_FALSE(blocker->visible()) << "nothing covers the step";
    }

    if (row.mixFirst) mixTheContainerIn(g);

    ASSERT_TRUE(g.waitOffered(1)) << "the scoop is offered";
    g.pickUp();
    ASSERT_TRUE(g.inHand());
    if (row.firstCarryAngle) {
        EXPECT_NEAR(s.tool()->rotation(), *row.firstCarryAngle, 1e-6);
    }
    if (row.hideShadow) {
        EXPECT_FALSE(s.tool()->child("sh")->visible());
    }

    const bool carriedFull = row.form == ScoopForm::BowlToCups || row.form == ScoopForm::SingleTin;
    // The carried forms fill any free cup: play them out of order.
    const int order[] = {3, 1, 6, 2, 5, 4};
    for (int i = 0; i < 8 && !g.gone(weak) && !s.tapping(); ++i) {
        if (i > 0 && s.count >= row.cups) break;
        const int bowlAt = s.bowl()->currentFrame();
        if (carriedFull) {
            g.dropOnCup(row.form == ScoopForm::SingleTin ? 1 : order[0]);
            ASSERT_TRUE(g.handedBack(1)) << "an empty scoop on a cup stays on the finger";
        }
        g.dropOnBowl();
        EXPECT_FALSE(s.tool()->visible()) << "the tool goes into the bowl";
        if (row.form != ScoopForm::BoxPortions) {
            // The release's own frame tick may already have moved it one on.
            const int from = row.bowlPlaysOn ? bowlAt + 1 : 2;
            EXPECT_GE(s.bowl()->currentFrame(), from) << "dip " << i + 1;
            EXPECT_LE(s.bowl()->currentFrame(), from + 1) << "dip " << i + 1;
        }

        if (row.form == ScoopForm::TapToFill) {
            EXPECT_EQ(g.filled(), i);
            ASSERT_TRUE(game.waitUntil([&] { return g.toyWaits(); }, 3000)) << "the toy waits, dip " << i + 1;
            g.tapToy();
            ASSERT_TRUE(game.waitUntil([&] { return s.count == i + 1; }, 3000)) << "a tap fills a cell";
            for (int c = 1; c <= 6; ++c) EXPECT_EQ(s.cup(c)->currentFrame() != 1, c <= i + 1) << "cell " << c;
            EXPECT_FALSE(s.tool()->visible()) << "the full scoop is never carried";
        } else {
            ASSERT_TRUE(g.waitHandedBack(2)) << "scoop " << i + 1;
            if (row.fullAngle) {
                EXPECT_NEAR(s.tool()->rotation(), *row.fullAngle, 1e-6);
            }
            g.dropOnBowl();
            ASSERT_TRUE(g.handedBack(2)) << "a full scoop on the bowl stays on the finger";
            if (row.form == ScoopForm::BoxPortions) {
                g.dropOn(*s.box()->child("hit"));
            } else {
                if (row.form == ScoopForm::BowlToCups && i > 0) {
                    g.dropOnCup(order[i - 1]);
                    ASSERT_TRUE(g.handedBack(2)) << "cup " << order[i - 1] << " is full already";
                }
                g.dropOnCup(row.form == ScoopForm::SingleTin ? 1 : order[i]);
            }
            EXPECT_FALSE(s.tool()->visible());
            EXPECT_EQ(s.count, i + 1) << "counted at the drop";
        }
        if (s.count < row.cups && !s.tapping()) {
            ASSERT_TRUE(g.waitHandedBack(1)) << "the cup hands the scoop back, fill " << i + 1;
            if (row.emptyAgainAngle) {
                EXPECT_NEAR(s.tool()->rotation(), *row.emptyAgainAngle, 1e-6);
            }
        }
    }

    // The end begins at the tap that fills the tin; else once the hidden tool has glided to its place, as
    // the bowl and the tool shrink away.
    double endBegins = 0;
    if (row.form == ScoopForm::SingleTin) {
        ASSERT_TRUE(s.tapping()) << "the tin is nearly full: the taps begin";
        auto tin = s.cup(1);
        for (int taps = 0; taps < 40 && !g.gone(weak) && tin->currentFrame() < row.tin.lastFrame; ++taps) {
            testing_support::tapMiddle(game, *s.box());
            endBegins = game.now();
            game.wait(50);
        }
        EXPECT_EQ(tin->currentFrame(), row.tin.lastFrame);
    } else {
        EXPECT_EQ(s.count, row.cups);
        EXPECT_EQ(g.filled(), row.cups);
        const double bowlScale = s.bowl()->scaleX();
        ASSERT_TRUE(game.waitUntil(
            [&] {
                if (s.tool()->visible()) ADD_FAILURE() << "the tool came back after the last fill";
                return s.bowl()->scaleX() < bowlScale;
            },
            8000))
            << "the bowl shrinks away";
        endBegins = game.now() - game.frameMs();
    }

    const auto seen = testing_support::watchStepEnd(game, weak, 8000, 1500);
    EXPECT_FALSE(s.tool()->visible()) << "the tool came back after the last fill";
    testing_support::expectStepEnd(seen, row.end, endBegins, r.lev);
    g.step.reset();
    game.wait(100);
    EXPECT_TRUE(weak.expired()) << "the root let the finished step go";
}

// The first offer's hint shows a carry, not a tap: its fingertip starts on the tool and slides, over and over,
// to where the tool goes first (the box for a container, else the bowl).
TEST_P(EveryScoopRow, TheOffersHintShowsTheCarryToWhereTheToolGoesFirst) {
    const Row& r = GetParam();
    ScoopGame g;
    g.open(r.recipe, r.lev);
    ASSERT_TRUE(g.step);
    auto& s = *g.step;
    ASSERT_TRUE(g.game.waitUntil([&] { return g.offered(s.nxtVar); }, 8000));
    const int n = s.nxtVar;
    const bool container = r.row->mixFirst && r.row->mixFirst->container == n;
    stage::DisplayObjectPtr target = container ? s.box() : s.bowl()->child("bowlhit");
    ASSERT_TRUE(target);
    auto hint = std::dynamic_pointer_cast<steps::HintHand>(s.hand());
    ASSERT_TRUE(hint && hint->fingertip());
    auto near = [](const stage::Rect& b, stage::Point p) {
        return p.x >= b.x - 10 && p.x <= b.right() + 10 && p.y >= b.y - 10 && p.y <= b.bottom() + 10;
    };
    bool onTool = false, onTarget = false;
    for (int i = 0; i < 2 * (steps::HintHand::kRestFrames + steps::HintHand::kSlideFrames +
                             steps::HintHand::kEndFrames);
         ++i) {
        const auto t = hint->fingertip()->stageBounds();
        const stage::Point tip{t.x + t.w / 2, t.y + t.h / 2};
        onTool = onTool || near(s.item(n)->stageBounds(), tip);
        onTarget = onTarget || (onTool && near(target->stageBounds(), tip));
        g.game.frame();
    }
    EXPECT_TRUE(onTool) << "the carry starts at the tool";
    EXPECT_TRUE(onTarget) << "and the fingertip reaches " << target->name();
}

INSTANTIATE_TEST_SUITE_P(AllRecipes, EveryScoopRow, testing::ValuesIn(everyScoopRow()), rowName);

// The whole-recipe players reach each scoop step the loop plays and hand it over through the template's
// solver: from that step on, the recipe goes on past it (its tiles played, the next class made).
bool playedInItsRecipe(const Row& r) {
    for (const auto* seq : testing_support::kSequences) {
        if (seq->recipe == r.recipe)
            return std::find(seq->played.begin(), seq->played.end(), r.lev) != seq->played.end();
    }
    return false;
}

class InTheRecipePlayer : public testing::TestWithParam<Row> {};

TEST_P(InTheRecipePlayer, TheScoopSolverHandsTheStepOver) {
    const Row& r = GetParam();
    const auto* seq =
        *std::find_if(std::begin(testing_support::kSequences), std::end(testing_support::kSequences),
                      [&](const auto* s) { return s->recipe == r.recipe; });
    testing_support::RecipePlayer p(*seq, testing_support::Advert::Failed);
    {
        // What the play meets after this step (a later template without its player yet) is not this test's.
        testing::TestPartResultArray results;
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        p.playFrom(r.lev);
        for (int i = 0; i < results.size(); ++i) {
            const std::string message = results.GetTestPartResult(i).message();
            if (results.GetTestPartResult(i).failed() && message.find(": " + r.name) != std::string::npos)
                ADD_FAILURE() << message;
        }
    }
    ASSERT_FALSE(p.classes().empty());
    EXPECT_EQ(p.classes().front(), r.name);
    EXPECT_GE(p.classes().size(), 2u) << "the loop made the next step";
    EXPECT_NE(std::find(p.tiledSteps().begin(), p.tiledSteps().end(), r.lev), p.tiledSteps().end())
        << "its end played the tiles";
}

std::vector<Row> playedRows() {
    std::vector<Row> out;
    for (const auto& r : everyScoopRow())
        if (r.recipe != 1 && playedInItsRecipe(r)) out.push_back(r);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Recipes, InTheRecipePlayer, testing::ValuesIn(playedRows()), rowName);

// ---- tap to fill

bool tapToFill(const steps::ScoopRow& r) { return r.form == ScoopForm::TapToFill; }

class TapToFill : public testing::TestWithParam<Row> {};

// Taps the toy before the scoop is in, twice during one wait, and once while the bowl plays on: each time at
// most the one cell of that scoop fills.
TEST_P(TapToFill, OnlyTheTapOfAWaitingToyFillsOneCell) {
    ScoopGame g;
    g.open(GetParam().recipe, GetParam().lev);
    auto& game = g.game;
    auto& s = *g.step;
    ASSERT_TRUE(g.waitOffered());
    g.tapToy();
    game.wait(1500);
    EXPECT_EQ(s.bowl()->currentFrame(), 1) << "the toy takes no tap before the scoop is in";
    EXPECT_EQ(s.count, 0);

    g.pickUp();
    g.dropOn(*s.cup(6)->child("hit"));
    ASSERT_TRUE(g.handedBack(1)) << "the scoop released off the bowl stays on the finger";
    g.dropOnBowl();
    ASSERT_TRUE(game.waitUntil([&] { return g.toyWaits(); }, 3000));
    // The hint hand's fingertip is on the toy, where the bowl put it.
    const auto toy = s.bowl()->child("clicktoy")->stageBounds();
    EXPECT_TRUE(toy.contains({s.hand()->x(), s.hand()->y()})) << "the hint points at the toy";
    auto hint = std::dynamic_pointer_cast<steps::HintHand>(s.hand());
    ASSERT_TRUE(hint && hint->fingertip());
    const auto tip = hint->fingertip()->stageBounds();
    EXPECT_TRUE(toy.contains({tip.x + tip.w / 2, tip.y + tip.h / 2}))
        << "the fingertip at " << tip.x << "," << tip.y << " is off the toy";
    g.tapToy();
    g.tapToy();
    game.wait(300);
    g.tapToy();
    ASSERT_TRUE(game.waitUntil([&] { return s.count == 1; }, 3000));
    game.wait(1500);
    EXPECT_EQ(s.count, 1);
    EXPECT_EQ(g.filled(), 1);
    EXPECT_GT(s.cup(1)->currentFrame(), 1) << "the first cell fills first";
}

// After a cell is filled the empty scoop comes back hanging from the finger. A child clicks on the bowl,
// anywhere on it, as the hint taps it: the scoop goes in, not only when the finger is on the bowl's rim.
TEST_P(TapToFill, AClickAnywhereOnTheBowlPutsTheHandedBackScoopIn) {
    // Down the middle of the bowl's picture, rim to foot; and across it at half height.
    const struct {
        double x, y;
    } spots[] = {{0.5, 0.2}, {0.5, 0.5}, {0.5, 0.7}, {0.5, 0.85}, {0.25, 0.6}, {0.75, 0.6}};
    for (const auto& spot : spots) {
        SCOPED_TRACE(testing::Message() << "click at " << spot.x << "," << spot.y << " of the bowl");
        ScoopGame g;
        g.open(GetParam().recipe, GetParam().lev);
        const auto toyWaits = [&g] { return g.game.waitUntil([&] { return g.toyWaits(); }, 3000); };
        ASSERT_TRUE(g.waitOffered());
        g.pickUp();
        g.dropOnBowl();
        ASSERT_TRUE(toyWaits());
        g.tapToy();
        ASSERT_TRUE(g.waitHandedBack(1)) << "the empty scoop comes back";
        auto art = g.step->bowl()->child("art");
        ASSERT_TRUE(art);
        const auto b = art->stageBounds();
        const stage::Point at{b.x + b.w * spot.x, b.y + b.h * spot.y};
        g.game.move(at);
        g.game.press(at);
        g.game.release(at);
        EXPECT_FALSE(g.step->tool()->visible()) << "the scoop hangs on the finger under the bowl";
        EXPECT_TRUE(toyWaits()) << "the bowl offers its toy again";
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, TapToFill, testing::ValuesIn(rowsWhere(tapToFill)), rowName);

// Recipe 3's steps 4 and 7 fill the same six paper cups: step 4 with the plain batter of step 2, step 7 with
// the chocolate batter of step 5, on top. Step 7's cups hold step 4's batter from the start and its progress
// bar shows it done; its bowl and scoopful are chocolate. Seen twice the same, a child would think step 4 had
// not worked. Recipe 2's spoon fill scoops the chocolate batter of its steps 4 and 5 (its bowl held a yellow
// one after the child had browned it).
struct CakeLayerCase {
    int recipe, lev;
    std::vector<std::string> before;  // in every cup at the offer
    std::string poured;               // this step's batter
};

class CakeScoopLayers : public testing::TestWithParam<CakeLayerCase> {};

TEST_P(CakeScoopLayers, EachStepPoursItsBatterOnTheBatterOfTheStepBefore) {
    using testing_support::battersShown;
    const CakeLayerCase& c = GetParam();
    ScoopGame g;
    g.open(c.recipe, c.lev);
    auto& game = g.game;
    ASSERT_TRUE(g.waitOffered());
    auto& s = *g.step;
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(battersShown(*s.cup(n)), c.before) << "cup " << n;
    EXPECT_EQ(battersShown(*s.bowl()), std::vector<std::string>{c.poured}) << "the bowl's batter";
    auto loader = std::dynamic_pointer_cast<stage::Clip>(s.child("loader_mc"));
    ASSERT_TRUE(loader);
    const int doneBefore = testing_support::progressShownWhole(*loader);
    EXPECT_EQ(doneBefore, 6 * static_cast<int>(c.before.size())) << "each cup's batter so far, done";

    g.pickUp();
    g.dropOnBowl();
    ASSERT_TRUE(game.waitUntil([&] { return g.toyWaits(); }, 3000));
    g.tapToy();
    std::set<std::string> scooped;
    ASSERT_TRUE(game.waitUntil(
        [&] {
            for (const auto& b : battersShown(*s.bowl())) scooped.insert(b);
            return g.handedBack(1);
        },
        4000));
    EXPECT_EQ(scooped, std::set<std::string>{c.poured}) << "the bowl and its scoopful";
    auto after = c.before;
    after.push_back(c.poured);
    EXPECT_EQ(battersShown(*s.cup(1)), after) << "the filled cup, bottom up";
    EXPECT_EQ(battersShown(*s.cup(2)), c.before) << "a cup not filled yet";
    EXPECT_EQ(testing_support::progressShownWhole(*loader), doneBefore + 1) << "one cup more is done";
}

INSTANTIATE_TEST_SUITE_P(Recipe3, CakeScoopLayers,
                         testing::Values(CakeLayerCase{3, 4, {}, "vanilla"},
                                         CakeLayerCase{3, 7, {"vanilla"}, "chocolate"}),
                         [](const auto& i) { return "level" + std::to_string(i.param.lev); });
INSTANTIATE_TEST_SUITE_P(Recipe2, CakeScoopLayers, testing::Values(CakeLayerCase{2, 9, {}, "milk_chocolate"}),
                         [](const auto& i) { return "level" + std::to_string(i.param.lev); });

// Recipe 2's cone steps pipe cream on the cups the spoon fill filled: their cups wait with that batter in
// them, not another.
TEST(Recipe2SpoonFill, TheConeStepsCupsHoldTheBatterTheSpoonPutInThem) {
    using testing_support::battersShown;
    std::vector<std::string> filled;
    {
        ScoopGame g;
        g.open(2, 9);
        ASSERT_TRUE(g.waitOffered());
        g.pickUp();
        g.dropOnBowl();
        ASSERT_TRUE(g.game.waitUntil([&] { return g.toyWaits(); }, 3000));
        g.tapToy();
        ASSERT_TRUE(g.waitHandedBack(1));
        filled = battersShown(*g.step->cup(1));
        ASSERT_FALSE(filled.empty());
    }
    for (int lev : {10, 11}) {
        SCOPED_TRACE("step " + std::to_string(lev));
        testing_support::CleanGameSingletons clean;
        HeadlessGame game(testing_support::realStepsOptions());
        std::string why;
        auto step = testing_support::openStep(game, 2, lev, {}, why);
        ASSERT_TRUE(step) << why;
        game.wait(500);
        auto box = step->child("box");
        ASSERT_TRUE(box);
        std::vector<std::string> sixCups;
        for (int n = 0; n < 6; ++n) sixCups.insert(sixCups.end(), filled.begin(), filled.end());
        EXPECT_EQ(battersShown(*box), sixCups);
    }
}

// The pictures a clip shows.
void shownPictures(const stage::DisplayObject& o, std::vector<const stage::Picture*>& out) {
    if (!o.visible() || o.alpha() < 0.01) return;
    if (const auto* p = dynamic_cast<const stage::Picture*>(&o)) {
        out.push_back(p);
    } else if (const auto* c = dynamic_cast<const stage::Container*>(&o)) {
        for (size_t i = 0; i < c->numChildren(); ++i) shownPictures(*c->childAt(i), out);
    }
}

// The pictures a clip shows, with where they stand on the screen.
std::vector<std::pair<std::string, stage::Rect>> picturesShown(const stage::DisplayObject& o) {
    std::vector<const stage::Picture*> shown;
    shownPictures(o, shown);
    std::vector<std::pair<std::string, stage::Rect>> out;
    for (const auto* p : shown) out.emplace_back(p->pictureId(), p->stageBounds());
    return out;
}

// The child carries a spoon to the bowl; the cup fills from that spoon, the batter running from its head,
// not from a ladle nobody took.
TEST(Recipe2SpoonFill, TheCupFillsFromTheSpoonTheChildCarries) {
    ScoopGame g;
    g.open(2, 9);
    ASSERT_TRUE(g.waitOffered());
    auto& s = *g.step;
    std::string carried;
    for (const auto& [id, at] : picturesShown(*s.tool())) {
        if (id.find("spoon") != std::string::npos && id.find("batter") == std::string::npos) carried = id;
    }
    ASSERT_FALSE(carried.empty()) << "the step's tool shows no spoon";
    g.pickUp();
    g.dropOnBowl();
    ASSERT_TRUE(g.game.waitUntil([&] { return g.toyWaits(); }, 3000));
    g.tapToy();
    std::set<std::string> tools;
    int streams = 0, fromTheSpoon = 0;
    ASSERT_TRUE(g.game.waitUntil(
        [&] {
            const auto shown = picturesShown(*s.cup(1));
            const stage::Rect* spoon = nullptr;
            for (const auto& [id, at] : shown) {
                if (id == carried) spoon = &at;
                if (id == carried || id.find("ladle") != std::string::npos) tools.insert(id);
            }
            for (const auto& [id, at] : shown) {
                if (id.find("stream") == std::string::npos) continue;
                ++streams;
                fromTheSpoon += spoon && spoon->contains({at.x + at.w / 2, at.y + 1});
            }
            return g.handedBack(1);
        },
        4000));
    EXPECT_EQ(tools, std::set<std::string>{carried}) << "the cup is filled with another tool";
    EXPECT_GT(streams, 0) << "no batter runs into the cup";
    EXPECT_EQ(fromTheSpoon, streams) << "the batter runs from somewhere else than the spoon's head";
}

// The spoon comes from the bowl with a spoonful of its batter, and that is what runs into the cup: on every
// frame the spoon shows over the cup its head holds the spoonful, of the batter the cup fills with, and the
// spoonful runs out as the cup fills. The spoon tipped empty over the cup while the batter ran from it.
TEST(Recipe2SpoonFill, TheSpoonBringsTheSpoonfulItPoursIntoTheCup) {
    ScoopGame g;
    g.open(2, 9);
    ASSERT_TRUE(g.waitOffered());
    auto& s = *g.step;
    g.pickUp();
    g.dropOnBowl();
    ASSERT_TRUE(g.game.waitUntil([&] { return g.toyWaits(); }, 3000));
    g.tapToy();
    int spoonFrames = 0;
    std::vector<std::string> carried;  // the spoonful's pictures, frame by frame
    std::vector<double> sizes;
    ASSERT_TRUE(g.game.waitUntil(
        [&] {
            std::vector<const stage::Picture*> shown;
            shownPictures(*s.cup(1), shown);
            const stage::Picture *spoon = nullptr, *spoonful = nullptr;
            for (const auto* p : shown) {
                if (p->pictureId() == "shell/spoon") spoon = p;
                if (p->pictureId().find("spoon_batter") != std::string::npos) spoonful = p;
            }
            if (spoon) {
                ++spoonFrames;
                EXPECT_TRUE(spoonful) << "the spoon over the cup is empty (its frame " << spoonFrames << ")";
                if (spoonful) {
                    // The spoon's head is 34 by 48 px at its size over the cup, its middle the spoon's origin.
                    const auto head = spoon->localToGlobal({0, 0}), at = spoonful->localToGlobal({0, 0});
                    EXPECT_LE(std::hypot(at.x - head.x, at.y - head.y), 20) << "the spoonful is off the spoon's head";
                    carried.push_back(spoonful->pictureId());
                    sizes.push_back(spoonful->stageBounds().w * spoonful->alpha());
                }
            }
            return g.handedBack(1);
        },
        4000));
    ASSERT_GT(spoonFrames, 2) << "no spoon pours into the cup";
    ASSERT_FALSE(carried.empty());
    const auto poured = testing_support::battersShown(*s.cup(1));
    ASSERT_FALSE(poured.empty());
    for (const auto& id : carried) EXPECT_EQ(id, "scoop/spoon_batter_" + poured.back()) << "the spoon carries another batter";
    EXPECT_LT(sizes.back(), sizes.front() / 2) << "the spoonful does not run out into the cup";
}

// Recipe 2's steps 4 and 5 brown the batter into a milk chocolate, and the spoon fill scoops that batter: the
// bowl and the cup it fills show the chocolate the bowl steps left, not a darker one of their own.
TEST(Recipe2SpoonFill, ItScoopsTheChocolateTheBowlStepsMixed) {
    using bowl_tests::same, bowl_tests::str;
    using testing_support::colours::captureWithout, testing_support::colours::colourAt;
    testing_support::colours::Rgb mixed;
    {
        testing_support::BowlGame b(2);
        ASSERT_NO_FATAL_FAILURE(bowl_tests::open(b, 5));
        ASSERT_NO_FATAL_FAILURE(bowl_tests::play(
            b, {{1, testing_support::Use::Tilt}, {2, testing_support::Use::Tilt}, {3, testing_support::Use::Mixer}}));
        mixed = bowl_tests::contents(b)[1];
    }
    testing_support::CleanGameSingletons clean;
    ScoopGame g;
    g.open(2, 9);
    ASSERT_TRUE(g.waitOffered());
    auto& s = *g.step;
    auto look = [&] { return captureWithout({s.hand(), s.tool()}, [&] { return g.game.capture(); }); };
    // The bowl's batter below its shine, right of the middle; the cup's dome, right of its shine.
    const auto bowl = colourAt(look(), *s.bowl(), {60, 13});
    EXPECT_TRUE(same(bowl, mixed)) << "the bowl's batter: rgb " << str(bowl) << " is not " << str(mixed);
    g.pickUp();
    g.dropOnBowl();
    ASSERT_TRUE(g.game.waitUntil([&] { return g.toyWaits(); }, 3000));
    g.tapToy();
    ASSERT_TRUE(g.waitHandedBack(1));
    const auto cup = colourAt(look(), *s.cup(1), {19, -43});
    EXPECT_TRUE(same(cup, mixed)) << "the filled cup: rgb " << str(cup) << " is not " << str(mixed);
}

// ---- box mix first

bool mixFirst(const steps::ScoopRow& r) { return r.mixFirst.has_value(); }

class BoxMixFirst : public testing::TestWithParam<Row> {};

TEST_P(BoxMixFirst, TheBoxMixesOnlyWhileAFingerIsDownAndStopsAtItsMixedFrame) {
    ScoopGame g;
    g.open(GetParam().recipe, GetParam().lev);
    auto& game = g.game;
    auto& s = *g.step;
    const auto& mix = *s.row().mixFirst;
    ASSERT_TRUE(g.waitOffered(mix.container));
    g.pickUp(mix.container);
    g.dropOnBowl();
    ASSERT_TRUE(g.inHand(mix.container)) << "the container goes only into the box";
    g.dropOn(*s.box(), mix.container);
    game.wait(500);
    EXPECT_EQ(s.box()->currentFrame(), 2) << "without a finger down nothing mixes";

    game.press({640, 730});
    game.wait(400);
    game.release({640, 730});
    const int paused = s.box()->currentFrame();
    EXPECT_GT(paused, 2);
    EXPECT_LT(paused, mix.mixEndFrame);
    game.wait(500);
    EXPECT_EQ(s.box()->currentFrame(), paused) << "lifting the finger pauses the mix";
    EXPECT_FALSE(s.tool()->buttonMode());

    game.press({640, 730});
    game.wait(5000);
    game.release({640, 730});
    EXPECT_EQ(s.box()->currentFrame(), mix.mixEndFrame) << "never past the mixed frame";
    EXPECT_TRUE(g.waitOffered(1)) << "then the scoop";
    EXPECT_FALSE(s.dummy_mc) << "nothing is carried once the mix is done";
}

// The pictures `node` shows: its visible pictures and those of its visible children.
void picturesShown(const stage::DisplayObject& node, std::set<std::string>& out) {
    if (!node.visible()) return;
    if (const auto* pic = dynamic_cast<const stage::Picture*>(&node)) out.insert(pic->pictureId());
    if (const auto* box = dynamic_cast<const stage::Container*>(&node)) {
        for (const auto& child : box->children()) picturesShown(*child, out);
    }
}

// The hold card pictures the box the mix lies in, not a bowl: a child looks on the screen for what the card
// shows.
TEST_P(BoxMixFirst, TheHoldCardPicturesTheBoxTheMixIsIn) {
    ScoopGame g;
    g.open(GetParam().recipe, GetParam().lev);
    auto& s = *g.step;
    const auto& mix = *s.row().mixFirst;
    ASSERT_TRUE(g.waitOffered(mix.container));
    g.pickUp(mix.container);
    g.dropOn(*s.box(), mix.container);
    g.game.wait(200);
    auto overlay = std::dynamic_pointer_cast<stage::Clip>(g.root().find("dis_screen"));
    ASSERT_TRUE(overlay && overlay->visible()) << "the hold card shows";
    EXPECT_EQ(overlay->currentFrame(), mix.hintFrame);
    std::set<std::string> card, box;
    picturesShown(*overlay, card);
    picturesShown(*s.box(), box);
    EXPECT_EQ(card.count("bowl"), 0u) << "the card shows a bowl";
    std::vector<std::string> both;
    std::set_intersection(card.begin(), card.end(), box.begin(), box.end(), std::back_inserter(both));
    EXPECT_FALSE(both.empty()) << "the card shows nothing of the box";
}

INSTANTIATE_TEST_SUITE_P(Rows, BoxMixFirst, testing::ValuesIn(rowsWhere(mixFirst)), rowName);

// ---- the single tin

bool singleTin(const steps::ScoopRow& r) { return r.form == ScoopForm::SingleTin; }

class SingleTin : public testing::TestWithParam<Row> {};

// Five scoops; a tap while the tin still plays its last portion stops it one frame on, each later tap moves
// one frame, and only the tap that reaches the last frame ends the step.
TEST_P(SingleTin, TapsMoveTheTinOneFrameEachUpToItsLastFrame) {
    ScoopGame g;
    g.open(GetParam().recipe, GetParam().lev);
    auto& game = g.game;
    auto& s = *g.step;
    std::weak_ptr<steps::ScoopStep> weak = g.step;
    ASSERT_TRUE(g.waitOffered());
    g.pickUp();
    auto tin = s.cup(1);
    while (!s.tapping()) {
        ASSERT_LT(s.count, s.row().cups) << "the tin never asked for taps";
        g.dropOnBowl();
        ASSERT_TRUE(g.waitHandedBack(2));
        g.dropOnCup(1);
        if (!s.tapping()) {
            ASSERT_TRUE(g.waitHandedBack(1));
        }
    }
    EXPECT_TRUE(s.fr1);
    EXPECT_FALSE(s.tool()->visible()) << "the scoop goes away for the taps";
    EXPECT_NEAR(s.hand()->y(), s.box()->y() - s.row().hintAboveBox, 0.5) << "the hint points at the box";
    game.wait(100);
    const int playing = tin->currentFrame();
    ASSERT_LT(playing, s.row().tin.lastFrame - 2) << "the tin still plays its last portion";
    testing_support::tapMiddle(game, *s.box());
    // The tap's own frame tick may come first: one frame on from where the tap found it.
    const int stoppedAt = tin->currentFrame();
    EXPECT_GE(stoppedAt, playing + 1);
    EXPECT_LE(stoppedAt, playing + 2);
    game.wait(300);
    EXPECT_EQ(tin->currentFrame(), stoppedAt) << "stopped there";
    for (int f = stoppedAt + 1; f < s.row().tin.lastFrame; ++f) {
        testing_support::tapMiddle(game, *s.box());
        EXPECT_EQ(tin->currentFrame(), f) << "one frame per tap";
    }
    game.wait(3000);
    EXPECT_FALSE(g.gone(weak)) << "one frame short, the step waits";
    testing_support::tapMiddle(game, *s.box());
    EXPECT_EQ(tin->currentFrame(), s.row().tin.lastFrame);
    EXPECT_FALSE(s.box()->buttonMode());
    ASSERT_TRUE(game.waitUntil([&] { return g.gone(weak); }, 4000));
}

INSTANTIATE_TEST_SUITE_P(Rows, SingleTin, testing::ValuesIn(rowsWhere(singleTin)), rowName);

// ---- as drawn

// Every scoop step holds its parts, answers every member its props use, and the clicktoy bowls point the hint
// hand at their toy as placed on each step.
TEST(ScoopContent, EveryRowsStepHoldsItsPartsAndAnswersItsProps) {
    testing_support::CleanGameSingletons clean;
    testing_support::HeadlessGame game(testing_support::realStepsOptions());
    for (const auto& r : everyScoopRow()) {
        auto step = std::dynamic_pointer_cast<steps::ScoopStep>(game.library().create(r.name));
        ASSERT_TRUE(step) << r.name << " is a scoop step";
        const steps::ScoopRow& row = *r.row;
        std::vector<std::string> parts = {"bowl.bowlhit", "item1.hit", "item1.sh", "hand_mc"};
        if (row.form == ScoopForm::TapToFill)
            parts.insert(parts.end(), {"bowl.clicktoy", "bowl.toyy", "loader_mc"});
        if (row.mixFirst) parts.push_back("item" + std::to_string(row.mixFirst->container) + ".sh");
        for (int n = 1; n <= (row.form == ScoopForm::SingleTin ? 1 : row.cups); ++n) {
            parts.push_back(row.form == ScoopForm::BoxPortions ? "box.obj" + std::to_string(n)
                                                               : "box.c" + std::to_string(n) + ".hit");
        }
        for (const auto& p : parts) EXPECT_TRUE(step->find(p)) << r.name << " lacks " << p;
        EXPECT_EQ(step->tool()->totalFrames(), 2) << r.name << ": the tool empty and full";
        if (row.mixFirst) {
            EXPECT_GE(step->box()->totalFrames(), row.mixFirst->mixEndFrame) << r.name;
        }
        if (row.form == ScoopForm::SingleTin) {
            EXPECT_GE(step->cup(1)->totalFrames(), row.tin.lastFrame) << r.name;
        }
        EXPECT_GE(testing_support::checkPropMembers(*step, r.name), 2)
            << r.name << ": bowl and cups are props";

        if (row.form != ScoopForm::TapToFill) continue;
        auto bowl = std::dynamic_pointer_cast<props::ClicktoyBowlProp>(step->bowl());
        ASSERT_TRUE(bowl) << r.name << ": the bowl is a clicktoy bowl";
        EXPECT_GE(bowl->totalFrames(), props::kClicktoyCallFrame);
        const auto it =
            std::find_if(props::clicktoyBowls().begin(), props::clicktoyBowls().end(),
                         [&](const props::ClicktoyBowl& b) { return b.symbol == bowl->className(); });
        ASSERT_NE(it, props::clicktoyBowls().end());
        // The step stands at the stage's origin: its points are stage points. The bowl as placed, before
        // its pop-in shrank it.
        game.stage().addChild(step);
        bowl->setScaleX(step->bx);
        bowl->setScaleY(step->by);
        const auto area = bowl->child("clicktoy")->stageBounds();
        EXPECT_TRUE(area.contains(it->hand))
            << r.name << ": the hint hand's point " << it->hand.x << "," << it->hand.y << " is on the toy "
            << area.x << "," << area.y << " " << area.w << "x" << area.h;
        auto toy = bowl->child("toyy");
        EXPECT_LT(toy->y(), it->toyOpen.y) << r.name << ": the toy rests above its open place";
        game.stage().removeChild(step);
    }
}

// Recipe 2's spoon waits standing on the table between the tray and the bowl: its shadow lies under it at the
// height the bowl stands at, not hung in the air against the wall.
// The tool waits standing on the counter between the box and the bowl, its shadow on the counter under it
// (placed higher up, a tool and its shadow hang in the air against the wall).
TEST_P(EveryScoopRow, TheToolWaitsOnTheCounterBetweenTheBoxAndTheBowl) {
    const Row& r = GetParam();
    ScoopGame g;
    g.open(r.recipe, r.lev);
    // Where the box mix comes first, the tool waits behind it.
    ASSERT_TRUE(g.waitOffered(r.row->mixFirst ? r.row->mixFirst->container : 1));
    ASSERT_TRUE(g.step->bowl() && g.step->box() && g.step->tool());
    const auto bowlArt = g.step->bowl()->child("art");
    const auto toolShadow = g.step->tool()->child("sh");
    ASSERT_TRUE(toolShadow) << "the tool has no shadow";
    const stage::Rect bowl = (bowlArt ? bowlArt : g.step->bowl())->stageBounds();
    const stage::Rect box = g.step->box()->stageBounds();
    const stage::Point at = toolShadow->stageBounds().centre();
    EXPECT_GT(at.y, bowl.y) << "the tool's shadow at y " << at.y << " is above the bowl's rim at " << bowl.y;
    EXPECT_LT(at.y, bowl.bottom());
    const bool boxOnTheLeft = box.x < bowl.x;
    EXPECT_GT(at.x, boxOnTheLeft ? box.right() : bowl.right()) << "the shadow at x " << at.x << " lies beside both";
    EXPECT_LT(at.x, boxOnTheLeft ? bowl.x : box.x) << "the shadow at x " << at.x << " lies beside both";
}

// The waiting tool lies turned on the counter; its shadow lies flat on the counter under the tool's lower end.
// Turned with the tool, it stood as a long slanted oval beside it, and the tool read as floating.
TEST_P(EveryScoopRow, TheWaitingToolsShadowLiesFlatUnderIt) {
    const Row& r = GetParam();
    ScoopGame g;
    g.open(r.recipe, r.lev);
    ASSERT_TRUE(g.waitOffered(r.row->mixFirst ? r.row->mixFirst->container : 1));
    const auto art = g.step->tool()->child("art");
    const auto shadow = g.step->tool()->child("sh");
    ASSERT_TRUE(art && shadow);
    ASSERT_TRUE(shadow->visible());
    const stage::Rect tool = art->stageBounds();
    const stage::Rect sh = shadow->stageBounds();
    EXPECT_LT(sh.h, sh.w / 3) << "the shadow is " << sh.w << " wide and " << sh.h << " high: it stands slanted";
    const stage::Point at = sh.centre();
    EXPECT_GT(at.x, tool.x) << "the shadow lies beside the tool";
    EXPECT_LT(at.x, tool.right()) << "the shadow lies beside the tool";
    EXPECT_GT(at.y, tool.y + tool.h * 0.75) << "the shadow lies under the tool's lower end";
    EXPECT_LT(at.y, tool.bottom() + 15) << "the shadow lies below the tool, on the counter away from it";
}

// ---- recipe 5's full scoop

std::vector<Row> recipe5CarriedToCups() {
    std::vector<Row> out;
    for (const auto& r : everyScoopRow())
        if (r.recipe == 5 && r.row->form == ScoopForm::BowlToCups) out.push_back(r);
    return out;
}

// With the full scoop in hand, the hint's fingertip touches the cup to fill next, whichever cups the child
// filled before: a hand over the tray's edge pointed at nothing to fill.
class Recipe5FullScoop : public testing::TestWithParam<Row> {};

TEST_P(Recipe5FullScoop, ItsHintTouchesACupStillToFill) {
    ScoopGame g;
    g.open(GetParam().recipe, GetParam().lev);
    auto& s = *g.step;
    if (s.row().mixFirst) mixTheContainerIn(g);
    ASSERT_TRUE(g.waitOffered(1));
    g.pickUp();
    auto hint = std::dynamic_pointer_cast<steps::HintHand>(s.hand());
    ASSERT_TRUE(hint);
    const int order[] = {3, 1, 6, 2, 5, 4};
    for (int i = 0; i < 6; ++i) {
        g.dropOnBowl();
        ASSERT_TRUE(g.waitHandedBack(2)) << "scoop " << i + 1;
        int next = 0;
        for (int c = 6; c >= 1; --c) next = s.cupFlag(c) ? next : c;
        // Over a whole bob of the finger it touches that cup and no other.
        bool onNext = false;
        for (int f = 0; f < 24; ++f) {
            ASSERT_TRUE(hint->visible() && hint->fingertip()) << "scoop " << i + 1;
            const auto tip = hint->fingertip()->stageBounds().centre();
            for (int c = 1; c <= 6; ++c) {
                const bool in = s.cup(c)->child("hit")->stageBounds().contains(tip);
                if (c == next) onNext = onNext || in;
                if (c != next) {
                    EXPECT_FALSE(in) << "the hint touches cup " << c << " after scoop " << i + 1;
                }
            }
            g.game.frame();
        }
        EXPECT_TRUE(onNext) << "the hint misses cup " << next << " after scoop " << i + 1;
        g.dropOnCup(order[i]);
        if (i < 5) {
            ASSERT_TRUE(g.waitHandedBack(1)) << "fill " << i + 1;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, Recipe5FullScoop, testing::ValuesIn(recipe5CarriedToCups()), rowName);

}  // namespace
}  // namespace steps_tests
