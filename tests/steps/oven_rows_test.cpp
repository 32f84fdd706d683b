// A player bakes every oven row of recipes 3, 2 and 5 through the real game on virtual time: the oven flies
// in, door, tray in (after one miss that sends it home), door, knob, the countdown, switch, door, the baked
// tray out onto its place, door, and the step end; step 9 of recipe 5 ends through the advert.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "props/oven_props.h"
#include "shell/mainclass.h"
#include "stage/clip.h"
#include "stage/stage.h"
#include "steps/hint_hand.h"
#include "steps/oven_step.h"
#include "support/headless_game.h"
#include "support/open_step.h"
#include "support/shell_doubles.h"
#include "support/step_end_watch.h"
#include "support/table_steps.h"

namespace {

using steps::OvenStep;
using testing_support::AdOutcome;
using testing_support::HeadlessGame;
using testing_support::ScriptedServices;

// What a player sees of each row, as the recipe's oven steps are described.
struct OvenCase {
    int recipe, lev;
    double flyMs;     // the oven's fly-in and the tray's zoom-in
    bool blockFlyIn;  // the input blocker covers the screen while the oven flies in
    stage::Point knob, sw, place;
    stage::Point doorHint;  // hint after either drop: touching the open door, below the oven's mouth
    bool blueGlow;
    double tilesAfterMs, endAfterTilesMs;
    bool advert;             // the row ends through the interstitial
    bool adNetwork = false;  // played with an ad network whose advert the player closes after 500 ms
};

void PrintTo(const OvenCase& c, std::ostream* os) { *os << "recipe " << c.recipe << " level " << c.lev; }

const std::vector<OvenCase> kOvens = {
    {3, 8, 2000, false, {785, 388}, {815, 391.5}, {1086, 441}, {429, 623}, false, 500, 1000, false},
    {3, 14, 2000, false, {785, 388}, {815, 391.5}, {1086, 441}, {429, 623}, false, 500, 1000, false},
    {2, 12, 2000, false, {785, 388}, {815, 391.5}, {1086, 441}, {429, 623}, false, 500, 1000, false},
    {5, 7, 1000, true, {720, 458}, {720, 458}, {1036, 483}, {255, 728}, true, 1000, 1000, false},
    {5, 9, 1000, true, {720, 458}, {720, 458}, {1036, 483}, {255, 728}, true, 1000, 1000, true},
    {5, 9, 1000, true, {720, 458}, {720, 458}, {1036, 483}, {255, 728}, true, 1000, 500, true, true},
};

class EveryOvenRow : public ::testing::TestWithParam<OvenCase> {};

TEST_P(EveryOvenRow, BakesFromTheFlyInToTheStepEnd) {
    const OvenCase& c = GetParam();
    auto services = std::make_shared<ScriptedServices>();
    services->adsSupported = c.adNetwork;
    services->adOutcome = AdOutcome::Dismiss;
    services->adMs = 500;
    HeadlessGame game({.startGame = true, .services = services});
    std::string why;
    auto step = std::dynamic_pointer_cast<OvenStep>(
        testing_support::openStep(game, c.recipe, c.lev, {.menuMs = 9000}, why));
    ASSERT_TRUE(step) << why;
    const double madeAt = game.now();
    auto& root = *game.root();
    auto path = [](const std::string& child) { return "cont_mc.bgClip." + child; };
    auto oven = step->oven();
    ASSERT_TRUE(oven);
    const props::OvenFrames* frames = props::ovenFrames(oven->className());
    ASSERT_TRUE(frames) << oven->className() << " is no oven";
    auto restsOn = [&](int frame) { return oven->currentFrame() == frame && !oven->isPlaying(); };
    auto waitRest = [&](int frame) { return game.waitUntil([&] { return restsOn(frame); }, 4000); };
    auto hintAt = [&](stage::Point p) {
        auto h = step->hand();
        return h && h->visible() && std::abs(h->x() - p.x) < 1 && std::abs(h->y() - p.y) < 1;
    };
    // The hint in its touching pose, its fingertip on the place.
    auto hintOn = [&](stage::Point p) {
        auto h = std::dynamic_pointer_cast<steps::HintHand>(step->hand());
        return hintAt(p) && h && h->reach() == steps::HintHand::Reach::OnPlace;
    };
    auto blocked = [&] { return step->child("stop_mc")->visible(); };
    auto count = [&](const std::string& id) {
        int n = 0;
        for (const auto& s : game.sound().played()) n += s == id ? 1 : 0;
        return n;
    };
    if (auto loader = step->child("loader_mc")) {
        EXPECT_FALSE(loader->visible()) << "the oven steps show no progress clip";
    }

    // The fly-in, then the tray zooms in and the hint points at the door.
    ASSERT_TRUE(game.waitUntil([&] { return oven->visible(); }, 1000));
    EXPECT_NEAR(game.now() - madeAt, 510, 70);
    EXPECT_EQ(blocked(), c.blockFlyIn);
    ASSERT_TRUE(game.waitUntil([&] { return step->tray()->visible(); }, 3000));
    const double ox = oven->x(), oy = oven->y();
    EXPECT_TRUE(hintAt({ox + 50, oy - 100}));
    EXPECT_FALSE(blocked());
    game.wait(c.flyMs + 100);
    EXPECT_TRUE(restsOn(1));

    // Door open: the tray is offered with the row's glow; let go beside the oven, it goes home.
    ASSERT_TRUE(game.tap(path("ovan.hit")));
    ASSERT_TRUE(waitRest(frames->open));
    auto tray = step->tray();
    EXPECT_TRUE(hintAt({tray->x(), tray->y() - 200}));
    game.move(*game.centre(path("item1")));
    ASSERT_EQ(tray->filters().size(), 1u);
    EXPECT_EQ(tray->filters()[0].color, c.blueGlow ? 0x0000FFu : 0xFFFFFFu);
    const double homeX = tray->x(), homeY = tray->y();
    game.press(*game.centre(path("item1")));
    EXPECT_TRUE(hintAt({ox - 10, oy - 100}));
    game.move({640, 120});
    game.release({640, 120});
    ASSERT_TRUE(game.waitUntil([&] { return tray->buttonMode(); }, 2000));
    EXPECT_NEAR(tray->x(), homeX, 0.5);
    EXPECT_NEAR(tray->y(), homeY, 0.5);

    // Into the oven, without a click; the hint goes by the door.
    ASSERT_TRUE(game.drag(path("item1"), path("ovan.bowlhit")));
    EXPECT_EQ(count("click"), 0) << "these ovens take their trays silently";
    EXPECT_FALSE(tray->visible());
    EXPECT_TRUE(restsOn(frames->trayIn));
    EXPECT_TRUE(hintOn(c.doorHint)) << "the hint touches the open door";

    // Door shut: knob; the countdown blocks every tap until it ends, then the switch.
    ASSERT_TRUE(game.tap(path("ovan.hit")));
    ASSERT_TRUE(waitRest(frames->knob));
    EXPECT_TRUE(hintAt(c.knob));
    ASSERT_TRUE(game.tap(path("ovan.hit1")));
    const double knobAt = game.now();
    EXPECT_TRUE(blocked());
    // The oven is ready to be switched off before the countdown ends; a tap then reaches nothing.
    ASSERT_TRUE(game.waitUntil([&] { return restsOn(frames->switchOff); }, 5000));
    ASSERT_TRUE(blocked());
    ASSERT_TRUE(game.tap(path("ovan.hit121")));
    EXPECT_TRUE(restsOn(frames->switchOff));
    EXPECT_FALSE(hintAt({ox + 50, oy - 30})) << "a switch tap got through the blocker";
    ASSERT_TRUE(game.waitUntil([&] { return !blocked(); }, 7000));
    EXPECT_NEAR(game.now() - knobAt, 6000, 70);
    EXPECT_FALSE(step->child("time_txt")->visible());
    EXPECT_TRUE(hintAt(c.sw));
    ASSERT_TRUE(waitRest(frames->switchOff));
    ASSERT_TRUE(game.tap(path("ovan.hit121")));
    EXPECT_TRUE(hintAt({ox + 50, oy - 30}));

    // Door open on the baked tray: taken, it grows by half once; let go beside its place, it stays on the
    // finger; on its place, the finished tray stands on the board.
    ASSERT_TRUE(game.tap(path("ovan.hit")));
    ASSERT_TRUE(waitRest(frames->reopen));
    EXPECT_TRUE(hintAt({ox - 10, oy - 100}));
    auto baked = step->bakedTray();
    ASSERT_TRUE(baked && baked->buttonMode());
    const double scale = baked->scaleX();
    game.press(*game.centre(path("ovan.item2")));
    EXPECT_NEAR(baked->scaleX(), scale + 0.5, 1e-9);
    EXPECT_TRUE(hintOn(c.place)) << "the hint touches the place";
    game.move({300, 200});
    game.release({300, 200});
    EXPECT_TRUE(baked->visible());
    game.press({300, 200});
    EXPECT_NEAR(baked->scaleX(), scale + 0.5, 1e-9) << "it grows only once";
    const auto place = *game.centre(path("ovan.place"));
    EXPECT_NEAR(place.x, c.place.x, 40) << "the place stands under its hint";
    EXPECT_NEAR(place.y, c.place.y, 40);
    game.move(place);
    game.release(place);
    EXPECT_FALSE(baked->visible());
    EXPECT_TRUE(step->child("item3")->visible());
    EXPECT_TRUE(hintOn(c.doorHint)) << "the hint touches the open door";

    // Door shut: the tiles and the step end (recipe 5's step 9: the advert between them; without an ad
    // network 1000 ms, with one until the player closes it, the sound held off meanwhile).
    const int shows = services->ads ? services->ads->shows : 0;
    testing_support::EndWatch ends(game);
    ASSERT_TRUE(game.tap(path("ovan.hit1")));
    ASSERT_TRUE(waitRest(frames->closed));
    const double closedAt = game.now();
    auto tile = std::dynamic_pointer_cast<stage::Clip>(root.find("screen_mc.mc.s1"));
    const int tileRest = tile->currentFrame();
    double tilesAt = 0, endAt = 0;
    std::weak_ptr<stage::DisplayObject> weak = step;
    ASSERT_TRUE(game.waitUntil(
        [&] {
            if (!tilesAt && tile->currentFrame() != tileRest) tilesAt = game.now();
            // While the advert shows, the root knows that something else owns the screen.
            if (c.adNetwork && tilesAt && !endAt && root.bgClip() == weak.lock()) {
                EXPECT_TRUE(root.preloaderActive);
            }
            if (!endAt && root.bgClip() != weak.lock()) endAt = game.now();
            return endAt > 0;
        },
        5000));
    if (c.adNetwork) {
        EXPECT_EQ(services->ads->shows, shows + 1);
        EXPECT_FALSE(root.preloaderActive);
    }
    EXPECT_NEAR(tilesAt - closedAt, c.tilesAfterMs, 70);
    EXPECT_NEAR(endAt - tilesAt, c.endAfterTilesMs, 70);
    // And as the row has it, asked of the root once, the next step left alone.
    game.wait(1500);
    testing_support::expectStepEnd({.tilesAt = tilesAt,
                                    .endAt = endAt,
                                    .tileStarts = ends.tileStarts(),
                                    .stepEnds = ends.stepEnds(),
                                    .lev = root.lev},
                                   step->row().end, closedAt, c.lev, 70,
                                   c.adNetwork ? std::optional<double>(services->adMs) : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Rows, EveryOvenRow, ::testing::ValuesIn(kOvens), [](const auto& info) {
    return "recipe" + std::to_string(info.param.recipe) + "_level" + std::to_string(info.param.lev) +
           (info.param.adNetwork ? "_withAnAdvert" : "");
});

// Every oven row of every recipe table but recipe 1's (whose ovens tests/kessa/oven_play_test.cpp plays)
// has its play here.
TEST(EveryOvenRow, CoversEveryRow) {
    HeadlessGame game({.startGame = true});
    const auto ovens = testing_support::tableStepsOf<OvenStep>(game);
    EXPECT_FALSE(ovens.empty());
    for (const auto& s : ovens) {
        if (s.recipe == 1) continue;
        const bool played = std::any_of(kOvens.begin(), kOvens.end(),
                                        [&](const OvenCase& c) { return c.recipe == s.recipe && c.lev == s.lev; });
        EXPECT_TRUE(played) << s.className << " has no play";
    }
}

// Every oven step, played to its knob.
class EveryOven : public ::testing::TestWithParam<std::pair<int, int>> {
  protected:
    // Opens the step and plays it to the knob: the door opened, the tray put in, the door shut.
    void toTheKnob() {
        const auto [recipe, lev] = GetParam();
        std::string why;
        step = std::dynamic_pointer_cast<OvenStep>(
            testing_support::openStep(game, recipe, lev, {.menuMs = 9000}, why));
        ASSERT_TRUE(step) << why;
        oven = step->oven();
        ASSERT_TRUE(oven);
        frames = props::ovenFrames(oven->className());
        ASSERT_TRUE(frames);
        ASSERT_TRUE(game.waitUntil([&] { return step->tray()->visible() && !blocked(); }, 4000));
        ASSERT_TRUE(game.tap(path("ovan.hit")));
        ASSERT_TRUE(waitRest(frames->open));
        ASSERT_TRUE(game.drag(path("item1"), path("ovan.bowlhit")));
        ASSERT_TRUE(game.tap(path("ovan.hit")));
        ASSERT_TRUE(waitRest(frames->knob));
    }
    static std::string path(const std::string& child) { return "cont_mc.bgClip." + child; }
    bool waitRest(int frame) {
        return game.waitUntil([&] { return oven->currentFrame() == frame && !oven->isPlaying(); }, 4000);
    }
    bool blocked() const { return step->child("stop_mc")->visible(); }

    HeadlessGame game{{.startGame = true}};
    std::shared_ptr<OvenStep> step;
    std::shared_ptr<stage::Clip> oven;
    const props::OvenFrames* frames = nullptr;
};

// The lamp just above an oven's button lights red while the oven bakes, and a child taps it for the button:
// it turns the oven on and, once the bake is done, off, in every oven step.
TEST_P(EveryOven, ItsLampAnswersAsItsButton) {
    ASSERT_NO_FATAL_FAILURE(toTheKnob());
    auto button = [&] { return std::dynamic_pointer_cast<stage::Clip>(oven->child("button1")); };
    ASSERT_TRUE(button() && button()->currentFrame() == 1);

    const auto unlit = game.centre(path("ovan.lampOff"));
    ASSERT_TRUE(unlit);
    game.tap(*unlit);
    EXPECT_TRUE(blocked()) << "a tap on the lamp did not start the bake";
    EXPECT_NE(button()->currentFrame(), 1) << "the oven did not go on";

    ASSERT_TRUE(game.waitUntil([&] { return !blocked(); }, 8000));
    ASSERT_TRUE(waitRest(frames->switchOff));
    const auto lit = game.centre(path("ovan.button1.lamp"));
    ASSERT_TRUE(lit) << "the lamp is not lit while the oven is on";
    game.tap(*lit);
    EXPECT_EQ(button()->currentFrame(), 1) << "a tap on the lit lamp did not switch the oven off";
    ASSERT_TRUE(game.tap(path("ovan.hit")));
    EXPECT_TRUE(waitRest(frames->reopen)) << "the door does not open after the lamp switched the oven off";
}

// Where the hint hand's finger is drawn touching, on the stage: the shown pose's hand picture, whose
// registration point is its fingertip.
std::optional<stage::Point> drawnFingertip(const steps::HintHand& hand) {
    if (!hand.visible()) return std::nullopt;
    auto tip = std::dynamic_pointer_cast<stage::Clip>(
        hand.child(hand.reach() == steps::HintHand::Reach::OnPlace ? "tip_on" : "tip"));
    auto picture = tip ? tip->child("hand") : nullptr;
    if (!picture || !picture->visible()) return std::nullopt;
    return picture->localToGlobal({0, 0});
}

// The knob (or the push button) and then the switch are hinted at the control itself: through two rounds
// of its taps the finger stays on the control and rests on its middle most of the time. The hand tapped
// the knob's top and rose above it between taps, by the lamp, where a child then tapped.
TEST_P(EveryOven, TheKnobAndSwitchHintsPressOnTheControlItself) {
    ASSERT_NO_FATAL_FAILURE(toTheKnob());
    auto hand = std::dynamic_pointer_cast<steps::HintHand>(step->hand());
    ASSERT_TRUE(hand);
    auto pressesOn = [&](const char* what, const stage::DisplayObjectPtr& control) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(control);
        const auto b = control->stageBounds();
        const stage::Point mid = b.centre();
        const double radius = std::min(b.w, b.h) / 2;
        int shown = 0, onMiddle = 0;
        for (int f = 0; f < 48; ++f) {
            game.frame();
            const auto tip = drawnFingertip(*hand);
            ASSERT_TRUE(tip) << "no hint hand at frame " << f;
            const double off = std::hypot(tip->x - mid.x, tip->y - mid.y);
            EXPECT_LE(off, radius) << "at frame " << f << " the finger is " << off << " px from the middle, off the "
                                   << radius << " px control (at " << tip->x << "," << tip->y << ")";
            ++shown;
            onMiddle += off <= radius / 2 ? 1 : 0;
        }
        EXPECT_GE(2 * onMiddle, shown) << "the finger rests on the control's middle only " << onMiddle << " of "
                                       << shown << " frames";
    };
    pressesOn("the knob", oven->find("button1.art"));
    ASSERT_TRUE(game.tap(path("ovan.hit1")));
    ASSERT_TRUE(game.waitUntil([&] { return !blocked(); }, 8000));
    ASSERT_TRUE(waitRest(frames->switchOff));
    const auto sw = oven->child("switch");
    pressesOn("the switch", sw ? sw : oven->find("button1.art"));
}

INSTANTIATE_TEST_SUITE_P(Steps, EveryOven,
                         ::testing::Values(std::pair{1, 3}, std::pair{1, 15}, std::pair{3, 8},
                                           std::pair{3, 14}, std::pair{2, 12}, std::pair{5, 7},
                                           std::pair{5, 9}),
                         [](const auto& info) {
                             return "recipe" + std::to_string(info.param.first) + "_level" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
