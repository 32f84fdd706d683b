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
#include "kessanew/rows.h"
#include "kessaup/recipe.h"
#include "kessaup/rows.h"
#include "kessaup1/rows.h"
#include "props/registry.h"
#include "shell/mainclass.h"
#include "steps/bowl2_step.h"
#include "steps/recipe_table.h"
#include "support/bowl2_player.h"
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
        player = std::make_unique<testing_support::Bowl2Player>(game, *step);
    }
    void open(const Bowl2Case& c) { open(c.recipe, c.lev()); }

    std::string path(const std::string& child) const { return "cont_mc.bgClip." + child; }
    std::string itemPath(int n) const { return path("item" + std::to_string(n)); }
    std::shared_ptr<stage::Clip> item(int n) const { return step->item(n); }
    int bowlFrame() const { return step->bowl()->currentFrame(); }
    bool bowlRests() const { return !step->bowl()->isPlaying(); }
    bool waitOffered(int n, double ms = 8000) { return player->waitOffered(n, ms); }
    int hintFrame() { return player->hintFrame(); }
    void stirRound(int moves) { player->stirRound(moves); }
    bool dropOnBowl(int n) { return game.drag(itemPath(n), path("bowl.bowlhit")); }
    void dragTo(const std::string& from, stage::Point to) { game.drag(*game.centre(from), to); }
    stage::Point bowlCentre() { return *game.centre(path("bowl")); }

    std::shared_ptr<testing_support::ScriptedServices> services_;
    HeadlessGame game;
    std::shared_ptr<Bowl2Step> step;
    std::unique_ptr<testing_support::Bowl2Player> player;
};

using testing_support::Gestures;

}  // namespace kessaup_tests
