// A player pipes every piping-cone row through the real game on virtual time: the step opened from the menu,
// the cone taken as the pointer, releases beside the cups and over them in a scrambled order, and the step
// end. Recipe 0 has no table yet; its row is bound here under its class name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "props/pour_bowl_props.h"
#include "props/prop.h"
#include "recipe0/cone_rows.h"
#include "shell/mainclass.h"
#include "stage/container.h"
#include "stage/picture.h"
#include "stage/stage.h"
#include "steps/cone_step.h"
#include "steps/hint_hand.h"
#include "steps/recipe_table.h"
#include "support/headless_game.h"
#include "support/open_step.h"
#include "support/prop_members.h"
#include "support/shell_doubles.h"
#include "support/step_end_watch.h"
#include "support/table_steps.h"

namespace {

using steps::ConeStep;
using testing_support::AdOutcome;
using testing_support::HeadlessGame;
using testing_support::ScriptedServices;

std::shared_ptr<ScriptedServices> services(bool ads, AdOutcome outcome = AdOutcome::Dismiss) {
    auto s = std::make_shared<ScriptedServices>();
    s->adsSupported = ads;
    s->adOutcome = outcome;
    return s;
}

// The real game, with recipe 0's cone row bound as its table will bind it.
testing_support::HeadlessGameOptions coneGame(std::shared_ptr<ScriptedServices> s) {
    return {.startGame = true,
            .services = std::move(s),
            .registerGameClasses = [](auto& registry, auto& context) {
                steps::registerRows<ConeStep>(registry, context, recipe0::coneRows(), 0);
                props::registerProp(registry, "cone.loader5", props::segmentProgressTable(6));
            }};
}

// The player's view of one cone step.
class ConePlayer {
  public:
    ConePlayer(int recipe, int lev, std::shared_ptr<ScriptedServices> s = services(false))
        : services_(s), game(coneGame(s)) {
        std::string why;
        auto clip = testing_support::openStep(game, recipe, lev, {.menuMs = 9000}, why);
        step = std::dynamic_pointer_cast<ConeStep>(clip);
        if (!step) ADD_FAILURE() << "no cone step: " << why;
    }

    std::string path(const std::string& child) const { return "cont_mc.bgClip." + child; }
    std::shared_ptr<stage::Clip> cone() { return step->cone(); }
    std::shared_ptr<stage::Clip> loader() {
        return std::dynamic_pointer_cast<stage::Clip>(step->child("loader_mc"));
    }
    bool cursor() { return game.stage().cursorVisible(); }
    stage::Point centreOf(const stage::DisplayObject& obj) {
        const auto r = obj.stageBounds();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    // Where the finger goes so that the nozzle's middle stands over cup n's tested area.
    stage::Point fingerFor(int n) {
        auto cp = step->cup(n);
        auto area = step->row().cupHit.empty() ? cp : cp->child(step->row().cupHit);
        const auto target = centreOf(*area);
        // The cone is carried by its origin; the nozzle stands where it stands from that.
        const auto nozzle = centreOf(*cone()->child("hit"));
        const auto origin = cone()->localToGlobal({0, 0});
        return {target.x - (nozzle.x - origin.x), target.y - (nozzle.y - origin.y)};
    }
    // The hint hand stands over cup n (the row's height above it, in the cups' own coordinates), drawn over
    // the cone that the finger carries: in the cups' box it lay under the cone.
    bool hintOverCup(int n) {
        auto hand = handClip();
        auto cp = step->cup(n);
        if (!hand || !hand->visible() || !hand->parent() || !cp->parent()) return false;
        const auto want = cp->parent()->localToGlobal({cp->x(), cp->y() - step->row().hintAboveCup});
        const auto at = hand->parent()->localToGlobal({hand->x(), hand->y()});
        if (std::abs(at.x - want.x) >= 1 || std::abs(at.y - want.y) >= 1) return false;
        EXPECT_GT(paintOrder(*hand), paintOrder(*cone())) << "the cone covers the hint over cup " << n;
        return true;
    }
    // Where `obj` comes in the order the stage draws (what comes later is drawn over what came before).
    static int paintOrder(const stage::DisplayObject& obj) {
        const stage::DisplayObject* top = &obj;
        while (top->parent()) top = top->parent();
        int i = 0, found = -1;
        std::function<void(const stage::DisplayObject&)> walk = [&](const stage::DisplayObject& o) {
            if (&o == &obj) found = i;
            ++i;
            if (const auto* box = dynamic_cast<const stage::Container*>(&o))
                for (const auto& child : box->children()) walk(*child);
        };
        walk(*top);
        return found;
    }
    std::shared_ptr<stage::DisplayObject> handClip() {
        if (auto h = step->hand()) return h;
        return step->cupsParent()->child("hand_mc");
    }
    // Nothing covers the cone's middle.
    bool coneUnderFinger() {
        const auto at = *game.centre(path("cone"));
        for (auto o = game.stage().objectUnder(at.x, at.y); o;
             o = o->parent() ? o->parent()->self() : nullptr)
            if (o == cone()) return true;
        return false;
    }
    // The finger moves to a point and lets go there.
    void releaseAt(stage::Point p) {
        game.move(p);
        game.release(p);
    }
    // Takes the cone: pressed where it stands, the finger lifted on the spot.
    void takeCone() {
        const auto at = *game.centre(path("cone"));
        game.press(at);
        game.release(at);
    }
    // Waits for the offer with nothing over the cone, then takes it.
    bool takeConeOnceOffered() {
        if (!game.waitUntil([&] { return cone()->buttonMode() && coneUnderFinger(); }, 5000)) return false;
        takeCone();
        return true;
    }
    // Waits for the fill reports so far to reach `reports`.
    bool waitReports(int reports, double ms = 4000) {
        return game.waitUntil([&] { return step->nxtVar == reports + 1; }, ms);
    }

    // From the offer: the cone taken, then every cup piped in order, each fill waited for.
    void pipeAll() {
        ASSERT_TRUE(game.waitUntil([&] { return cone()->buttonMode() && coneUnderFinger(); }, 5000));
        takeCone();
        for (int n = 1; n <= step->row().cups; ++n) {
            releaseAt(fingerFor(n));
            ASSERT_TRUE(waitReports(n)) << "cup " << n;
        }
    }
    // When the step left the page, watched for at most `ms` (0: it did not).
    double waitStepEnd(double ms) {
        std::weak_ptr<stage::DisplayObject> weak = step;
        auto& root = *game.root();
        return game.waitUntil([&] { return root.bgClip() != weak.lock(); }, ms) ? game.now() : 0;
    }

    std::shared_ptr<ScriptedServices> services_;
    HeadlessGame game;
    std::shared_ptr<ConeStep> step;
};

// What a player sees of each row (the values of the row's own step, written out as the game describes them).
struct ConeCase {
    int recipe, lev;
    int cups;
    bool inBox;            // the cups (and, once the cone is taken, the hint) stand in `box`
    bool nextCupOnly;      // only the next cup in order takes the cone
    bool scaleIn;          // the cone scales in before it is offered
    bool blocksIntro;      // a tap before the offer reaches nothing
    double hintAboveCone;  // over the cone at the offer
    bool blueGlow;         // root's overFun/outFun (else the white pair)
    bool jumps;            // the progress clip jumps to 2, 21, 41, ... (else it plays on from its next frame)
    std::optional<stage::Point> coneBack;
    double tilesAfterMs, endAfterTilesMs;
};

void PrintTo(const ConeCase& c, std::ostream* os) { *os << "recipe " << c.recipe << " level " << c.lev; }

std::string caseName(const ::testing::TestParamInfo<ConeCase>& info) {
    return "recipe" + std::to_string(info.param.recipe) + "_level" + std::to_string(info.param.lev);
}

const std::vector<ConeCase> kCones = {
    {3, 9, 6, false, false, false, true, 230, true, false, std::nullopt, 1000, 1000},
    {3, 10, 6, false, false, true, true, 230, true, false, std::nullopt, 1000, 1000},
    {3, 12, 6, false, false, true, true, 230, true, false, std::nullopt, 1000, 1000},
    {2, 10, 6, true, false, false, false, 100, false, true, std::nullopt, 1000, 1000},
    {2, 11, 6, true, false, false, false, 100, false, true, std::nullopt, 1000, 1000},
    {0, 10, 5, false, true, false, false, 100, true, false, stage::Point{1146, 513}, 1000, 800},
};

class EveryConeRow : public ::testing::TestWithParam<ConeCase> {};

TEST_P(EveryConeRow, PipesEveryCupToTheStepEnd) {
    const ConeCase& c = GetParam();
    ConePlayer p(c.recipe, c.lev);
    ASSERT_TRUE(p.step);
    auto& game = p.game;
    auto cone = p.cone();
    ASSERT_TRUE(cone);
    EXPECT_EQ(p.step->cupsParent()->name() == "box", c.inBox);
    // Every cup is a prop whose report the step answers.
    EXPECT_EQ(testing_support::checkPropMembers(*p.step, p.step->className()), c.cups + 1)
        << "cups and progress";

    // The intro: a cone that scales in stands at nothing first; a tap on it before the offer takes nothing.
    if (c.scaleIn) {
        EXPECT_LT(cone->scaleX(), 0.01);
    }
    if (c.blocksIntro) {
        game.tap(*game.centre(p.path("cone")));
        EXPECT_TRUE(p.cursor());
        EXPECT_EQ(cone->currentFrame(), 1);
    }
    ASSERT_TRUE(game.waitUntil([&] { return cone->buttonMode(); }, 4000));
    auto hand = p.step->hand();
    ASSERT_TRUE(hand && hand->visible());
    EXPECT_NEAR(hand->x(), cone->x(), 1);
    EXPECT_NEAR(hand->y(), cone->y() - c.hintAboveCone, 1);
    if (auto stop = p.step->child("stop_mc")) {
        EXPECT_FALSE(stop->visible());
    }

    // Hovering the cone lights the row's glow.
    // The menu's tiles still cross the screen for a moment; the player waits until they have gone.
    ASSERT_TRUE(game.waitUntil([&] { return p.coneUnderFinger(); }, 3000));
    game.move(*game.centre(p.path("cone")));
    ASSERT_EQ(cone->filters().size(), 1u);
    EXPECT_EQ(cone->filters()[0].color, c.blueGlow ? 0x0000FFu : 0xFFFFFFu);

    // Taken: the cone is the pointer, the system pointer hides, the hint goes over the first cup.
    p.takeCone();
    EXPECT_EQ(cone->currentFrame(), 2);
    EXPECT_FALSE(p.cursor());
    EXPECT_TRUE(cone->filters().empty());
    EXPECT_FALSE(cone->buttonMode());
    EXPECT_TRUE(p.hintOverCup(1));
    const stage::Point aside{640, 200};
    game.move(aside);
    EXPECT_NEAR(cone->localToGlobal({0, 0}).x, aside.x, 1);
    EXPECT_NEAR(cone->localToGlobal({0, 0}).y, aside.y, 1);

    // A release beside the cups does nothing: the cone stays with the finger.
    p.releaseAt(aside);
    EXPECT_TRUE(cone->visible());
    EXPECT_EQ(p.step->roCnt, 0);

    // The cups in a scrambled order where any cup takes the cone; strictly in order where only the next one
    // does (a release over a later cup first does nothing).
    std::vector<int> order;
    double lastReportAt = 0;
    for (int n = 1; n <= c.cups; ++n) order.push_back(n);
    if (!c.nextCupOnly) std::reverse(order.begin(), order.end());
    for (size_t i = 0; i < order.size(); ++i) {
        const int n = order[i];
        if (c.nextCupOnly && n < c.cups) {
            p.releaseAt(p.fingerFor(n + 1));
            EXPECT_EQ(p.step->cup(n + 1)->currentFrame(), 1) << "cup " << n + 1 << " out of turn";
        }
        p.releaseAt(p.fingerFor(n));
        auto cp = p.step->cup(n);
        ASSERT_GT(cp->currentFrame(), 1) << "cup " << n << " did not take the cone";
        EXPECT_FALSE(cone->visible());
        EXPECT_TRUE(p.cursor());
        EXPECT_FALSE(p.handClip()->visible());
        if (c.jumps) {
            const int jump = i == 0 ? 2 : static_cast<int>(20 * i + 1);
            EXPECT_GE(p.loader()->currentFrame(), jump);
            EXPECT_LE(p.loader()->currentFrame(), jump + 2);
        }
        // While it fills, a release over it (or anywhere) is not tested.
        p.releaseAt(p.fingerFor(n));
        EXPECT_EQ(p.step->roCnt, static_cast<int>(i + 1));
        ASSERT_TRUE(p.waitReports(static_cast<int>(i + 1))) << "no fill report from cup " << n;
        lastReportAt = game.now();
        EXPECT_TRUE(cp->parent() == p.step->cupsParent().get());
        // The progress strip rests at the end of the cup's segment.
        ASSERT_TRUE(game.waitUntil([&] { return !p.loader()->isPlaying(); }, 1000));
        EXPECT_EQ(p.loader()->currentFrame(), static_cast<int>(20 * (i + 1)));
        if (i + 1 == order.size()) break;
        // The cone comes back (at its spot, or under the finger) and the hint points at the lowest cup left.
        EXPECT_TRUE(cone->visible());
        if (c.coneBack) {
            EXPECT_NEAR(cone->x(), c.coneBack->x, 1);
            EXPECT_NEAR(cone->y(), c.coneBack->y, 1);
        }
        int lowest = 0;
        for (int m = c.cups; m >= 1; --m)
            if (p.step->cup(m)->currentFrame() == 1) lowest = m;
        EXPECT_TRUE(p.hintOverCup(lowest)) << "after cup " << n;
    }

    // After the last report: the pointer shows, the cone stays hidden, tiles and the step end follow.
    EXPECT_TRUE(p.cursor());
    EXPECT_FALSE(cone->visible());
    const double lastAt = lastReportAt;
    auto& root = *game.root();
    const auto seen =
        testing_support::watchStepEnd(game, std::weak_ptr<stage::DisplayObject>(p.step), 5000, 1500);
    ASSERT_GT(seen.tilesAt, 0) << "no tiles";
    ASSERT_GT(seen.endAt, 0) << "no step end";
    EXPECT_NEAR(seen.tilesAt - lastAt, c.tilesAfterMs, 70);
    EXPECT_NEAR(seen.endAt - seen.tilesAt, c.endAfterTilesMs, 70);
    testing_support::expectStepEnd(seen, p.step->row().end, lastAt, c.lev);
    EXPECT_EQ(root.lev, c.lev + 1) << "one step end moves the loop on by one";
    EXPECT_TRUE(p.cursor());
}

// Every cone row of every recipe table has its play here.
TEST(EveryConeRow, CoversEveryRow) {
    HeadlessGame game({.startGame = true});
    const auto cones = testing_support::tableStepsOf<ConeStep>(game);
    EXPECT_FALSE(cones.empty());
    for (const auto& s : cones) {
        const bool played = std::any_of(kCones.begin(), kCones.end(),
                                        [&](const ConeCase& c) { return c.recipe == s.recipe && c.lev == s.lev; });
        EXPECT_TRUE(played) << s.className << " has no play";
    }
}

// Over each cup the hint's finger comes down on the cup itself, near its top where the frosting goes (a finger
// that stops in the air above it reads as pointing at nothing), and a child who brings the finger, or the
// nozzle's tip, to where it touches pipes the cup it points at, each time.
TEST_P(EveryConeRow, AFingerAtTheHintPipesTheCupItPointsAt) {
    const ConeCase& c = GetParam();
    ConePlayer p(c.recipe, c.lev);
    ASSERT_TRUE(p.step);
    auto& game = p.game;
    ASSERT_TRUE(game.waitUntil([&] { return p.cone()->buttonMode() && p.coneUnderFinger(); }, 5000));
    p.takeCone();
    const auto nozzleBelowFinger = [&] {
        const auto nozzle = p.centreOf(*p.cone()->child("hit"));
        const auto origin = p.cone()->localToGlobal({0, 0});
        return stage::Point{nozzle.x - origin.x, nozzle.y - origin.y};
    };
    for (int n = 1; n <= c.cups; ++n) {
        SCOPED_TRACE("cup " + std::to_string(n));
        ASSERT_TRUE(game.waitUntil([&] { return p.cone()->visible() && p.hintOverCup(n); }, 4000));
        // Where the hand's drawn finger comes down, not where the hand itself stands.
        auto hand = p.handClip();
        auto* hint = dynamic_cast<steps::HintHand*>(hand.get());
        ASSERT_TRUE(hint && hint->fingertip());
        const auto tip = p.centreOf(*hint->fingertip());
        // The cup's own drawing: the screen with the cup and without it (the cone and the hand out of the way).
        game.move({640, 150});
        hand->setVisible(false);
        const auto with = game.capture();
        p.step->cup(n)->setVisible(false);
        const auto without = game.capture();
        p.step->cup(n)->setVisible(true);
        hand->setVisible(true);
        const int x = static_cast<int>(std::lround(tip.x)), y = static_cast<int>(std::lround(tip.y));
        ASSERT_TRUE(x >= 0 && x < with.width && y >= 0 && y < with.height);
        int top = -1;
        for (int row = 0; row < with.height && top < 0; ++row)
            if (with.at(x, row) != without.at(x, row)) top = row;
        ASSERT_GE(top, 0) << "no cup under the fingertip's column";
        EXPECT_GE(y, top) << "the finger stops " << top - y << " px above cup " << n;
        EXPECT_NE(with.at(x, y), without.at(x, y)) << "the finger does not come down on cup " << n;
        EXPECT_LE(y - top, 30) << "the finger comes down low on cup " << n << ", not at its top";
        // Odd cups: the finger put where the hint touches; even cups: the nozzle's tip put there.
        const auto below = nozzleBelowFinger();
        p.releaseAt(n % 2 ? tip : stage::Point{tip.x - below.x, tip.y - below.y});
        EXPECT_GT(p.step->cup(n)->currentFrame(), 1) << "the cone at the hint missed cup " << n;
        ASSERT_TRUE(p.waitReports(n));
    }
    EXPECT_GT(p.waitStepEnd(3000), 0);
}

// At the offer the hand's drawn finger rests on the cone's bag, and a press there takes the cone.
TEST_P(EveryConeRow, TheOffersFingertipRestsOnTheConeAndTakesIt) {
    const ConeCase& c = GetParam();
    ConePlayer p(c.recipe, c.lev);
    ASSERT_TRUE(p.step);
    auto& game = p.game;
    ASSERT_TRUE(game.waitUntil([&] { return p.cone()->buttonMode(); }, 5000));
    auto* hint = dynamic_cast<steps::HintHand*>(p.handClip().get());
    ASSERT_TRUE(hint && hint->visible() && hint->fingertip());
    const auto tip = p.centreOf(*hint->fingertip());
    const auto bag = p.cone()->child("art")->stageBounds();
    EXPECT_TRUE(bag.contains(tip)) << "fingertip at " << tip.x << "," << tip.y << ", bag from y " << bag.y
                                   << " to " << bag.bottom();
    // Once the menu's tiles have left the screen, the cone is what lies under the fingertip.
    const auto coneUnderTip = [&] {
        for (auto o = game.stage().objectUnder(tip.x, tip.y); o;
             o = o->parent() ? o->parent()->self() : nullptr)
            if (o == p.cone()) return true;
        return false;
    };
    ASSERT_TRUE(game.waitUntil(coneUnderTip, 3000)) << "the fingertip is not on the cone";
    game.press(tip);
    game.release(tip);
    EXPECT_EQ(p.cone()->currentFrame(), 2) << "a press at the fingertip did not take the cone";
    EXPECT_FALSE(p.cursor());
}

// With the cone taken, a child clicks on the cup itself, low on its paper, as a mouse does: the click pipes that
// cup, though the nozzle that hangs below the finger then misses the cup's tested area (recipe 2's cream inside
// the rim). The cups in a scrambled order where any cup takes the cone.
TEST_P(EveryConeRow, AClickOnTheCupItselfPipesIt) {
    const ConeCase& c = GetParam();
    ConePlayer p(c.recipe, c.lev);
    ASSERT_TRUE(p.step);
    auto& game = p.game;
    ASSERT_TRUE(p.takeConeOnceOffered());
    std::vector<int> order;
    for (int n = 1; n <= c.cups; ++n) order.push_back(n);
    if (!c.nextCupOnly) std::rotate(order.begin(), order.begin() + 2, order.end());
    for (const int n : order) {
        SCOPED_TRACE("cup " + std::to_string(n));
        ASSERT_TRUE(game.waitUntil([&] { return p.cone()->visible(); }, 4000));
        auto cp = p.step->cup(n);
        // A point on the cup's own drawing (the screen with the cup against the screen without it), in the
        // middle of its width and two thirds down.
        game.move({640, 150});
        p.handClip()->setVisible(false);
        p.cone()->setVisible(false);
        const auto with = game.capture();
        cp->setVisible(false);
        const auto without = game.capture();
        cp->setVisible(true);
        p.cone()->setVisible(true);
        p.handClip()->setVisible(true);
        const auto b = cp->stageBounds();
        const stage::Point at{b.x + b.w / 2, b.y + b.h * 2 / 3};
        const int x = static_cast<int>(std::lround(at.x)), y = static_cast<int>(std::lround(at.y));
        ASSERT_NE(with.at(x, y), without.at(x, y)) << "no cup drawn at " << x << "," << y;
        game.move(at);
        game.press(at);
        game.release(at);
        EXPECT_GT(cp->currentFrame(), 1) << "a click on cup " << n << " piped nothing";
        ASSERT_TRUE(p.waitReports(p.step->roCnt));
    }
    EXPECT_EQ(p.step->roCnt, c.cups);
    EXPECT_GT(p.waitStepEnd(3000), 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, EveryConeRow, ::testing::ValuesIn(kCones), caseName);

// A nozzle that covers two waiting cups at one release starts both; each reports once, the progress clip is
// moved on for each (recipe 3: it plays to the end of the segment it entered; recipe 2: it follows the cups
// started), and the step still ends after the last report.
TEST(ConeStep, OneReleaseOverTwoCupsStartsBothAndEachReportsOnce) {
    for (const auto& [recipe, lev, restsAt] : {std::tuple{3, 9, 20}, std::tuple{2, 10, 40}}) {
        SCOPED_TRACE("recipe " + std::to_string(recipe));
        ConePlayer p(recipe, lev);
        ASSERT_TRUE(p.step);
        auto& game = p.game;
        ASSERT_TRUE(game.waitUntil([&] { return p.cone()->buttonMode() && p.coneUnderFinger(); }, 5000));
        p.takeCone();
        auto nozzle = p.cone()->child("hit");
        nozzle->setScaleX(6);  // wide enough to reach the cups on both sides
        const auto a = p.fingerFor(1), b = p.fingerFor(2);
        p.releaseAt({(a.x + b.x) / 2, a.y});
        nozzle->setScaleX(1);
        EXPECT_GT(p.step->cup(1)->currentFrame(), 1);
        EXPECT_GT(p.step->cup(2)->currentFrame(), 1);
        EXPECT_EQ(p.step->cup(3)->currentFrame(), 1);
        EXPECT_EQ(p.step->roCnt, 2);
        ASSERT_TRUE(p.waitReports(2));
        game.wait(1000);
        EXPECT_EQ(p.step->nxtVar, 3) << "each cup reports once";
        EXPECT_FALSE(p.loader()->isPlaying());
        EXPECT_EQ(p.loader()->currentFrame(), restsAt);
        EXPECT_TRUE(p.hintOverCup(3));
        for (int n = 3; n <= 6; ++n) {
            p.releaseAt(p.fingerFor(n));
            ASSERT_TRUE(p.waitReports(n)) << "cup " << n;
        }
        EXPECT_GT(p.waitStepEnd(3000), 0) << "the step ends after the sixth report";
    }
}

// Recipe 2 pipes its frosting onto the cups that its spoon filled the step before: each cup in the box holds
// the batter a filled cell shows at the end of that step, standing on the cup's rim (empty paper cups read as
// if the spoon had filled nothing).
TEST(ConeStep, RecipeTwosCupsHoldTheBatterTheSpoonPutInThem) {
    ConePlayer p(2, 10);
    ASSERT_TRUE(p.step);
    auto spoonBox = std::dynamic_pointer_cast<stage::Clip>(p.game.library().create("kessaCup.level9.box"));
    ASSERT_TRUE(spoonBox) << "the spoon step's box";
    auto cell = std::dynamic_pointer_cast<stage::Clip>(spoonBox->child("c1"));
    ASSERT_TRUE(cell) << "the spoon step's cell";
    cell->gotoAndStop(cell->totalFrames());
    auto filled = std::dynamic_pointer_cast<stage::Picture>(cell->child("batter"));
    ASSERT_TRUE(filled && filled->visible() && filled->alpha() > 0) << "a filled cell shows its batter";
    auto box = p.step->cupsParent();
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE("cup " + std::to_string(n));
        const auto cup = p.step->cup(n)->child("art")->stageBounds();
        bool held = false;
        for (const auto& c : box->children()) {
            auto pic = std::dynamic_pointer_cast<stage::Picture>(c);
            if (!pic || !pic->visible() || pic->pictureId() != filled->pictureId()) continue;
            const auto b = pic->stageBounds();
            held |= b.x < cup.x + cup.w / 2 && b.right() > cup.x + cup.w / 2 && b.y < cup.y && b.bottom() > cup.y;
        }
        EXPECT_TRUE(held) << "no batter stands in cup " << n;
    }
}

// The pixels a cup draws around its place, as a child sees it (the cone and the hint hand out of the way):
// the screen with the cup against the screen without it, in a window from 130 px left of the cup's place to
// 130 right and from 300 above to 80 below; 0 where the cup draws nothing.
struct CupLook {
    static constexpr int kLeft = 130, kUp = 300, kW = 260, kH = 380;
    std::vector<uint32_t> px = std::vector<uint32_t>(kW * kH, 0);
    int drawn = 0;
    int top = kH;  // the highest row it draws in
};

CupLook lookOf(ConePlayer& p, int n) {
    auto hand = p.handClip();
    auto cone = p.cone();
    const bool handShown = hand && hand->visible(), coneShown = cone->visible();
    if (hand) hand->setVisible(false);
    cone->setVisible(false);
    const auto with = p.game.capture();
    p.step->cup(n)->setVisible(false);
    const auto without = p.game.capture();
    p.step->cup(n)->setVisible(true);
    if (hand) hand->setVisible(handShown);
    cone->setVisible(coneShown);
    const auto at = p.step->cup(n)->localToGlobal({0, 0});
    const int x0 = static_cast<int>(std::lround(at.x)) - CupLook::kLeft,
              y0 = static_cast<int>(std::lround(at.y)) - CupLook::kUp;
    CupLook look;
    for (int y = 0; y < CupLook::kH; ++y) {
        for (int x = 0; x < CupLook::kW; ++x) {
            const int sx = x0 + x, sy = y0 + y;
            if (sx < 0 || sy < 0 || sx >= with.width || sy >= with.height) continue;
            if (with.at(sx, sy) == without.at(sx, sy)) continue;
            look.px[y * CupLook::kW + x] = with.at(sx, sy) | 0xff000000u;
            ++look.drawn;
            look.top = std::min(look.top, y);
        }
    }
    return look;
}

bool alike(uint32_t a, uint32_t b) {
    for (int shift = 0; shift <= 16; shift += 8) {
        if (std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)) > 16)
            return false;
    }
    return true;
}

// How much of `earlier` (share of its drawn pixels) `later` draws in the same colour at the same spot.
double shareKept(const CupLook& earlier, const CupLook& later) {
    int kept = 0;
    for (size_t i = 0; i < earlier.px.size(); ++i)
        kept += earlier.px[i] && later.px[i] && alike(earlier.px[i], later.px[i]);
    return earlier.drawn ? static_cast<double>(kept) / earlier.drawn : 0;
}

// The steps that pipe again into the cups the step before piped: each of their cups waits looking as a cup
// of the step before looks once piped (the cream stays), and its own piping goes on top of that. Cups that
// came back bare read as if the step before had done nothing (recipe 3's steps 10 and 12, recipe 2's 11).
struct PipedAgain {
    int recipe, lev, before;
};

void PrintTo(const PipedAgain& c, std::ostream* os) {
    *os << "recipe " << c.recipe << " level " << c.lev << " after level " << c.before;
}

class ConeLayers : public ::testing::TestWithParam<PipedAgain> {};

TEST_P(ConeLayers, EachCupWaitsWithTheCreamTheStepBeforePipedAndGetsMoreOnTop) {
    const PipedAgain& c = GetParam();
    CupLook piped;
    {
        ConePlayer before(c.recipe, c.before);
        ASSERT_TRUE(before.step);
        ASSERT_TRUE(before.game.waitUntil(
            [&] { return before.cone()->buttonMode() && before.coneUnderFinger(); }, 5000));
        before.takeCone();
        before.releaseAt(before.fingerFor(1));
        ASSERT_TRUE(before.waitReports(1));
        piped = lookOf(before, 1);
    }
    ConePlayer p(c.recipe, c.lev);
    ASSERT_TRUE(p.step);
    auto& game = p.game;
    ASSERT_TRUE(game.waitUntil([&] { return p.cone()->buttonMode() && p.coneUnderFinger(); }, 5000));
    // The menu's tiles have left the screen.
    ASSERT_TRUE(game.waitUntil(
        [&] {
            for (int k = 1; k <= 16; ++k) {
                auto tile = std::dynamic_pointer_cast<stage::Clip>(
                    game.root()->find("screen_mc.mc.s" + std::to_string(k)));
                if (tile && tile->isPlaying()) return false;
            }
            return true;
        },
        5000));
    CupLook waiting;
    for (int n = 1; n <= 6; ++n) {
        waiting = lookOf(p, n);
        EXPECT_GE(shareKept(piped, waiting), 0.95)
            << "cup " << n << " waits without what the step before piped";
    }
    waiting = lookOf(p, 1);
    p.takeCone();
    p.releaseAt(p.fingerFor(1));
    ASSERT_TRUE(p.waitReports(1));
    const CupLook after = lookOf(p, 1);
    EXPECT_LE(after.top, waiting.top - 15) << "the new cream does not rise over the cream before";
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ConeLayers, ::testing::Values(PipedAgain{3, 10, 9}, PipedAgain{3, 12, 10}, PipedAgain{2, 11, 10}),
    [](const auto& info) {
        return "recipe" + std::to_string(info.param.recipe) + "_level" + std::to_string(info.param.lev);
    });

// Recipe 3's cone steps pipe on the cakes its first oven baked: a golden cake with a chocolate top (the
// chocolate batter of step 7 on the plain one of step 4). Every cup waits showing that top; golden tops read
// as other cakes than the ones just taken out of the oven. The top is nearly the colour of the outlines: only
// pixels inside a patch of it, 3 px from its edge every way, count.
TEST(ConeStep, RecipeThreesCupsHoldTheCakesTheOvenBaked) {
    constexpr uint32_t kBakedChocolateTop = 0x7b4a2a;  // the first oven's baked cups (make_oven.py)
    auto inPatch = [](const CupLook& look, int x, int y) {
        for (const auto& [dx, dy] : {std::pair{0, 0}, {-3, 0}, {3, 0}, {0, -3}, {0, 3}}) {
            const int u = x + dx, v = y + dy;
            if (u < 0 || v < 0 || u >= CupLook::kW || v >= CupLook::kH) return false;
            const uint32_t px = look.px[v * CupLook::kW + u];
            if (!px || !alike(px, kBakedChocolateTop)) return false;
        }
        return true;
    };
    for (int lev : {9, 10, 12}) {
        SCOPED_TRACE("step " + std::to_string(lev));
        ConePlayer p(3, lev);
        ASSERT_TRUE(p.step);
        ASSERT_TRUE(p.game.waitUntil([&] { return p.cone()->buttonMode() && p.coneUnderFinger(); }, 5000));
        p.game.wait(1500);
        for (int n = 1; n <= 6; ++n) {
            const CupLook look = lookOf(p, n);
            int top = 0;
            for (int y = 0; y < CupLook::kH; ++y)
                for (int x = 0; x < CupLook::kW; ++x) top += inPatch(look, x, y);
            EXPECT_GE(top, 100) << "cup " << n << " shows no chocolate top";
        }
    }
}

// Step 12 ends through the advert: shown and closed, failed, or refused (the app in the background); each
// time the sound comes back, the root's preloader flag drops and the step ends once.
TEST(ConeStep, TheInterstitialRowEndsInEveryAdOutcome) {
    for (const AdOutcome outcome : {AdOutcome::Dismiss, AdOutcome::Fail, AdOutcome::RefuseSilently}) {
        SCOPED_TRACE(static_cast<int>(outcome));
        ConePlayer p(3, 12, services(true, outcome));
        ASSERT_TRUE(p.step);
        auto& game = p.game;
        auto& root = *game.root();
        const int showsBefore = p.services_->ads->shows;
        p.pipeAll();
        const double lastAt = game.now();
        ASSERT_TRUE(game.waitUntil([&] { return p.services_->ads->shows > showsBefore; }, 2000));
        EXPECT_NEAR(game.now() - lastAt, 1000, 70) << "the advert comes with the tiles";
        if (outcome == AdOutcome::Dismiss || outcome == AdOutcome::Fail) {
            EXPECT_TRUE(root.preloaderActive);
            EXPECT_EQ(root.bgClip(), p.step) << "the step waits for the advert";
        }
        ASSERT_GT(p.waitStepEnd(3000), 0);
        EXPECT_FALSE(root.preloaderActive);
        EXPECT_EQ(p.services_->ads->shows, showsBefore + 1);
        game.wait(300);
        EXPECT_EQ(root.lev, 13);
    }
}

// A step that leaves the stage with the cone as the pointer gives the system pointer back.
TEST(ConeStep, LeavingWithTheConeInHandShowsTheSystemPointerAgain) {
    ConePlayer p(3, 9);
    ASSERT_TRUE(p.step);
    auto& game = p.game;
    ASSERT_TRUE(game.waitUntil([&] { return p.cone()->buttonMode() && p.coneUnderFinger(); }, 5000));
    p.takeCone();
    ASSERT_FALSE(p.cursor());
    game.root()->find("cont_mc")->selfAs<stage::Container>()->removeChild(p.step);
    EXPECT_TRUE(p.cursor());
    game.release({500, 500});
    EXPECT_EQ(p.step->roCnt, 0) << "a step off the stage tests no release";
}

}  // namespace
