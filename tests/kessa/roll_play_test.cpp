// A player rolls the dough of recipe 1's roll steps through the real root clip on virtual time: from the
// recipe menu to the step end, and the strokes, edges and misses that must not roll.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "kessa/roll_step.h"
#include "steps/hint_hand.h"
#include "recipe1_player.h"
#include "shell/mainclass.h"
#include "support/headless_game.h"
#include "support/shell_doubles.h"

namespace kessa_tests {
namespace {

using testing_support::HeadlessGame;

// 100 ms, the board's 2 s, the sack's and the pin's 1 s each.
constexpr double kOfferMs = 4100;
// Inside the roll box, over the dough; a stroke goes between the two.
constexpr stage::Point kTop{673, 430}, kBottom{673, 560};

class RollGame {
  public:
    RollGame() : game(recipeOneOptions(kessa::registerRollSteps)) {}

    shell::Mainclass& root() { return *game.root(); }
    bool at(const std::string& l) { return atLabel(root(), l); }
    void startStep(int lev) {
        step = openStep<kessa::RollStep>(game, lev);
        ASSERT_TRUE(step);
        madeAt = game.now();
    }
    // The pin is offered as a player sees it: at home, still, in button mode, the hint 130 above it.
    bool offered() {
        auto t = step->tool();
        auto h = step->hand();
        return t && h && h->visible() && t->visible() && t->buttonMode() && !step->dummy_mc &&
               !game.stage().tweens().isTweening(t.get()) && std::abs(t->x() - 193) < 0.5 &&
               std::abs(t->y() - 499) < 0.5 && std::abs(h->x() - t->x()) < 0.5 &&
               std::abs(h->y() - (t->y() - 130)) < 0.5;
    }
    bool waitOffered(double ms = 6000) {
        return game.waitUntil([&] { return offered(); }, ms);
    }
    // Takes the pin and brings it onto the dough, where rolling starts.
    void takeOntoDough() {
        ASSERT_TRUE(waitOffered());
        game.press(*game.centre("cont_mc.bgClip.item2"));
        ASSERT_EQ(step->dummy_mc, step->tool());
        game.move({250, 500});
        game.move(kBottom);
        ASSERT_TRUE(step->rolling());
    }
    int cakeFrame() { return step->cake()->currentFrame(); }
    int hintFrame() {
        auto c = std::dynamic_pointer_cast<stage::Clip>(root().find("dis_screen"));
        return c && c->visible() ? c->currentFrame() : 0;
    }
    stage::Point toolAt() { return {step->tool()->x(), step->tool()->y()}; }

    HeadlessGame game;
    std::shared_ptr<kessa::RollStep> step;
    double madeAt = 0;
};

// Every roll step, from the menu to its end: the slide-in, the pin taken onto the dough, the hint frames of
// its row, strokes up and down until the dough is rolled, and the end's timings. The three run one after the
// other, as in the recipe: the root's step loop makes the next one when the last has ended.
TEST(RollPlay, EachRollStepFromTheMenuToItsEnd) {
    RollGame g;
    auto& game = g.game;
    g.startStep(16);
    for (const auto& [name, row] : kessa::rollRows()) {
        SCOPED_TRACE(name);
        if (!g.step) {
            ASSERT_TRUE(game.waitUntil(
                [&] {
                    g.step = std::dynamic_pointer_cast<kessa::RollStep>(g.root().bgClip());
                    return g.step != nullptr;
                },
                4000));
            g.madeAt = game.now();
        }
        ASSERT_EQ(g.step->className(), name);
        std::weak_ptr<kessa::RollStep> weak = g.step;

        for (const char* op : {"startFun", "repeatfun", "tweenfun"})
            EXPECT_TRUE(g.step->members().hasOp(op)) << op;
        EXPECT_TRUE(g.step->members().hasField("ySpeed"));
        ASSERT_TRUE(g.waitOffered());
        EXPECT_NEAR(game.now() - g.madeAt, kOfferMs, 70);
        EXPECT_NEAR(g.step->child("bowl")->x(), 673, 0.5);
        EXPECT_NEAR(g.step->child("item1")->y(), 387, 0.5);

        const size_t sounds = game.sound().calls().size();
        game.press(*game.centre("cont_mc.bgClip.item2"));
        bool click = false;
        for (size_t i = sounds; i < game.sound().calls().size(); ++i)
            click |= game.sound().calls()[i].id == "click";
        EXPECT_TRUE(click);
        EXPECT_TRUE(g.step->tool()->filters().empty()) << "the glow goes when the pin is taken";
        EXPECT_NEAR(g.step->tool()->scaleX(), 1.01, 1e-6) << "but it keeps the size hovering gave it";
        EXPECT_FALSE(g.step->shadow()->visible()) << "the shadow stays on the table";
        EXPECT_NEAR(g.step->hand()->y(), 514 - 100, 0.5) << "the hint points at the dough";
        game.move({250, 500});
        EXPECT_EQ(g.hintFrame(), 0) << "not on the dough yet";
        game.move(kBottom);
        EXPECT_EQ(g.hintFrame(), 5) << "the pin first meets the dough";
        EXPECT_FALSE(g.step->hand()->visible());
        game.release(kBottom);
        EXPECT_EQ(g.hintFrame(), row->releaseHintFrame) << "let go over the dough";
        EXPECT_TRUE(g.step->tool()->dragging()) << "the pin stays on the finger";

        int moves = 0;
        while (g.cakeFrame() < 60 && moves < 200) {
            game.move(moves % 2 ? kBottom : kTop);
            ++moves;
            ASSERT_EQ(g.step->loader()->currentFrame(), g.cakeFrame()) << "the bar keeps up with the dough";
        }
        ASSERT_EQ(g.cakeFrame(), 60);
        const double rolledAt = game.now();
        EXPECT_FALSE(g.step->tool()->visible()) << "the pin is put away at once";
        EXPECT_EQ(g.hintFrame(), 0);

        double loaderGone = 0, tilesAt = 0, endAt = 0;
        auto tile = std::dynamic_pointer_cast<stage::Clip>(g.root().find("screen_mc.mc.s1"));
        const int tileRest = tile->currentFrame();
        ASSERT_TRUE(game.waitUntil(
            [&] {
                if (auto s = weak.lock(); s && !loaderGone && !s->loader()->visible())
                    loaderGone = game.now();
                if (!tilesAt && tile->currentFrame() != tileRest) tilesAt = game.now();
                if (!endAt && g.root().bgClip() != weak.lock()) endAt = game.now();
                return endAt > 0;
            },
            4000));
        EXPECT_NEAR(loaderGone - rolledAt, 600, 40);
        EXPECT_NEAR(tilesAt - rolledAt, 1100, 40);
        EXPECT_NEAR(endAt - rolledAt, 1900, 40);
        g.step.reset();
        EXPECT_TRUE(weak.expired()) << "the root let the finished step go";
    }
}

// Only fast vertical strokes roll, each move at most one frame; the first speed is measured from y 0.
TEST(RollPlay, OnlyFastVerticalStrokesRollOneFrameAMove) {
    RollGame g;
    g.startStep(17);
    g.takeOntoDough();
    auto& game = g.game;
    // The move that brought the pin onto the dough was measured from y 0: the next move rolls, however slow.
    EXPECT_EQ(g.cakeFrame(), 1);
    game.move({kBottom.x, kBottom.y - 5});
    EXPECT_EQ(g.cakeFrame(), 2);
    struct Case {
        const char* what;
        double dx, dy;  // a move, every frame
        bool rolls;
    };
    const Case cases[] = {
        {"slow, 15 px a frame", 0, 15, false},
        {"exactly 20 px", 0, -20, false},
        {"sideways and fast", 60, 0, false},
        {"21 px up", 0, -21, true},
        {"fast down", 0, 40, true},
        {"fast diagonal", 40, -40, true},
    };
    constexpr stage::Point kFrom{673, 480};
    for (const auto& c : cases) {
        game.move(kFrom);
        game.move(kFrom);  // still: the last speed is 0
        // A roll move uses the speed of the frame before it: the second move here is the first one measured.
        game.move({kFrom.x + c.dx, kFrom.y + c.dy});
        const int before = g.cakeFrame();
        game.move({kFrom.x + 2 * c.dx, kFrom.y + 2 * c.dy});
        game.move({kFrom.x + 3 * c.dx, kFrom.y + 3 * c.dy});
        EXPECT_EQ(g.cakeFrame() - before, c.rolls ? 2 : 0) << c.what;
    }
}

// The offered pin's hint shows the way: from above the pin its finger slides onto the dough, where the pin
// must go (a click on the pin where it lies only sends it home again).
TEST(RollPlay, TheOfferedPinsHintSlidesOntoTheDough) {
    RollGame g;
    g.startStep(18);
    ASSERT_TRUE(g.waitOffered());
    auto hand = std::dynamic_pointer_cast<steps::HintHand>(g.step->hand());
    ASSERT_TRUE(hand);
    const auto dough = g.step->cake()->stageBounds();
    bool reached = false;
    for (int i = 0; i < 60 && !reached; ++i) {
        g.game.frame();
        reached = dough.contains(hand->fingertip()->stageBounds().centre());
    }
    EXPECT_TRUE(reached) << "the hint never shows the dough";
}

// A child who strokes too slowly, or sideways, sees why the dough does not roll: once the finger has gone
// some way over the dough without rolling it, the hint hand comes onto the board and makes quick strokes up
// and down; a quick stroke of the child's own then rolls the
// dough through the hand (it takes no move) and the hand goes.
TEST(RollPlay, StrokesThatDoNotRollAreShownTheQuickStrokesThatDo) {
    struct Case {
        const char* what;
        double dx, dy;  // a move every frame, turning back at 60 px (up and down) or 240 px (sideways)
    };
    const Case cases[] = {{"slow up and down", 0, 10}, {"sideways", 30, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RollGame g;
        g.startStep(16);
        g.takeOntoDough();
        auto& game = g.game;
        auto hand = g.step->hand();
        stage::Point at{600, 500};
        game.move(at);  // rolls: measured from where the pin met the dough
        game.move(at);  // rolls too, at the speed of that move
        game.move(at);  // still
        const int frame = g.cakeFrame();
        const double reach = c.dx != 0 ? 240 : 60;
        double gone = 0, way = 1, ran = 0;
        const auto stroke = [&] {
            if (ran + std::hypot(c.dx, c.dy) > reach) {
                way = -way;
                ran = 0;
            }
            at = {at.x + way * c.dx, at.y + way * c.dy};
            ran += std::hypot(c.dx, c.dy);
            gone += std::hypot(c.dx, c.dy);
            game.move(at);
        };
        while (gone < 250) {
            stroke();
            ASSERT_FALSE(hand->visible()) << "the hand came at once, after " << gone << " px";
        }
        while (gone < 400 && !hand->visible()) stroke();
        ASSERT_TRUE(hand->visible()) << "strokes that do not roll are never shown the way";
        game.press(at);  // a stroke made holding the button ends with a release on the dough
        game.release(at);
        EXPECT_TRUE(hand->visible()) << "a release took the hand away";
        EXPECT_EQ(g.cakeFrame(), frame);
        // The hand strokes up and down on the board, quickly.
        const auto board = g.step->child("bowl")->stageBounds();
        double top = 1e9, bottom = -1e9;
        for (int i = 0; i < 12 && hand->visible(); ++i) {
            auto tip = std::dynamic_pointer_cast<steps::HintHand>(hand)->fingertip();
            ASSERT_TRUE(tip);
            const auto t = tip->stageBounds().centre();
            EXPECT_TRUE(board.contains(t)) << "the finger is off the board at " << t.x << ", " << t.y;
            top = std::min(top, t.y);
            bottom = std::max(bottom, t.y);
            game.frame();
        }
        EXPECT_GE(bottom - top, 100) << "no strokes up and down";
        // The child's own quick stroke rolls, and the hand goes.
        while (!hand->visible()) stroke();
        game.move({600, 440});
        game.move({600, 540});
        EXPECT_GT(g.cakeFrame(), frame);
        EXPECT_FALSE(hand->visible());
    }
}

// At the roll box's edge the pin parks just inside it and follows again only when the finger is back inside.
TEST(RollPlay, ThePinParksAtTheBoxEdgeUntilTheFingerComesBack) {
    struct Case {
        stage::Point out;     // where the finger leaves the box
        stage::Point parked;  // where the pin waits
        stage::Point onEdge;  // still not inside: the pin stays
        stage::Point inside;
    };
    const Case cases[] = {
        {{395, 500}, {410, 500}, {400, 480}, {401, 480}},
        {{700, 620}, {700, 590}, {700, 600}, {700, 599}},
        {{905, 450}, {890, 450}, {900, 450}, {899, 450}},
        {{380, 340}, {410, 360}, {420, 350}, {420, 351}},
    };
    RollGame g;
    g.startStep(16);
    g.takeOntoDough();
    auto& game = g.game;
    for (const auto& c : cases) {
        game.move({600, 480});
        game.move(c.out);
        EXPECT_NEAR(g.toolAt().x, c.parked.x, 0.5);
        EXPECT_NEAR(g.toolAt().y, c.parked.y, 0.5);
        EXPECT_TRUE(g.step->parked());
        game.move({c.out.x - 100, c.out.y + 100});
        game.move(c.onEdge);
        EXPECT_NEAR(g.toolAt().x, c.parked.x, 0.5) << "the edge is not inside";
        EXPECT_NEAR(g.toolAt().y, c.parked.y, 0.5);
        game.move(c.inside);
        EXPECT_FALSE(g.step->parked());
        EXPECT_NEAR(g.toolAt().x, c.inside.x, 0.5) << "the pin jumps back to the finger";
        EXPECT_NEAR(g.toolAt().y, c.inside.y, 0.5);
        EXPECT_TRUE(g.step->rolling());
    }
}

// Let go while it waits at the edge over the dough, the pin rolls where it lies until the finger is back
// inside.
TEST(RollPlay, APinLetGoAtTheEdgeOverTheDoughRollsWhereItLies) {
    RollGame g;
    g.startStep(17);
    g.takeOntoDough();
    auto& game = g.game;
    game.move({600, 500});
    game.move({395, 500});
    ASSERT_TRUE(g.step->parked());
    game.release({410, 500});
    EXPECT_EQ(g.hintFrame(), 6);
    EXPECT_TRUE(g.step->rolling());
    const int frame = g.cakeFrame();
    for (int i = 0; i < 4; ++i) game.move({380, i % 2 ? 470.0 : 530.0});
    // The first of them is measured over the still frame of the release.
    EXPECT_EQ(g.cakeFrame(), frame + 3) << "strokes over the waiting pin roll";
    EXPECT_NEAR(g.toolAt().x, 410, 0.5) << "and it stays where it is";
    game.move({500, 500});
    EXPECT_NEAR(g.toolAt().x, 500, 0.5) << "back inside, it follows again";
}

// A pin let go away from the dough goes home in 1 s and is offered again; once rolling has begun, a pin lying
// at home neither rolls nor jumps to the box's edge, and taking it again rolls on.
TEST(RollPlay, APinLetGoOffTheDoughGoesHomeAndIsOfferedAgain) {
    RollGame g;
    g.startStep(18);
    auto& game = g.game;
    for (bool rolledBefore : {false, true}) {
        SCOPED_TRACE(rolledBefore ? "after rolling" : "before rolling");
        ASSERT_TRUE(g.waitOffered());
        game.press(*game.centre("cont_mc.bgClip.item2"));
        stage::Point off{640, 200};
        if (rolledBefore) {
            game.move({250, 500});
            game.move(kBottom);
            game.move(kTop);
            game.move(kBottom);
            ASSERT_GT(g.cakeFrame(), 1);
            // Just inside the box's top, above the dough: a miss with rolling armed.
            off = {640, 365};
            game.move(off);
            ASSERT_TRUE(g.step->rolling());
            ASSERT_FALSE(g.step->parked());
        }
        game.move(off);
        game.release(off);
        const double letGo = game.now();
        EXPECT_FALSE(g.step->dummy_mc);
        ASSERT_TRUE(g.waitOffered(1500));
        EXPECT_NEAR(game.now() - letGo, 1000, 70);
        EXPECT_TRUE(g.step->shadow()->visible());
        const int frame = g.cakeFrame();
        game.move({100, 200});
        for (int i = 0; i < 6; ++i) game.move({193.0 + (i % 2) * 10, 499.0 + (i % 2 ? 15 : -15)});
        EXPECT_EQ(g.cakeFrame(), frame) << "a pin at home does not roll";
        EXPECT_NEAR(g.toolAt().x, 193, 0.5);
        EXPECT_FALSE(g.step->tool()->filters().empty()) << "hovering glows the pin";
        EXPECT_NEAR(g.step->tool()->scaleX(), 1.01, 1e-6);
        game.move({100, 200});
        EXPECT_TRUE(g.step->tool()->filters().empty());
    }
    // Taken again, it rolls on.
    game.press(*game.centre("cont_mc.bgClip.item2"));
    const int frame = g.cakeFrame();
    for (int i = 0; i < 4; ++i) game.move(i % 2 ? kTop : kBottom);
    EXPECT_GT(g.cakeFrame(), frame);
}

// The player leaves the recipe while the end's delays are pending: none of them reaches the gone step.
TEST(RollPlay, AStepThatIsGoneIsLetGoWhileItsDelaysWait) {
    RollGame g;
    g.startStep(17);
    g.takeOntoDough();
    auto& game = g.game;
    for (int moves = 0; g.cakeFrame() < 60 && moves < 200; ++moves) game.move(moves % 2 ? kBottom : kTop);
    ASSERT_EQ(g.cakeFrame(), 60);
    std::weak_ptr<kessa::RollStep> weak = g.step;
    g.step.reset();
    g.root().call("removefun1");
    game.wait(3000);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(g.root().lev, 18) << "the step ended once";
}

}  // namespace
}  // namespace kessa_tests

namespace kessa_tests {
namespace {

// After a miss once rolling has begun, the pin taken up again follows the finger: it neither parks at the
// box's edge nor rolls the dough while it is away from it, and rolling starts again over the dough.
TEST(RollPlay, ThePinTakenAgainAfterAMissFollowsTheFinger) {
    RollGame g;
    auto& game = g.game;
    g.startStep(16);
    g.takeOntoDough();
    for (int i = 0; i < 6; ++i) game.move(i % 2 ? kBottom : kTop);
    ASSERT_GT(g.cakeFrame(), 1);
    // Into a corner of the roll box, off the dough, and let go there: a miss, the pin goes home.
    bool offDough = false;
    for (const stage::Point p :
         {stage::Point{420, 370}, stage::Point{880, 370}, stage::Point{420, 590}, stage::Point{880, 590}}) {
        game.move(p);
        if ((offDough = !g.step->cakeMeetsTool())) {
            game.release(p);
            break;
        }
        game.move(kBottom);
    }
    ASSERT_TRUE(offDough) << "no corner of the box is off the dough";
    ASSERT_TRUE(g.waitOffered()) << "the pin went home after the miss";
    const int before = g.cakeFrame();
    game.press(*game.centre("cont_mc.bgClip.item2"));
    ASSERT_EQ(g.step->dummy_mc, g.step->tool());
    for (const stage::Point p : {stage::Point{260, 480}, stage::Point{330, 470}, stage::Point{360, 520}}) {
        game.move(p);
        EXPECT_NEAR(g.toolAt().x, p.x, 1) << "the pin follows the finger";
        EXPECT_NEAR(g.toolAt().y, p.y, 1);
        EXPECT_EQ(g.cakeFrame(), before) << "no rolling away from the dough";
    }
    for (int i = 0; i < 4; ++i) game.move(i % 2 ? kBottom : kTop);
    EXPECT_GT(g.cakeFrame(), before) << "over the dough it rolls again";
}

}  // namespace
}  // namespace kessa_tests
