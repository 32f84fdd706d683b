// The shopping list and the cup tray of every recipe, played through the real game: the root clip on the
// headless platform with scripted services and every real step class, each step reached the way a player
// reaches it (start page, menu, the recipe's button) with `lev` set to the step, on virtual time.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "kessa/rows.h"
#include "kessaCake/shop_rows.h"
#include "kessaCup/shop_rows.h"
#include "kessanew/shop_rows.h"
#include "kessaup/shop_rows.h"
#include "kessaup1/shop_rows.h"
#include "shell/mainclass.h"
#include "steps/cup_tray_step.h"
#include "steps/recipe_table.h"
#include "steps/shop_step.h"
#include "support/headless_game.h"
#include "support/open_step.h"
#include "support/real_game.h"
#include "support/step_end_watch.h"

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

// Every row of the shopping list and of the cup tray, in every recipe that has one; recipes 6 and 4 have
// their shop's row before the recipe itself.
inline std::vector<NamedRow<steps::ShopRow>> everyShopRow() {
    return named<steps::ShopRow>({kessa::shopRows(), kessaCake::shopRows(), kessaCup::shopRows(),
                                  kessaup::shopRows(), kessaup1::shopRows(), kessanew::shopRows()});
}
// Rows whose recipe has no table yet: the game binds them itself, on the symbols the test fixtures hold.
inline bool withoutTable(const std::string& className) {
    return className.rfind("kessaup1.", 0) == 0 || className.rfind("kessanew.", 0) == 0;
}

// The game's assets with the fixtures' symbols of the recipes not built yet beside its own: a folder of
// links, made once a run and removed as the run ends (removing a link leaves what it points at).
inline std::filesystem::path assetsWithLaterShops() {
    namespace fs = std::filesystem;
    struct LinkFolder {
        fs::path dir;
        LinkFolder() : dir(fs::temp_directory_path() / ("shop_assets_" + std::to_string(::getpid()))) {
            fs::remove_all(dir);
            fs::create_directories(dir / "library");
            for (const auto& e : fs::directory_iterator(GAME_ASSETS_DIR)) {
                if (e.path().filename() != "library")
                    fs::create_directory_symlink(e.path(), dir / e.path().filename());
            }
            for (const auto& e : fs::directory_iterator(fs::path(GAME_ASSETS_DIR) / "library"))
                fs::create_symlink(e.path(), dir / "library" / e.path().filename());
            const fs::path later = fs::path(GAME_TEST_FIXTURES) / "shop" / "library" / "later_shops.json";
            fs::create_symlink(later, dir / "library" / later.filename());
        }
        LinkFolder(const LinkFolder&) = delete;
        LinkFolder& operator=(const LinkFolder&) = delete;
        ~LinkFolder() {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    };
    static const LinkFolder folder;
    return folder.dir;
}

// The real game, with the shop rows of the recipes not built yet bound as their recipes will bind them.
inline testing_support::HeadlessGameOptions gameWithLaterShops() {
    auto options = testing_support::realStepsOptions();
    options.assets = assetsWithLaterShops();
    auto stubs = options.registerGameClasses;
    options.registerGameClasses = [stubs](stage::ClassRegistry& r, steps::Context& c) {
        steps::registerRows<steps::ShopStep>(r, c, kessaup1::shopRows(), 6);
        steps::registerRows<steps::ShopStep>(r, c, kessanew::shopRows(), 4);
        stubs(r, c);
    };
    return options;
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

// When the tiles began and when the step left the page (support/step_end_watch.h).
using Ending = testing_support::StepEnding;

// The real game, opened on one step.
template <class Step>
class StepGame {
  public:
    explicit StepGame(testing_support::HeadlessGameOptions options = testing_support::realStepsOptions())
        : game(std::move(options)) {}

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
    // Whether the tiles started and when the step went, from now, watched `settleMs` on past the end.
    Ending watchEnd(double ms, double settleMs = 0) {
        return testing_support::watchStepEnd(game, std::weak_ptr<stage::DisplayObject>(step), ms, settleMs);
    }

    testing_support::CleanGameSingletons clean;
    HeadlessGame game;
    std::shared_ptr<Step> step;
    double madeAt = 0;
};

// What a player does on a shopping list.
class ShopGame : public StepGame<steps::ShopStep> {
  public:
    using StepGame::StepGame;
    const steps::ShopRow& row() const { return step->row(); }
    std::string product(int n) const { return path(row().shelf + ".it" + std::to_string(n)); }
    // The first entry not bought yet (0-based; the number of entries when all are).
    size_t firstOpen() const {
        size_t k = 0;
        while (k < step->bought.size() && step->bought[k]) ++k;
        return k;
    }
    // The shelf (or the stand, once it stands there) takes taps: armed, and the blocker gone.
    bool live() const {
        if (firstOpen() >= row().entries.size() || blocked()) return false;
        for (int n = 1; n <= row().products; ++n) {
            if (auto p = step->product(n); p && p->buttonMode()) return true;
        }
        auto stand = standClip();
        for (size_t i = 0; stand && i < stand->numChildren(); ++i) {
            if (stand->childAt(i)->buttonMode()) return true;
        }
        return false;
    }
    std::string standName() const { return row().stand ? row().stand->clip : "stand"; }
    std::shared_ptr<stage::Clip> standClip() const {
        return std::dynamic_pointer_cast<stage::Clip>(step->find(standName()));
    }
    bool waitLive(double ms = 10000) {
        return game.waitUntil([&] { return live(); }, ms);
    }
    // A tap on product n: on the step's shelf, or on the stand beside it. A stand that turns is waited for
    // until the product's face is open; a stand that does not is not played here, and the tap goes to the
    // step as the stand's prop would hand it.
    void tap(int n) {
        if (n <= row().products) {
            EXPECT_TRUE(game.tap(product(n))) << "product " << n;
            return;
        }
        const std::string at = standName() + ".it" + std::to_string(n);
        if (row().stand) {
            const bool open = game.waitUntil(
                [&] {
                    auto p = step->find(at);
                    auto st = standClip();
                    return p && p->buttonMode() && st && st->scaleX() > 0.75 && !blocked();
                },
                10000);
            ASSERT_TRUE(open) << "product " << n << "'s face of the stand never opens";
            EXPECT_TRUE(game.tap(path(at))) << "product " << n;
            return;
        }
        auto onStand = std::dynamic_pointer_cast<stage::DisplayObject>(step->find(at));
        ASSERT_TRUE(onStand) << "product " << n << " is on no shelf";
        step->members().call(step->className(), "itemfun1", onStand);
    }
    std::shared_ptr<stage::Clip> scanner(const std::string& part) const {
        return std::dynamic_pointer_cast<stage::Clip>(step->find(row().checkout->scanner + "." + part));
    }
    // The checkout played to its last scan: each product offered on the scanner, one tap each, the bag a
    // frame fuller at each report; taps while it scans and after the last one change nothing. Returns when
    // the last scan was reported (0: never).
    double checkOut() {
        const steps::ShopCheckout& c = *row().checkout;
        auto sc = scanner("sc");
        auto bag = scanner("bag");
        auto item = scanner("item");
        if (!sc || !bag || !item) {
            ADD_FAILURE() << "no scanner, bag or product at the checkout";
            return 0;
        }
        for (int k = 1; k <= c.scans; ++k) {
            SCOPED_TRACE("scan " + std::to_string(k));
            // The counter slides in as the first product is offered: the scanner is tapped once it stands.
            stage::Point was{-1, -1};
            const auto onScreen = [&] {
                const stage::Point at = sc->localToGlobal({0, 0});
                const bool still = at.x == was.x && at.y == was.y;
                was = at;
                return still && at.x > 0 && at.x < 1180 && at.y > 0 && at.y < 700;
            };
            if (!game.waitUntil([&] { return sc->buttonMode() && !blocked() && onScreen(); }, 5000)) {
                ADD_FAILURE() << "the scanner never waits";
                return 0;
            }
            EXPECT_EQ(bag->currentFrame(), k + 1) << "the bag is a frame fuller at each report";
            EXPECT_TRUE(item->visible());
            EXPECT_EQ(item->currentFrame(), k) << "product k lies on the scanner";
            EXPECT_TRUE(step->find(c.hand)->visible()) << "the hand shows the scanner";
            EXPECT_TRUE(game.tap(path(c.scanner + ".sc")));
            EXPECT_EQ(step->ddd, k);
            EXPECT_TRUE(blocked()) << "a scan takes no tap";
            EXPECT_FALSE(step->find(c.hand)->visible());
            game.tap(path(c.scanner + ".sc"));
            EXPECT_EQ(step->ddd, k) << "one scan a tap";
        }
        if (!game.waitUntil([&] { return bag->currentFrame() == c.scans + 2; }, 5000)) {
            ADD_FAILURE() << "the last scan is never reported";
            return 0;
        }
        const double reported = game.now();
        EXPECT_FALSE(sc->buttonMode());
        EXPECT_FALSE(item->visible());
        step->members().call(step->className(), "bucketFun1");
        EXPECT_FALSE(sc->buttonMode()) << "no eleventh scan";
        return reported;
    }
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
