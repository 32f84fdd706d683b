#include "com/corvane/more_games_app.h"

#include <algorithm>

#include "com/corvane/cor_vane.h"
#include "com/corvane/utils/answer.h"
#include "com/corvane/utils/checks.h"

namespace com::corvane {

MoreGamesApp::MoreGamesApp(std::string key, ClickFun sendClickFun)
    : key_(std::move(key)), click_(std::move(sendClickFun)) {}

void MoreGamesApp::show(const std::shared_ptr<stage::DisplayObject>&) { open_ = true; }

bool MoreGamesApp::hide() {
    if (!open_) return false;
    // Closed before the event goes out, so a listener that asks again finds it closed.
    open_ = false;
    stage::Event e(CorVane::MOREAPPS_DISMISSED);
    CorVane::DISPACHER().dispatchEvent(e);
    return true;
}

void MoreGamesApp::newGamesListFromServer(const nlohmann::json& list) {
    for (const auto& game : firstGames(list)) {
        const auto campaign = asText(field(game, "campaign_id"));
        const auto id = asText(field(game, "id_game"));
        // The key names the game's cache folder: only two plain numbers, and the name rebuilt from them.
        const auto key = campaign && id ? parseListKey(*campaign + "_" + *id) : std::nullopt;
        if (!key) {
            CorVane::log("refused a more-apps entry without plain numeric ids");
            continue;
        }
        const std::string k = key->text();
        records_[k] = game;
        if (std::find(order_.begin(), order_.end(), k) == order_.end()) order_.push_back(k);
    }
}

const nlohmann::json* MoreGamesApp::getGameInfo(size_t inx) const {
    if (inx >= order_.size()) return nullptr;
    const auto it = records_.find(order_[inx]);
    return it == records_.end() ? nullptr : &it->second;
}

void MoreGamesApp::tapRow(size_t inx) {
    if (const auto* record = getGameInfo(inx); record && click_) click_(*record);
}

}  // namespace com::corvane
