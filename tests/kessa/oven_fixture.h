// Recipe 1's oven steps inside the real game: the root clip on the headless platform with scripted services,
// stub steps for every other step class and the real oven steps, driven by a scripted player on virtual time.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "kessa/rows.h"
#include "recipe1_player.h"
#include "shell/mainclass.h"
#include "steps/oven_step.h"
#include "support/headless_game.h"
#include "support/shell_doubles.h"

namespace kessa_tests {

using testing_support::HeadlessGame;

using Rebind = std::function<void(stage::ClassRegistry&, steps::Context&)>;

// `rebind` may bind a step class again after the real ones (a row that no recipe 1 step has).
inline testing_support::HeadlessGameOptions ovenGameOptions(Rebind rebind = {}) {
    return recipeOneOptions([rebind](stage::ClassRegistry& r, steps::Context& c) {
        kessa::registerOvenSteps(r, c);
        if (rebind) rebind(r, c);
    });
}

class OvenGame {
  public:
    explicit OvenGame(Rebind rebind = {}) : game(ovenGameOptions(std::move(rebind))) {}

    shell::Mainclass& root() { return *game.root(); }
    bool at(const std::string& l) { return atLabel(root(), l); }

    // From the start page through the menu: recipe 1's button, with `lev` set before its page makes the step.
    void startStep(int lev) {
        step = openStep<kessa::OvenStep>(game, lev);
        ASSERT_TRUE(step);
        madeAt = game.now();
    }

    std::string path(const std::string& child) const { return "cont_mc.bgClip." + child; }
    std::shared_ptr<stage::Clip> oven() { return step->oven(); }
    int ovenFrame() { return oven()->currentFrame(); }
    // The oven rests on `frame`.
    bool restsOn(int frame) { return ovenFrame() == frame && !oven()->isPlaying(); }
    bool waitRest(int frame, double ms = 4000) {
        return game.waitUntil([&] { return restsOn(frame); }, ms);
    }
    // The hint shows at (x, y).
    bool hintAt(double x, double y) {
        auto h = step->hand();
        return h && h->visible() && std::abs(h->x() - x) < 1 && std::abs(h->y() - y) < 1;
    }
    bool blocked() { return step->child("stop_mc")->visible(); }
    // How bright the oven's window is, as a player sees it: the sum of red, green and blue of the frame's pixel
    // inside the door's window, above the tray and clear of the hint hand's places.
    int windowBrightness() {
        const stage::Pixmap px = game.capture();
        if (px.empty()) return -1;
        const double x = oven()->x() - 60, y = oven()->y() - 100;
        const uint32_t c = px.at(static_cast<int>(x * px.width / 1280.0), static_cast<int>(y * px.height / 768.0));
        return static_cast<int>((c >> 16 & 0xFF) + (c >> 8 & 0xFF) + (c & 0xFF));
    }
    int count(const std::string& id) {
        int n = 0;
        for (const auto& s : game.sound().played()) n += s == id ? 1 : 0;
        return n;
    }

    // The player's moves without looking closely: the tray into the oven, the door shut, the knob turned
    // (`knob` is the frame the oven waits on for it).
    void loadAndStart(int open, int knob) {
        ASSERT_TRUE(game.waitUntil([&] { return step->tray()->visible(); }, 4000));
        game.wait(2100);
        ASSERT_TRUE(game.tap(path("ovan.hit")));
        ASSERT_TRUE(waitRest(open));
        ASSERT_TRUE(game.drag(path("item1"), path("ovan.bowlhit")));
        ASSERT_TRUE(game.tap(path("ovan.hit")));
        ASSERT_TRUE(waitRest(knob));
        ASSERT_TRUE(game.tap(path("ovan.hit1")));
    }
    // Then: the countdown, the switch and the door, up to the baked tray offered (`reopen`).
    void finishBake(int reopen) {
        ASSERT_TRUE(game.waitUntil([&] { return !blocked(); }, 7000));
        ASSERT_TRUE(game.tap(path("ovan.hit121")));
        ASSERT_TRUE(game.tap(path("ovan.hit")));
        ASSERT_TRUE(waitRest(reopen));
    }

    HeadlessGame game;
    std::shared_ptr<kessa::OvenStep> step;
    double madeAt = 0;
};

}  // namespace kessa_tests
