// A player cuts recipe 1's blocks with the knife through the real root clip, on virtual time.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "shop_fixture.h"
#include "support/contents_colour.h"
#include "stage/log.h"
#include "steps/hint_hand.h"
#include "stage/text/text_field.h"

namespace kessa_tests {
namespace {

using KnifeGame = StepGame<kessa::KnifeStep>;

// A press held for `ticks` frame ticks anywhere on the step.
void stroke(KnifeGame& g, int ticks, stage::Point at = {400, 600}) {
    g.game.press(at);
    for (int i = 1; i < ticks; ++i) g.game.frame();
    g.game.release(at);
}

// The step is made under the tiles of the menu's transition; a finger reaches it once they have gone.
constexpr double kTilesGoneMs = 1600;

void takeKnife(KnifeGame& g) {
    ASSERT_TRUE(g.game.waitUntil([&] { return g.step->knife()->buttonMode(); }, 1000));
    g.game.wait(kTilesGoneMs);
    ASSERT_TRUE(g.game.tap(g.path("knife_mc")));
    ASSERT_TRUE(g.game.waitUntil([&] { return g.step->armed(); }, 500));
}

int blockFrame(KnifeGame& g) { return g.step->block()->currentFrame(); }

// Whether a clip shows words anywhere inside it.
bool hasText(const stage::DisplayObjectPtr& obj) {
    if (std::dynamic_pointer_cast<stage::TextField>(obj)) return true;
    auto c = std::dynamic_pointer_cast<stage::Container>(obj);
    if (!c) return false;
    const auto children = c->children();
    return std::any_of(children.begin(), children.end(), hasText);
}

TEST(KnifeStep, OffersTheKnifeAndOnlyTheKnifeTakesIt) {
    KnifeGame g;
    g.startStep(2);
    ASSERT_TRUE(g.game.waitUntil([&] { return g.step->knife()->buttonMode(); }, 1000));
    auto knife = g.step->knife();
    auto hand = g.step->child("hand_mc");
    EXPECT_TRUE(hand->visible());
    EXPECT_NEAR(hand->x(), knife->x(), 1e-9);
    EXPECT_NEAR(hand->y(), knife->y() + 200, 1e-9);
    EXPECT_FALSE(g.step->find("arrow_mc")->visible());
    g.game.wait(kTilesGoneMs);

    stroke(g, 8);  // a long press beside the knife
    EXPECT_EQ(knife->currentFrame(), 1);
    EXPECT_EQ(blockFrame(g), 1);
    EXPECT_FALSE(g.step->armed());

    const double tappedAt = g.game.now();
    ASSERT_TRUE(g.game.tap(g.path("knife_mc")));
    EXPECT_FALSE(hand->visible());
    EXPECT_EQ(knife->currentFrame(), 2);
    ASSERT_TRUE(g.game.waitUntil([&] { return g.step->armed(); }, 500));
    EXPECT_NEAR(g.game.now() - tappedAt, 100, 3 * g.game.frameMs()) << "armed 100 ms after the press";
    EXPECT_TRUE(g.step->find("arrow_mc")->visible());
    EXPECT_EQ(blockFrame(g), 1) << "the press that took the knife is no stroke";

    // The knife follows the pointer without being held.
    g.game.move({300, 250});
    EXPECT_NEAR(knife->x(), 300, 0.5);
    EXPECT_NEAR(knife->y(), 250, 0.5);
}

// A child taps where the hint's finger touches: on both knife steps that press takes the knife.
TEST(KnifeStep, APressWhereTheHintsFingerTouchesTakesTheKnife) {
    for (const int lev : {2, 5}) {
        SCOPED_TRACE(lev);
        KnifeGame g;
        g.startStep(lev);
        ASSERT_TRUE(g.game.waitUntil([&] { return g.step->knife()->buttonMode(); }, 1000));
        g.game.wait(kTilesGoneMs);
        auto hand = std::dynamic_pointer_cast<steps::HintHand>(g.step->hand());
        ASSERT_TRUE(hand && hand->visible()) << "the knife's hint is a hint hand";
        auto tip = hand->fingertip();
        ASSERT_TRUE(tip);
        const auto b = tip->stageBounds();
        const stage::Point at{b.x + b.w / 2, b.y + b.h / 2};
        ASSERT_TRUE(at.x > 0 && at.x < 1280 && at.y > 0 && at.y < 768);
        g.game.move(at);
        g.game.press(at);
        g.game.release(at);
        EXPECT_EQ(g.step->knife()->currentFrame(), 2)
            << "a press at " << at.x << "," << at.y << " did not take the knife";
        EXPECT_FALSE(hand->visible());
    }
}

TEST(KnifeStep, AStrokeCutsFromFourTicksAndShowsTheTryHintBelow) {
    struct Case {
        int ticks;
        bool cuts;
    };
    for (const Case c : {Case{1, false}, Case{3, false}, Case{4, true}, Case{12, true}}) {
        SCOPED_TRACE(c.ticks);
        KnifeGame g;
        g.startStep(5);
        takeKnife(g);
        const size_t sounds = g.game.sound().played().size();
        stroke(g, c.ticks, {1200, 80});  // far from the block: the place does not matter
        EXPECT_EQ(blockFrame(g), c.cuts ? 2 : 1);
        EXPECT_EQ(g.step->cutCnt, 0);
        EXPECT_FALSE(g.step->cutVar);
        auto tryHint = g.step->child("try_mc");
        EXPECT_EQ(tryHint->x() == 561, !c.cuts) << "the try hint comes only after a short stroke";
        EXPECT_EQ(g.game.sound().played().size() - sounds, c.cuts ? 1u : 0u);
        if (!c.cuts) {
            // A picture a child who cannot read understands: a finger held on a button, a clock going round.
            EXPECT_FALSE(hasText(tryHint)) << "the try hint has words";
            auto tryClip = std::dynamic_pointer_cast<stage::Container>(tryHint);
            ASSERT_TRUE(tryClip);
            EXPECT_TRUE(tryClip->child("finger") && tryClip->child("clock"));
            // level 5's try place, rising 100 px as it fades over 1 s
            g.game.wait(1100);
            EXPECT_FALSE(tryHint->visible());
            EXPECT_NEAR(tryHint->y(), 328 - 100, 0.5);
            EXPECT_NEAR(tryHint->x(), 561, 0.5);
        }
    }
}

TEST(KnifeStep, Level2CutsThreeBlocksAndEndsWithTheTiles) {
    KnifeGame g;
    g.startStep(2);
    takeKnife(g);
    auto block = g.step->block();
    auto guide = g.step->find("arrow_mc");
    double lastSlideEnd = 0;
    for (int b = 1; b <= 3; ++b) {
        SCOPED_TRACE(b);
        ASSERT_TRUE(g.game.waitUntil([&] { return g.step->armed(); }, 1500));
        EXPECT_NEAR(block->x(), 553, 0.5);
        EXPECT_EQ(blockFrame(g), 1);
        EXPECT_TRUE(guide->visible());
        for (int cut = 1; cut <= 3; ++cut) {
            stroke(g, 5);
            EXPECT_EQ(blockFrame(g), cut + 1);
        }
        // Fully cut: no more strokes while it slides away and the next one comes.
        EXPECT_FALSE(g.step->armed());
        EXPECT_FALSE(guide->visible());
        EXPECT_EQ(g.step->count, b);
        const double cutAt = g.game.now();
        stroke(g, 6);
        EXPECT_EQ(blockFrame(g), 4);
        // The slide's end places the next block at its entry at once, or hides the knife after the last one.
        ASSERT_TRUE(g.game.waitUntil([&] { return block->x() < 0 || !g.step->knife()->visible(); }, 1500));
        lastSlideEnd = g.game.now();
        EXPECT_NEAR(lastSlideEnd - cutAt, 1000, 2 * g.game.frameMs());
        if (b < 3) {
            EXPECT_NEAR(block->x(), -566, 40) << "the next block enters from the left";
            stroke(g, 6);
            EXPECT_EQ(blockFrame(g), 1) << "a stroke while it slides in does nothing";
        }
    }
    EXPECT_FALSE(g.step->knife()->visible());
    const auto end = g.waitForEnd(3000);
    ASSERT_GT(end.endAt, 0);
    EXPECT_NEAR(end.tilesAt - lastSlideEnd, 500, 2 * g.game.frameMs());
    EXPECT_NEAR(end.endAt - end.tilesAt, 800, 2 * g.game.frameMs());
    EXPECT_EQ(g.root().lev, 3);
}

// A cut shows where the knife came down: its line stands at the knife's tip, never outside the block, and a cut
// made where one already is moves over by the row's gap, so every cut shows.
TEST(KnifeStep, EachCutShowsAtTheKnifeInsideTheBlock) {
    struct Cut {
        const char* what;
        int lev;
        stage::Point knife;
        double expected;  // where the new line stands, across the cut (x for a cut down, y across)
    };
    // Recipe 1's chocolate (step 2) stands at (553, 299), its cuts from x 403 to 703, 60 apart; the butter
    // (step 5), cut the same place nine times, 20 apart, then across at the turned knife's height.
    const std::vector<Cut> cuts = {
        {"over the block", 2, {480, 320}, 480},
        {"right of the block", 2, {1200, 600}, 703},
        {"where a cut is", 2, {490, 320}, 540},
    };
    const auto inside = [](const stage::Rect& line, const stage::Rect& block) {
        return line.x >= block.x && line.y >= block.y && line.right() <= block.right() &&
               line.bottom() <= block.bottom();
    };
    {
        KnifeGame g;
        g.startStep(2);
        takeKnife(g);
        auto block = g.step->block();
        for (size_t i = 0; i < cuts.size(); ++i) {
            SCOPED_TRACE(cuts[i].what);
            g.game.move(cuts[i].knife);
            stroke(g, 5, cuts[i].knife);
            auto line = block->child("cut" + std::to_string(i + 1));
            ASSERT_TRUE(line);
            const stage::Rect r = line->stageBounds();
            // (the last cut's block has begun to slide away)
            EXPECT_NEAR(r.x + r.w / 2 - (block->x() - 553), cuts[i].expected, 1);
            EXPECT_TRUE(inside(r, block->child("art")->stageBounds())) << "the line sticks out of the block";
        }
    }
    KnifeGame g;
    g.startStep(5);
    takeKnife(g);
    auto block = g.step->block();
    const stage::Rect art = block->child("art")->stageBounds();
    std::vector<double> downs;
    for (int cut = 1; cut <= 13; ++cut) {
        SCOPED_TRACE(cut);
        const bool across = cut >= 10;
        const stage::Point at = across ? stage::Point{560, 229.0 + 50 * (cut - 10)} : stage::Point{560, 300};
        g.game.move(at);
        stroke(g, 4, at);
        auto line = block->child("cut" + std::to_string(cut));
        ASSERT_TRUE(line);
        const stage::Rect r = line->stageBounds();
        EXPECT_TRUE(inside(r, art)) << "the line sticks out of the block";
        if (across) {
            EXPECT_GT(r.w, r.h);
            EXPECT_NEAR(r.y + r.h / 2, at.y, 1) << "across, at the turned knife";
        } else {
            downs.push_back(r.x + r.w / 2);
        }
    }
    // Nine cuts at one place lie side by side around it, 20 apart, the first at the knife.
    EXPECT_NEAR(downs.front(), 560, 1);
    std::sort(downs.begin(), downs.end());
    for (size_t i = 1; i < downs.size(); ++i) EXPECT_NEAR(downs[i] - downs[i - 1], 20, 1);
    EXPECT_LE(downs.back() - downs.front(), 8 * 20 + 1);
}

// A cut through the chocolate opens it down to the board, wider than the grooves the bar has between its
// squares: on the screen the bar falls into pieces where the knife came down, not a hairline in a groove.
TEST(KnifeStep, TheChocolateFallsApartWhereItIsCut) {
    KnifeGame g;
    g.startStep(2);
    takeKnife(g);
    auto block = g.step->block();
    // At the guide's first two places, between the squares' columns, down the middle of the top row.
    const std::vector<double> places = {463, 553};
    for (const double x : places) {
        g.game.move({x, 300});
        stroke(g, 5, {x, 300});
    }
    ASSERT_EQ(blockFrame(g), 3);
    const stage::Pixmap px = testing_support::colours::captureWithout(
        {g.step->knife(), g.step->find("arrow_mc"), g.step->find("try_mc")}, [&] { return g.game.capture(); });
    const double sx = static_cast<double>(px.width) / stage::Stage::kWidth;
    const int row = static_cast<int>(block->localToGlobal({0, -38}).y * px.height / stage::Stage::kHeight);
    const auto board = [&](int x) {
        const auto c = testing_support::colours::rgbOf(px.at(x, row));
        return std::abs(c[0] - 0xe3) < 24 && std::abs(c[1] - 0xb2) < 24 && std::abs(c[2] - 0x7c) < 24;
    };
    for (int k = 1; k <= 2; ++k) {
        SCOPED_TRACE(k);
        auto line = block->child("cut" + std::to_string(k));
        ASSERT_TRUE(line);
        const int mid = static_cast<int>(line->localToGlobal({0, 0}).x * sx);
        ASSERT_TRUE(board(mid)) << "the board shows through the cut";
        int left = mid, right = mid;
        while (board(left - 1)) --left;
        while (board(right + 1)) ++right;
        EXPECT_GE((right - left + 1) / sx, 14) << "the cut parts the pieces as wide as a child sees";
    }
}

TEST(KnifeStep, Level5TurnsTheKnifeForTheFourCrossCuts) {
    KnifeGame g;
    g.startStep(5);
    auto cross = g.step->find("arrow_mc1");
    EXPECT_FALSE(cross->visible());
    const double crossY = cross->y();
    auto blockGuide = g.step->block()->child("arrow_mc");
    EXPECT_FALSE(blockGuide->visible()) << "the block hides its own guide on frame 1";
    takeKnife(g);
    EXPECT_TRUE(blockGuide->visible());
    auto knife = g.step->knife();
    for (int cut = 1; cut <= 22; ++cut) {
        SCOPED_TRACE(cut);
        // The knife's turn and the guide's place are those set by the cut before.
        const bool across = cut >= 10 && cut <= 13;
        EXPECT_NEAR(knife->rotation(), across ? -90 : 0, 1e-9);
        EXPECT_EQ(cross->visible(), across);
        if (across) {
            EXPECT_NEAR(cross->y(), crossY + 50 * (cut - 9), 1e-9);
        }
        stroke(g, 4);
        EXPECT_EQ(blockFrame(g), cut + 1);
    }
    const double lastCut = g.game.now();
    EXPECT_FALSE(g.step->armed());
    const auto end = g.waitForEnd(4000);
    ASSERT_GT(end.endAt, 0);
    EXPECT_NEAR(end.tilesAt - lastCut, 1000 + 500, 3 * g.game.frameMs());
    EXPECT_NEAR(end.endAt - end.tilesAt, 800, 2 * g.game.frameMs());
    EXPECT_EQ(g.root().lev, 6);
}

// A child who cuts where the guide points: every cut lands at the guide, the guide then shows a place not
// cut yet (never a line already there), it gives way to the cross guide while the knife is turned, and the
// block ends up cut all over rather than in one heap of lines.
TEST(KnifeStep, TheGuideAlwaysShowsTheNextPlaceToCut) {
    struct Case {
        int lev;
        const char* guide;  // by path from the step
        int cuts;           // of the first block
        int crossFrom, crossTo;
    };
    const Case cases[] = {{2, "arrow_mc", 3, 0, -1}, {5, "cheese_mc.arrow_mc", 22, 10, 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lev);
        KnifeGame g;
        g.startStep(c.lev);
        takeKnife(g);
        auto block = g.step->block();
        auto guide = g.step->find(c.guide);
        auto cross = g.step->find("arrow_mc1");
        const stage::Point blockAt{block->x(), block->y()};
        std::vector<double> downs;
        for (int cut = 1; cut <= c.cuts; ++cut) {
            SCOPED_TRACE(cut);
            const bool across = cut >= c.crossFrom && cut <= c.crossTo;
            ASSERT_NE(guide->visible(), across) << "one guide at a time";
            if (cross) {
                ASSERT_EQ(cross->visible(), across);
            }
            const stage::Point tip = across ? cross->localToGlobal({0, 0}) : guide->localToGlobal({0, 0});
            // The knife comes down where the guide points, on the block.
            const stage::Point at = across ? stage::Point{560, tip.y} : stage::Point{tip.x, blockAt.y};
            if (!across) {
                for (const double x : downs) EXPECT_GE(std::abs(tip.x - x), 20 - 1e-6) << "the guide shows a cut";
            }
            g.game.move(at);
            stroke(g, 4, at);
            auto line = block->child("cut" + std::to_string(cut));
            ASSERT_TRUE(line);
            const stage::Rect r = line->stageBounds();
            if (!across) {
                // (where the block stood: the last cut's block has begun to slide away)
                const double x = r.x + r.w / 2 - (block->x() - blockAt.x);
                EXPECT_NEAR(x, tip.x, 1) << "the cut is where the guide was";
                downs.push_back(x);
            }
        }
        EXPECT_FALSE(guide->visible()) << "nothing left to cut";
        std::sort(downs.begin(), downs.end());
        const stage::Rect art = block->child("art")->stageBounds();
        EXPECT_GT(downs.back() - downs.front(), art.w * 0.4) << "the cuts spread over the block";
    }
}

TEST(KnifeStep, AStepEndedEarlyIsNeverCalledBackByItsLateDelays) {
    KnifeGame g;
    g.startStep(2);
    takeKnife(g);
    for (int cut = 1; cut <= 3; ++cut) stroke(g, 5);
    // The block slides away; the root ends the step before its own slide, delay and tiles are over.
    std::weak_ptr<kessa::KnifeStep> step = g.step;
    g.step.reset();
    ASSERT_TRUE(g.root().call("removefun1"));
    g.game.wait(4000);
    EXPECT_TRUE(step.expired()) << "nothing holds the removed step";
    EXPECT_EQ(g.root().lev, 3) << "one step end only";
    g.game.move({500, 500});  // the stage's pointer listener of the knife is gone with it
}

}  // namespace
}  // namespace kessa_tests

namespace kessa_tests {
namespace {

// Content that lost its children: each step logs what it misses and goes on without a crash.
TEST(ShopAndKnifeSteps, AnEmptyLayoutIsLoggedNeverACrash) {
    KnifeGame g;
    g.startStep(2);
    std::vector<std::string> lines;
    auto previous = stage::setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    auto& context = g.game.game()->context();
    auto empty = std::make_shared<stage::Timeline>(stage::Timeline{.totalFrames = 1});
    const auto& knifeRow = *kessa::knifeRows().front().second;
    const auto& shopRow = *kessa::shopRows().front().second;
    auto knife = stage::DisplayObject::create<kessa::KnifeStep>(empty, context, knifeRow, "kessa.level2");
    auto shop = stage::DisplayObject::create<kessa::ShopStep>(empty, context, shopRow, "kessa.level1");
    g.step->addChild(knife);
    g.step->addChild(shop);
    g.game.wait(9000);
    g.game.tap(stage::Point{640, 400});
    g.game.wait(1000);
    stage::setLogSink(previous);
    EXPECT_EQ(shop->count, 0);
    EXPECT_EQ(knife->count, 0);
    for (const char* who : {"[kessa.level1]", "[kessa.level2]"}) {
        EXPECT_TRUE(
            std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(who); }))
            << who << " says what it misses";
    }
}

}  // namespace
}  // namespace kessa_tests
