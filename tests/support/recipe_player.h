// A whole recipe played by a scripted player, the way a child plays it: from the start page through the
// recipe menu, step after step as the step loop makes them, to the last step's end screen and back to the
// start page. The real game with its own services on the headless device; the ad network is set up for one
// of the interstitial's outcomes, and the ad wrapper and the kit are watched for what the end screen asks.
//
// Each step is played by the solver of its template (support/step_solvers.h), which acts on what the screen
// offers (armed items, the hint hand, the gesture-hint overlay) until the step hands over. While the player
// plays it writes down what a test checks against the recipe's step sequence: the classes in order, the
// steps whose end played the tiles, the more-games button's place on each step, the advert's wait.
//
//   RecipePlayer p(kRecipe3Sequence, Advert::Closed);
//   p.playFromTheMenu();
//   if (!p.missing().empty()) GTEST_SKIP() << p.missingReport();
//   EXPECT_EQ(p.classes(), p.expectedClasses());
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "shell/game_services.h"
#include "shell/mainclass.h"
#include "stage/clip.h"
#include "support/headless_game.h"
#include "support/touch_targets.h"

namespace testing_support {

// How the mid-recipe interstitial goes.
enum class Advert {
    Closed,       // shown, and closed by the player's finger on the test advert's close button
    Failed,       // no advert to show (the load fails): the wait ends with FAILED_LOAD
    NoAdNetwork,  // the device has no ad network: the step goes on after its own delay
    Background,   // the app is sent to the background while the loading overlay is up, then comes back
};
const char* describe(Advert a);
inline constexpr Advert kAdverts[] = {Advert::Closed, Advert::Failed, Advert::NoAdNetwork,
                                      Advert::Background};

// What a recipe's step sequence says a player meets.
struct Sequence {
    int recipe = 0;
    int classes = 0;                // "<package>.level1" .. "<package>.level<classes>" are all built
    std::vector<int> played;        // the steps the loop makes in play, in order
    std::vector<int> withoutTiles;  // steps that hand over without the tile transition
    int advertStep = 0;             // the step whose end waits for the interstitial
    std::vector<int> moreGames;     // steps on which the shell's more-games button is in view
    int levAfterAgain = 0;          // the root's `lev` once the end screen's again button is used
};

// The ad wrapper and the kit of the real game, each watched for what the steps ask of it.
class WatchedServices final : public shell::ServiceFactory {
  public:
    std::unique_ptr<shell::Gate> makeGate(shell::Mainclass& root) override;
    std::unique_ptr<shell::Ads> makeAds(shell::Mainclass& root) override;
    std::unique_ptr<shell::Kit> makeKit(shell::Mainclass& root) override;
    std::unique_ptr<shell::RatingPrompt> makeRatingPrompt(shell::Mainclass& root, bool android) override;
    std::unique_ptr<shell::LeaveDialog> makeLeaveDialog(shell::Mainclass& root) override;
    std::unique_ptr<shell::Reachability> makeReachability(shell::Mainclass& root) override;
    bool showNoNetworkDialog(shell::Mainclass& root) override;

    // Every setVisibility of the ad banner, in order, and every host the kit's interstitial was asked for.
    std::vector<bool> bannerVisibility;
    std::vector<const shell::Mainclass*> kitInterstitials;

  private:
    shell::GameServices& real(shell::Mainclass& root);
    std::unique_ptr<shell::GameServices> real_;
};

class RecipePlayer {
  public:
    RecipePlayer(Sequence sequence, Advert advert);
    ~RecipePlayer();

    // ---- the whole play
    // From the start page (through its own advert) to the menu, the recipe's button, every step, the end
    // screen and its again button. Stops at the first step that is not built yet (see missing()).
    void playFromTheMenu();
    // The same from step `lev` on (the root's `lev` set as the menu starts the recipe); with `untilLev`, only
    // until that step is made.
    void playFrom(int lev, int untilLev = 0);
    // One step opened directly (support/open_step.h), `lev` being its step, played by its template's solver
    // until it hands over; a step whose row ends in the end screen is played through that to the start page.
    void playOpened(const stage::ClipPtr& step, int lev);
    // After the end screen: the recipe picked once more from the menu (its first step is made again).
    void pickTheRecipeAgain();

    // ---- what was seen
    const std::vector<std::string>& classes() const { return classes_; }
    std::vector<std::string> expectedClasses(int fromLev = 1) const;
    // The steps (by lev) whose end played the tiles, and whose the more-games button was in view on.
    const std::vector<int>& tiledSteps() const { return tiled_; }
    const std::vector<int>& moreGamesSteps() const { return moreGames_; }
    // Steps of the recipe whose class the game does not have yet; the play stopped at the first.
    const std::vector<std::string>& missing() const { return missing_; }
    std::string missingReport() const;
    bool reachedTheEnd() const { return reachedEnd_; }

    // ---- opt-in: the screen at each moment the player acts
    // From now on `hook` runs just before each press the player makes on a step while the step takes
    // presses (its blocker `stop_mc`, if any, hidden): the moment the step has asked the player to act, with
    // the point the finger is about to land on. Replaces an earlier hook; empty: none.
    void onEachAct(std::function<void(RecipePlayer&, stage::Point)> hook);
    // An act hook that measures every resting target on the stage (support/touch_targets.h) and keeps, per
    // step, the worst look of each target met at its acts: read with touchTargetsByStep().
    void measureTouchTargetsAtEachAct(const TouchOptions& options = {});
    // By lev: the worst look of every target the step showed at the player's acts, and how many acts.
    const std::map<int, std::vector<TouchMeasure>>& touchTargetsByStep() const { return touchByStep_; }
    const std::map<int, int>& actsByStep() const { return actsByStep_; }

    // ---- for the solvers
    shell::Mainclass& root() { return *game.root(); }
    stage::ClipPtr step() const { return step_.lock(); }
    std::string path(const std::string& child) const { return "cont_mc.bgClip." + child; }
    int lev() const { return lev_; }
    // Frames until `done`, sampling the tiles meanwhile; false after `ms`.
    bool waitFor(const std::function<bool()>& done, double ms);
    // Whether the step being played has handed over (the tiles began on it, or the loop moved on).
    bool handedOver();
    // A child of the step: visible, armed for the finger, still, and what a finger at its middle touches.
    bool offered(const std::string& child);
    // Nothing lies over the middle of `obj` (a finger there reaches it).
    bool reachable(const stage::DisplayObject& obj);
    bool atLabel(const std::string& label);
    // The tiles of a step's start or end are crossing the screen.
    bool tilesCrossing();

    Sequence sequence;
    Advert advert;
    std::shared_ptr<WatchedServices> services;

  private:
    // Filled while the game binds its classes, so declared before it.
    std::vector<std::string> missing_;

  public:
    HeadlessGame game;

  private:
    void sample();
    void toTheMenu();
    void throughTheAdvert(const std::function<bool()>& goneOn);
    void playSteps(int fromIndex, int untilLev);
    void endScreen();
    bool overlayUp();
    bool advertUp();

    std::weak_ptr<stage::Clip> step_;
    std::weak_ptr<stage::DisplayObject> lastSeen_;
    int lev_ = 0;
    int tilesOnStep_ = 0;
    std::vector<std::string> classes_;
    std::vector<int> tiled_;
    std::vector<int> moreGames_;
    bool reachedEnd_ = false;
    std::shared_ptr<stage::Clip> tile_;
    int tileFrame_ = 0;
    int shownBefore_ = 0;
    std::function<void(RecipePlayer&, stage::Point)> actHook_;
    std::map<int, std::vector<TouchMeasure>> touchByStep_;
    std::map<int, int> actsByStep_;
};

}  // namespace testing_support
