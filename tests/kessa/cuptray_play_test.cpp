// A player sets the six paper cups into the muffin tray of recipe 1's cup-tray step, through the real root
// clip on virtual time: from the recipe menu to the step end, and the moves that must not count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "bowl_fixture.h"
#include "kessa/rows.h"
#include "recipe1_player.h"
#include "shell/mainclass.h"
#include "stage/log.h"
#include "steps/cup_tray_step.h"
#include "steps/hint_hand.h"
#include "support/headless_game.h"
#include "support/shell_doubles.h"

namespace kessa_tests {
namespace {

using testing_support::HeadlessGame;

// 1000 ms before the slide-in, 1 s of slide-in.
constexpr double kOfferMs = 2000;

// What a player does and sees on a cup-tray step, in whatever game it runs.
struct CupPlayer {
    explicit CupPlayer(HeadlessGame& g) : game(g) {}

    // Where the hint's finger touches; none while it is hidden.
    std::optional<stage::Point> fingertip() {
        auto h = std::dynamic_pointer_cast<steps::HintHand>(step->hand());
        auto tip = h && h->visible() ? h->fingertip() : nullptr;
        if (!tip) return std::nullopt;
        const auto b = tip->stageBounds();
        return stage::Point{b.x + b.w / 2, b.y + b.h / 2};
    }
    // The cup still on the table that the hint's finger touches; 0 for none.
    int cupUnderHint() {
        const auto tip = fingertip();
        for (int n = 1; n <= 6 && tip; ++n) {
            if (step->cup(n)->visible() && step->cup(n)->stageBounds().contains(*tip)) return n;
        }
        return 0;
    }
    // The free slot of the tray that the hint's finger touches; 0 for none.
    int freeSlotUnderHint() {
        const auto tip = fingertip();
        for (int n = 1; n <= 6 && tip; ++n) {
            if (step->slot(n)->currentFrame() == 1 && step->slot(n)->stageBounds().contains(*tip)) return n;
        }
        return 0;
    }
    // All cups offered: the hint's finger on one of them, every cup still out takes a press.
    bool offered() {
        if (!cupUnderHint()) return false;
        for (int n = 1; n <= 6; ++n) {
            if (step->cup(n)->visible() && !step->cup(n)->buttonMode()) return false;
        }
        return true;
    }
    std::string cupPath(int n) const { return "cont_mc.bgClip.cup" + std::to_string(n); }
    stage::Point slotAt(int n) { return *game.centre("cont_mc.bgClip.muffin_mc.cup" + std::to_string(n)); }
    void take(int cup) {
        game.press(*game.centre(cupPath(cup)));
        game.release(game.stage().pointer());
    }
    void releaseAt(stage::Point p) {
        game.move(p);
        game.press(p);
        game.release(p);
    }
    bool holding(int cup) {
        auto c = step->cup(cup);
        return step->dummy_mc == c && c->visible() && c->dragging();
    }
    int placed() {
        int n = 0;
        for (int s = 1; s <= 6; ++s) n += step->slot(s)->currentFrame() != 1;
        return n;
    }

    HeadlessGame& game;
    std::shared_ptr<kessa::CupTrayStep> step;
};

struct OwnedGame {
    explicit OwnedGame(testing_support::HeadlessGameOptions o) : owned(std::move(o)) {}
    HeadlessGame owned;
};

// The game's own classes, with a stub for every step not written yet.
void registerMissingSteps(stage::ClassRegistry& r, steps::Context&) {
    std::vector<std::string> missing;
    for (const auto& name : testing_support::allStepClassNames()) {
        if (!r.has(name)) missing.push_back(name);
    }
    testing_support::registerStubSteps(r, missing, nullptr);
}

// The game as it is, reached from the recipe menu with `lev` set to the cup-tray step.
class CupTrayGame : public OwnedGame, public CupPlayer {
  public:
    CupTrayGame()
        : OwnedGame({.startGame = true,
                     .services = std::make_shared<testing_support::ScriptedServices>(),
                     .registerGameClasses = registerMissingSteps}),
          CupPlayer(owned) {}

    shell::Mainclass& root() { return *game.root(); }
    bool at(const std::string& l) { return atLabel(root(), l); }
    void startStep() {
        step = openStep<kessa::CupTrayStep>(game, 11);
        ASSERT_TRUE(step);
        madeAt = game.now();
    }

    double madeAt = 0;
};

TEST(CupTrayPlay, SixCupsInAnyOrderToTheStepEndWithoutTiles) {
    CupTrayGame g;
    g.startStep();
    auto& game = g.game;
    std::weak_ptr<kessa::CupTrayStep> weak = g.step;

    // Tray and cups slide in together; the cups are offered when the last one arrives.
    EXPECT_FALSE(g.offered());
    ASSERT_TRUE(game.waitUntil([&] { return g.offered(); }, 4000));
    EXPECT_NEAR(game.now() - g.madeAt, kOfferMs, 70);
    EXPECT_NEAR(g.step->tray()->x(), 339, 0.5);
    EXPECT_NEAR(g.step->cup(6)->x(), 1120, 0.5);
    EXPECT_NEAR(g.step->cup(4)->y(), 578, 0.5);

    auto tile = std::dynamic_pointer_cast<stage::Clip>(g.root().find("screen_mc.mc.s1"));
    ASSERT_TRUE(tile);
    const int tileRest = tile->currentFrame();
    bool tilesPlayed = false;

    // Cups in any order, into any free slot.
    const std::pair<int, int> moves[] = {{3, 5}, {1, 2}, {6, 6}, {2, 1}, {5, 3}, {4, 4}};
    double lastDrop = 0;
    for (const auto& [cup, slot] : moves) {
        ASSERT_TRUE(game.waitUntil([&] { return g.offered(); }, 2000)) << "cup " << cup;
        const size_t sounds = game.sound().calls().size();
        game.move(*game.centre(g.cupPath(cup)));
        EXPECT_FALSE(g.step->cup(cup)->filters().empty()) << "cup " << cup << " glows under the finger";
        g.take(cup);
        EXPECT_TRUE(g.step->cup(cup)->filters().empty()) << "cup " << cup << " stops glowing when taken";
        ASSERT_TRUE(g.holding(cup)) << "cup " << cup;
        EXPECT_FALSE(g.step->cup(cup)->child("sh")->visible()) << "its shadow stays on the table";
        EXPECT_NE(g.freeSlotUnderHint(), 0) << "the hint points at a free slot of the tray";
        g.releaseAt(g.slotAt(slot));
        EXPECT_FALSE(g.step->cup(cup)->visible());
        EXPECT_EQ(g.step->slot(slot)->currentFrame() > 1, true) << "slot " << slot << " plays the cup in";
        bool click = false, add = false;
        for (size_t i = sounds; i < game.sound().calls().size(); ++i) {
            click |= game.sound().calls()[i].id == "click";
            add |= game.sound().calls()[i].id == "AddSnd";
        }
        EXPECT_TRUE(click && add) << "cup " << cup;
        lastDrop = game.now();
        tilesPlayed |= tile->currentFrame() != tileRest;
    }
    EXPECT_EQ(g.placed(), 6);

    // 300 ms to the count, 800 ms to the step end; the hint stays hidden and no tiles play.
    double endAt = 0;
    ASSERT_TRUE(game.waitUntil(
        [&] {
            tilesPlayed |= tile->currentFrame() != tileRest;
            if (g.step->hand()->visible()) ADD_FAILURE() << "the hint came back after the last cup";
            if (g.root().bgClip() != weak.lock()) endAt = game.now();
            return endAt > 0;
        },
        3000));
    EXPECT_NEAR(endAt - lastDrop, 1100, 70);
    EXPECT_FALSE(tilesPlayed);
    EXPECT_EQ(g.step->nxtVar, 7);
    EXPECT_EQ(std::dynamic_pointer_cast<stage::Clip>(g.step->child("loader_mc"))->currentFrame(),
              1 + 6 * kessa::kProgressStage);
    EXPECT_EQ(g.root().lev, 12);
    g.step.reset();
    game.wait(100);
    EXPECT_TRUE(weak.expired()) << "the root let the finished step go";
}

// The step loop makes the tray step after the last bowl step, and the step after it follows with no tiles.
TEST(CupTrayPlay, ComesAfterTheLastBowlStepAndHandsOnWithoutTiles) {
    BowlGame b;
    b.startStep(10);
    for (const Turn& t : {Turn{1, Use::Tilt}, Turn{2, Use::Mixer}}) {
        std::string why;
        ASSERT_TRUE(playTurn(b, t, why)) << why;
    }
    auto& game = b.game;
    CupPlayer p(game);
    ASSERT_TRUE(game.waitUntil(
        [&] {
            return (p.step = std::dynamic_pointer_cast<kessa::CupTrayStep>(b.root().bgClip())) != nullptr;
        },
        5000))
        << "kessa.level11 follows kessa.level10";
    b.step.reset();
    auto tile = std::dynamic_pointer_cast<stage::Clip>(b.root().find("screen_mc.mc.s1"));
    // The bowl step's tiles are still uncovering the tray; they end before the cups are offered.
    ASSERT_TRUE(game.waitUntil([&] { return p.offered(); }, 4000));
    const int tileRest = tile->currentFrame();
    bool tilesPlayed = false;
    for (int n = 1; n <= 6; ++n) {
        ASSERT_TRUE(game.waitUntil([&] { return p.offered(); }, 2000)) << "cup " << n;
        p.take(7 - n);
        p.releaseAt(p.slotAt(n));
        tilesPlayed |= tile->currentFrame() != tileRest;
    }
    ASSERT_TRUE(game.waitUntil(
        [&] {
            tilesPlayed |= tile->currentFrame() != tileRest;
            return b.root().bgClip() && b.root().bgClip()->className() == "kessa.level12";
        },
        3000));
    EXPECT_FALSE(tilesPlayed);
    EXPECT_EQ(b.root().lev, 12);
}

TEST(CupTrayPlay, AReleaseThatFindsNoFreeSlotKeepsTheCupOnTheFinger) {
    CupTrayGame g;
    g.startStep();
    auto& game = g.game;
    ASSERT_TRUE(game.waitUntil([&] { return g.offered(); }, 4000));
    g.take(1);
    g.releaseAt(g.slotAt(1));
    ASSERT_EQ(g.placed(), 1);
    game.wait(400);

    g.take(2);
    const stage::Point misses[] = {
        g.slotAt(1),  // already filled
        {339, 330},   // above the tray
        {700, 700},   // on the table
    };
    for (const auto& p : misses) {
        g.releaseAt(p);
        EXPECT_TRUE(g.holding(2)) << "released at " << p.x << ", " << p.y;
        EXPECT_EQ(g.placed(), 1);
    }
    // The cup follows the finger and is never sent home.
    game.move({500, 300});
    game.wait(1500);
    EXPECT_TRUE(g.holding(2));
    EXPECT_NEAR(g.step->cup(2)->stageBounds().x + g.step->cup(2)->stageBounds().w / 2, 500, 1);

    // While it is held, a press on another cup takes nothing.
    game.press(*game.centre(g.cupPath(5)));
    EXPECT_TRUE(g.holding(2));
    EXPECT_NE(g.step->dummy_mc, g.step->cup(5));
    game.release(game.stage().pointer());

    // Over two free slots at once the lower one takes it.
    const auto s2 = g.slotAt(2), s3 = g.slotAt(3);
    g.releaseAt({(s2.x + s3.x) / 2, s2.y});
    EXPECT_GT(g.step->slot(2)->currentFrame(), 1);
    EXPECT_EQ(g.step->slot(3)->currentFrame(), 1);
}

TEST(CupTrayPlay, ACupTakenBeforeTheCountIsHeldWhileTheHintReturns) {
    CupTrayGame g;
    g.startStep();
    auto& game = g.game;
    ASSERT_TRUE(game.waitUntil([&] { return g.offered(); }, 4000));
    g.take(4);
    g.releaseAt(g.slotAt(6));
    const double dropAt = game.now();
    g.take(5);  // the hand is free at once
    ASSERT_TRUE(g.holding(5));
    ASSERT_LT(game.now() - dropAt, 300);
    EXPECT_EQ(g.step->nxtVar, 1);
    ASSERT_TRUE(game.waitUntil([&] { return g.step->nxtVar == 2; }, 500));
    EXPECT_NEAR(game.now() - dropAt, 300, 70);
    EXPECT_TRUE(g.holding(5));
    EXPECT_NEAR(g.step->hand()->x(), 956, 0.5);
    EXPECT_NEAR(g.step->hand()->y(), 270, 0.5);
    EXPECT_TRUE(g.step->hand()->visible());
    g.releaseAt(g.slotAt(1));
    EXPECT_EQ(g.placed(), 2);
}

// The hint above the cups stands over cup 2, the one above the tray over slot 5. A child takes the cup the
// hint's finger touches and lets it go where the finger then touches, every time: once cup 2 is in the tray
// the hint touches another cup still on the table, and once slot 5 is filled, a free slot.
TEST(CupTrayPlay, AChildWhoFollowsTheHintsFingerSetsTheSixCups) {
    CupTrayGame g;
    g.startStep();
    auto& game = g.game;
    for (int slot = 1; slot <= 6; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        ASSERT_TRUE(game.waitUntil(
            [&] {
                auto h = g.step->hand();
                return h && h->visible() && !g.step->dummy_mc && g.step->nxtVar == slot &&
                       g.step->cup(1)->buttonMode();
            },
            4000));
        if (slot == 1) {
            EXPECT_NEAR(g.step->hand()->x(), 956, 0.5) << "first above the cups";
            EXPECT_NEAR(g.step->hand()->y(), 270, 0.5);
        }
        const int under = g.cupUnderHint();
        const auto tip = g.fingertip();
        ASSERT_TRUE(tip);
        ASSERT_NE(under, 0) << "the finger at " << tip->x << "," << tip->y << " touches no cup";
        game.move(*tip);
        game.press(*tip);
        game.release(*tip);
        ASSERT_TRUE(g.holding(under));
        const auto to = g.fingertip();
        ASSERT_TRUE(to);
        game.move(*to);
        game.press(*to);
        game.release(*to);
        EXPECT_EQ(g.placed(), slot) << "let go where the finger touched " << to->x << "," << to->y
                                    << ", the cup stays on the finger";
        ASSERT_FALSE(g.step->dummy_mc);
    }
    EXPECT_EQ(g.placed(), 6);
}

TEST(CupTrayPlay, AStepThatHasGoneHearsNoLateTimer) {
    CupTrayGame g;
    g.startStep();
    auto& game = g.game;
    ASSERT_TRUE(game.waitUntil([&] { return g.offered(); }, 4000));
    for (int n = 1; n <= 6; ++n) {
        g.take(n);
        g.releaseAt(g.slotAt(n));
        if (n < 6) game.wait(350);
    }
    // The player leaves before the count: nothing of the step may run later.
    std::weak_ptr<kessa::CupTrayStep> weak = g.step;
    g.step.reset();
    g.root().gotoAndStop("startpage");
    game.wait(100);
    EXPECT_TRUE(weak.expired()) << "a pending delay keeps the gone step alive";
    game.wait(2000);
    EXPECT_EQ(g.root().lev, 11) << "the gone step ended itself";
}

}  // namespace
}  // namespace kessa_tests

namespace kessa_tests {
namespace {}  // namespace
}  // namespace kessa_tests

namespace kessa_tests {
namespace {

// Content that lacks the step's parts costs a logged line each, never a crash, and the step waits.
TEST(CupTrayStep, DrawnWithoutItsPartsItLogsAndWaits) {
    HeadlessGame game({.startGame = true});
    std::vector<std::string> lines;
    const auto previous = stage::setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    const kessa::CupTrayRow& row = *kessa::cupTrayRows().front().second;
    auto step = stage::DisplayObject::create<kessa::CupTrayStep>(
        std::make_shared<stage::Timeline>(stage::Timeline{.totalFrames = 1}), game.game()->context(), row,
        "kessa.level11");
    game.stage().addChild(step);
    game.wait(2500);
    game.tap(stage::Point{640, 400});
    step->tweenfun();
    stage::setLogSink(previous);
    auto logged = [&](const std::string& what) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.rfind("[kessa.level11]", 0) == 0 && l.find(what) != std::string::npos;
        });
    };
    EXPECT_TRUE(logged("no muffin_mc"));
    EXPECT_TRUE(logged("no cup1"));
    EXPECT_EQ(step->nxtVar, 2);
    EXPECT_FALSE(step->dummy_mc);
}

}  // namespace
}  // namespace kessa_tests
