// The shopping list and the cup tray of every recipe, played through the real game: the root clip on the
// headless platform with scripted services and every real step class, each step reached the way a player
// reaches it (start page, menu, the recipe's button) with `lev` set to the step, on virtual time.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "kessa/rows.h"
#include "kessaCake/shop_rows.h"
#include "kessaCup/shop_rows.h"
#include "kessaup/shop_rows.h"
#include "shell/mainclass.h"
#include "steps/cup_tray_step.h"
#include "steps/shop_step.h"
#include "support/headless_game.h"
#include "support/open_step.h"
#include "support/real_game.h"

namespace shop_tests {

using testing_support::HeadlessGame;

// A row of a template by its class name, with the recipe and step number the class name gives.
template <class Row>
struct NamedRow {
    std::string className;
    const Row* row;
    int recipe;
    int lev;
};

template <class Row>
void PrintTo(const NamedRow<Row>& r, std::ostream* os) {
    *os << r.className;
}

inline int recipeOfPackage(const std::string& package) {
    const auto& all = shell::recipes();
    for (size_t r = 0; r < all.size(); ++r)
        if (all[r].package == package) return static_cast<int>(r);
    return -1;
}

template <class Row>
std::vector<NamedRow<Row>> named(const std::vector<std::vector<std::pair<std::string, const Row*>>>& tables) {
    std::vector<NamedRow<Row>> out;
    for (const auto& rows : tables) {
        for (const auto& [name, row] : rows) {
            const size_t dot = name.find(".level");
            out.push_back({name, row, recipeOfPackage(name.substr(0, dot)), std::stoi(name.substr(dot + 6))});
        }
    }
    return out;
}

// Every row of the shopping list and of the cup tray, in every recipe that has one.
inline std::vector<NamedRow<steps::ShopRow>> everyShopRow() {
    return named<steps::ShopRow>(
        {kessa::shopRows(), kessaCake::shopRows(), kessaCup::shopRows(), kessaup::shopRows()});
}
inline std::vector<NamedRow<steps::CupTrayRow>> everyCupTrayRow() {
    return named<steps::CupTrayRow>(
        {kessa::cupTrayRows(), kessaCake::cupTrayRows(), kessaCup::cupTrayRows()});
}

template <class Row>
std::string testName(const NamedRow<Row>& r) {
    std::string s = r.className;
    std::replace(s.begin(), s.end(), '.', '_');
    return s;
}

// When the tiles began and when the step left the page, watched for at most `ms` (0: did not happen).
struct Ending {
    double tilesAt = 0;
    double endAt = 0;
};

// The real game, opened on one step.
template <class Step>
class StepGame {
  public:
    StepGame() = default;

    shell::Mainclass& root() { return *game.root(); }

    void open(int recipe, int lev) {
        std::string why;
        auto clip = testing_support::openStep(game, recipe, lev, {}, why);
        ASSERT_TRUE(clip) << why;
        step = std::dynamic_pointer_cast<Step>(clip);
        ASSERT_TRUE(step) << clip->className() << " is not the template asked for";
        madeAt = game.now();
    }
    std::string path(const std::string& child) const { return "cont_mc.bgClip." + child; }
    bool blocked() const {
        auto b = step->child("stop_mc");
        return b && b->visible();
    }
    size_t heard(const std::string& id) {
        const auto p = game.sound().played();
        return static_cast<size_t>(std::count(p.begin(), p.end(), id));
    }
    // Whether the tiles started and when the step went, from now.
    Ending watchEnd(double ms) {
        Ending e;
        auto tile = std::dynamic_pointer_cast<stage::Clip>(root().find("screen_mc.mc.s1"));
        const int tileRest = tile ? tile->currentFrame() : 0;
        std::weak_ptr<stage::DisplayObject> weak = step;
        game.waitUntil(
            [&] {
                if (!e.tilesAt && tile && tile->currentFrame() != tileRest) e.tilesAt = game.now();
                if (!e.endAt && root().bgClip() != weak.lock()) e.endAt = game.now();
                return e.endAt > 0;
            },
            ms);
        return e;
    }

    testing_support::CleanGameSingletons clean;
    HeadlessGame game{testing_support::realStepsOptions()};
    std::shared_ptr<Step> step;
    double madeAt = 0;
};

// What a player does on a shopping list.
class ShopGame : public StepGame<steps::ShopStep> {
  public:
    const steps::ShopRow& row() const { return step->row(); }
    std::string product(int n) const { return path(row().shelf + ".it" + std::to_string(n)); }
    // The first entry not bought yet (0-based; the number of entries when all are).
    size_t firstOpen() const {
        size_t k = 0;
        while (k < step->bought.size() && step->bought[k]) ++k;
        return k;
    }
    // The shelf takes taps: armed, and the blocker gone.
    bool live() const {
        const size_t k = firstOpen();
        if (k >= row().entries.size() || blocked()) return false;
        auto p = step->product(row().entries[k].first);
        return p && p->buttonMode();
    }
    bool waitLive(double ms = 10000) {
        return game.waitUntil([&] { return live(); }, ms);
    }
    void tap(int n) { EXPECT_TRUE(game.tap(product(n))) << "product " << n; }
    // A product of no entry, if the row has one.
    int decoy() const {
        return row().decoysFrom > 0 && row().decoysFrom <= row().products ? row().products : 0;
    }
    // The clip that flies for entry k, landed.
    bool landed(size_t k) const { return !step->inFlight[k]; }
    // Nothing flies over the shelf.
    bool still() const {
        return std::none_of(step->inFlight.begin(), step->inFlight.end(),
                            [](const auto& c) { return c != nullptr; });
    }
    // A tap once the shelf takes taps and nothing flies across it.
    void tapWhenStill(int n, double ms = 6000) {
        EXPECT_TRUE(game.waitUntil([&] { return live() && still(); }, ms)) << "before product " << n;
        tap(n);
    }
};

}  // namespace shop_tests
