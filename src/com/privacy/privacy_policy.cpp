#include "com/privacy/privacy_policy.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "com/privacy/privacy_text.h"
#include "localization/localization_gametitle.h"
#include "platform/device.h"
#include "platform/http.h"
#include "platform/storage.h"
#include "stage/content/library.h"
#include "stage/log.h"
#include "stage/picture.h"
#include "stage/stage.h"

namespace com::privacy {
namespace {

struct LibraryState {
    PrivacyEnvironment environment;
    InterpreterFactory factory;
    std::shared_ptr<PrivacyPolicy> instance;
};

LibraryState& state() {
    static LibraryState s;
    return s;
}

void log(const std::string& line) { stage::log("[PrivacyPolicy] " + line); }

// The offline default script: what the game does when the consent server cannot be asked.
constexpr const char* kOfflineDefaultScript =
    "btnMainConsent.scaleX:'0', onStart:' int_callback=0; int_iba=1; int_age=null; str_country=null; "
    "int_agree=null; int_coppa=0; int_coppa_eu=0; int_parental_check=0; goto=game;'";

// The values the offline default script sets, in its order (int_agree aside).
constexpr struct {
    const char* name;
    const char* value;
} kOfflineDefaults[] = {{"int_callback", "0"},      {"int_iba", "1"},   {"int_age", "null"},
                        {"str_country", "null"},    {"int_coppa", "0"}, {"int_coppa_eu", "0"},
                        {"int_parental_check", "0"}};

// Parts of the viewer's art, with its layout when the library has no McPolicy.
constexpr double kThumbTop = -260;
constexpr double kThumbRange = 555;
constexpr double kShownTextY = -340;
constexpr double kLineSize = 24;
constexpr double kPleaseConnectSize = 35;
// The scroll bar's track in the panel's art (gate/policy_panel: x 482 to 508, y -305 to 337 from the
// viewer's centre, so the thumb at either end stays on it), widened a little so a parent's click beside it
// still counts.
constexpr double kTrackLeft = 470;
constexpr double kTrackRight = 520;
constexpr double kTrackTop = -305;
constexpr double kTrackBottom = 337;
// Lines of text one notch of the mouse wheel scrolls.
constexpr double kLinesPerNotch = 3;

std::string httpWhy(const platform::HttpResult& r) {
    if (r.status != 0) return "status " + std::to_string(r.status);
    return r.error.empty() ? "no answer" : r.error;
}

bool isAnswer(const platform::HttpResult& r) { return r.ok && r.status >= 200 && r.status < 300; }

}  // namespace

std::string globalValueText(const GlobalValue& value) {
    struct {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(int v) const { return std::to_string(v); }
        std::string operator()(double v) const {
            if (std::isnan(v)) return "NaN";
            if (std::floor(v) == v && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.15g", v);
            return buf;
        }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
    } visit;
    return std::visit(visit, value);
}

// ----- PlatformPrivacy

std::string PlatformPrivacy::osCodeOf(const std::string& os) {
    if (os == "android") return "AND";
    if (os == "ios") return "IOS";
    if (os == "windows") return "WIN";
    if (os == "macos") return "MAC";
    if (os == "linux") return "LNX";
    std::string code = os.substr(0, 3);
    for (auto& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return code;
}

PlatformPrivacy::PlatformPrivacy(const platform::Device* device, const std::string& applicationId) {
    platformOS = osCodeOf(device ? device->osCode() : "linux");
    if (!applicationId.empty()) applicationID = applicationId;
    log("platform " + platformOS + ", application " + applicationID);
}

// ----- the singleton

void PrivacyPolicy::setup(PrivacyEnvironment environment) { state().environment = std::move(environment); }

void PrivacyPolicy::setInterpreterFactory(InterpreterFactory factory) {
    state().factory = std::move(factory);
}

std::shared_ptr<PrivacyPolicy> PrivacyPolicy::INS() {
    auto& s = state();
    if (!s.instance) {
        std::shared_ptr<const stage::Timeline> art;
        if (s.environment.library && s.environment.library->has("McPolicy"))
            art = s.environment.library->timeline("McPolicy");
        s.instance = stage::DisplayObject::create<PrivacyPolicy>(Token{}, std::move(art));
    }
    return s.instance;
}

bool PrivacyPolicy::exists() { return state().instance != nullptr; }

void PrivacyPolicy::reset() {
    auto& s = state();
    if (s.instance) {
        s.instance->hide();
        s.instance->cancelScriptDownload();
        if (s.instance->privacyId_ && s.environment.http) s.environment.http->cancel(s.instance->privacyId_);
    }
    s.instance.reset();
    s.environment = {};
}

PrivacyPolicy::PrivacyPolicy(Token, std::shared_ptr<const stage::Timeline> art)
    : stage::Clip(art ? std::move(art) : std::make_shared<const stage::Timeline>()),
      platform_(state().environment.device, state().environment.applicationId) {
    stop();
}

PrivacyPolicy::~PrivacyPolicy() = default;

void PrivacyPolicy::init() {
    // The viewer's parts: from the art, or drawn here when the library has none.
    auto artText = std::dynamic_pointer_cast<stage::TextField>(find("txt"));
    thumb_ = find("btnScroll");
    closeButton_ = find("btnClose");
    if (!find("bg"))
        addChildAt(stage::DisplayObject::create<stage::Shape>(stage::Rect{-560, -370, 1120, 740}, 0xF0FFFDF5),
                   0);
    if (artText) {
        textX_ = artText->x();
        textY_ = artText->y();
        textWidth_ = artText->boxWidth();
        format_ = artText->format();
        removeChild(artText);
    } else {
        textX_ = -500;
        textY_ = -330;
        format_.size = kLineSize;
        format_.color = 0x4A2F1A;
    }
    windowTop_ = textY_ - 10;
    windowBottom_ = 360;
    if (!thumb_) {
        thumb_ = stage::DisplayObject::create<stage::Shape>(stage::Rect{-10, -30, 20, 60}, 0xFFE76F51);
        thumb_->setName("btnScroll");
        thumb_->setX(525);
        addChild(thumb_);
    }
    if (!closeButton_) {
        closeButton_ = stage::DisplayObject::create<stage::Shape>(stage::Rect{-30, -30, 60, 60}, 0xFFE76F51);
        closeButton_->setName("btnClose");
        closeButton_->setPosition(525, -335);
        addChild(closeButton_);
    }
    text_ = stage::DisplayObject::create<stage::Container>();
    text_->setName("txt");
    text_->setX(textX_);
    addChildAt(text_, std::min<size_t>(1, numChildren()));
    topLimit_ = textY_;
    if (thumb_) thumb_->setVisible(showingText_);

    auto& env = state().environment;
    if (env.stage) {
        auto me = selfAs<PrivacyPolicy>();
        env.stage->on(stage::events::ENTER_FRAME, me, &PrivacyPolicy::onFrame);
        env.stage->on(stage::events::DEACTIVATE, me, &PrivacyPolicy::onDeactivate);
        env.stage->on(stage::events::EXITING, me, &PrivacyPolicy::onDeactivate);
    } else {
        log("no stage: the waits and retries do not run");
    }
    loadCachedText();
    requestPrivacyText();
}

// ----- set-up and the popup script

void PrivacyPolicy::init(const std::shared_ptr<stage::Container>& root, double stageWidth,
                         double stageHeight) {
    if (interpreter_) {
        log("init called twice; the second call is ignored");
        return;
    }
    root_ = root;
    auto& s = state();
    if (s.factory) {
        interpreter_ = s.factory(s.environment, *this);
    } else if (s.environment.storage) {
        interpreter_ = makeCtrlEUInterpreter(s.environment, *this);
    }
    // (Without storage there is no device to keep consent on: a gate built bare, as the services' own
    // tests build it, runs without popups.)
    if (!interpreter_) {
        // Without an interpreter there are no popups to show: the game goes on at once, as with an agreement.
        log("no popup interpreter; the popups end at once");
        if (allFormsClosedFun) allFormsClosedFun();
        return;
    }
    std::weak_ptr<PrivacyPolicy> weak = selfAs<PrivacyPolicy>();
    interpreter_->setAllFormsClosed([weak] {
        auto me = weak.lock();
        if (!me) return;
        // The end of the popups saved the values: get them onto the disk now.
        me->flushConsentStore();
        ++me->formsClosed_;
        if (me->allFormsClosedFun) me->allFormsClosedFun();
    });
    interpreter_->setSettingsHooks(settingsHooks);
    if (auto clip = interpreter_->clip()) {
        if (root) root->addChild(clip);
        clip->setScale(stageHeight / 768.0);
        clip->setPosition(stageWidth / 2, stageHeight / 2);
    }
    interpreter_->setAspectStageWH(stageHeight > 0 ? stageWidth / stageHeight : 1);

    if (intValue("int_agree") == 1) {
        runSavedScript();
        return;
    }
    startScriptDownload();
}

void PrivacyPolicy::runSavedScript() {
    const std::string script = interpreter_->defaultSettingsData();
    takenScript_ = script;
    interpreter_->parse(script);
    if (auto consent = btnMainConsent()) {
        const auto scale = intValue("int_btn_consent");
        consent->setScaleX(scale && *scale != 0 ? static_cast<double>(*scale) : 0.0);
    }
}

std::string PrivacyPolicy::requestQuery(bool privacyPage) const {
    // The two values go in as they are: the server reads them unencoded.
    if (privacyPage) return "?application_id=" + platform_.applicationID + "&os=" + platform_.platformOS;
    return "?&application_id=" + platform_.applicationID + "&os=" + platform_.platformOS;
}

void PrivacyPolicy::startScriptDownload() {
    waiting_ = true;
    waitCount_ = 0;
    auto& env = state().environment;
    if (!env.http || platform::isReservedInvalidHost(env.consentHost)) {
        // Failed as a request would, on the next tick (after the gate has finished its start).
        failureDue_ = true;
        return;
    }
    std::weak_ptr<PrivacyPolicy> weak = selfAs<PrivacyPolicy>();
    platform::HttpOptions options;
    options.maxBytes = MAX_BODY_BYTES;
    options.timeoutMs = 30000;
    downloadId_ = env.http->get(
        env.consentHost + "/consent.php" + requestQuery(false),
        [weak](const platform::HttpResult& r) {
            if (auto me = weak.lock()) me->onScriptAnswer(r);
        },
        options);
}

void PrivacyPolicy::cancelScriptDownload() {
    if (downloadId_ != 0) {
        if (auto* http = state().environment.http) http->cancel(downloadId_);
        downloadId_ = 0;
    }
}

void PrivacyPolicy::onScriptAnswer(const platform::HttpResult& result) {
    downloadId_ = 0;
    if (takenScript_) {
        log("popup script came after a script was taken; ignored");
        return;
    }
    if (!isAnswer(result)) {
        scriptFailed(httpWhy(result));
        return;
    }
    if (severStringLoaded) severStringLoaded();
    takeScript(result.body);
}

void PrivacyPolicy::takeScript(const std::string& script) {
    takenScript_ = script;
    waiting_ = false;
    const bool gateWaits = !intValue("int_agree");
    const int closedBefore = formsClosed_;
    interpreter_->parse(script);
    // Whatever the server's text, the start must end: a script that shows no popup and does not go to the
    // game would hold the game for ever.
    if (gateWaits && formsClosed_ == closedBefore && !interpreter_->popupShown()) {
        log("the popup script neither shows a popup nor goes to the game; running the offline default");
        loadDefaultGlobVar();
    }
}

void PrivacyPolicy::scriptFailed(const std::string& why) {
    log("popup script download failed: " + why);
    cancelScriptDownload();
    if (takenScript_) return;
    loadDefaultGlobVar();
    // With no agreement stored the consent record goes out once, whatever int_callback says.
    if (!intValue("int_agree")) makeCallbackToServer(false);
}

std::string PrivacyPolicy::offlineDefaultScript() const {
    bool anyStored = false;
    for (const auto& d : kOfflineDefaults)
        if (textValue(d.name)) anyStored = true;
    if (!anyStored) return kOfflineDefaultScript;
    // Answers already stored are kept (a device offline for a moment must not lose a child's flags, or its
    // ads would go untagged): the default fills only what is unset, and still ends the popups.
    std::string commands;
    for (const auto& d : kOfflineDefaults)
        if (!textValue(d.name) && std::string(d.value) != "null")
            commands += std::string(" ") + d.name + "=" + d.value + ";";
    return "btnMainConsent.scaleX:'0', onStart:'" + commands + " int_agree=null; goto=game;'";
}

void PrivacyPolicy::loadDefaultGlobVar() {
    waiting_ = false;
    const std::string script = offlineDefaultScript();
    takenScript_ = script;
    interpreter_->parse(script);
    if (auto consent = btnMainConsent()) consent->setScaleX(intValue("int_agree").value_or(0));
}

// ----- frame ticks

void PrivacyPolicy::onFrame(stage::Event&) {
    if (failureDue_) {
        failureDue_ = false;
        scriptFailed("the consent server cannot be reached");
    }
    if (waiting_) {
        if (takenScript_) {
            waiting_ = false;
        } else if (++waitCount_ > POPUP_REQUST_DELAY) {
            log("no popup script after " + std::to_string(POPUP_REQUST_DELAY) + " ticks; offline default");
            cancelScriptDownload();
            loadDefaultGlobVar();
        }
    }
    if (retryLoopRunning_ && !showingText_ && retries_ < CALL_TRY_MAX) {
        if (--countdown_ <= 0) {
            countdown_ = CALL_TRY_EVERY_SEC;
            ++retries_;
            requestPrivacyText();
        }
    }
    // A save in the popups (the "save" command, a finished callback) reaches the disk at the next tick.
    flushConsentStore();
}

void PrivacyPolicy::onDeactivate(stage::Event&) { flushConsentStore(); }

void PrivacyPolicy::flushConsentStore() {
    auto* storage = state().environment.storage;
    if (!storage || !interpreter_) return;
    if (auto store = storage->store(interpreter_->storeName()); store && store->dirty()) store->flush();
}

// ----- consent values

GlobalValue PrivacyPolicy::getGlobalValue(const std::string& name) const {
    if (!interpreter_) return {};
    return interpreter_->getVal(name);
}

void PrivacyPolicy::setGlobalValue(const std::string& name, const GlobalValue& value) {
    if (interpreter_) interpreter_->setVal(name, value);
}

std::optional<int> PrivacyPolicy::intValue(const std::string& name) const {
    const GlobalValue v = getGlobalValue(name);
    if (const int* i = std::get_if<int>(&v)) return *i;
    if (const double* d = std::get_if<double>(&v)) {
        if (std::isnan(*d)) return 0;
        return static_cast<int>(std::trunc(std::clamp(*d, -2147483648.0, 2147483647.0)));
    }
    if (const bool* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    if (const std::string* s = std::get_if<std::string>(&v)) {
        try {
            return static_cast<int>(std::stod(*s));
        } catch (const std::exception&) {
            return 0;
        }
    }
    return std::nullopt;
}

std::optional<std::string> PrivacyPolicy::textValue(const std::string& name) const {
    const GlobalValue v = getGlobalValue(name);
    if (std::holds_alternative<std::monostate>(v)) return std::nullopt;
    return globalValueText(v);
}

void PrivacyPolicy::makeCallbackToServer(bool checkCallBackVar) {
    if (interpreter_) interpreter_->makeCallbackToServer(checkCallBackVar);
}

stage::DisplayObjectPtr PrivacyPolicy::btnMainPrivacy() const {
    return interpreter_ ? interpreter_->btnMainPrivacy() : nullptr;
}

stage::DisplayObjectPtr PrivacyPolicy::btnMainConsent() const {
    return interpreter_ ? interpreter_->btnMainConsent() : nullptr;
}

// ----- the privacy text

void PrivacyPolicy::requestPrivacyText() {
    auto& env = state().environment;
    if (!env.http || platform::isReservedInvalidHost(env.consentHost)) return;
    if (privacyId_) env.http->cancel(privacyId_);
    std::weak_ptr<PrivacyPolicy> weak = selfAs<PrivacyPolicy>();
    platform::HttpOptions options;
    options.maxBytes = MAX_BODY_BYTES;
    privacyId_ = env.http->get(
        env.consentHost + "/privacy.mobile.html" + requestQuery(true),
        [weak](const platform::HttpResult& r) {
            if (auto me = weak.lock()) me->onPrivacyAnswer(r);
        },
        options);
}

void PrivacyPolicy::onPrivacyAnswer(const platform::HttpResult& result) {
    privacyId_ = 0;
    if (!isAnswer(result)) {
        // An error page is no privacy text: the cached one stays, and the retries go on.
        log("[errorPrivacyLoad]: " + httpWhy(result));
        return;
    }
    retryLoopRunning_ = false;
    putText(result.body, true);
}

void PrivacyPolicy::loadCachedText() {
    auto* storage = state().environment.storage;
    std::optional<std::string> text = std::string();
    if (storage) {
        const auto bytes =
            storage->readFile(platform::Storage::Folder::App, std::string(DIRECTORY) + "/" + CACHE_FILE);
        if (bytes) text = decodeLengthPrefixed(*bytes);
        if (bytes && !text) log("the privacy text cache is broken");
    }
    putText(text, false);
}

void PrivacyPolicy::writeCache() const {
    auto* storage = state().environment.storage;
    if (!storage) return;
    const auto record = encodeLengthPrefixed(html_);
    if (!record) {
        log("privacy text too long for its cache (" + std::to_string(html_.size()) + " bytes); not cached");
        return;
    }
    if (!storage->writeFile(platform::Storage::Folder::App, std::string(DIRECTORY) + "/" + CACHE_FILE,
                            *record))
        log("could not write the privacy text cache");
}

void PrivacyPolicy::putText(const std::optional<std::string>& text, bool clean) {
    if (!text || text->size() < MIN_TEXT_LEN) {
        // A real text already on show stays: a short answer after it is no reason to take it away.
        if (showingText_) return;
        layoutLines(noticeLines(), kPleaseConnectSize);
        textHeight_ = 100;
        moveText(bottomLimit_);
        return;
    }
    html_ = clean ? cleanPrivacyPage(*text) : *text;
    showingText_ = true;
    const double charWidth = format_.size * 0.52;
    layoutLines(htmlToLines(html_, static_cast<size_t>(std::max(20.0, textWidth_ / charWidth))),
                format_.size);
    writeCache();
    bottomLimit_ = std::floor(400 - textHeight_);
    moveText(kShownTextY);
}

std::string PrivacyPolicy::noticeText() {
    // The library's own line is English. A player of another language reads the game's no-connection line
    // from its string table instead (the table is there once the game has chosen the language).
    using Table = localization::LocalizationGAMETITLE;
    if (!localization::SingleTable<Table>::built()) return TXT_PLEASE_CONNECT;
    auto& table = Table::instance();
    const localization::LocLanguage* language = table.currentLanguage();
    if (!language || language->shortCode == "EN") return TXT_PLEASE_CONNECT;
    const auto text = table.getTxt(kNoticeTextId);
    if (!text || text->empty()) return TXT_PLEASE_CONNECT;
    return *text;
}

std::vector<std::string> PrivacyPolicy::noticeLines() const {
    // In its large type a line of the notice may be wider than the panel: it breaks at its spaces into the
    // lines it needs, instead of one line cut off at both ends. The table's line breaks are kept.
    stage::TextFormat f = format_;
    f.size = kPleaseConnectSize;
    f.bold = true;
    std::vector<std::string> out;
    const std::string notice = noticeText();
    size_t start = 0;
    while (start <= notice.size()) {
        const size_t end = std::min(notice.find('\n', start), notice.size());
        const std::string part = notice.substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        auto probe = stage::DisplayObject::create<stage::TextField>(textWidth_, kPleaseConnectSize * 1.35);
        probe->setFormat(f);
        probe->setText(part);
        const double wide = probe->textWidth();
        if (wide <= textWidth_) {
            out.push_back(part);
            continue;
        }
        // As few lines as fit, of about the same length.
        const auto lines = static_cast<size_t>(std::ceil(wide / (0.95 * textWidth_)));
        for (auto& l : htmlToLines(part, std::max<size_t>((part.size() + lines - 1) / lines, 10)))
            out.push_back(std::move(l));
    }
    return out;
}

void PrivacyPolicy::layoutLines(const std::vector<std::string>& lines, double size) {
    for (auto& l : lines_) text_->removeChild(l);
    lines_.clear();
    stage::TextFormat f = format_;
    f.size = size;
    if (size == kPleaseConnectSize) f.align = stage::TextAlign::Center;
    if (size == kPleaseConnectSize) f.bold = true;
    const double lineHeight = size * 1.35;
    double y = 0;
    for (const auto& line : lines) {
        auto field = stage::DisplayObject::create<stage::TextField>(textWidth_, lineHeight);
        field->setFormat(f);
        field->setText(line);
        field->setY(y);
        y += lineHeight;
        text_->addChild(field);
        lines_.push_back(std::move(field));
    }
    textHeight_ = y + 100;
}

void PrivacyPolicy::moveText(double y) {
    textY_ = y;
    text_->setY(y);
    // Only the lines inside the panel are drawn (the panel has no mask).
    for (const auto& l : lines_) {
        const double top = y + l->y();
        l->setVisible(top >= windowTop_ && top + l->boxHeight() <= windowBottom_);
    }
    if (thumb_) {
        thumb_->setY(thumbY());
        // The notice alone has nothing to scroll: a thumb parked at the foot of its track looks broken.
        thumb_->setVisible(showingText_);
    }
}

double PrivacyPolicy::thumbY() const {
    if (bottomLimit_ == topLimit_) return kThumbTop;
    return kThumbTop + kThumbRange * (textY_ - topLimit_) / (bottomLimit_ - topLimit_);
}

// ----- the viewer

void PrivacyPolicy::show(stage::DisplayObject* over) {
    stage::Stage* s = over ? over->stage() : nullptr;
    if (!s) s = state().environment.stage;
    if (!s) {
        log("show: no stage");
        return;
    }
    auto me = selfAs<PrivacyPolicy>();
    if (!shownOn_) {
        s->on(stage::events::ENTER_FRAME, me, &PrivacyPolicy::onViewerFrame);
        on(stage::events::MOUSE_DOWN, me, &PrivacyPolicy::onViewerDown);
        on(stage::events::MOUSE_WHEEL, me, &PrivacyPolicy::onViewerWheel);
        s->on(stage::events::MOUSE_UP, me, &PrivacyPolicy::onStageUp);
    }
    shownOn_ = s;
    // The notice in the language the player has chosen since it was laid out.
    if (!showingText_) putText(std::nullopt, false);
    s->addChild(me);
    setPosition(s->stageWidth() / 2, stage::Stage::kHeight / 2);
    setScale(stage::Stage::kHeight / 768.0);
}

void PrivacyPolicy::hide() {
    if (!shownOn_) return;
    shownOn_->off(stage::events::ENTER_FRAME, this, &PrivacyPolicy::onViewerFrame);
    off(stage::events::MOUSE_DOWN, this, &PrivacyPolicy::onViewerDown);
    off(stage::events::MOUSE_WHEEL, this, &PrivacyPolicy::onViewerWheel);
    shownOn_->off(stage::events::MOUSE_UP, this, &PrivacyPolicy::onStageUp);
    shownOn_ = nullptr;
    pressed_ = false;
    onTrack_ = false;
    removeFromParent();
}

void PrivacyPolicy::onViewerDown(stage::Event& e) {
    // Nothing beneath the viewer hears the press.
    e.stopPropagation();
    lastPointerY_ = e.stageY;
    if (closeButton_ && (e.target == closeButton_.get() || closeButton_->hitTestPoint(e.stageX, e.stageY))) {
        hide();
        return;
    }
    pressed_ = true;
    // On the scroll bar the thumb goes where the pointer is and follows it, as a scroll bar does; anywhere
    // else the text follows the finger.
    const stage::Point at = globalToLocal({e.stageX, e.stageY});
    onTrack_ = showingText_ && at.x >= kTrackLeft && at.x <= kTrackRight && at.y >= kTrackTop - 20 &&
               at.y <= kTrackBottom + 20;
    if (onTrack_) thumbTo(at.y);
}

void PrivacyPolicy::onViewerWheel(stage::Event& e) {
    e.stopPropagation();
    if (!showingText_ || pressed_) return;
    scrollTo(textY_ + e.delta * kLinesPerNotch * format_.size * 1.35);
}

void PrivacyPolicy::onStageUp(stage::Event&) {
    pressed_ = false;
    onTrack_ = false;
}

void PrivacyPolicy::onViewerFrame(stage::Event&) {
    if (!pressed_ || !shownOn_) return;
    if (onTrack_) {
        thumbTo(globalToLocal(shownOn_->pointer()).y);
        return;
    }
    const double y = shownOn_->pointer().y;
    const double next = textY_ + (y - lastPointerY_) / std::max(1e-6, scaleY());
    lastPointerY_ = y;
    scrollTo(next);
}

void PrivacyPolicy::scrollTo(double y) {
    if (y > topLimit_) y = topLimit_;
    if (y < bottomLimit_) y = bottomLimit_;
    moveText(y);
}

void PrivacyPolicy::thumbTo(double thumbY) {
    if (bottomLimit_ >= topLimit_) return;
    const double share = std::clamp((thumbY - kThumbTop) / kThumbRange, 0.0, 1.0);
    scrollTo(topLimit_ + share * (bottomLimit_ - topLimit_));
}

}  // namespace com::privacy
