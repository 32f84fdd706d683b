/*
 * Runs the cross-promotion kit as static calls over one shared state object, which st() returns. A
 * screen call or click builds an address from the current consent answers and the stored state and
 * hands it to send(); the body that comes back goes to a take...Answer handler, which updates the
 * state and the screens' lists. Banner lists are fetched ahead: show() displays what an earlier
 * answer left in dataNextLoaded, then asks for the next. configure() and init() fill the stores
 * first; initByEvent() then makes the screens and sends the first request.
 */
#include "com/corvane/cor_vane.h"

#include <functional>

#include "com/corvane/app_group.h"
#include "com/corvane/banner.h"
#include "com/corvane/extension/corvane.h"
#include "com/corvane/interstitial_ads.h"
#include "com/corvane/more_games_app.h"
#include "com/corvane/storage_installed_games.h"
#include "com/corvane/utils/answer.h"
#include "com/corvane/utils/checks.h"
#include "com/corvane/utils/path.h"
#include "platform/device.h"
#include "platform/http.h"
#include "platform/links.h"
#include "platform/reachability.h"
#include "platform/storage.h"
#include "stage/log.h"
#include "stage/stage.h"

namespace com::corvane {

using nlohmann::json;

namespace {

// The kit's listeners on the stage, held by the kit's state only: once reset() drops the state, the stage
// skips them.
class KitListener {
  public:
    void onDeactivate(stage::Event&);
    void onActivate(stage::Event&);
    void onKeyDown(stage::Event& e);
};

// What the kit remembers between calls, in one object, so that reset() can drop it by assigning a
// fresh one. A field added here is reset with the rest; state kept elsewhere needs its own line in
// reset().
struct KitState {
    KitServices services;
    std::weak_ptr<stage::DisplayObject> host;
    std::string key;
    // What init() was given. initByEvent() copies both into bannerVersion and alignment, the
    // values in use, which an authentication answer may then change.
    int initBannerVersion = 2;
    int initAlignment = 0;
    bool initCalled = false;
    bool started = false;
    bool waitLogged = false;

    std::string age = "-1";
    int bannerVersion = 2;
    int alignment = 0;
    int getAuthLoaded = 0;
    int masterId = 0;
    // Starts at -1, so a more-games call before the start sends nothing; the tick that
    // initByEvent() arranges is what first sets it to 0.
    int moreGameListloaded = -1;
    std::string moreGamesAppList;
    bool moreGamesEnable = false;
    bool appDeactivatedNow = false;
    std::string testEventText;
    // The list on show and the one waiting for the next show(). Answers fill only the second, so
    // one that arrives while a banner is up leaves the shown list alone.
    std::optional<json> dataLoaded, dataNextLoaded;
    std::string imageH, imageV;
    CorVane::Placement placement;

    // Null until made: ensureInstalledList() makes the first, initByEvent() the other two.
    std::unique_ptr<StorageInstalledGames> installed;
    std::unique_ptr<InterstitialAds> interstitial;
    std::unique_ptr<MoreGamesApp> moreGames;

    // Not owned: it belongs to the host's stage, which has to outlive the kit's use of it. While
    // it is null, the functions that start the timers do nothing.
    stage::Scheduler* scheduler = nullptr;
    stage::TimerId authTimer = 0;
    stage::TimerId moreAppsTimer = 0;
    // Timers, requests and the network listener hold this weakly: after reset() nothing of an old run acts.
    std::shared_ptr<int> token = std::make_shared<int>(0);
    std::shared_ptr<KitListener> listener;
    // Each show or hide call leaves an entry, also when it ends up doing nothing. An entry's host
    // pointer keeps nothing alive, so compare it but do not follow it.
    std::vector<CorVane::Call> calls;
    std::unique_ptr<stage::EventDispatcher> dispatcher = std::make_unique<stage::EventDispatcher>();
};

// Built on first use. reset() assigns into this same object, so a KitState reference stays valid
// across it, while pointers to what its unique_ptr members held do not.
KitState& st() {
    static KitState s;
    return s;
}

// The configured consent, or else gateConsent(), which is fetched once and kept for the process,
// across reset() too.
std::shared_ptr<const KitConsent> consent() {
    static const std::shared_ptr<KitConsent> gate = gateConsent();
    const auto& c = st().services.consent;
    return c ? c : gate;
}

Path path() { return Path(st().services.kitHost); }

void dispatchKit(const char* type) {
    stage::Event e(type);
    st().dispatcher->dispatchEvent(e);
}

// The device id as requests send it: the tracking id while the measure right is given, else "null".
std::optional<std::string> deviceId() {
    const auto c = consent();
    if (!c->measureAdPerformanceSupported()) return std::nullopt;
    return c->trackingId();
}

// The installed-games list while the select right is given, else "null".
std::optional<std::string> installedGames() {
    if (!consent()->selectPersonalisedAdsSupported()) return std::nullopt;
    // With the right given but no list made yet, the result is an empty text; only the missing
    // right gives nullopt.
    return st().installed ? st().installed->istalledGames() : std::string();
}

// Holds a value for any input, so a missing id goes out as whatever number toInt() makes of it and
// not as "null".
std::optional<std::string> intText(const json& v) { return std::to_string(toInt(v)); }

using AnswerFn = std::function<void(const std::string& body)>;

// Kit answers are small JSON texts; anything bigger is refused by the HTTP layer as it arrives.
platform::HttpOptions answerOptions() {
    platform::HttpOptions o;
    o.maxBytes = AnswerLimits::kMaxAnswerBytes;
    return o;
}

// Sends a GET (or, with `form`, a form POST) to the kit server. A failed transfer (no answer, a status
// outside 2xx, over the size cap) is logged; an answer goes to `onAnswer` (none: not read).
void send(const std::string& what, const std::string& url, AnswerFn onAnswer = nullptr,
          const platform::FormFields* form = nullptr) {
    KitState& s = st();
    CorVane::debugLog(url);
    if (!s.services.http) {
        CorVane::log(what + ": no network layer, nothing sent");
        return;
    }
    // The answer comes after this call has returned; the weak token keeps the callback from
    // touching a state that reset() has replaced meanwhile.
    std::weak_ptr<int> alive = s.token;
    // Whether this is a form post is captured as a bool, because `form` points at the caller's
    // local, which may be gone when the answer comes.
    auto done = [what, alive, onAnswer = std::move(onAnswer),
                 post = form != nullptr](const platform::HttpResult& r) {
        if (alive.expired()) return;
        if (!r.ok) {
            // A banner click's failure goes to the debug output instead of the kit's debug text.
            if (post)
                stage::log("[CorVane] " + what + ": " + r.error);
            else
                CorVane::log(what + ": " + r.error);
            return;
        }
        if (onAnswer) onAnswer(r.body);
    };
    if (form)
        s.services.http->postForm(url, *form, std::move(done), answerOptions());
    else
        s.services.http->get(url, std::move(done), answerOptions());
}

// The answer as JSON, or nullopt after logging why it was dropped.
std::optional<json> read(const std::string& what, const std::string& body) {
    std::string error;
    auto j = parseAnswer(body, error);
    if (!j) CorVane::log(what + ": " + error);
    return j;
}

// true and non-zero numbers count as success: true and 1 pass, while false, 0, null and a text
// such as "1" do not.
bool accepted(const json& success) {
    if (success.is_boolean()) return success.get<bool>();
    return success.is_number() && toInt(success) != 0;
}

// Each game's campaign and game id as the server sent them, "c_g" joined by ",".
std::string pairsAsSent(const json& list) {
    // Campaign 7 with game 31 and campaign 9 with game 12 give "7_31,9_12".
    std::string out;
    const json& games = field(list, "games");
    if (!games.is_array()) return out;
    for (const json& g : games) {
        const auto c = asText(field(g, "campaign_id"));
        const auto id = asText(field(g, "id_game"));
        // A game lacking either id is left out whole, so no pair is built from a missing id.
        if (!c || !id) continue;
        if (!out.empty()) out += ',';
        out += *c + "_" + *id;
    }
    return out;
}

// The address comes from the server, so it is opened only after isStorePage() accepts it. A
// refusal is logged and stops nothing else: the click report goes out either way.
void openStorePage(const json& url) {
    const KitServices& s = st().services;
    const std::string u = url.is_string() ? url.get<std::string>() : std::string();
    if (!isStorePage(u)) {
        CorVane::log("refused store page '" + excerpt(u, 120) + "'");
        return;
    }
    if (s.links) s.links->open(u);
}

// ---------------------------------------------------------------- throttles

void startAuthTimer();

// Opens the throttle whatever came of the last request, but asks nothing itself. Asked at 0 s and
// failed at 2 s: a network change at 3 s is ignored, the tick at 6 s sets 0, and a change at 7 s
// asks again.
void onAuthTick() {
    KitState& s = st();
    s.authTimer = 0;
    s.getAuthLoaded = 0;
}

void startAuthTimer() {
    KitState& s = st();
    // A running timer is left alone, so an answer at 2 s does not push the tick beyond 6 s.
    if (!s.scheduler || s.scheduler->active(s.authTimer)) return;
    s.authTimer = s.scheduler->delay(CorVane::kAuthThrottleMs, onAuthTick, s.token);
}

void onMoreAppsTick() {
    KitState& s = st();
    s.moreAppsTimer = 0;
    // 1 is kept: once a valid list is in, no further request goes out. After no answer or a bad
    // one the value is still -1, and 0 lets the next tap ask again.
    if (s.moreGameListloaded != 1) s.moreGameListloaded = 0;
}

void startMoreAppsTimer() {
    KitState& s = st();
    if (!s.scheduler) return;
    // Unlike the authentication timer this one is restarted, so the 1.5 s count from the latest
    // call and two ticks are never pending together.
    s.scheduler->cancel(s.moreAppsTimer);
    s.moreAppsTimer = s.scheduler->delay(CorVane::kMoreAppsThrottleMs, onMoreAppsTick, s.token);
}

void ensureInstalledList() {
    KitState& s = st();
    // One list serves both the scan and the authentication request: whichever comes first makes
    // it, the other finds it. It is given the consent of that moment; later choices reach it
    // through reloadStorageRights().
    if (!s.installed) s.installed = std::make_unique<StorageInstalledGames>(s.key, s.services, consent());
}

// ---------------------------------------------------------------- answers

void takeAuthAnswer(const std::string& body) {
    KitState& s = st();
    // Two requests can be under way when the first takes longer than 6 s. Asked at 0 s and again
    // at 7 s: the first answer, at 8 s, is taken; the second, at 9 s, is ignored, as the tick is
    // not due before 13 s.
    if (s.getAuthLoaded == 1) {
        CorVane::log("getAuth: an answer was taken already, this one is ignored");
        return;
    }
    // Set before the body is read, so a malformed answer also holds the throttle until the next
    // tick.
    s.getAuthLoaded = 1;
    // An answer later than the 6 s tick finds the timer stopped; restart it, so the throttle opens again.
    startAuthTimer();
    const auto j = read("getAuth", body);
    if (!j) return;
    s.masterId = toInt(field(*j, "master_id"));
    if (!accepted(field(*j, "success"))) {
        CorVane::log("Cant't load the CorVane API. Put a correct game key.");
        return;
    }
    const auto h = asText(field(*j, "image_h")), v = asText(field(*j, "image_v"));
    s.imageH = h.value_or("");
    s.imageV = v.value_or("");
    if (const json& banners = field(*j, "banners"); banners.is_object()) s.dataNextLoaded = banners;
    // An accepted answer closes the more-apps throttle too, even when it carries no `moreapps`
    // object.
    s.moreGameListloaded = 1;
    const json& moreapps = field(*j, "moreapps");
    // The screens exist only after the start, and feedAnswerForTest() can bring an answer here
    // before it, hence the null tests.
    if (moreapps.is_object() && s.moreGames) s.moreGames->newGamesListFromServer(moreapps);
    if (const json& inter = field(*j, "interstitials"); !inter.is_null() && s.interstitial)
        s.interstitial->newGamesListFromServer(inter, true);
    if (moreapps.is_object()) {
        // A total of 0 or less closes an open panel and switches it off, while an answer without
        // `moreapps` leaves both the flag and the panel as they were.
        if (toInt(field(moreapps, "total")) <= 0) {
            s.moreGamesEnable = false;
            if (s.moreGames) s.moreGames->hide();
        } else {
            s.moreGamesEnable = true;
            s.moreGamesAppList = pairsAsSent(moreapps);
        }
    }
    // 0 leaves the value in force: with version 2 from init(), a banner_version of 3 gives 3 and
    // one of 0 keeps 2. The same holds for the alignment.
    if (const int version = toInt(field(*j, "banner_version")); version != 0) s.bannerVersion = version;
    if (const int align = toInt(field(*j, "banner_align")); align != 0) s.alignment = align;
    // The icons of the new list start loading now, in the size of the banner version just set.
    Banner::setBackdrops(s.imageH, s.imageV);
    if (const json& banners = field(*j, "banners"); banners.is_object()) Banner::prefetch(banners);
}

void takeCampaignAnswer(const std::string& body) {
    const auto j = read("getCampaign", body);
    if (!j) return;
    // Here the whole answer is the list, whereas the authentication answer nests it under
    // `banners`.
    if (!field(*j, "games").is_array()) {
        CorVane::log("CorVane.getCampaign: " + excerpt(body));
        return;
    }
    // Replaces a waiting list even if it was never shown.
    st().dataNextLoaded = *j;
    Banner::prefetch(*j);
}

void takeMoreAppsAnswer(const std::string& body) {
    KitState& s = st();
    const auto j = read("getMoreApps", body);
    if (!j) return;
    // Only a valid list closes the throttle for the run; a bad one lets the next tap ask again.
    if (!field(*j, "games").is_array()) {
        CorVane::log("CorVane.getMoreApps: " + excerpt(body));
        return;
    }
    s.moreGameListloaded = 1;
    s.moreGamesAppList = pairsAsSent(*j);
    if (s.moreGames) s.moreGames->newGamesListFromServer(*j);
    // Can only switch the panel on. With a total of 0 the flag keeps its value, so
    // answeredWithoutGames() turns true if nothing had enabled the panel.
    if (toInt(field(*j, "total")) > 0) s.moreGamesEnable = true;
}

// The reply to an impression report can bring new interstitials. They are taken only when `result`
// is exactly "ok"; a reply with another result is dropped without a log line and the present list
// stays.
void takeInterstitialImpressionAnswer(const std::string& body) {
    const auto j = read("interstitialImpression", body);
    if (!j) return;
    const json& result = field(*j, "result");
    if (!result.is_string() || result.get<std::string>() != "ok") return;
    if (st().interstitial) st().interstitial->newGamesListFromServer(field(*j, "interstitials"), false);
}

void takeBannerImpressionAnswer(const std::string& body) { CorVane::log("Impression: " + excerpt(body)); }

// ---------------------------------------------------------------- requests

void getAuth() {
    KitState& s = st();
    const auto c = consent();
    const auto tracking = c->trackingId();
    // Stays false without the storage right or a store, so a device that cannot remember its first
    // run does not report an installation on each start.
    bool install = false;
    std::optional<std::string> storedUdid;
    if (c->storageSupported() && s.services.storage) {
        if (const auto data = s.services.storage->store(CorVane::DATA_STORE)) {
            // The key's absence marks a first installation; it counts as written also without a tracking id.
            if (!data->has("UDID")) {
                install = true;
                data->set("UDID", tracking ? json(*tracking) : json());
                data->flush();
                CorVane::log("Registered Device");
            }
            const json stored = data->get("UDID");
            const json now = tracking ? json(*tracking) : json();
            // Keeps the stored id in step with the consent: if "A" was stored and there is no
            // tracking id now, null overwrites it. Right after a first write the two are equal and
            // nothing is written twice.
            if (stored != now) {
                data->set("UDID", now);
                data->flush();
            }
            if (now.is_string()) storedUdid = now.get<std::string>();
        }
    }
    // For the debug text only; a missing extension does not stop the request.
    std::string vendor = "none";
    try {
        vendor = extension::Corvane::service().uniqueId().value_or("none");
    } catch (const std::exception&) {
    }
    CorVane::debugLog("advertiser id: " + c->advertiserId() + ", vendor id: " + vendor +
                      ", UDID: " + storedUdid.value_or("none") + ", IBA: " + (c->isIBA() ? "true" : "false"));
    // `udid` is deviceId(), which hangs on the measure right, and not the stored UDID, which hangs
    // on the storage right and goes only into the debug text.
    const std::string url = path().route("getAuth/index", {{"key", s.key},
                                                           {"install", install ? "true" : "false"},
                                                           {"udid", deviceId()},
                                                           {"instantiate", "true"},
                                                           {"installed_games", installedGames()},
                                                           {"age", s.age}});
    send("getAuth", url, takeAuthAnswer);
}

void getAuthHnd() {
    KitState& s = st();
    // -1 and 1 both refuse: a request is out, or its answer came and the tick has not followed
    // yet.
    if (s.getAuthLoaded != 0) return;
    // The order counts: installedGames() reads the list made here, and -1 has to be in place
    // before the request goes out, because takeAuthAnswer() sets 1 and that must not be
    // overwritten.
    ensureInstalledList();
    s.getAuthLoaded = -1;
    startAuthTimer();
    getAuth();
}

void getMoreApps() {
    KitState& s = st();
    send("getMoreApps",
         path().route("campaign/viewMoreapps",
                      {{"key", s.key}, {"installed_games", installedGames()}, {"age", s.age}}),
         takeMoreAppsAnswer);
}

void loadListForMoreGamesApp() {
    KitState& s = st();
    // Only 0 lets a request out. -1 is set before sending, so the 1 of a valid answer is not
    // overwritten.
    if (s.moreGameListloaded != 0) return;
    s.moreGameListloaded = -1;
    startMoreAppsTimer();
    getMoreApps();
}

// The game hears of the click first, then the store page opens, then the report goes out. No
// answer handler is passed, so the reply is not read.
void moreAppsClick(const json& record) {
    dispatchKit(CorVane::MOREAPPS_CLICKED);
    openStorePage(field(record, "market_url"));
    send("moreappsClick",
         path().route("sendData/moreappsClick", {{"id_campaign", intText(field(record, "campaign_id"))},
                                                 {"game_id", intText(field(record, "id_game"))},
                                                 {"master_id", std::to_string(st().masterId)},
                                                 {"device_id", deviceId()}}));
}

void interstitialClick(const json& game) {
    dispatchKit(CorVane::INTERSTITIAL_CLICKED);
    // The event goes out for any click, but without a game object there is neither a page to open
    // nor an id to report.
    if (!game.is_object()) return;
    openStorePage(field(game, "market_url"));
    send("interstitialClick",
         path().route("sendData/interstitialClick",
                      {{"id_campaign", asText(field(game, "campaign_id"))},
                       {"master_id", std::to_string(st().masterId)},
                       {"interstitial_creative_id", asText(field(game, "interstitial_creative_id"))},
                       {"game_id", asText(field(game, "game_id"))},
                       {"key", st().key},
                       {"device_id", deviceId()}}));
}

// The banner's end: the panel closes with it ("moreAppsDismissed" when it was open).
void closeBanner() {
    KitState& s = st();
    if (s.moreGames) s.moreGames->hide();
    // dataLoaded() is empty from here until the timer in show() fills it again; the waiting list
    // is kept for that.
    s.dataLoaded.reset();
    Banner::hide();
}

// ---------------------------------------------------------------- stage listeners

void KitListener::onDeactivate(stage::Event&) { st().appDeactivatedNow = true; }
void KitListener::onActivate(stage::Event&) { st().appDeactivatedNow = false; }

void KitListener::onKeyDown(stage::Event& e) {
    const bool back = e.keyCode == stage::keys::BACK;
    if (!back && e.keyCode != stage::keys::MENU) return;
    // The system never leaves the app by itself: the leave/resume dialog asks first.
    if (back) e.preventDefault();
    // hide() tells whether a panel was open. Only then is the key used up, so that later
    // listeners, the leave/resume dialog among them, do not react to the same press.
    if (st().moreGames && st().moreGames->hide()) e.stopImmediatePropagation();
}

}  // namespace

// ---------------------------------------------------------------- facade

void CorVane::configure(KitServices services) {
    st().services = std::move(services);
    // Read back from the state, as `services` has been moved from by now.
    extension::Corvane::useBridge(st().services.extensions);
}

const KitServices& CorVane::services() { return st().services; }

// A reference taken here ends with reset(), which replaces the dispatcher object; listeners have
// to be registered again after it.
stage::EventDispatcher& CorVane::DISPACHER() { return *st().dispatcher; }

void CorVane::reset() {
    Banner::reset();
    // Dropping the old token here is what silences pending timers, requests and the network
    // listener, since each is tied to it. No timer has to be cancelled by hand.
    st() = KitState{};
    AppGroup::reset();
    extension::Corvane::reset();
}

void CorVane::debugLog(const std::string& text) { st().testEventText = text; }

void CorVane::log(const std::string& text) { st().testEventText = "[CorVane] " + text; }

const std::string& CorVane::testEventText() { return st().testEventText; }

void CorVane::init(const std::shared_ptr<stage::DisplayObject>& host, std::string key, int bannerVersion,
                   int alignment) {
    KitState& s = st();
    // A host destroyed before the start counts as off the stage, so initByEvent() goes on waiting.
    s.host = host;
    s.key = std::move(key);
    s.initBannerVersion = bannerVersion;
    s.initAlignment = alignment;
    // Put in use at once too, so bannerVersion() and bannerAlignment() give these values before
    // the start.
    s.bannerVersion = bannerVersion;
    s.alignment = alignment;
    s.initCalled = true;
}

void CorVane::initByEvent() {
    KitState& s = st();
    if (s.started) return;
    const auto hostClip = s.host.lock();
    stage::Stage* stageOfHost = hostClip ? hostClip->stage() : nullptr;
    if (!s.initCalled || !stageOfHost) {
        // The preloader calls this on every frame; say it once.
        if (!s.waitLogged) log(s.initCalled ? "the host is not on a stage yet" : "initByEvent before init");
        s.waitLogged = true;
        return;
    }
    // 1-2: the values of this run, then started.
    s.age = consent()->contentRating();
    s.bannerVersion = s.initBannerVersion;
    s.alignment = s.initAlignment;
    // Set before the steps below, so that an exception out of one of them does not make the
    // preloader's next call start the kit a second time.
    s.started = true;
    log("started, game key " + s.key + ", age " + s.age);
    // 3: the data sides of the interstitial and the panel.
    s.interstitial = std::make_unique<InterstitialAds>(
        s.key, interstitialClick,
        InterstitialAds::Deps{
            .http = s.services.http,
            .storage = s.services.storage,
            .library = s.services.library,
            .storageRight = [] { return consent()->storageSupported(); },
            .stage = stageOfHost,
            .screen = s.services.device ? s.services.device->screenSize() : platform::ScreenSize{1280, 768}});
    // storageRight is a function and not a value, so each check sees the consent of that moment.
    // The interstitial above gets the same.
    s.moreGames = std::make_unique<MoreGamesApp>(
        s.key, moreAppsClick,
        MoreGamesApp::Cache{.http = s.services.http, .storage = s.services.storage, .storageRight = [] {
                                return consent()->storageSupported();
                            }});
    s.moreGames->attach(*stageOfHost);
    // 4-5: the throttles run on the host stage's timers; authentication goes out now.
    s.scheduler = &stageOfHost->scheduler();
    // Relies on the steps before it: the answer handler feeds the two screens just made, and
    // without the scheduler no tick would set getAuthLoaded back to 0.
    getAuthHnd();
    // 6: network changes.
    if (s.services.reachability) {
        // The service keeps its listeners for good; this one goes quiet when the kit is reset.
        s.services.reachability->onChange([alive = std::weak_ptr<int>(s.token)](bool) {
            // The listener's argument is not looked at: every reported change asks, and the
            // throttle decides whether a request goes out.
            if (!alive.expired()) hndNewWork();
        });
    } else {
        log("ERROR:: could not instantiate hndNewWork");
    }
    // 7: the native extension; the kit runs on without it.
    try {
        extension::Corvane::init();
    } catch (const std::exception& e) {
        log(std::string("ERROR::") + e.what());
    }
    // 8: the more-apps list may be asked for 1.5 s from now.
    s.moreGameListloaded = -1;
    // The tick turns -1 into 0, unless an authentication answer has set 1 by then.
    startMoreAppsTimer();
    // 9: before the game's own handlers of the same events.
    s.listener = std::make_shared<KitListener>();
    stageOfHost->on(stage::events::DEACTIVATE, s.listener, &KitListener::onDeactivate, kListenerPriority);
    stageOfHost->on(stage::events::ACTIVATE, s.listener, &KitListener::onActivate, kListenerPriority);
    stageOfHost->on(stage::events::KEY_DOWN, s.listener, &KitListener::onKeyDown, kListenerPriority);
}

bool CorVane::started() { return st().started; }

void CorVane::hndNewWork() {
    // Before the start there is no scheduler, so a request now would leave getAuthLoaded at -1
    // with no tick to open it again.
    if (!st().started) return;
    getAuthHnd();
}

void CorVane::showMoreGamesApp(const std::shared_ptr<stage::DisplayObject>& host) {
    KitState& s = st();
    s.calls.push_back({"showMoreGamesApp", "", {}, host.get()});
    // Comes before the flag is tested, so a tap while the panel is still switched off can fetch
    // the list. The answer opens nothing by itself: a later tap finds the flag set and shows the
    // panel.
    loadListForMoreGamesApp();
    if (!s.moreGamesEnable || !s.moreGames) return;
    s.moreGames->show(host);
    send("moreappsImpression",
         path().route("sendData/moreappsImpression", {{"id_campaigns", s.moreGamesAppList},
                                                      {"master_id", std::to_string(s.masterId)},
                                                      {"device_id", deviceId()}}));
}

void CorVane::showInterstitialAds(const std::shared_ptr<stage::DisplayObject>& clip, double delayMs) {
    KitState& s = st();
    s.calls.push_back({"showInterstitialAds", "", {delayMs}, clip.get()});
    if (!s.started || !s.interstitial) return;
    // One up at a time: a second ask while it is pending or shown shows nothing and reports nothing.
    if (s.interstitial->up()) return;
    s.interstitial->show(clip, delayMs);
    if (!s.interstitial->DATA()) return;
    dispatchKit(INTERSTITIAL_DISPLAYED);
    const json& games = field(*s.interstitial->DATA(), "games");
    // The event is out already; a template without games lacks only the report.
    if (!games.is_array() || games.empty()) return;
    // Points into the interstitial's own list, which the answer to this report may replace, so do
    // not use it after send().
    const json& g = games[0];
    send("interstitialImpression",
         path().route("sendData/interstitialImpression",
                      {{"id_campaign", asText(field(g, "campaign_id"))},
                       {"master_id", std::to_string(s.masterId)},
                       {"interstitial_creative_id", asText(field(g, "interstitial_creative_id"))},
                       {"game_id", asText(field(g, "game_id"))},
                       {"key", s.key},
                       {"device_id", deviceId()},
                       {"age", s.age},
                       {"installed_games", installedGames()}}),
         takeInterstitialImpressionAnswer);
}

void CorVane::show(const std::string& type, double x, double y, double width, double height,
                   const std::shared_ptr<stage::DisplayObject>& host, double containerX, double containerY,
                   double containerWidth, double containerHeight, double thumbSize) {
    KitState& s = st();
    s.calls.push_back(
        {"show",
         type,
         {x, y, width, height, containerX, containerY, containerWidth, containerHeight, thumbSize},
         host.get()});
    if (!s.started) return;
    // Closes the more-games panel as well, so its dismissal event goes out before the new banner
    // is built.
    closeBanner();
    const BannerParams params{
        type, x, y, width, height, containerX, containerY, containerWidth, containerHeight, thumbSize};
    // The timer does not keep the host alive. If the clip is gone within the 100 ms no banner is
    // built, though the list still moves on and the next one is asked for.
    std::weak_ptr<stage::DisplayObject> weakHost = host;
    s.placement = {type,      x,   y, width, height, containerX, containerY, containerWidth, containerHeight,
                   thumbSize, host};
    // The banner is built from the list fetched before, so it never waits for the server.
    s.scheduler->delay(
        100,
        [params, weakHost] {
            // The state is read when the timer fires, so a list, version or alignment that arrives
            // within the 100 ms still counts.
            KitState& k = st();
            // A missing or empty `games` fails here: nothing is built, and the waiting list stays
            // until an answer replaces it.
            if (k.dataNextLoaded && !field(*k.dataNextLoaded, "games").empty()) {
                k.dataLoaded = std::move(k.dataNextLoaded);
                // A moved-from optional still counts as holding a value, so it is emptied by hand;
                // otherwise a list would seem to be waiting.
                k.dataNextLoaded.reset();
                if (auto h = weakHost.lock())
                    Banner::build(params, h, *k.dataLoaded, k.bannerVersion, k.alignment);
            }
            // Runs also when nothing was built: a first show() may find no list, and this fetches
            // one for the second.
            getCampaign();
        },
        s.token);
}

bool CorVane::hide() {
    KitState& s = st();
    s.calls.push_back({"hide", "", {}, nullptr});
    if (s.started) closeBanner();
    return false;
}

void CorVane::getCampaign() {
    KitState& s = st();
    send("getCampaign",
         path().route("campaign/view",
                      {{"key", s.key}, {"installed_games", installedGames()}, {"age", s.age}}),
         takeCampaignAnswer);
}

void CorVane::bannerClick(const BannerGame& game) {
    dispatchKit(BANNER_CLICKED);
    // The master id is the one current when the icon was made. The other reports send
    // st().masterId, which a newer authentication answer may have changed.
    const platform::FormFields form{{"id_game", game.gameId},
                                    {"device_id", deviceId().value_or("null")},
                                    {"creative_id", std::to_string(toInt(json(game.campaignId)))},
                                    {"master_id", std::to_string(game.masterId)}};
    send("click", path().route("sendData/click", {}), nullptr, &form);
    openStorePage(game.marketUrl);
}

void CorVane::reportBannerImpression(const json& list) {
    std::string pairs;
    // The pairs look like those of pairsAsSent(), but they read `game_id` and go through toInt(),
    // so a game with a missing id is not left out.
    for (const json& g : firstGames(list)) {
        if (!pairs.empty()) pairs += ',';
        pairs +=
            std::to_string(toInt(field(g, "campaign_id"))) + "_" + std::to_string(toInt(field(g, "game_id")));
    }
    send("impression",
         path().route("sendData/impression", {{"id_campaigns", pairs},
                                              {"master_id", std::to_string(st().masterId)},
                                              {"device_id", deviceId()}}),
         takeBannerImpressionAnswer);
}

void CorVane::reportCarouselImpression(const json& game) {
    // One game, so its campaign and game id travel as separate parameters instead of a joined
    // pair, and the reply is not read.
    send("impression",
         path().route("sendData/impression", {{"id_campaign", intText(field(game, "campaign_id"))},
                                              {"master_id", std::to_string(st().masterId)},
                                              {"device_id", deviceId()},
                                              {"game_id", intText(field(game, "game_id"))}}));
}

void CorVane::scanInstalledGames(const std::optional<std::string>& packageIds,
                                 const std::optional<std::string>& keys) {
    // The start is not required, so the scan may run first and the first authentication request
    // then finds the list made here. It uses the stored game key, so init() has to come before it.
    if (!packageIds || !keys || packageIds->empty() || keys->empty()) return;
    ensureInstalledList();
    st().installed->retrieveInstalledGamesFromExternalFilesDir(st().key, *packageIds, *keys);
}

// Owned by the state: this pointer, like those to the two screens below, ends with reset().
StorageInstalledGames* CorVane::storageInstalledGames() { return st().installed.get(); }
void CorVane::reloadStorageRights() {
    if (st().installed) st().installed->loadStorageRights();
}
const CorVane::Placement& CorVane::params() { return st().placement; }
InterstitialAds* CorVane::interstitial() { return st().interstitial.get(); }
MoreGamesApp* CorVane::moreGamesApp() { return st().moreGames.get(); }

const std::string& CorVane::gameKey() { return st().key; }
int CorVane::bannerVersion() { return st().bannerVersion; }
int CorVane::bannerAlignment() { return st().alignment; }
// Null once the clip is destroyed, so test the result before use.
std::shared_ptr<stage::DisplayObject> CorVane::host() { return st().host.lock(); }
const std::string& CorVane::age() { return st().age; }
int CorVane::masterId() { return st().masterId; }
int CorVane::getAuthLoaded() { return st().getAuthLoaded; }
int CorVane::moreGameListloaded() { return st().moreGameListloaded; }
const std::string& CorVane::moreGamesAppList() { return st().moreGamesAppList; }
bool CorVane::moreGamesEnable() { return st().moreGamesEnable; }
// 1 alone is not enough: a list with games, or setMoreGamesEnable(true), makes this false.
bool CorVane::answeredWithoutGames() { return st().moreGameListloaded == 1 && !st().moreGamesEnable; }
void CorVane::setMoreGamesEnable(bool enable) { st().moreGamesEnable = enable; }
bool CorVane::appDeactivatedNow() { return st().appDeactivatedNow; }
std::string CorVane::corvaneURL() { return path().base(); }
// A reference to the live state: show(), hide() and reset() change what it refers to, so copy the
// list to keep it.
const std::optional<json>& CorVane::dataLoaded() { return st().dataLoaded; }
const std::optional<json>& CorVane::dataNextLoaded() { return st().dataNextLoaded; }
const std::string& CorVane::imageH() { return st().imageH; }
const std::string& CorVane::imageV() { return st().imageV; }
bool CorVane::panelOpen() { return st().moreGames && st().moreGames->isOpen(); }
const std::vector<CorVane::Call>& CorVane::calls() { return st().calls; }

void CorVane::setPanelOpenForTest(bool open) {
    // The panel object exists only after the start. Closing takes the real path through hide(),
    // dismissal event included.
    if (!st().moreGames) return;
    if (open)
        st().moreGames->setOpenForTest(true);
    else
        st().moreGames->hide();
}

void CorVane::dispatchForTest(const std::string& eventType) {
    stage::Event e(eventType);
    st().dispatcher->dispatchEvent(e);
}

// Goes past send(), so neither the token nor the transfer status is checked, and the state changes
// as for a real answer. A second Auth text is ignored until the tick, which does not come without
// a started kit.
void CorVane::feedAnswerForTest(Answer kind, const std::string& text) {
    switch (kind) {
        case Answer::Auth:
            takeAuthAnswer(text);
            break;
        case Answer::Campaign:
            takeCampaignAnswer(text);
            break;
        case Answer::MoreApps:
            takeMoreAppsAnswer(text);
            break;
        case Answer::InterstitialImpression:
            takeInterstitialImpressionAnswer(text);
            break;
        case Answer::BannerImpression:
            takeBannerImpressionAnswer(text);
            break;
    }
}

}  // namespace com::corvane
