// The bowl's second form inside the real game: the root clip on the headless platform with scripted services,
// stub steps for every other class and the real bowl steps of every recipe that has rows of this form,
// reached as a player reaches them (start page, menu, recipe button) and played by a scripted player on
// virtual time.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "kessa/recipe1_player.h"
#include "kessaup/recipe.h"
#include "kessaup/rows.h"
#include "props/registry.h"
#include "shell/mainclass.h"
#include "steps/bowl2_step.h"
#include "steps/recipe_table.h"
#include "support/headless_game.h"
#include "support/open_step.h"
#include "support/shell_doubles.h"

namespace kessaup_tests {

using steps::Bowl2Row;
using steps::Bowl2Step;
using steps::Use;
using testing_support::HeadlessGame;

// One row of the second form: the recipe it belongs to, its class name and step number.
struct Bowl2Case {
    int recipe;
    std::string className;
    const Bowl2Row* row;
    int lev() const { return std::stoi(className.substr(className.rfind("level") + 5)); }
};

// Every row of the second form, of every recipe.
std::vector<Bowl2Case> allBowl2Rows();
// Binds stubs for every step class, then the real second-form steps of every recipe with their props.
void bindBowl2Steps(stage::ClassRegistry& registry, steps::Context& context);

class Bowl2Game {
  public:
    explicit Bowl2Game(std::shared_ptr<testing_support::ScriptedServices> services =
                           std::make_shared<testing_support::ScriptedServices>())
        : services_(services),
          game({.startGame = true, .services = std::move(services), .registerGameClasses = bindBowl2Steps}) {}

    shell::Mainclass& root() { return *game.root(); }

    void open(int recipe, int lev) {
        std::string why;
        auto clip = testing_support::openStep(game, recipe, lev, {}, why);
        ASSERT_TRUE(clip) << why;
        step = std::dynamic_pointer_cast<Bowl2Step>(clip);
        ASSERT_TRUE(step) << clip->className() << " is not a bowl step of the second form";
    }
    void open(const Bowl2Case& c) { open(c.recipe, c.lev()); }

    std::string path(const std::string& child) const { return "cont_mc.bgClip." + child; }
    std::string itemPath(int n) const { return path("item" + std::to_string(n)); }
    std::shared_ptr<stage::Clip> item(int n) const { return step->item(n); }
    int bowlFrame() const { return step->bowl()->currentFrame(); }
    bool bowlRests() const { return !step->bowl()->isPlaying(); }

    // Item n is offered as a player sees it: it stands still on the stage under the hint hand, takes a
    // press, nothing covers it and nothing is in hand.
    bool offered(int n) {
        auto it = item(n);
        auto hand = step->hand();
        auto blocker = step->child("stop_mc");
        return it && it->visible() && hand && hand->visible() && blocker && !blocker->visible() &&
               it->x() > 0 && it->x() < 1280 && !game.stage().tweens().isTweening(it.get()) &&
               it->buttonMode() && !step->dummy_mc && std::abs(hand->x() - it->x()) < 1 &&
               std::abs(hand->y() - (it->y() - step->skeleton().hintAbove)) < 1;
    }
    bool waitOffered(int n, double ms = 8000) {
        return game.waitUntil([&] { return offered(n); }, ms);
    }
    // The gesture-hint overlay's frame while it shows; 0 while hidden.
    int hintFrame() {
        auto c = std::dynamic_pointer_cast<stage::Clip>(root().find("dis_screen"));
        return c && c->visible() ? c->currentFrame() : 0;
    }
    bool dropOnBowl(int n) { return game.drag(itemPath(n), path("bowl.bowlhit")); }
    void dragTo(const std::string& from, stage::Point to) { game.drag(*game.centre(from), to); }
    stage::Point bowlCentre() { return *game.centre(path("bowl")); }
    // Moves the pointer round the bowl's middle, `moves` times (a spoon on the pointer stirs).
    void stirRound(int moves, double radius = 40) {
        const auto c = bowlCentre();
        for (int i = 0; i < moves; ++i) {
            const double a = i * 0.5;
            game.move({c.x + radius * std::cos(a), c.y - 20 + radius * 0.5 * std::sin(a)});
        }
    }

    std::shared_ptr<testing_support::ScriptedServices> services_;
    HeadlessGame game;
    std::shared_ptr<Bowl2Step> step;
};

// How the player makes the device gestures: with the sensor, or by taps (no sensor, or the desktop's keys
// standing in for it, where the mouse alone must do).
enum class Gestures { Sensor, NoSensor, Keys };

// Plays the open step from its first offer to its step end, as its row says; false (with the reason in
// `why`) when the step does not answer as a player expects.
bool playRow(Bowl2Game& g, Gestures gestures, std::string& why);
// Uses item n (the box, for eggs) once: dragged onto the bowl, then its gesture, until the bowl took it.
bool useItem(Bowl2Game& g, int n, Gestures gestures, std::string& why);

}  // namespace kessaup_tests
