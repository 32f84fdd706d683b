// The cross-promotion kit's facade: our own interstitial, the more-games panel and the sister-game banner,
// all reached through static calls, and its events on DISPACHER().
//
//   CorVane::init(root, settings.gameKey);   // frame 1 of the root clip: stores only
//   CorVane::initByEvent();                  // the preloader, every frame: only the first call starts it
//   CorVane::DISPACHER().on(CorVane::MOREAPPS_DISMISSED, root, &Mainclass::corMoreAppsDismissed, 10);
//
// Started, the kit listens on the host's stage, at priority 100 (before the leave/resume dialog), to the
// app's deactivate and activate events and to key-down. Its key handler: the back key always has its default
// action cancelled; with the more-games panel open, the back or menu key closes the panel (dispatching
// "moreAppsDismissed") and the key goes no further.
//
// There is no kit server yet: showMoreGamesApp, showInterstitialAds, show and hide write down what they were
// asked (calls()) and show nothing. Tests open the panel and send kit events with the hooks at the bottom.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "stage/display_object.h"
#include "stage/event.h"

namespace com::corvane {

class CorVane {
  public:
    static constexpr const char* MOREAPPS_CLICKED = "moreAppsClicked";
    static constexpr const char* MOREAPPS_DISMISSED = "moreAppsDismissed";
    static constexpr const char* BANNER_CLICKED = "bannerClicked";
    static constexpr const char* INTERSTITIAL_CLICKED = "interstitialClicked";
    static constexpr const char* INTERSTITIAL_DISPLAYED = "interstitialDisplayed";
    static constexpr const char* INTERSTITIAL_DISMISSED = "interstitialDismissed";

    // Priority of the kit's own listeners on the stage.
    static constexpr int kListenerPriority = 100;

    CorVane() = delete;

    // The kit's event dispatcher (one object for the whole run).
    static stage::EventDispatcher& DISPACHER();

    // Stores the host clip (held weakly), the game key and the banner's version and alignment; sends
    // nothing, starts nothing.
    static void init(const std::shared_ptr<stage::DisplayObject>& host, std::string key,
                     int bannerVersion = 2, int alignment = 0);
    // Starts the kit on the first call that finds the stored host on a stage; every later call returns at
    // once. Before init(), or while the host is off the stage, it logs and tries again next time.
    static void initByEvent();
    static bool started();

    // Opens the more-games panel over the host when the kit has games to show (none yet: records only).
    static void showMoreGamesApp(const std::shared_ptr<stage::DisplayObject>& host);
    // Shows the kit's interstitial on the clip's stage after delayMs; nothing before the kit is started.
    static void showInterstitialAds(const std::shared_ptr<stage::DisplayObject>& clip, double delayMs = 100);
    // Draws the sister-game banner ("horizontal" or "vertical") into host at (x, y, width, height), its icons
    // in the container area, replacing any banner shown before.
    static void show(const std::string& type, double x, double y, double width, double height,
                     const std::shared_ptr<stage::DisplayObject>& host, double containerX, double containerY,
                     double containerWidth, double containerHeight, double thumbSize = 0);
    // Closes the panel (dispatching "moreAppsDismissed" when it was open) and drops the banner. Returns
    // false.
    static bool hide();

    // What was stored by init().
    static const std::string& gameKey();
    static int bannerVersion();
    static int bannerAlignment();
    static std::shared_ptr<stage::DisplayObject> host();
    // The content rating the kit took from the gate when it started ("T" when the gate was not there).
    static const std::string& contentRating();
    static bool panelOpen();

    // One call the kit was asked to make.
    struct Call {
        std::string what;             // "showMoreGamesApp", "showInterstitialAds", "show", "hide"
        std::string type;             // show's type
        std::vector<double> numbers;  // show: x, y, w, h, cx, cy, cw, ch, thumb; showInterstitialAds: delay
        const stage::DisplayObject* host = nullptr;
    };
    static const std::vector<Call>& calls();

    // Test hooks: open or close the panel as if the kit had shown it; dispatch a kit event on DISPACHER().
    static void setPanelOpenForTest(bool open);
    static void dispatchForTest(const std::string& eventType);
    // For tests only: forgets everything (stored values, the started state, listeners, the log, and
    // DISPACHER()'s listeners).
    static void reset();

  private:
    struct State;
    static void closePanel();
    static State& state();
};

}  // namespace com::corvane
