// A player finishes recipe 1 on its last step through the real root clip on virtual time: picks a cake,
// decorates it, eats the cakes in three bites, and leaves the end screen for the start page; plus the moves
// that must not break it (next and back, a fast eater, taps after the last bite).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "com/corvane/cor_vane.h"
#include "kessa/frosting_step.h"
#include "kessa/rows.h"
#include "recipe1_player.h"
#include "shell/mainclass.h"
#include "stage/content/library.h"
#include "steps/bite_mask.h"
#include "steps/eat_step.h"
#include "support/headless_game.h"
#include "support/shell_doubles.h"

namespace kessa_tests {
namespace {

using testing_support::HeadlessGame;
using CorVane = com::corvane::CorVane;

void registerMissingSteps(stage::ClassRegistry& r, steps::Context&) {
    std::vector<std::string> missing;
    for (const auto& name : testing_support::allStepClassNames()) {
        if (!r.has(name)) missing.push_back(name);
    }
    testing_support::registerStubSteps(r, missing, nullptr);
}

class EatGame {
  public:
    EatGame()
        : services(std::make_shared<testing_support::ScriptedServices>()),
          game({.startGame = true, .services = services, .registerGameClasses = registerMissingSteps}) {
        CorVane::reset();
    }

    shell::Mainclass& root() { return *game.root(); }
    bool at(const std::string& l) { return atLabel(root(), l); }
    // Through the menu with recipe 1's button; the frosting step's creams are on the root as it left them.
    void startStep(std::array<int, 4> creams = {5, 9, 12, 16}) {
        step = openStep<kessa::EatStep>(game, 23, 5000, [&](shell::Mainclass& r) {
            r.con1 = creams[0], r.con2 = creams[1], r.con3 = creams[2], r.con4 = creams[3];
        });
        ASSERT_TRUE(step);
        game.wait(2000);  // the tiles from the menu have gone
    }

    std::string path(const std::string& child) const { return "cont_mc.bgClip." + child; }
    int layer(const std::shared_ptr<stage::Clip>& cake, const std::string& name) {
        auto c = cake ? std::dynamic_pointer_cast<stage::Clip>(cake->child(name)) : nullptr;
        return c ? c->currentFrame() : -1;
    }
    bool armed(const std::string& child) {
        auto c = step->child(child);
        return c && c->buttonMode();
    }
    void pick(int n) { ASSERT_TRUE(game.tap(path("cup" + std::to_string(n)))); }
    void tapPanel(int n) { ASSERT_TRUE(game.tap(path("panel" + std::to_string(n)))); }
    bool panelsReady() {
        for (int n = 1; n <= 5; ++n) {
            if (!armed("panel" + std::to_string(n))) return false;
        }
        return true;
    }
    void pickAndWaitForPanels(int n) {
        pick(n);
        ASSERT_TRUE(game.waitUntil([&] { return panelsReady() && armed("done_bt"); }, 8000));
    }
    int sounds(const std::string& id) {
        const auto p = game.sound().played();
        return static_cast<int>(std::count(p.begin(), p.end(), id));
    }
    testing_support::ScriptedAds* ads() {
        return dynamic_cast<testing_support::ScriptedAds*>(root().adMob());
    }
    int interstitialCalls() { return static_cast<int>(services->kit->interstitialHosts.size()); }
    bool cakesGone() {
        for (int n = 1; n <= 4; ++n) {
            if (step->cake(n)->alpha() != 0) return false;
        }
        return true;
    }

    std::shared_ptr<testing_support::ScriptedServices> services;
    HeadlessGame game;
    std::shared_ptr<kessa::EatStep> step;
};

TEST(EatPlay, PickDecorateEatThreeBitesEndScreenAgainAndReplayFromTheFirstStep) {
    EatGame g;
    g.startStep();
    auto& game = g.game;
    auto& s = *g.step;

    // The frosting step's creams on every cake and its end-screen copy; the cakes wait at home for a pick.
    const int creams[] = {5, 9, 12, 16};
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(g.layer(s.cake(n), "c2"), creams[n - 1]) << n;
        EXPECT_EQ(g.layer(s.copy(n), "c2"), creams[n - 1]) << n;
        EXPECT_NEAR(s.cake(n)->x(), s.row().homes[n - 1].x, 0.01);
        EXPECT_TRUE(s.cake(n)->buttonMode());
    }
    EXPECT_TRUE(s.child("hint_ani1")->visible());
    EXPECT_FALSE(s.child("hint_ani")->visible());
    EXPECT_EQ(s.panel(3)->scaleX(), 0);

    // A tap beside the cakes before eating does nothing.
    const int clicks = g.sounds("click");
    game.tap(stage::Point{60, 740});
    EXPECT_EQ(g.sounds("click"), clicks);
    EXPECT_TRUE(s.cake(1)->buttonMode());
    EXPECT_FALSE(s.biteMask());

    // The first pick: the panels grow in one by one 2 s later, 5 s in all.
    const double pickedAt = game.now();
    g.pick(2);
    EXPECT_EQ(s.str1, 2);
    EXPECT_FALSE(s.child("hint_ani1")->visible());
    EXPECT_FALSE(s.cake(1)->buttonMode());
    ASSERT_TRUE(game.waitUntil([&] { return g.panelsReady(); }, 9000));
    EXPECT_NEAR(game.now() - pickedAt, 7000, 100);
    EXPECT_NEAR(s.cake(2)->x(), 645, 0.5);
    EXPECT_EQ(s.cake(1)->alpha(), 0);

    // Tap after tap each panel shows its options on the chosen cake and on its end-screen copy alike.
    struct Case {
        int panel;
        std::vector<int> frames;  // the layer's frame after each tap
    };
    std::vector<int> longCycle;
    for (int f = 2; f <= 17; ++f) longCycle.push_back(f);
    longCycle.push_back(2);
    const std::vector<Case> cases = {{1, {2, 3, 4, 1, 2}}, {5, {2, 3, 4, 5, 2}}, {3, longCycle}};
    for (const auto& c : cases) {
        const std::string layer = "c" + std::to_string(c.panel);
        for (size_t k = 0; k < c.frames.size(); ++k) {
            g.tapPanel(c.panel);
            EXPECT_EQ(g.layer(s.cake(2), layer), c.frames[k]) << "panel " << c.panel << " tap " << k + 1;
            EXPECT_EQ(g.layer(s.copy(2), layer), c.frames[k]) << "panel " << c.panel << " tap " << k + 1;
            if (c.panel == 1) {
                EXPECT_EQ(g.layer(s.cake(2), "cc1"), c.frames[k]);
            }
        }
    }
    EXPECT_EQ(g.layer(s.cake(1), "c1"), 1) << "only the chosen cake changes";
    game.wait(1100);
    EXPECT_NEAR(s.child("done_bt")->x(), 771, 0.5);
    EXPECT_NEAR(s.child("next_bt")->y(), 666, 0.5);

    // Done: 100 ms later every tap is a bite, on or off the cakes; the third ends the eating.
    ASSERT_TRUE(game.tap(g.path("done_bt")));
    EXPECT_FALSE(s.eating());
    game.wait(150);
    EXPECT_TRUE(s.eating());
    game.wait(2100);  // the plate and the cakes back home
    EXPECT_EQ(s.cake(1)->alpha(), 1);
    EXPECT_NEAR(s.cake(2)->x(), s.row().homes[1].x, 0.01);
    EXPECT_TRUE(s.child("again_btn")->buttonMode());
    const int cuts = g.sounds("cut");
    game.tap(*game.centre(g.path("mc.cup1")));
    game.tap(stage::Point{60, 740});
    EXPECT_EQ(s.biteMask()->alphaAt(60, 740), 0);
    EXPECT_EQ(s.biteMask()->alphaAt(300, 300), 255);
    EXPECT_FALSE(s.ended());
    game.tap(stage::Point{60, 740});
    const double lastBiteAt = game.now();
    EXPECT_EQ(g.sounds("cut"), cuts + 3);
    EXPECT_TRUE(g.cakesGone());
    EXPECT_EQ(s.biteMask()->eraser().size(), 3u);

    // A fourth tap: no sound, no bite.
    game.tap(stage::Point{900, 300});
    EXPECT_EQ(g.sounds("cut"), cuts + 3);
    EXPECT_EQ(s.bitesTaken(), 3);

    // The end screen 800 ms after the last bite.
    EXPECT_FALSE(s.ended());
    EXPECT_EQ(g.interstitialCalls(), 0);
    ASSERT_TRUE(game.waitUntil([&] { return s.ended(); }, 2000));
    EXPECT_NEAR(game.now() - lastBiteAt, 800, 70);
    EXPECT_FALSE(g.root().find("mmore_btn")->visible());
    ASSERT_NE(g.ads(), nullptr);
    ASSERT_FALSE(g.ads()->visibility.empty());
    EXPECT_FALSE(g.ads()->visibility.back());
    ASSERT_EQ(g.interstitialCalls(), 1);
    EXPECT_EQ(g.services->kit->interstitialHosts[0], game.root().get());
    game.wait(1100);
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(s.copy(n)->alpha(), 1) << n;
        EXPECT_NEAR(s.copy(n)->x(), s.row().homes[n - 1].x, 0.01);
    }
    EXPECT_EQ(g.layer(s.copy(2), "c3"), 2) << "the copy shows the decoration";
    EXPECT_NEAR(s.child("again_btn")->x(), 1005, 0.5);
    EXPECT_NEAR(s.child("rateus_btn")->x(), 1132, 0.5);
    EXPECT_NEAR(s.child("corvaneMc")->x(), 24, 0.5);

    // More games: the kit's panel when online, the no-network notice when not.
    ASSERT_NE(g.services->kit, nullptr);
    const int panels = g.services->kit->panelRequests;
    ASSERT_TRUE(game.tap(g.path("more_btn")));
    EXPECT_EQ(g.services->kit->panelRequests, panels + 1);
    g.services->reachability->online = false;
    ASSERT_TRUE(game.tap(g.path("more_btn")));
    EXPECT_EQ(g.services->noNetworkDialogs, 1);
    EXPECT_EQ(g.services->kit->panelRequests, panels + 1);
    g.services->reachability->online = true;

    // Again: the start page, `lev` left as it was; the recipe starts over at its first step.
    ASSERT_TRUE(game.tap(g.path("again_btn")));
    EXPECT_TRUE(g.at("startpage"));
    EXPECT_EQ(g.root().lev, 23);
    g.step.reset();
    game.wait(500);
    ASSERT_TRUE(game.tap("play_btn"));
    ASSERT_TRUE(game.waitUntil([&] { return g.at("levelselect"); }, 5000));
    game.wait(shell::Mainclass::kMenuArmMs + 100);
    ASSERT_TRUE(game.tap(shell::recipes()[1].button));
    ASSERT_TRUE(game.waitUntil([&] { return g.root().bgClip() != nullptr; }, 3000));
    EXPECT_EQ(g.root().bgClip()->className(), "kessa.level1");
}

// Eaten cakes stay eaten even when the last bite comes before done's fade-in has run.
TEST(EatPlay, AFastEaterNeverSeesTheCakesComeBack) {
    EatGame g;
    g.startStep();
    auto& game = g.game;
    g.pickAndWaitForPanels(1);
    ASSERT_TRUE(game.tap(g.path("done_bt")));
    game.wait(150);
    for (int k = 0; k < 3; ++k) game.tap(stage::Point{640, 450});
    ASSERT_TRUE(g.cakesGone());
    for (int k = 0; k < 4; ++k) {
        game.wait(600);
        EXPECT_TRUE(g.cakesGone()) << "after " << (k + 1) * 600 << " ms";
    }
    EXPECT_TRUE(g.step->ended());
}

// Next gives the other cakes back; the panels remember where they were; done from there eats all four at
// home.
TEST(EatPlay, NextThenAnotherCakeContinuesEachPanelFromWhereItStood) {
    EatGame g;
    g.startStep();
    auto& game = g.game;
    auto& s = *g.step;
    g.pickAndWaitForPanels(1);
    g.tapPanel(2);
    g.tapPanel(2);
    EXPECT_EQ(g.layer(s.cake(1), "c2"), 3);
    game.wait(1100);
    ASSERT_TRUE(game.tap(g.path("next_bt")));
    EXPECT_TRUE(s.child("hint_ani1")->visible());
    EXPECT_FALSE(s.panel(2)->buttonMode());
    ASSERT_TRUE(game.waitUntil([&] { return s.cake(3)->buttonMode(); }, 3000));
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(s.cake(n)->alpha(), 1) << n;

    // The second pick arms the panels at once; panel 2 goes on at option 4.
    g.pick(3);
    EXPECT_TRUE(s.panel(2)->buttonMode());
    g.tapPanel(2);
    EXPECT_EQ(g.layer(s.cake(3), "c2"), 4);
    EXPECT_EQ(g.layer(s.cake(1), "c2"), 3);

    // Next, then done while the cakes are still on their way home: all four eaten from home.
    game.wait(1100);
    ASSERT_TRUE(game.tap(g.path("next_bt")));
    ASSERT_TRUE(game.waitUntil([&] { return s.child("done_bt")->buttonMode(); }, 3000));
    ASSERT_TRUE(game.tap(g.path("done_bt")));
    game.wait(2100);
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(s.cake(n)->alpha(), 1) << n;
        EXPECT_NEAR(s.cake(n)->x(), s.row().homes[n - 1].x, 0.01) << n;
        EXPECT_FALSE(s.cake(n)->buttonMode()) << "a bite, not a pick";
    }
    game.tap(stage::Point{600, 430});
    EXPECT_EQ(s.bitesTaken(), 1);
}

// A bite is a hole in the mask wherever it falls, the holes add up, and each bite changes only its own box
// (so only that box goes to the screen again).
TEST(BiteMask, HolesAddUpAndEachBiteTouchesOnlyItsBox) {
    kessa::BiteMask m(200, 100);
    m.bite({50, 50}, 20);
    const stage::Rect first = m.mask()->lastChange();
    m.bite({150, 50}, 20);
    const stage::Rect second = m.mask()->lastChange();
    m.bite({-500, -500}, 20);  // off the picture: counted, harmless
    m.bite({std::nan(""), 10}, 20);
    struct Probe {
        int x, y, alpha;
    };
    const std::vector<Probe> probes = {{50, 50, 0}, {150, 50, 0}, {50, 80, 255}, {100, 50, 255},
                                       {65, 50, 0}, {50, 69, 0},  {50, 71, 255}, {199, 99, 255}};
    for (const auto& p : probes) EXPECT_EQ(m.alphaAt(p.x, p.y), p.alpha) << p.x << "," << p.y;
    EXPECT_EQ(m.eraser().size(), 4u);
    for (const auto& box : {first, second}) {
        EXPECT_LE(box.w, 44);
        EXPECT_LE(box.h, 44);
    }
    EXPECT_NEAR(second.x, 129, 1.5);
}

// The colour the screen shows most in a box of it (a cup's paper, between its stripes and outline).
uint32_t commonColour(const stage::Pixmap& frame, const stage::Rect& r) {
    std::map<uint32_t, int> seen;
    for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(frame.height, static_cast<int>(r.bottom())); ++y) {
        for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(frame.width, static_cast<int>(r.right())); ++x)
            ++seen[frame.at(x, y) & 0xffffff];
    }
    uint32_t best = 0;
    int most = 0;
    for (const auto& [colour, n] : seen) {
        if (n > most) best = colour, most = n;
    }
    return best;
}

// The cakes come to the last step in the paper cups they wore at the frosting machine, until the child picks
// another cup on panel 1 (they used to turn from blue to red as the step began).
TEST(EatPlay, TheCakesKeepTheCupsTheyWoreAtTheFrostingMachine) {
    uint32_t machineCup = 0;
    {
        EatGame m;
        auto machine = openStep<kessa::FrostingStep>(m.game, 22);
        ASSERT_TRUE(machine);
        m.game.wait(2000);
        auto cup = machine->trayCup(1);
        ASSERT_TRUE(cup);
        const stage::Rect b = cup->stageBounds();
        machineCup = commonColour(m.game.capture(), {b.x, b.y + b.h * 0.6, b.w, b.h * 0.35});
    }
    EatGame g;
    g.startStep();
    const stage::Pixmap frame = g.game.capture();
    for (int n = 1; n <= 4; ++n) {
        auto paper = g.step->cake(n)->child("c1");
        ASSERT_TRUE(paper) << n;
        // The paper below the rim, above where the front cakes stand over the back ones.
        const stage::Rect b = paper->stageBounds();
        EXPECT_EQ(commonColour(frame, {b.x, b.y + b.h * 0.4, b.w, b.h * 0.35}), machineCup)
            << "cake " << n << "'s cup is not the one it wore at the machine";
    }
}

// The last step's cakes come to the plate in the creams the child piped at the machine: cream frame k shows
// the same picture in both steps. They used to be sixteen tints of one swirl, so a chocolate cake came back
// mint and a strawberry one white.
TEST(EatContent, EachCreamIsTheOnePipedAtTheFrostingMachine) {
    const stage::Library lib = stage::Library::fromDirectory(GAME_ASSETS_DIR);
    auto pictureAt = [&](const char* symbol, int frame) -> std::string {
        const stage::SymbolDef* def = lib.symbol(symbol);
        if (!def) return "no " + std::string(symbol);
        for (const auto& layer : def->layers) {
            for (const auto& kf : layer.keyframes) {
                if (kf.start > frame || kf.end() < frame) continue;
                for (const auto& item : kf.items) {
                    if (item.kind == stage::ItemDef::Kind::Picture) return item.picture;
                }
            }
        }
        return "";
    };
    for (int k = 2; k <= 17; ++k) {
        const std::string piped = pictureAt("kessa.level22.cream", k);
        EXPECT_FALSE(piped.empty()) << "frame " << k;
        EXPECT_EQ(pictureAt("kessa.level23.c2", k), piped) << "frame " << k;
    }
}

}  // namespace
}  // namespace kessa_tests
