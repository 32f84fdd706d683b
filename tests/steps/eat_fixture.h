// The decorate-and-eat template's step fixture: the real game on the headless platform with scripted
// services, the real step of one row opened the way a player reaches it (menu, recipe, `lev`), and the moves
// and looks a player has: pick a cake, tap a panel, tap done, bite at a point, read a cake layer's frame.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "com/corvane/cor_vane.h"
#include "shell/mainclass.h"
#include "stage/pixmap.h"
#include "steps/eat_step.h"
#include "support/headless_game.h"
#include "support/open_step.h"
#include "support/shell_doubles.h"

namespace steps_tests {

// How many pixels of the eat hint's card show its bite red (the smiley's mouth and every bite's dot) in
// `frame`: a dot filled at a bite is some hundreds more. Only the card (the hint's first child, under its
// dots) counts, not a hand it holds out over the cakes.
inline int eatHintRed(const stage::Pixmap& frame, const stage::DisplayObject& hint) {
    const auto* clip = dynamic_cast<const stage::Container*>(&hint);
    const stage::Rect r = clip && clip->numChildren() ? clip->childAt(0)->stageBounds() : hint.stageBounds();
    int n = 0;
    for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(frame.height, static_cast<int>(r.y + r.h)); ++y) {
        for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(frame.width, static_cast<int>(r.x + r.w)); ++x) {
            const uint32_t c = frame.at(x, y);
            const int red = (c >> 16) & 0xff, green = (c >> 8) & 0xff, blue = c & 0xff;
            n += red > 200 && green > 90 && green < 135 && blue > 60 && blue < 105;
        }
    }
    return n;
}

// One row of the template, as its recipe binds it.
struct EatCase {
    int recipe;
    int lev;
    std::string className;
    const steps::EatRow* row;
};
std::vector<EatCase> eatCases();
void PrintTo(const EatCase& c, std::ostream* os);
std::string eatCaseName(const testing::TestParamInfo<EatCase>& info);

inline void registerMissingSteps(stage::ClassRegistry& r, steps::Context&) {
    std::vector<std::string> missing;
    for (const auto& name : testing_support::allStepClassNames()) {
        if (!r.has(name)) missing.push_back(name);
    }
    testing_support::registerStubSteps(r, missing, nullptr);
}

// What the last steps' fixtures share: the real game with scripted services, and what the player hears and
// what the end screen asks of the ad wrapper and the kit.
class LastStepGame {
  public:
    explicit LastStepGame(std::function<void(stage::ClassRegistry&, steps::Context&)> registerSteps)
        : services(std::make_shared<testing_support::ScriptedServices>()),
          game({.startGame = true, .services = services, .registerGameClasses = std::move(registerSteps)}) {
        com::corvane::CorVane::reset();
    }

    shell::Mainclass& root() { return *game.root(); }
    std::string path(const std::string& child) const { return "cont_mc.bgClip." + child; }
    int sounds(const std::string& id) {
        const auto p = game.sound().played();
        return static_cast<int>(std::count(p.begin(), p.end(), id));
    }
    testing_support::ScriptedAds* ads() { return dynamic_cast<testing_support::ScriptedAds*>(root().adMob()); }
    int kitInterstitials() { return static_cast<int>(services->kit->interstitialHosts.size()); }

    // The end screen once its buttons are in: the root's more-games button gone, the ad banner hidden, the
    // kit's interstitial asked for once over the root, the controls where the row puts them, and more games
    // asking the kit for its panel.
    void expectEndScreen(const steps::EndScreenRow& end) {
        EXPECT_FALSE(root().find("mmore_btn")->visible());
        ASSERT_NE(ads(), nullptr);
        ASSERT_FALSE(ads()->visibility.empty());
        EXPECT_FALSE(ads()->visibility.back());
        ASSERT_EQ(kitInterstitials(), 1);
        EXPECT_EQ(services->kit->interstitialHosts[0], game.root().get());
        const std::pair<const char*, double> places[] = {
            {"again_btn", end.againX}, {"more_btn", end.moreX}, {"rateus_btn", end.rateX}, {"corvaneMc", end.bannerX}};
        for (const auto& [name, x] : places) EXPECT_NEAR(game.find(path(name))->x(), x, 0.5) << name;
        const int panels = services->kit->panelRequests;
        ASSERT_TRUE(game.tap(path("more_btn")));
        EXPECT_EQ(services->kit->panelRequests, panels + 1);
    }

    std::shared_ptr<testing_support::ScriptedServices> services;
    testing_support::HeadlessGame game;
};

class EatStepGame : public LastStepGame {
  public:
    explicit EatStepGame(const EatCase& c) : LastStepGame(registerMissingSteps), case_(c) {}

    // Opens the row's step; the tiles from the menu have gone when it returns.
    void open() {
        std::string why;
        auto clip = testing_support::openStep(game, case_.recipe, case_.lev, {}, why);
        ASSERT_TRUE(clip) << why;
        step = std::dynamic_pointer_cast<steps::EatStep>(clip);
        ASSERT_TRUE(step) << clip->className() << " is not a decorate-and-eat step";
        game.wait(2000);
    }

    const steps::EatRow& row() const { return *case_.row; }
    int layer(int cake, const std::string& name) {
        auto c = step->cake(cake);
        auto l = c ? std::dynamic_pointer_cast<stage::Clip>(c->child(name)) : nullptr;
        return l ? l->currentFrame() : -1;
    }
    int display(int panel) {
        auto p = step->panel(panel);
        auto cc = p ? std::dynamic_pointer_cast<stage::Clip>(p->child("cc")) : nullptr;
        return cc ? cc->currentFrame() : -1;
    }
    bool armed(const std::string& child) {
        auto c = step->child(child);
        return c && c->buttonMode();
    }
    bool anyCakeArmed() {
        for (int n = 1; n <= 4; ++n) {
            if (step->cake(n)->buttonMode()) return true;
        }
        return false;
    }
    bool panelsReady() {
        for (int n = 1; n <= 5; ++n) {
            if (!armed("panel" + std::to_string(n))) return false;
        }
        return true;
    }
    void pick(int n) { ASSERT_TRUE(game.tap(path("cup" + std::to_string(n)))); }
    void tapPanel(int n) { ASSERT_TRUE(game.tap(path("panel" + std::to_string(n)))); }
    // The first pick, then the panels in and armed.
    void pickAndWaitForPanels(int n) {
        pick(n);
        ASSERT_TRUE(game.waitUntil([&] { return panelsReady() && armed("done_bt"); }, 9000));
    }
    // Done where the player sees it: once an option has changed it has slid in.
    void decorateAndDone() {
        tapPanel(1);
        game.wait(1100);
        ASSERT_TRUE(game.tap(path("done_bt")));
    }
    // A point inside the row's bite area over a cake, and one beside it.
    stage::Point biteAt(int k) const {
        const stage::Point pts[] = {{600, 430}, {700, 480}, {640, 560}, {560, 540}};
        return pts[k % 4];
    }
    std::shared_ptr<steps::EatStep> step;

  private:
    EatCase case_;
};

}  // namespace steps_tests
