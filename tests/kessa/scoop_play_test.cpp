// A player scoops batter from the bowl into the six cups of recipe 1's scoop steps, through the real root
// clip on virtual time: from the recipe menu to the step end, and the releases that must not count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kessa/rows.h"
#include "shell/mainclass.h"
#include "stage/container.h"
#include "stage/picture.h"
#include "steps/cup_tray_step.h"
#include "steps/hint_hand.h"
#include "steps/scoop_step.h"
#include "support/batter_look.h"
#include "support/headless_game.h"
#include "support/shell_doubles.h"

namespace kessa_tests {
namespace {

using testing_support::battersShown;
using testing_support::HeadlessGame;
using testing_support::progressShownWhole;

// 1000 ms, then the bowl (2 s), the ladle (1 s) and the box (1 s) pop in.
constexpr double kOfferMs = 5000;

stage::Point centreOf(const stage::DisplayObject& o) {
    const auto b = o.stageBounds();
    return {b.x + b.w / 2, b.y + b.h / 2};
}

void registerMissingSteps(stage::ClassRegistry& r, steps::Context&) {
    std::vector<std::string> missing;
    for (const auto& name : testing_support::allStepClassNames()) {
        if (!r.has(name)) missing.push_back(name);
    }
    testing_support::registerStubSteps(r, missing, nullptr);
}

class ScoopGame {
  public:
    ScoopGame()
        : game({.startGame = true,
                .services = std::make_shared<testing_support::ScriptedServices>(),
                .registerGameClasses = registerMissingSteps}) {}

    shell::Mainclass& root() { return *game.root(); }
    bool at(const std::string& l) {
        return root().currentLabel() == l && root().currentFrame() == root().frameOf(l);
    }
    void startStep(int lev) {
        ASSERT_TRUE(game.waitUntil([&] { return at("startpage"); }, 9000));
        ASSERT_TRUE(game.tap("play_btn"));
        ASSERT_TRUE(game.waitUntil([&] { return at("levelselect"); }, 5000));
        game.wait(shell::Mainclass::kMenuArmMs + 100);
        ASSERT_TRUE(game.tap(shell::recipes()[1].button));
        root().lev = lev;
        ASSERT_TRUE(game.waitUntil(
            [&] { return (step = std::dynamic_pointer_cast<kessa::ScoopStep>(root().bgClip())) != nullptr; },
            3000));
        madeAt = game.now();
    }

    // The step made as a player reaches it, waiting with the ladle on offer.
    void startOffered(int lev) {
        startStep(lev);
        ASSERT_TRUE(step && game.waitUntil([&] { return offered(); }, 7000));
    }

    bool offered() {
        auto h = step->hand();
        auto t = step->tool();
        return h && h->visible() && t->buttonMode() && std::abs(h->x() - t->x()) < 0.5 &&
               std::abs(h->y() - (t->y() - 150)) < 0.5;
    }
    void pickUp() {
        game.press(centreOf(*step->tool()));
        game.release(game.stage().pointer());
    }
    bool inHand() {
        auto t = step->tool();
        return step->dummy_mc == t && t->visible() && t->dragging();
    }
    // Moves the finger so that the ladle's cup lands on `target`, and lets go.
    void dropOn(const stage::DisplayObject& target) { dropAt(centreOf(target)); }
    void dropAt(stage::Point to) {
        const auto from = centreOf(*step->tool()->child("hit"));
        const auto p = game.stage().pointer();
        const stage::Point q{p.x + to.x - from.x, p.y + to.y - from.y};
        game.move(q);
        game.release(q);
    }
    // The tool is handed back: in hand again, showing `frame`.
    bool handedBack(int frame) { return inHand() && step->tool()->currentFrame() == frame; }
    int filled() {
        int n = 0;
        for (int c = 1; c <= 6; ++c) {
            auto cup = step->cup(c);
            n += cup && cup->currentFrame() != 1;
        }
        return n;
    }

    HeadlessGame game;
    std::shared_ptr<kessa::ScoopStep> step;
    double madeAt = 0;
};

class ScoopPlay : public testing::TestWithParam<int> {};

TEST_P(ScoopPlay, SixCupsFromTheBowlToTheStepEnd) {
    const int lev = GetParam();
    ScoopGame g;
    g.startStep(lev);
    auto& game = g.game;
    auto& s = *g.step;
    std::weak_ptr<kessa::ScoopStep> weak = g.step;
    EXPECT_EQ(s.bowl()->scaleX(), 0);
    EXPECT_EQ(s.box()->scaleY(), 0);

    ASSERT_TRUE(game.waitUntil([&] { return g.offered(); }, 7000));
    EXPECT_NEAR(game.now() - g.madeAt, kOfferMs, 70);
    EXPECT_NEAR(s.bowl()->scaleX(), 1.2, 1e-6) << "the bowl comes back to its editor scale";
    EXPECT_NEAR(s.box()->scaleX(), 1, 1e-6);

    game.move(centreOf(*s.tool()));
    EXPECT_FALSE(s.tool()->filters().empty()) << "the ladle glows under the finger";
    g.pickUp();
    ASSERT_TRUE(g.inHand());
    EXPECT_TRUE(s.tool()->filters().empty());
    EXPECT_NEAR(s.tool()->rotation(), -10, 1e-6);
    EXPECT_FALSE(s.tool()->child("sh")->visible());
    EXPECT_NEAR(s.hand()->x(), s.bowl()->x(), 0.5);
    EXPECT_NEAR(s.hand()->y(), s.bowl()->y() - 120, 0.5);

    auto loader = std::dynamic_pointer_cast<stage::Clip>(s.child("loader_mc"));
    auto tile = std::dynamic_pointer_cast<stage::Clip>(g.root().find("screen_mc.mc.s1"));
    ASSERT_TRUE(loader && tile);
    const int tileRest = tile->currentFrame();

    const int order[] = {3, 1, 6, 2, 5, 4};
    double lastDrop = 0;
    for (int i = 0; i < 6; ++i) {
        const int c = order[i];
        // Empty: only the bowl takes it; a cup leaves it on the finger.
        g.dropOn(*s.cup(c)->child("hit"));
        ASSERT_TRUE(g.handedBack(1)) << "an empty ladle on cup " << c;
        g.dropOn(*s.bowl()->child("bowlhit"));
        EXPECT_FALSE(s.tool()->visible()) << "the ladle vanishes while the bowl scoops";
        EXPECT_GT(s.bowl()->currentFrame(), 1);
        ASSERT_TRUE(game.waitUntil([&] { return g.handedBack(2); }, 2000)) << "scoop " << i + 1;
        EXPECT_NEAR(s.tool()->rotation(), -10, 1e-6);
        EXPECT_NEAR(s.hand()->y(), s.box()->y() - 200, 0.5) << "the hint points at the box";

        // Full: the bowl does not take it again, nor a cup already filled.
        g.dropOn(*s.bowl()->child("bowlhit"));
        ASSERT_TRUE(g.handedBack(2));
        if (i > 0) {
            g.dropOn(*s.cup(order[i - 1])->child("hit"));
            ASSERT_TRUE(g.handedBack(2)) << "cup " << order[i - 1] << " is full already";
        }
        const int loaderAt = loader->currentFrame();
        g.dropOn(*s.cup(c)->child("hit"));
        EXPECT_FALSE(s.tool()->visible());
        EXPECT_GT(s.cup(c)->currentFrame(), 1) << "cup " << c << " fills";
        EXPECT_EQ(s.count, i + 1) << "counted at the drop";
        EXPECT_EQ(g.filled(), i + 1);
        lastDrop = game.now();
        if (i < 5) {
            ASSERT_TRUE(game.waitUntil([&] { return g.handedBack(1); }, 2000)) << "fill " << i + 1;
            EXPECT_GT(loader->currentFrame(), loaderAt) << "the progress moves on";
            EXPECT_NEAR(s.tool()->rotation(), -33, 1e-6);
            EXPECT_NEAR(s.hand()->y(), s.bowl()->y() - 100, 0.5);
            EXPECT_EQ(tile->currentFrame(), tileRest);
        }
    }

    // The end: the ladle is not handed back; the bowl shrinks at 1000 ms, the tiles at 2000, the end at 2800.
    double shrinkAt = 0, tilesAt = 0, endAt = 0;
    ASSERT_TRUE(game.waitUntil(
        [&] {
            if (s.tool()->visible()) ADD_FAILURE() << "the ladle came back after the last cup";
            if (!shrinkAt && s.bowl()->scaleX() < 1.19) shrinkAt = game.now();
            if (!tilesAt && tile->currentFrame() != tileRest) tilesAt = game.now();
            if (g.root().bgClip() != weak.lock()) endAt = game.now();
            return endAt > 0;
        },
        4000));
    EXPECT_NEAR(shrinkAt - lastDrop, 1000, 70);
    EXPECT_NEAR(tilesAt - lastDrop, 2000, 70);
    EXPECT_NEAR(endAt - lastDrop, 2800, 70);
    EXPECT_EQ(s.count, 6);
    EXPECT_EQ(loader->currentFrame(), 1 + 6 * kessa::kProgressStage) << "the progress moved on at every cup";
    EXPECT_EQ(g.root().lev, lev + 1);
    g.step.reset();
    game.wait(100);
    EXPECT_TRUE(weak.expired()) << "the root let the finished step go";
}

INSTANTIATE_TEST_SUITE_P(Levels, ScoopPlay, testing::Values(12, 13, 14));

// Steps 12, 13 and 14 pour three batters one after another into the same six cups: each step's cups show
// from the start what the steps before poured, its bowl holds a batter of its own, and the progress bar
// shows the batters of the steps before as done. Seen three times the same, a child would think the last
// step had not worked.
struct LayerCase {
    int lev;
    std::vector<std::string> before;  // in every cup at the offer
    std::string poured;               // this step's batter
};

// A table of cases, each from its step waiting with the ladle on offer.
template <class Case>
class ScoopOffered : public testing::TestWithParam<Case> {
  protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(g.startOffered(this->GetParam().lev)); }
    ScoopGame g;
};

class ScoopLayers : public ScoopOffered<LayerCase> {};

TEST_P(ScoopLayers, EachStepPoursItsBatterOnTopOfTheBattersOfTheStepsBefore) {
    const LayerCase& c = GetParam();
    auto& game = g.game;
    auto& s = *g.step;
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(battersShown(*s.cup(n)), c.before) << "cup " << n;
    EXPECT_EQ(battersShown(*s.bowl()), std::vector<std::string>{c.poured}) << "the bowl's batter";
    for (const auto& f : c.before) EXPECT_NE(f, c.poured) << "a batter the cups have already";
    auto loader = std::dynamic_pointer_cast<stage::Clip>(s.child("loader_mc"));
    ASSERT_TRUE(loader);
    const int doneBefore = progressShownWhole(*loader);
    EXPECT_EQ(doneBefore, 6 * static_cast<int>(c.before.size())) << "each cup's batters so far, done";

    g.pickUp();
    g.dropOn(*s.bowl()->child("bowlhit"));
    ASSERT_TRUE(game.waitUntil([&] { return g.handedBack(2); }, 2000));
    EXPECT_EQ(battersShown(*s.tool()), std::vector<std::string>{c.poured}) << "the full ladle";
    g.dropOn(*s.cup(3)->child("hit"));
    ASSERT_TRUE(game.waitUntil([&] { return g.handedBack(1); }, 2000));
    auto after = c.before;
    after.push_back(c.poured);
    EXPECT_EQ(battersShown(*s.cup(3)), after) << "the filled cup, bottom up";
    EXPECT_EQ(battersShown(*s.cup(4)), c.before) << "a cup not filled yet";
    EXPECT_EQ(progressShownWhole(*loader), doneBefore + 1) << "one cup more is done";
}

INSTANTIATE_TEST_SUITE_P(Steps, ScoopLayers,
                         testing::Values(LayerCase{12, {}, "vanilla"},
                                         LayerCase{13, {"vanilla"}, "chocolate"},
                                         LayerCase{14, {"vanilla", "chocolate"}, "strawberry"}),
                         [](const auto& i) { return "level" + std::to_string(i.param.lev); });

// A child who presses the bowl (where the hint's finger goes) or the box before taking the ladle is shown the
// ladle: it hops, back to its own size, and the hint starts its carry from it again. Nothing is scooped or
// filled, and once the ladle is in hand such presses no longer make it hop.
struct EarlyPressCase {
    int lev;
    const char* pressed;
};

class ScoopEarlyPress : public ScoopOffered<EarlyPressCase> {};

TEST_P(ScoopEarlyPress, APressOnTheBowlOrTheBoxBeforeTheLadleShowsTheLadle) {
    const EarlyPressCase& c = GetParam();
    auto& game = g.game;
    auto& s = *g.step;
    const double scale = s.tool()->scaleX();
    auto hint = std::dynamic_pointer_cast<steps::HintHand>(s.hand());
    ASSERT_TRUE(hint && hint->fingertip());
    const auto tip = [&] { return centreOf(*hint->fingertip()); };
    const stage::Point atLadle = tip();
    ASSERT_TRUE(game.waitUntil([&] { return std::abs(tip().x - atLadle.x) > 100; }, 3000))
        << "the hint's finger slides over to the bowl";
    auto pressed = s.find(c.pressed);
    ASSERT_TRUE(pressed);
    game.tap(centreOf(*pressed));
    EXPECT_TRUE(g.offered()) << "the ladle is still on offer";
    EXPECT_NEAR(tip().x, atLadle.x, 1) << "the hint's finger starts again from the ladle";
    EXPECT_NEAR(tip().y, atLadle.y, 1);
    double biggest = 0;
    game.waitUntil(
        [&] {
            biggest = std::max(biggest, s.tool()->scaleX());
            return false;
        },
        600);
    EXPECT_GT(biggest, scale * 1.1) << "the ladle hops";
    EXPECT_NEAR(s.tool()->scaleX(), scale, 1e-6);
    EXPECT_NEAR(s.tool()->scaleY(), scale, 1e-6);
    EXPECT_FALSE(s.dummy_mc);
    EXPECT_EQ(s.count, 0);
    EXPECT_EQ(s.myvar, 0);
    EXPECT_EQ(g.filled(), 0);

    g.pickUp();
    ASSERT_TRUE(g.inHand());
    g.game.move({640, 200});
    g.game.release({640, 200});
    game.tap(centreOf(*s.box()));
    game.wait(200);
    EXPECT_NEAR(s.tool()->scaleX(), scale, 1e-6) << "no hop with the ladle in hand";
}

INSTANTIATE_TEST_SUITE_P(Steps, ScoopEarlyPress,
                         testing::Values(EarlyPressCase{4, "bowl.bowlhit"}, EarlyPressCase{4, "box.hit"},
                                         EarlyPressCase{12, "bowl.bowlhit"}, EarlyPressCase{12, "box.c5"}),
                         [](const auto& i) {
                             std::string part = i.param.pressed;
                             std::replace(part.begin(), part.end(), '.', '_');
                             return "level" + std::to_string(i.param.lev) + "_" + part;
                         });

// The box-portion form: the bowl's portions scoop in the order 1, 2, 3, and wherever the full ladle meets the
// box, its portions fill in the order 1, 2, 3.
TEST(ScoopPortions, ThreePortionsFromTheBowlIntoTheBoxInOrder) {
    ScoopGame g;
    g.startStep(4);
    auto& game = g.game;
    auto& s = *g.step;
    std::weak_ptr<kessa::ScoopStep> weak = g.step;
    ASSERT_TRUE(game.waitUntil([&] { return g.offered(); }, 7000));
    EXPECT_NEAR(game.now() - g.madeAt, kOfferMs, 70);
    const double editorAngle = s.tool()->rotation();
    const size_t sounds = game.sound().calls().size();
    g.pickUp();
    ASSERT_TRUE(g.inHand());
    ASSERT_GT(game.sound().calls().size(), sounds);
    EXPECT_EQ(game.sound().calls()[sounds].id, "click");
    EXPECT_TRUE(s.tool()->child("sh")->visible()) << "this form keeps the ladle's shadow";
    EXPECT_NEAR(s.hand()->x(), s.bowl()->x() - 50, 0.5);
    EXPECT_NEAR(s.hand()->y(), s.bowl()->y() - 120, 0.5);

    auto bowlPortion = [&](int n) {
        return std::dynamic_pointer_cast<stage::Clip>(s.bowl()->child("obj" + std::to_string(n)));
    };
    const auto box = s.box()->child("hit")->stageBounds();
    // Right edge, left edge, middle: the portions still fill 1, 2, 3.
    const stage::Point onBox[] = {{box.x + box.w - 30, box.y + box.h / 2},
                                  {box.x + 30, box.y + 30},
                                  {box.x + box.w / 2, box.y + box.h / 2}};
    double lastDrop = 0;
    for (int n = 1; n <= 3; ++n) {
        g.dropOn(*s.bowl()->child("bowlhit"));
        EXPECT_EQ(s.myvar, n);
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(bowlPortion(k)->currentFrame() > 1, k <= n) << n << "/" << k;
        ASSERT_TRUE(game.waitUntil([&] { return g.handedBack(2); }, 2000)) << "scoop " << n;
        EXPECT_NEAR(s.tool()->rotation(), editorAngle, 1e-6) << "the ladle keeps its angle";
        g.dropAt(onBox[n - 1]);
        EXPECT_FALSE(s.tool()->visible());
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(s.cup(k)->currentFrame() >= 10, k <= n) << n << "/" << k;
        EXPECT_EQ(s.count, n);
        lastDrop = game.now();
        if (n < 3) {
            ASSERT_TRUE(game.waitUntil([&] { return g.handedBack(1); }, 2000)) << "fill " << n;
        }
    }
    EXPECT_TRUE(s.fr1 && s.fr2 && s.fr3);
    double endAt = 0;
    ASSERT_TRUE(game.waitUntil(
        [&] {
            if (s.tool()->visible()) ADD_FAILURE() << "the ladle came back after the last portion";
            if (g.root().bgClip() != weak.lock()) endAt = game.now();
            return endAt > 0;
        },
        4000));
    EXPECT_NEAR(endAt - lastDrop, 2800, 70);
    EXPECT_EQ(g.root().lev, 5);
}

TEST(ScoopStep, AFullLadleOverTwoFreeCupsFillsTheFirst) {
    ScoopGame g;
    g.startStep(12);
    auto& s = *g.step;
    ASSERT_TRUE(g.game.waitUntil([&] { return g.offered(); }, 7000));
    g.pickUp();
    g.dropOn(*s.bowl()->child("bowlhit"));
    ASSERT_TRUE(g.game.waitUntil([&] { return g.handedBack(2); }, 2000));
    // Half way between cup 2 and cup 5, below it.
    const auto a = centreOf(*s.cup(2)->child("hit")), b = centreOf(*s.cup(5)->child("hit"));
    const auto from = centreOf(*s.tool()->child("hit"));
    const auto p = g.game.stage().pointer();
    const stage::Point q{p.x + (a.x + b.x) / 2 - from.x, p.y + (a.y + b.y) / 2 - from.y};
    g.game.move(q);
    ASSERT_TRUE(s.tool()->child("hit")->hitTestObject(*s.cup(2)->child("hit")));
    ASSERT_TRUE(s.tool()->child("hit")->hitTestObject(*s.cup(5)->child("hit")));
    g.game.release(q);
    EXPECT_GT(s.cup(2)->currentFrame(), 1);
    EXPECT_EQ(s.cup(5)->currentFrame(), 1);
    EXPECT_EQ(s.count, 1);
}

// Handed back, the ladle appears under the finger but is dragged from where it was let go: a finger that
// moved while the bowl scooped carries it at that distance from the next move on.
TEST(ScoopStep, TheLadleHandedBackKeepsTheDistanceTheFingerMoved) {
    ScoopGame g;
    g.startStep(12);
    auto& game = g.game;
    auto& s = *g.step;
    ASSERT_TRUE(game.waitUntil([&] { return g.offered(); }, 7000));
    g.pickUp();
    g.dropOn(*s.bowl()->child("bowlhit"));
    const double letGoX = s.tool()->x();
    const auto p = game.stage().pointer();
    game.move({p.x + 40, p.y});
    EXPECT_NEAR(s.tool()->x(), letGoX, 1e-6) << "the hidden ladle does not follow";
    ASSERT_TRUE(game.waitUntil([&] { return g.handedBack(2); }, 2000));
    EXPECT_NEAR(s.tool()->x(), s.globalToLocal(game.stage().pointer()).x, 1e-6);
    game.move({p.x + 50, p.y});
    EXPECT_NEAR(s.tool()->x(), s.globalToLocal(game.stage().pointer()).x - 40, 1e-6);
}

TEST(ScoopStep, AStepThatHasGoneHearsNoLateCall) {
    ScoopGame g;
    g.startStep(12);
    auto& game = g.game;
    ASSERT_TRUE(game.waitUntil([&] { return g.offered(); }, 7000));
    g.pickUp();
    g.dropOn(*g.step->bowl()->child("bowlhit"));
    // The player leaves while the bowl scoops.
    std::weak_ptr<kessa::ScoopStep> weak = g.step;
    g.step.reset();
    g.root().gotoAndStop("startpage");
    game.wait(100);
    EXPECT_TRUE(weak.expired()) << "a pending call keeps the gone step alive";
    game.wait(4000);
    EXPECT_EQ(g.root().lev, 12);
}

}  // namespace
}  // namespace kessa_tests
