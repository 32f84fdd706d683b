#include "com/corvane/cor_vane.h"

#include "gate/boot_up.h"
#include "stage/log.h"
#include "stage/stage.h"

namespace com::corvane {
namespace {

void trace(const std::string& line) { stage::log("[CorVane] " + line); }

// The kit's listeners on the stage. Held by the facade's state only, so dropping the state (reset) leaves the
// stage's registrations without an owner, and the stage skips them.
class KitListener {
  public:
    explicit KitListener(std::function<bool()> panelOpen, std::function<void()> closePanel)
        : panelOpen_(std::move(panelOpen)), closePanel_(std::move(closePanel)) {}

    void onDeactivate(stage::Event&) { trace("deactivate"); }
    void onActivate(stage::Event&) { trace("activate"); }
    void onKeyDown(stage::Event& e) {
        const bool back = e.keyCode == stage::keys::BACK;
        if (!back && e.keyCode != stage::keys::MENU) return;
        // The back key never leaves the app from here; the leave/resume dialog asks first.
        if (back) e.preventDefault();
        if (!panelOpen_()) return;
        closePanel_();
        e.stopImmediatePropagation();
    }

  private:
    std::function<bool()> panelOpen_;
    std::function<void()> closePanel_;
};

}  // namespace

struct CorVane::State {
    std::weak_ptr<stage::DisplayObject> host;
    std::string key;
    int bannerVersion = 2;
    int alignment = 0;
    bool initCalled = false;
    bool started = false;
    bool waitLogged = false;
    std::string contentRating = "T";
    bool panelOpen = false;
    std::vector<Call> calls;
    std::unique_ptr<stage::EventDispatcher> dispatcher = std::make_unique<stage::EventDispatcher>();
    std::shared_ptr<KitListener> listener;
};

CorVane::State& CorVane::state() {
    static State s;
    return s;
}

stage::EventDispatcher& CorVane::DISPACHER() { return *state().dispatcher; }

void CorVane::reset() {
    State& s = state();
    s = State{};
}

void CorVane::init(const std::shared_ptr<stage::DisplayObject>& host, std::string key, int bannerVersion,
                   int alignment) {
    State& s = state();
    s.host = host;
    s.key = std::move(key);
    s.bannerVersion = bannerVersion;
    s.alignment = alignment;
    s.initCalled = true;
}

void CorVane::initByEvent() {
    State& s = state();
    if (s.started) return;
    const auto hostClip = s.host.lock();
    stage::Stage* stageOfHost = hostClip ? hostClip->stage() : nullptr;
    if (!s.initCalled || !stageOfHost) {
        // The preloader calls this on every frame; say it once.
        if (!s.waitLogged) trace(s.initCalled ? "the host is not on a stage yet" : "initByEvent before init");
        s.waitLogged = true;
        return;
    }
    s.started = true;
    s.contentRating = gate::BootUp::exists() ? gate::BootUp::instance()->getContentRating() : "T";
    s.listener = std::make_shared<KitListener>([] { return state().panelOpen; }, [] { closePanel(); });
    stageOfHost->on(stage::events::DEACTIVATE, s.listener, &KitListener::onDeactivate, kListenerPriority);
    stageOfHost->on(stage::events::ACTIVATE, s.listener, &KitListener::onActivate, kListenerPriority);
    stageOfHost->on(stage::events::KEY_DOWN, s.listener, &KitListener::onKeyDown, kListenerPriority);
    trace("started, content rating " + s.contentRating);
}

bool CorVane::started() { return state().started; }

void CorVane::closePanel() {
    State& s = state();
    if (!s.panelOpen) return;
    s.panelOpen = false;
    stage::Event e(MOREAPPS_DISMISSED);
    s.dispatcher->dispatchEvent(e);
}

void CorVane::showMoreGamesApp(const std::shared_ptr<stage::DisplayObject>& host) {
    state().calls.push_back({"showMoreGamesApp", "", {}, host.get()});
}

void CorVane::showInterstitialAds(const std::shared_ptr<stage::DisplayObject>& clip, double delayMs) {
    state().calls.push_back({"showInterstitialAds", "", {delayMs}, clip.get()});
}

void CorVane::show(const std::string& type, double x, double y, double width, double height,
                   const std::shared_ptr<stage::DisplayObject>& host, double containerX, double containerY,
                   double containerWidth, double containerHeight, double thumbSize) {
    state().calls.push_back(
        {"show",
         type,
         {x, y, width, height, containerX, containerY, containerWidth, containerHeight, thumbSize},
         host.get()});
}

bool CorVane::hide() {
    state().calls.push_back({"hide", "", {}, nullptr});
    closePanel();
    return false;
}

const std::string& CorVane::gameKey() { return state().key; }
int CorVane::bannerVersion() { return state().bannerVersion; }
int CorVane::bannerAlignment() { return state().alignment; }
std::shared_ptr<stage::DisplayObject> CorVane::host() { return state().host.lock(); }
const std::string& CorVane::contentRating() { return state().contentRating; }
bool CorVane::panelOpen() { return state().panelOpen; }
const std::vector<CorVane::Call>& CorVane::calls() { return state().calls; }

void CorVane::setPanelOpenForTest(bool open) {
    if (open)
        state().panelOpen = true;
    else
        closePanel();
}

void CorVane::dispatchForTest(const std::string& eventType) {
    stage::Event e(eventType);
    state().dispatcher->dispatchEvent(e);
}

}  // namespace com::corvane
