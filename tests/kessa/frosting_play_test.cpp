// A player frosts the four cakes of recipe 1's frosting-machine step through the real root clip on virtual
// time: from the recipe menu to the step end, and the moves the machine must refuse.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kessa/frosting_step.h"
#include "props/frosting_props.h"
#include "recipe1_player.h"
#include "shell/mainclass.h"
#include "stage/log.h"
#include "steps/hint_hand.h"
#include "support/headless_game.h"
#include "support/shell_doubles.h"

namespace kessa_tests {
namespace {

using testing_support::HeadlessGame;

TEST(FrostingPress, CreamFramesOfEachStationAndFlavour) {
    // station, its creams for flavours 1..4
    const std::vector<std::pair<int, std::vector<int>>> cases = {
        {1, {2, 3, 4, 5}}, {2, {6, 7, 8, 9}}, {3, {10, 11, 12, 13}}, {4, {14, 15, 16, 17}}};
    for (const auto& [station, creams] : cases) {
        const props::PressProp& press = props::pressProps()[static_cast<size_t>(station - 1)];
        EXPECT_EQ(press.station, station);
        EXPECT_EQ(press.field, "cc" + std::to_string(station));
        EXPECT_EQ(press.callback, "truefun" + std::to_string(station));
        std::vector<int> written, sounds;
        for (const auto& a : props::pressActions(press)) {
            if (a.kind == props::PressAction::Kind::WriteAndCall) {
                EXPECT_EQ(a.frame, 16 * static_cast<int>(written.size() + 1));
                written.push_back(a.value);
            }
            if (a.kind == props::PressAction::Kind::Sound) sounds.push_back(a.frame);
        }
        EXPECT_EQ(written, creams) << "station " << station;
        EXPECT_EQ(sounds, (std::vector<int>{3, 18, 34, 50}));
    }
    EXPECT_EQ(props::passStartFor(0), 0);
    EXPECT_EQ(props::passStartFor(5), 0);
}

class FrostingGame {
  public:
    FrostingGame()
        : game({.startGame = true,
                .services = std::make_shared<testing_support::ScriptedServices>(),
                .registerGameClasses = [](stage::ClassRegistry& r, steps::Context& c) {
                    testing_support::registerStubSteps(r, testing_support::allStepClassNames(), nullptr);
                    kessa::registerFrostingSteps(r, c);
                }}) {}

    shell::Mainclass& root() { return *game.root(); }
    bool at(const std::string& l) { return atLabel(root(), l); }
    void startStep() {
        step = openStep<kessa::FrostingStep>(game, 22);
        ASSERT_TRUE(step);
        const double madeAt = game.now();
        ASSERT_TRUE(game.waitUntil([&] { return step->started(); }, 3000));
        EXPECT_NEAR(game.now() - madeAt, 2000, 70);
    }

    std::string path(const std::string& child) const { return "cont_mc.bgClip." + child; }
    stage::Point cupAt(int n) { return *game.centre(path("cup" + std::to_string(n))); }
    stage::Point stationAt(int n) { return *game.centre(path("machine.hit" + std::to_string(n))); }
    stage::Point trayAt() { return *game.centre(path("hitt")); }
    // Finger down on a cake, then up at `to`.
    void carry(stage::Point from, stage::Point to) {
        game.press(from);
        game.move(to);
        game.release(to);
    }
    void releaseAt(stage::Point p) {
        game.move(p);
        game.release(p);
    }
    void choose(int station, int flavour) {
        for (int i = 0; i < 4 && step->selector(station)->currentFrame() != flavour; ++i)
            ASSERT_TRUE(game.tap(path("machine.cr" + std::to_string(station))));
        ASSERT_EQ(step->selector(station)->currentFrame(), flavour);
    }
    void tapPress(int station) { ASSERT_TRUE(game.tap(path("machine.press" + std::to_string(station)))); }
    // Pipes the cake standing at the station and waits for it to come back.
    void frost(int station, int flavour) {
        choose(station, flavour);
        tapPress(station);
        ASSERT_TRUE(step->press(station)->isPlaying());
        ASSERT_TRUE(game.waitUntil([&] { return step->stationCake(station)->visible(); }, 1500));
    }
    int cream(const stage::DisplayObjectPtr& cake) { return kessa::FrostingStep::creamOf(cake.get()); }
    // Where the shown hint's finger touches; none while no hint shows.
    std::optional<stage::Point> fingertip() {
        auto hand = std::dynamic_pointer_cast<steps::HintHand>(step->hand());
        if (!hand || !hand->visible() || !hand->fingertip()) return std::nullopt;
        return hand->fingertip()->stageBounds().centre();
    }
    bool carriedInContMc() {
        auto cont = std::dynamic_pointer_cast<stage::Container>(root().find("cont_mc"));
        for (const auto& c : cont->children())
            if (c->name() == "frosting_cake") return true;
        return false;
    }

    HeadlessGame game;
    std::shared_ptr<kessa::FrostingStep> step;
};

TEST(FrostingPlay, FourCakesFrostedAndStoredOnTheRootToTheStepEnd) {
    FrostingGame g;
    g.startStep();
    auto& game = g.game;
    auto& s = *g.step;
    std::weak_ptr<kessa::FrostingStep> weak = g.step;
    EXPECT_TRUE(s.hand()->visible());
    EXPECT_NEAR(s.hand()->rotation(), 90, 0.01);
    EXPECT_FALSE(s.selector(2)->filters().empty()) << "the selectors glow";

    // cup, station, flavour: the creams 17, 6, 11 and 5 end up in cups 1 to 4.
    struct Move {
        int cup, station, flavour, cream;
    };
    const Move moves[] = {{1, 4, 4, 17}, {2, 2, 1, 6}, {3, 3, 2, 11}, {4, 1, 4, 5}};
    for (const auto& m : moves) {
        const size_t sounds = game.sound().calls().size();
        g.game.press(g.cupAt(m.cup));
        ASSERT_TRUE(s.carrying()) << "cup " << m.cup;
        EXPECT_FALSE(s.trayCup(m.cup)->visible());
        EXPECT_NEAR(s.hand()->rotation(), -179, 0.01);
        EXPECT_NEAR(s.hand()->x(), 706, 0.01);
        g.releaseAt(g.stationAt(m.station));
        ASSERT_FALSE(s.carrying()) << "cup " << m.cup << " to station " << m.station;
        EXPECT_FALSE(s.stationHit(m.station)->visible());
        const auto tip = g.fingertip();
        ASSERT_TRUE(tip) << "the hint goes on to the press";
        EXPECT_TRUE(s.press(m.station)->stageBounds().contains(*tip)) << "station " << m.station;
        g.frost(m.station, m.flavour);
        EXPECT_EQ(s.cc[static_cast<size_t>(m.station - 1)], m.cream);
        EXPECT_EQ(g.cream(s.stationCake(m.station)), m.cream);
        bool click = false, cream = false;
        for (size_t i = sounds; i < game.sound().calls().size(); ++i) {
            click |= game.sound().calls()[i].id == "click";
            cream |= game.sound().calls()[i].id == "creamsound";
        }
        EXPECT_TRUE(click && cream) << "cup " << m.cup;
        EXPECT_GT(s.nextButton()->x(), 1300) << "next waits for the cakes";
        g.carry(*game.centre(g.path("machine.c" + std::to_string(m.station))), g.trayAt());
        ASSERT_FALSE(s.carrying());
        EXPECT_TRUE(s.stationHit(m.station)->visible());
        EXPECT_TRUE(s.trayCup(m.cup)->visible()) << "back into the first empty cup";
        EXPECT_EQ(g.cream(s.trayCup(m.cup)), m.cream);
    }
    // The next button slides in over 2 s.
    ASSERT_TRUE(game.waitUntil([&] { return std::abs(s.nextButton()->x() - 968) < 0.5; }, 2500));
    auto tile = std::dynamic_pointer_cast<stage::Clip>(g.root().find("screen_mc.mc.s1"));
    const int tileRest = tile->currentFrame();
    ASSERT_TRUE(game.tap(g.path("next_bt")));
    const double nextAt = game.now();
    EXPECT_EQ(g.root().con1, 17);
    EXPECT_EQ(g.root().con2, 6);
    EXPECT_EQ(g.root().con3, 11);
    EXPECT_EQ(g.root().con4, 5);
    EXPECT_FALSE(s.nextButton()->visible());

    double tilesAt = 0, endAt = 0;
    ASSERT_TRUE(game.waitUntil(
        [&] {
            if (tilesAt == 0 && tile->currentFrame() != tileRest) tilesAt = game.now();
            if (g.root().bgClip() != weak.lock()) endAt = game.now();
            return endAt > 0;
        },
        3000));
    EXPECT_NEAR(tilesAt - nextAt, 1000, 70);
    EXPECT_NEAR(endAt - nextAt, 1800, 70);
    EXPECT_EQ(g.root().lev, 23);
    EXPECT_FALSE(g.carriedInContMc()) << "the carried cake went with the step";
    g.step.reset();
    game.wait(100);
    EXPECT_TRUE(weak.expired()) << "the root let the finished step go";
}

TEST(FrostingPlay, TheMachineRefusesWhatItCannotDo) {
    FrostingGame g;
    g.startStep();
    auto& game = g.game;
    auto& s = *g.step;

    // A press without a cake pipes nothing.
    g.tapPress(1);
    EXPECT_FALSE(s.press(1)->isPlaying());

    // Station 3 in flavour 2: frames 17 to 32, the sound one frame in, cream 11.
    g.carry(g.cupAt(1), g.stationAt(3));
    g.choose(3, 2);
    const size_t sounds = game.sound().calls().size();
    g.tapPress(3);  // the finger's down and up take a frame each: 17, then 18 and 19
    EXPECT_EQ(s.press(3)->currentFrame(), 19);
    EXPECT_FALSE(s.stationCake(3)->visible());
    ASSERT_EQ(game.sound().calls().size(), sounds + 1);
    EXPECT_EQ(game.sound().calls().back().id, "creamsound");
    ASSERT_TRUE(game.waitUntil([&] { return s.stationCake(3)->visible(); }, 1500));
    EXPECT_EQ(s.press(3)->currentFrame(), 32);
    EXPECT_EQ(g.cream(s.stationCake(3)), 11);

    // The same flavour again pipes nothing; another one replaces the cream.
    g.tapPress(3);
    EXPECT_FALSE(s.press(3)->isPlaying());
    g.frost(3, 4);
    EXPECT_EQ(g.cream(s.stationCake(3)), 13);

    // A cake carried over a station whose press plays is not taken there, nor anywhere off a target.
    g.carry(g.cupAt(2), g.stationAt(1));
    g.choose(1, 1);
    g.tapPress(1);
    ASSERT_TRUE(s.press(1)->isPlaying());
    g.game.press(g.cupAt(3));
    ASSERT_TRUE(s.carrying());
    for (const stage::Point p : {g.stationAt(1), stage::Point{640, 60}}) {
        g.releaseAt(p);
        EXPECT_TRUE(s.carrying()) << p.x << ", " << p.y;
        EXPECT_TRUE(s.carried()->visible());
    }
    // A press finishing its pass while a cake is carried leaves the carried cake alone.
    ASSERT_TRUE(game.waitUntil([&] { return s.stationCake(1)->visible(); }, 1500));
    EXPECT_TRUE(s.carrying());
    EXPECT_EQ(g.cream(s.stationCake(1)), 2);
    g.releaseAt(g.stationAt(2));
    ASSERT_FALSE(s.carrying());
    EXPECT_EQ(g.cream(s.stationCake(2)), 1);

    // A cake from cup 4 dropped on the tray goes into cup 1, the first empty one.
    g.carry(g.cupAt(4), g.trayAt());
    EXPECT_TRUE(s.trayCup(1)->visible());
    EXPECT_FALSE(s.trayCup(4)->visible());

    // Next does not come for tray-to-tray moves, and is not offered before every cup held a frosted cake.
    EXPECT_GT(s.nextButton()->x(), 1300);
    g.carry(*game.centre(g.path("machine.c3")), g.trayAt());
    EXPECT_TRUE(s.trayCup(2)->visible());
    EXPECT_EQ(g.cream(s.trayCup(2)), 13);
    game.wait(2200);
    EXPECT_GT(s.nextButton()->x(), 1300) << "cup 1 holds a bare cake";

    // The selector wraps from 4 to 1; a tap on it needs no cake.
    g.choose(4, 4);
    ASSERT_TRUE(game.tap(g.path("machine.cr4")));
    EXPECT_EQ(s.selector(4)->currentFrame(), 1);
}

TEST(FrostingPlay, NextWaitsForEveryCakeOnTheTray) {
    FrostingGame g;
    g.startStep();
    auto& game = g.game;
    auto& s = *g.step;
    // Frost all four, leave the last one at its station.
    for (int n = 1; n <= 4; ++n) {
        g.carry(g.cupAt(n), g.stationAt(n));
        g.frost(n, 1);
        if (n < 4) g.carry(*game.centre(g.path("machine.c" + std::to_string(n))), g.trayAt());
    }
    // Taken from station 4 and put back there: cup 4 still keeps the bare frame, so no next yet.
    g.carry(*game.centre(g.path("machine.c4")), g.stationAt(4));
    game.wait(2200);
    EXPECT_GT(s.nextButton()->x(), 1300);
    g.carry(*game.centre(g.path("machine.c4")), g.trayAt());
    ASSERT_TRUE(game.waitUntil([&] { return std::abs(s.nextButton()->x() - 968) < 0.5; }, 2500));

    // Back to the machine: next only hides the hint.
    g.carry(g.cupAt(2), g.stationAt(2));
    s.hand()->setVisible(true);
    ASSERT_TRUE(game.tap(g.path("next_bt")));
    EXPECT_FALSE(s.hand()->visible());
    EXPECT_TRUE(s.nextButton()->visible());
    game.wait(2500);
    EXPECT_EQ(g.root().bgClip(), g.step) << "the step does not end with a cake at a station";
}

// A child who does what the hint shows: a press where the finger touches takes a cake from the tray, and the
// cake let go where the finger then touches stands at a station. Both hints used to touch press 4's nozzle.
TEST(FrostingPlay, AChildWhoFollowsTheHintsFingerTakesACakeToAStation) {
    FrostingGame g;
    g.startStep();
    auto& game = g.game;
    auto& s = *g.step;
    const auto atStart = g.fingertip();
    ASSERT_TRUE(atStart) << "the step's hand is a hint hand with a fingertip";
    game.press(*atStart);
    ASSERT_TRUE(s.carrying()) << "a press at " << atStart->x << "," << atStart->y << " takes no cake";
    const auto toMachine = g.fingertip();
    ASSERT_TRUE(toMachine);
    g.releaseAt(*toMachine);
    EXPECT_FALSE(s.carrying()) << "the cake let go at " << toMachine->x << "," << toMachine->y
                               << " stays on the finger";
    int atStations = 0;
    for (int n = 1; n <= 4; ++n) atStations += s.stationCake(n)->visible() ? 1 : 0;
    EXPECT_EQ(atStations, 1) << "the cake stands at a station";
}

// A child who only ever presses where the hint's finger touches, and lets a cake go where it then touches,
// frosts the four cakes and ends the step. A tap on a tray cake puts it straight back, and the hint shows
// again. The hint used to hide for good at the first put-down.
TEST(FrostingPlay, AChildWhoOnlyFollowsTheHintFrostsEveryCakeToTheStepEnd) {
    FrostingGame g;
    g.startStep();
    auto& game = g.game;
    auto& s = *g.step;
    std::weak_ptr<kessa::FrostingStep> weak = g.step;
    const auto first = g.fingertip();
    ASSERT_TRUE(first);
    game.press(*first);
    game.release(*first);
    ASSERT_FALSE(s.carrying());
    ASSERT_TRUE(s.trayCup(1)->visible()) << "a tap puts the cake back";
    const auto again = g.fingertip();
    ASSERT_TRUE(again) << "no hint after a tap on a cake";

    int presses = 0;
    while (g.root().bgClip() == weak.lock() && presses < 40) {
        ASSERT_TRUE(game.waitUntil([&] { return g.fingertip() || g.root().bgClip() != weak.lock(); }, 3000))
            << "no hint after " << presses << " presses";
        if (g.root().bgClip() != weak.lock()) break;
        const auto at = *g.fingertip();
        ++presses;
        game.press(at);
        if (!s.carrying()) {
            game.release(at);
            game.wait(100);
            continue;
        }
        const auto to = g.fingertip();
        ASSERT_TRUE(to) << "no hint for a carried cake";
        g.releaseAt(*to);
        EXPECT_FALSE(s.carrying()) << "the cake let go at " << to->x << "," << to->y
                                   << " stays on the finger";
        if (s.carrying()) break;
    }
    ASSERT_TRUE(game.waitUntil([&] { return g.root().bgClip() != weak.lock(); }, 3000))
        << "the step did not end after " << presses << " presses";
    for (const int cream : {g.root().con1, g.root().con2, g.root().con3, g.root().con4}) {
        EXPECT_GE(cream, 2) << "a cake left bare";
        EXPECT_LE(cream, 17);
    }
}

TEST(FrostingPlay, LeavingMidCarryTakesTheCakeAndFreesTheStep) {
    FrostingGame g;
    g.startStep();
    auto& game = g.game;
    g.game.press(g.cupAt(2));
    ASSERT_TRUE(g.step->carrying());
    ASSERT_TRUE(g.carriedInContMc());
    std::weak_ptr<kessa::FrostingStep> weak = g.step;
    std::weak_ptr<stage::Clip> cake = g.step->carried();

    // The root's step end first takes the step out of cont_mc: the cake on the finger goes with it.
    auto cont = std::dynamic_pointer_cast<stage::Container>(g.root().find("cont_mc"));
    g.step->removeFromParent();
    EXPECT_FALSE(g.carriedInContMc()) << "the carried cake stayed behind in cont_mc";
    EXPECT_FALSE(g.step->carried()->dragging());

    g.step.reset();
    g.root().gotoAndStop("startpage");
    game.wait(100);
    EXPECT_TRUE(weak.expired()) << "a listener or delay keeps the gone step alive";
    EXPECT_TRUE(cake.expired()) << "the carried cake outlived its step";
    game.move({300, 300});
    game.release({300, 300});
    game.wait(3000);
}

TEST(FrostingPlay, EachStationHoldsItsOwnPressAndTheStepAnswersIt) {
    FrostingGame g;
    g.startStep();
    for (const auto& press : props::pressProps()) {
        auto placed = g.step->press(press.station);
        ASSERT_TRUE(placed) << "station " << press.station;
        // A press at the wrong station would write another station's cream.
        EXPECT_EQ(placed->className(), press.symbol) << "station " << press.station;
        EXPECT_TRUE(g.step->members().hasField(press.field)) << press.field;
        EXPECT_TRUE(g.step->members().hasOp(press.callback)) << press.callback;
    }
}

TEST(FrostingPress, APassOffTheRootIsLoggedAndTellsNobody) {
    HeadlessGame game({.registerClasses = [](stage::ClassRegistry& r) { props::registerFrostingProps(r); }});
    std::vector<std::string> lines;
    auto previous = stage::setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    auto press = game.library().create(props::pressProps()[2].symbol);
    ASSERT_TRUE(press);
    press->gotoAndStop(32);
    stage::setLogSink(previous);
    EXPECT_FALSE(press->isPlaying());
    bool logged = false;
    for (const auto& l : lines) logged |= l.find("[gjhyjbhjcopy5_1389]") == 0;
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace kessa_tests
