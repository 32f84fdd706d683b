// The cross-promotion kit's facade: every call into the kit is a static call here, and the kit tells the game
// about its screens and clicks through six events on DISPACHER().
//
//   CorVane::configure(services);            // the device and settings it needs (the game's kit adapter)
//   CorVane::init(root, settings.gameKey);   // frame 1 of the root clip: stores only, sends nothing
//   CorVane::initByEvent();                  // the preloader, every frame once the gate is done: the first
//                                            // call starts the kit
//   CorVane::DISPACHER().on(CorVane::MOREAPPS_DISMISSED, root, &Mainclass::corMoreAppsDismissed, 10);
//
// Starting the kit takes the gate's content rating as `age`, makes the interstitial's and the more-games
// panel's data sides, asks the kit server for authentication, listens for network changes, starts the native
// extension, and listens on the host's stage at priority 100 (before the leave/resume dialog) to deactivate,
// activate and key-down. Its key handler always cancels the back key's default action; with the more-games
// panel open, back or menu closes the panel ("moreAppsDismissed") and the key goes no further.
//
// Throttles: at most one authentication request is started in any 6 s (getAuthLoaded: 0 may ask, -1 asked,
// 1 answered; the 6 s tick sets 0, also after an answer that came late) and one more-apps request in any
// 1.5 s (moreGameListloaded: -1 waiting, 0 may ask, 1 a valid list arrived).
//
// What the server sends is read with caps (utils/answer.h); a bad answer is logged and dropped, never shown.
// The kit's log lines ("[CorVane] ...") and the request addresses go to its debug text testEventText(), each
// line replacing the last; nothing shows it (a device without the native extension is no error to report).
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "com/corvane/kit_events.h"
#include "com/corvane/kit_services.h"
#include "stage/display_object.h"
#include "stage/event.h"

namespace com::corvane {

class InterstitialAds;
class MoreGamesApp;
class StorageInstalledGames;

// Its events' names (CorVane::MOREAPPS_CLICKED, ...) are the kit's, from KitEvents.
class CorVane : public KitEvents {
  public:
    // Root folder of the kit's files, and its local store (the device id under "UDID").
    static constexpr const char* STORAGE_DIRECTORY = "halvora";
    static constexpr const char* DATA_STORE = "CorVane_data";
    // Priority of the kit's own listeners on the stage.
    static constexpr int kListenerPriority = 100;
    static constexpr double kAuthThrottleMs = 6000;
    static constexpr double kMoreAppsThrottleMs = 1500;

    CorVane() = delete;

    static void configure(KitServices services);
    static const KitServices& services();
    // The kit's event dispatcher (one object for the whole run).
    static stage::EventDispatcher& DISPACHER();

    // Stores the host clip (held weakly), the game key and the banner's version and alignment.
    static void init(const std::shared_ptr<stage::DisplayObject>& host, std::string key,
                     int bannerVersion = 2, int alignment = 0);
    // Starts the kit on the first call that finds the stored host on a stage; every later call returns at
    // once. Before init(), or while the host is off the stage, it logs once and tries again next time.
    static void initByEvent();
    static bool started();
    static bool inited() { return started(); }
    // A network change: asks for authentication through the throttle, once the kit has started.
    static void hndNewWork();

    // Asks for the more-apps list (through its throttle) and opens the panel over the host when it has games,
    // reporting the impression.
    static void showMoreGamesApp(const std::shared_ptr<stage::DisplayObject>& host);
    // Shows the kit's interstitial on the clip's stage after delayMs; when it holds a template, dispatches
    // "interstitialDisplayed" and reports the impression of its first game. Nothing before the start.
    static void showInterstitialAds(const std::shared_ptr<stage::DisplayObject>& clip, double delayMs = 100);
    // The sister-game banner ("horizontal" or "vertical") in host at (x, y, width, height), its icons in the
    // container area. 100 ms later the prefetched list becomes the shown one and the next is asked for.
    static void show(const std::string& type, double x, double y, double width, double height,
                     const std::shared_ptr<stage::DisplayObject>& host, double containerX, double containerY,
                     double containerWidth, double containerHeight, double thumbSize = 0);
    // Closes the panel (dispatching "moreAppsDismissed" when it was open) and drops the shown banner list.
    // Returns false. Nothing before the start.
    static bool hide();

    // The gate's call with its global values `str_app_ids` and `str_keys` (not on iOS): makes the
    // installed-games list when both are given and scans for the listed games.
    static void scanInstalledGames(const std::optional<std::string>& packageIds,
                                   const std::optional<std::string>& keys);
    // Null until made (by the scan or the first authentication request).
    static StorageInstalledGames* storageInstalledGames();
    // The consent choices changed: the installed-games list, when there is one, takes the new rights.
    static void reloadStorageRights();
    static InterstitialAds* interstitial();
    static MoreGamesApp* moreGamesApp();

    // Click paths and reports the kit's screens use.
    struct BannerGame {
        std::string gameId, campaignId, marketUrl;  // as the banner list gives them
        int masterId = 0;                           // current when the icon was made
    };
    // "bannerClicked", the click form to sendData/click, then the store page.
    static void bannerClick(const BannerGame& game);
    // The three-icon banner's impression: every listed game's campaign and game id.
    static void reportBannerImpression(const nlohmann::json& list);
    // A carousel entry's impression.
    static void reportCarouselImpression(const nlohmann::json& game);
    // Asks for the next banner list (campaign/view).
    static void getCampaign();

    // Debug text: debugLog replaces testEventText(); log does the same with "[CorVane] " before the text.
    static void debugLog(const std::string& text);
    static void log(const std::string& text);
    static const std::string& testEventText();

    // State, as the kit's screens and tests read it.
    static const std::string& gameKey();
    static int bannerVersion();
    static int bannerAlignment();
    static std::shared_ptr<stage::DisplayObject> host();
    // The content rating taken from the gate when the kit started: the `age` parameter.
    static const std::string& age();
    static const std::string& contentRating() { return age(); }
    static int masterId();
    static int getAuthLoaded();
    static int moreGameListloaded();
    static const std::string& moreGamesAppList();
    static bool moreGamesEnable();
    // The kit's server has given its list for this run and it has no game to show: the panel stays shut,
    // and the kit does not ask again.
    static bool answeredWithoutGames();
    static void setMoreGamesEnable(bool enable);
    static bool appDeactivatedNow();
    static std::string corvaneURL();
    // The banner lists: the one shown now and the prefetched one; the backdrops' picture names.
    static const std::optional<nlohmann::json>& dataLoaded();
    static const std::optional<nlohmann::json>& dataNextLoaded();
    static const std::string& imageH();
    static const std::string& imageV();
    static bool panelOpen();
    // Where the last show() asked for the banner: its area in the host and the icon container inside it.
    struct Placement {
        std::string type;
        double x = 0, y = 0, width = 0, height = 0;
        double contX = 0, contY = 0, contWidth = 0, contHeight = 0, thumbSize = 0;
        std::weak_ptr<stage::DisplayObject> host;
    };
    static const Placement& params();

    // One call the kit was asked to make.
    struct Call {
        std::string what;             // "showMoreGamesApp", "showInterstitialAds", "show", "hide"
        std::string type;             // show's type
        std::vector<double> numbers;  // show: x, y, w, h, cx, cy, cw, ch, thumb; showInterstitialAds: delay
        const stage::DisplayObject* host = nullptr;
    };
    static const std::vector<Call>& calls();

    // Test hooks: open or close the panel as if the kit had shown it (after the start); dispatch a kit event.
    static void setPanelOpenForTest(bool open);
    static void dispatchForTest(const std::string& eventType);
    // Which answer handler feedAnswerForTest reaches.
    enum class Answer { Auth, Campaign, MoreApps, InterstitialImpression, BannerImpression };
    // Hands an answer text to its handler as if it had come from the server (fuzzing, tests).
    static void feedAnswerForTest(Answer kind, const std::string& text);
    // For tests only: forgets everything (stored values, the started state, listeners, the log, DISPACHER()'s
    // listeners, the services, the app group and the native extension's wrapper).
    static void reset();
};

}  // namespace com::corvane
