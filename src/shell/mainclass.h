// The root clip `Mainclass`: the outermost clip of the game, alive for the whole run. Its timeline is the
// shell's screen map, one frame per screen, each reached by label; its members are the root API that every
// step, prop and service reaches.
//
// Screens and how play moves between them:
//
//   frame 1 (preloader) -> "startpage" -> "levelselect" (recipe menu) -> page frame of recipe K
//        ^                     ^                                         | the step ends (removefunK)
//        |                     |                                         v
//        |                     +--- the recipe's last step --------  level-up frame: lev + 1, then the
//        |                     +--- "endpage" replay <--------------  page frame again, or "endpage" past
//   (never shown again)                                               the recipe's bound
//
// Frame 1 starts the services in a fixed order (gate, ad wrapper, kit, rating prompt, leave/resume dialog)
// and runs the preloader: nothing moves until the gate has finished, then the bar fills over seven seconds of
// frames, and the start page follows once the 7000 ms timer has fired and the player is neither away nor
// behind the resume screen.
//
// The recipe menu's buttons take taps 1500 ms after the menu shows, and one tap per visit of the menu.
//
// A step is a clip made by its class name: the recipe's package, ".level" and `lev` ("kessa.level7"; recipe
// 0 has no package: "level7"). It is added to `cont_mc` under the name "bgClip" and runs by itself until it
// calls its recipe's step end. A name nothing answers to leaves the page empty (logged); a tap on an empty
// page goes back to the start page. A recipe none of whose steps a class answers to is never started: its
// menu button stands faded, and a tap shakes it.
//
// Members by name (members()): the step ends, the sound calls, `btnLinkHandler`, `activateSound`, the hover
// glow handlers (one argument: the item), and the fields `lev`, `preloaderActive`, `corvaneInterstitial`,
// `CorVaneOutClick`, `scalecount`, `sp`, `con1`..`con4`, `cstr`, `accvarremove1`, `accvarremove2`,
// `countPlay`, the sound flags. Placed children (`cont_mc`, `dis_screen`, `screen_mc`, `ins_mc`, `mmore_btn`,
// `sound_mc`, `mute_mc1`, `bar_content`, ...) are reached by name as children.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "localization/localization_gametitle.h"
#include "shell/dialog_host.h"
#include "shell/services.h"
#include "shell/sound_model.h"
#include "stage/clip.h"
#include "stage/display_object.h"
#include "stage/scheduler.h"
#include "steps/context.h"
#include "steps/jitter.h"
#include "steps/root.h"

namespace shell {

// Makes a step by class name; nullptr when nothing answers to it.
using StepMaker = std::function<stage::ClipPtr(const std::string& className)>;

// What differs between the seven recipes' step loops. Recipe K is behind menu button K + 1.
struct Recipe {
    const char* button;        // its menu button
    const char* package;       // "" for recipe 0 (the game's own package)
    int startLev;              // `lev` when started from the menu
    double pageDelayMs;        // from the menu button to the page frame
    const char* pageLabel;     // makes the step
    const char* levelUpLabel;  // lev + 1, then the page again
    int pageFrame, levelUpFrame;
    int removeBound;                  // the step end sends `lev` above this to "endpage"
    int levelUpBound;                 // the level-up frame sends `lev` above this to "endpage"
    std::vector<int> moreGamesSteps;  // steps that show the more-games button
    int scalecount;                   // 0: the hover glow also scales
    bool setsSp;
};
const std::array<Recipe, 7>& recipes();

class Mainclass : public stage::Clip, public DialogHost, public steps::Root {
  public:
    // Timings of the shell: the preloader's length in seconds, the rest in ms.
    static constexpr int kPreloaderSeconds = 7;
    static constexpr double kEndCheckMs = 1000;
    static constexpr double kTilesToMenuMs = 1000;
    static constexpr double kMenuArmMs = 1500;
    static constexpr double kReplayMs = 1000;
    // A menu button of a recipe still to be built: how faded it stands, and its shake at a tap.
    static constexpr double kUnbuiltAlpha = 0.45, kUnbuiltShakeCap = 8;
    static constexpr int kUnbuiltShakeFrames = 14;
    // Where the more-games button rests on a step that offers it, and where it waits off the stage.
    static constexpr double kMoreGamesX = 1009, kMoreGamesY = 9, kMoreGamesOutX = 1456;

    Mainclass(std::shared_ptr<const stage::Timeline> timeline, steps::Context& context,
              std::shared_ptr<ServiceFactory> services, StepMaker makeStep);
    ~Mainclass() override;
    void init() override;
    std::string className() const override { return "Mainclass"; }

    // ---- root API: step loop
    // The step end of recipe K (0 to 6): removes the step and shows the level-up frame, or "endpage" when
    // `lev` is past the recipe's bound. Called by the current step, once.
    void removeStep(int recipe);
    void removefun() { removeStep(0); }
    void stepEnd(int recipe) override { removeStep(recipe); }
    void setLev(int value) override { lev = value; }
    // A step has begun its end: the step that end leads to has its pictures made ahead (stage.h's
    // preparePictures) while the tiles play, so its first frame finds them ready. The menu does the same for
    // a recipe's first step.
    void stepEnding(int recipe, std::optional<int> lev) override;
    // The class of the step whose pictures were last made ahead ("" before any); tests check it is the one
    // the loop then makes.
    const std::string& preparedStep() const { return prepared_.className; }
    // The last step of every recipe leaves this way.
    void goToStartPage() override { gotoAndStop("startpage"); }
    stage::ClipPtr bgClip() const { return bgClip_; }

    // ---- root API: sound (see sound_model.h)
    void playSound(const std::string& soundId) override { sound_.playSound(soundId); }
    void commonSnd(const std::string& soundId) override { sound_.commonSnd(soundId); }
    void stopCommon() override { sound_.stopCommon(); }
    void activateSound(bool action) { sound_.activateSound(action); }
    SoundModel& soundModel() { return sound_; }

    // ---- root API: services for steps
    // Hover glow: pointer-over / pointer-out listeners for a step's draggable items. overFun glows blue and
    // (unless `scalecount`) grows the item to 1.01; at step 20 it glows the item's child "cup" instead.
    // overFun1 glows white and never scales.
    void overFun(stage::Event& e);
    void outFun(stage::Event& e);
    void overFun1(stage::Event& e);
    void outFun1(stage::Event& e);
    void glowOver(const stage::DisplayObjectPtr& item) override;
    void glowOut(const stage::DisplayObjectPtr& item) override;
    void glowOver1(const stage::DisplayObjectPtr& item) override;
    void glowOut1(const stage::DisplayObjectPtr& item) override;
    // The sixteen tiles of `screen_mc.mc` play from their frame 2, all in this frame; they cover the screen
    // well within the shortest delay any caller waits before it changes the screen.
    void tileTransition() override;
    // The gesture-hint overlay `dis_screen` at a frame (1 to 11), its child (`dis`, `pl` or `dis.pl`) played
    // from frame 2; hiding it leaves it where it is.
    void showGestureHint(int frame, const std::string& animatedChild = "dis") override;
    void hideGestureHint() override;
    // The interstitial handshake (interstitial.h), the kit's interstitial, the more-games button hidden (and
    // the end screen's too while the kit's server has no games).
    void showInterstitialThen(std::function<void()> next, double delayWithoutAdsMs,
                              std::weak_ptr<const void> owner) override;
    void showKitInterstitial() override;
    void hideMoreGamesButton() override;
    // The more-games button (and the end screens' ones): the kit's panel, or the no-network notice.
    void btnLinkHandler(stage::Event& e);
    void btnLinkHandler();

    // ---- services held by the root (made by frame 1; null before)
    Gate* gate() const { return gate_.get(); }
    Ads* adMob() const { return ads_.get(); }
    Kit* kit() const { return kit_.get(); }
    RatingPrompt* ratingPrompt() const { return rateBox_.get(); }
    LeaveDialog* leaveui() const { return leaveui_.get(); }
    steps::Context& context() { return context_; }

    // ---- what the dialogs ask of their host (dialog_host.h)
    bool adNetworkSupported() const override { return ads_ && ads_->isSupported(); }
    void setAdBannerVisible(bool visible) override {  // also the steps' (steps::Root)
        if (ads_) ads_->setVisibility(visible);
    }
    std::shared_ptr<RateBoxExample> rateBox() const override {
        return rateBox_ ? rateBox_->object() : nullptr;
    }

    // ---- the game string table (taken at frame 1) and its text writer, for the label clips and the bar
    localization::LocalizationGAMETITLE* LOC = nullptr;
    std::function<void(const stage::TextFieldPtr& tf, const std::string& dicKey, int maxLine, bool setY,
                       const std::string& toCase)>
        locTx;

    // ---- fields (also by name)
    int lev = 24;
    bool preloaderActive = false;
    bool corvaneInterstitial = false;
    bool CorVaneOutClick = false;
    int scalecount = 0;
    bool sp = false;
    int con1 = 2, con2 = 8, con3 = 10, con4 = 2;
    std::vector<std::string> arr1{" "}, arr2{" "}, arr3{" "};
    int cstr = 0;
    bool accvarremove1 = false, accvarremove2 = false;
    int countPlay = 0;
    // Preloader
    int delaycount = kPreloaderSeconds;
    double totalFrameToLoad = 0, frameLoaded = 0, percentage = 0;
    int interstitialSkip = 0;

    // Which recipe's loop is running (-1: none yet).
    int currentRecipe() const { return currentRecipe_; }

  private:
    void exposeMembers();
    void registerFrames();
    stage::Scheduler* scheduler() const;
    std::shared_ptr<stage::Clip> clipAt(const std::string& path) const;
    void after(double ms, std::function<void()> fn);

    // Frame 1 and the preloader.
    void startUp();
    void progressing(stage::Event&);
    void startGamePreloader();
    void doLoadGame();
    // Screens.
    void startPage();
    void playfun(stage::Event&);
    void playHd();
    void recipeMenu();
    void armMenuButtons(int visit);
    void menuButtonDown(stage::Event& e);
    // Whether a class answers to a step of `recipe` (recipes still to be built have none).
    bool recipeBuilt(int recipe) const;
    void menuShakeTick(stage::Event&);
    void playRecipe(int recipe);
    // The class the page frame of `recipe` makes at `lev`; its pictures made ahead.
    std::string stepClassName(int recipe, int lev) const;
    // `contAt`: where the page's cont_mc will stand, when the root is not on a page yet.
    void prepareStep(int recipe, int lev, std::optional<stage::Matrix> contAt = std::nullopt);
    // The root's own screen at `label` (the start page, the menu, the end page, a recipe's page) made ahead
    // the same way; returns the plain art it was made from (null when nothing was made).
    stage::ClipPtr prepareScreen(const char* label);
    void pageFrame(int recipe);
    void levelUp(int recipe);
    void endPage();
    void replayfun(stage::Event&);
    void armToggles();
    void prepareTiles();
    void keepTilePictures();
    void mutefun1(stage::Event&) { sound_.mutefun1(); }
    void mutefun2(stage::Event&) { sound_.mutefun2(); }
    void moreGamesButton(bool show);
    // Every more-games button on the page goes: the kit's server has no games this run.
    void hideMoreGamesButtons();
    void emptyPage();
    void emptyPageTap(stage::Event& e);
    void btnLinkClick(stage::Event& e) { btnLinkHandler(e); }
    // Kit events.
    void subscribeKit();
    void corOutClick(stage::Event& e);
    void corInterstitialsDisplayed(stage::Event& e);
    void corvaneOnActivate(stage::Event& e);
    void corMoreAppsDismissed(stage::Event& e);
    void corInterstitialsDismissed(stage::Event& e);

    steps::Context& context_;
    std::shared_ptr<ServiceFactory> services_;
    StepMaker makeStep_;
    SoundModel sound_;

    std::unique_ptr<Gate> gate_;
    std::unique_ptr<Ads> ads_;
    std::unique_ptr<Kit> kit_;
    std::unique_ptr<RatingPrompt> rateBox_;
    std::unique_ptr<LeaveDialog> leaveui_;
    std::unique_ptr<Reachability> reachability_;

    stage::ClipPtr bgClip_;
    // The step coming next and the ticket that keeps its pictures made ahead (until it is on the page).
    struct Prepared {
        std::string className;
        std::shared_ptr<const void> ticket;
    } prepared_;
    std::shared_ptr<const void> preparedScreen_;
    // The tiles' pictures at every size their cover-and-uncover shows, kept for the run: every transition
    // plays them, and they would otherwise be made again at each growing step of each one.
    std::vector<std::shared_ptr<const void>> tilePictures_;
    stage::TimerId timerPreloader_ = 0;
    stage::TimerId intervalWaitLoadGame_ = 0;
    int currentRecipe_ = -1;
    // The menu takes one tap per visit, and only once it is armed: two buttons tapped in quick succession
    // would otherwise start two recipes' delayed moves with the second one's `lev`.
    int menuVisit_ = 0;
    bool menuArmed_ = false;
    // The buttons of recipes not built yet, shaken at a tap.
    steps::Jitter menuShakes_;
    std::vector<std::pair<std::weak_ptr<stage::DisplayObject>, stage::Point>> shakeHomes_;
};

// Binds Mainclass to the symbol "Mainclass". Steps are made through the context's library (a symbol of that
// name, or a class registered under it). The first form wires the game's real services.
void registerShell(stage::ClassRegistry& registry, steps::Context& context);
void registerShell(stage::ClassRegistry& registry, steps::Context& context,
                   std::shared_ptr<ServiceFactory> services);

// A step by class name from the library: its symbol when there is one, else a class registered under the
// name (made with an empty timeline); nullptr (logged by the caller) when neither.
stage::ClipPtr makeStepFromLibrary(stage::Library& library, const std::string& className);
// Whether a class answers to that step: what makeStepFromLibrary makes of a name without one is at most the
// step's bare art, which nothing plays.
bool stepHasClass(stage::Library& library, const std::string& className);

}  // namespace shell
