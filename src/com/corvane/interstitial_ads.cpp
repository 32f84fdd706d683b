#include "com/corvane/interstitial_ads.h"

#include "com/corvane/cor_vane.h"
#include "com/corvane/interstitial_layout.h"
#include "com/corvane/interstitial_view.h"
#include "com/corvane/pic_loader.h"
#include "com/corvane/utils/answer.h"
#include "com/corvane/utils/length_prefixed.h"
#include "platform/storage.h"
#include "stage/log.h"
#include "stage/stage.h"

namespace com::corvane {

using nlohmann::json;

namespace {

bool hasGames(const json& list) {
    const json& games = field(list, "games");
    return games.is_array() && !games.empty();
}

}  // namespace

InterstitialAds::InterstitialAds(std::string key, ClickFun sendClickFun, Deps deps)
    : key_(std::move(key)), click_(std::move(sendClickFun)), deps_(std::move(deps)) {
    // The probe: the documents folder when a file can be made there while the right is given.
    if (may())
        external_ = deps_.storage->writeFile(platform::Storage::Folder::Documents,
                                             std::string(kFolder) + "/support.tss", "");
    pics_ = std::make_unique<PicLoader>(
        PicLoader::Deps{.http = deps_.http, .storage = deps_.storage, .library = deps_.library}, external_);
    if (deps_.stage) {
        screenRatio_ = interstitial::screenRatio(deps_.stage->stageWidth(), deps_.stage->stageHeight(),
                                                 deps_.screen.width, deps_.screen.height);
        pics_->attach(*deps_.stage);
    }
    InterstitialView::Hooks hooks;
    hooks.click = [this](const json& game) {
        if (click_) click_(game);
    };
    hooks.dismissed = [] {
        stage::Event e(CorVane::INTERSTITIAL_DISMISSED);
        CorVane::DISPACHER().dispatchEvent(e);
    };
    hooks.left = [this] { leftStage(); };
    view_ = stage::DisplayObject::create<InterstitialView>(*pics_, screenRatio_, std::move(hooks));
    loadCache();
}

InterstitialAds::~InterstitialAds() {
    if (view_) view_->detach();
}

bool InterstitialAds::may() const { return deps_.storage && deps_.storageRight && deps_.storageRight(); }

void InterstitialAds::loadCache() {
    if (!may()) return;
    const auto folder = external_ ? platform::Storage::Folder::Documents : platform::Storage::Folder::App;
    const auto bytes = deps_.storage->readFile(folder, kCacheFile);
    const auto text = bytes ? readLengthPrefixed(*bytes) : std::nullopt;
    if (!text || text->empty()) return;
    std::string error;
    auto j = parseAnswer(*text, error);
    if (!j || !hasGames(*j)) {
        CorVane::log("InterstitialAds: the cached template cannot be read" +
                     (error.empty() ? std::string() : ": " + error));
        return;
    }
    data_ = std::move(*j);
    redraw();
}

void InterstitialAds::saveCache(const json& list) const {
    if (!may()) return;
    const auto bytes = writeLengthPrefixed(list.dump());
    if (!bytes) {
        CorVane::log("InterstitialAds: the template is too long for its cache file; kept for this run only");
        return;
    }
    const auto folder = external_ ? platform::Storage::Folder::Documents : platform::Storage::Folder::App;
    if (!deps_.storage->writeFile(folder, kCacheFile, *bytes)) CorVane::log("could not write data.jst");
}

void InterstitialAds::show(const std::shared_ptr<stage::DisplayObject>& clip, double delayMs) {
    lastDelayMs_ = delayMs;
    if (!data_) return;
    stage::Stage* st = clip ? clip->stage() : nullptr;
    if (!st) st = deps_.stage;
    if (!st) return;
    view_->show(*st, delayMs);
}

bool InterstitialAds::up() const { return view_->phase() != InterstitialView::Phase::Idle; }

bool InterstitialAds::newGamesListFromServer(const json& list, bool redrawNow) {
    if (list.is_null()) {
        CorVane::debugLog("\t!!!ERRROR!!!\t[InterstitialAds]::newGamesListFromServer(): got NULL data!");
        return false;
    }
    if (!hasGames(list)) {
        CorVane::debugLog(
            "\t!!!ERRROR!!!\t[InterstitialAds]::newGamesListFromServer(): got corrupted data (!games or "
            "games total=0)!");
        return false;
    }
    redrawed_ = false;
    data_ = list;
    saveCache(list);
    if (redrawNow) redraw();
    return true;
}

void InterstitialAds::redraw() {
    if (!data_) return;
    current_ = (*data_)["games"][0];
    redrawed_ = true;
    view_->applyTemplate(*data_);
}

void InterstitialAds::pressCreative() { view_->pressCreative(); }

void InterstitialAds::leftStage() {
    if (!redrawed_) redraw();
}

}  // namespace com::corvane
