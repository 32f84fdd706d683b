#include "com/corvane/interstitial_ads.h"

#include "com/corvane/cor_vane.h"
#include "stage/log.h"

namespace com::corvane {

InterstitialAds::InterstitialAds(std::string key, ClickFun sendClickFun)
    : key_(std::move(key)), click_(std::move(sendClickFun)) {}

void InterstitialAds::show(const std::shared_ptr<stage::DisplayObject>&, double delayMs) {
    lastDelayMs_ = delayMs;
    if (!data_) return;
    ++shows_;
}

bool InterstitialAds::newGamesListFromServer(const nlohmann::json& list, bool redrawNow) {
    if (list.is_null()) {
        CorVane::debugLog("\t!!!ERRROR!!!\t[InterstitialAds]::newGamesListFromServer(): got NULL data!");
        return false;
    }
    const auto games = list.is_object() ? list.find("games") : list.end();
    if (!list.is_object() || games == list.end() || !games->is_array() || games->empty()) {
        CorVane::debugLog(
            "\t!!!ERRROR!!!\t[InterstitialAds]::newGamesListFromServer(): got corrupted data (!games or "
            "games "
            "total=0)!");
        return false;
    }
    redrawed_ = false;
    data_ = list;
    if (redrawNow) redraw();
    return true;
}

void InterstitialAds::redraw() {
    if (!data_) return;
    current_ = (*data_)["games"][0];
    redrawed_ = true;
}

void InterstitialAds::pressCreative() {
    if (click_) click_(current_);
    leftStage();
}

void InterstitialAds::leftStage() {
    if (!redrawed_) redraw();
}

}  // namespace com::corvane
