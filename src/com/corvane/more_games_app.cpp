/*
 * Keeps the more-games list: its records, its icons and the panel that shows them. One key per
 * game, such as "12_345", ties together the row order, the records, the decoded icons, the retry
 * queue and the running downloads. Construction fills the list from the disk cache, and a server
 * list is merged in later. Icons missing on disk are queued, and ef() counts their timers down on
 * each frame and starts the downloads. A picture that decodes is shown and written back to the
 * cache.
 */
#include "com/corvane/more_games_app.h"

#include <algorithm>

#include "com/corvane/cor_vane.h"
#include "com/corvane/more_games_panel.h"
#include "com/corvane/pic_loader.h"
#include "com/corvane/utils/answer.h"
#include "com/corvane/utils/checks.h"
#include "com/corvane/utils/length_prefixed.h"
#include "platform/http.h"
#include "platform/storage.h"
#include "stage/event.h"
#include "stage/image_codec.h"

namespace com::corvane {

using nlohmann::json;

namespace {

// A record of the list or of a record file; only icon_loaded comes over from a record file.
json obj2GameInfo(const json& o) {
    // A missing or non-string value becomes an empty string, so later code can read these fields
    // as strings without a type error.
    auto text = [&](const char* k) {
        const json& v = field(o, k);
        return v.is_string() ? v.get<std::string>() : std::string();
    };
    return json{{"icon_loaded", field(o, "icon_loaded") == true},
                {"icon_load_try", 0},
                {"icon_load_timer", 0},
                {"campaign_id", toInt(field(o, "campaign_id"))},
                {"id_game", toInt(field(o, "id_game"))},
                {"title", text("title")},
                {"icon_url", text("icon_url")},
                {"icon_last_update", text("icon_last_update")},
                {"market_url", text("market_url")},
                {"featured", toInt(field(o, "featured"))},
                {"priority", toInt(field(o, "priority"))}};
}

// Turns "12_345" into "12/345". A key that does not parse gives an empty string, which
// loadListFromDisk() uses to drop it.
std::string folderOf(const std::string& key) {
    const auto k = parseListKey(key);
    return k ? std::to_string(k->campaign) + "/" + std::to_string(k->game) : std::string();
}

}  // namespace

MoreGamesApp::MoreGamesApp(std::string key, ClickFun sendClickFun)
    : MoreGamesApp(std::move(key), std::move(sendClickFun), Cache{}) {}

MoreGamesApp::MoreGamesApp(std::string key, ClickFun sendClickFun, Cache cache)
    : key_(std::move(key)), click_(std::move(sendClickFun)), cache_(std::move(cache)) {
    // The probe: the documents folder when a file can be made there while the right is given.
    if (may())
        external_ = cache_.storage->writeFile(platform::Storage::Folder::Documents,
                                              std::string(kFolder) + "/support.tss", "");
    // Has to follow the probe, because read() picks its folder by external_.
    loadListFromDisk();
}

// The panel's callbacks and the running downloads point back at this object, so both are cut off
// here.
MoreGamesApp::~MoreGamesApp() {
    if (view_) view_->detach();
    if (!cache_.http) return;
    for (const auto& [k, id] : loads_) cache_.http->cancel(id);
}

// The listener holds the token weakly and does nothing once it has expired.
void MoreGamesApp::attach(stage::EventDispatcher& stage) {
    std::weak_ptr<int> alive = token_;
    stage.addListener(stage::events::ENTER_FRAME, token_, "MoreGamesApp.ef", [this, alive](stage::Event&) {
        if (alive.lock()) ef();
    });
}

// Asked again at each read and write, so a right that is withdrawn stops disk access from then on.
// A missing storage or an unset right counts as no.
bool MoreGamesApp::may() const { return cache_.storage && cache_.storageRight && cache_.storageRight(); }

std::string MoreGamesApp::path(const std::string& rel) const { return std::string(kFolder) + "/" + rel; }

std::optional<std::string> MoreGamesApp::read(const std::string& rel) const {
    if (!may()) return std::nullopt;
    const auto folder = external_ ? platform::Storage::Folder::Documents : platform::Storage::Folder::App;
    return cache_.storage->readFile(folder, path(rel));
}

// A failed write is only logged; the list in memory stays as it is and the caller is not told.
void MoreGamesApp::write(const std::string& rel, std::string_view bytes) const {
    if (!may()) return;
    const auto folder = external_ ? platform::Storage::Folder::Documents : platform::Storage::Folder::App;
    if (!cache_.storage->writeFile(folder, path(rel), bytes)) CorVane::log("could not write " + rel);
}

// Compares position by position and lets the first difference decide: "120" against "119" differs
// at the second digit, 2 > 1, so it is newer. Characters that are not digits, and places past the
// end, count as 0. Equal texts are not newer.
bool MoreGamesApp::isNewVersion(const std::string& newer, const std::string& older) {
    const auto digit = [](const std::string& t, size_t i) {
        return i < t.size() && t[i] >= '0' && t[i] <= '9' ? t[i] - '0' : 0;
    };
    for (size_t i = 0; i < newer.size(); ++i) {
        const int a = digit(newer, i), b = digit(older, i);
        if (a != b) return a > b;
    }
    return false;
}

std::shared_ptr<stage::BitmapData> MoreGamesApp::icon(const std::string& key) const {
    const auto it = icons_.find(key);
    return it == icons_.end() ? nullptr : it->second;
}

void MoreGamesApp::loadListFromDisk() {
    if (!may()) return;
    const auto bytes = read("list_" + key_ + ".jsn");
    const auto text = bytes ? readLengthPrefixed(*bytes) : std::nullopt;
    if (!text || text->empty()) return;
    size_t at = 0;
    while (at <= text->size()) {
        // Without a further comma the end of the text is taken, and the next start then lies past
        // it and ends the loop. "1_20,1_21" has 9 characters: the cuts fall at 4 and 9, and the
        // start moves 0, 5, 10.
        const size_t comma = std::min(text->find(',', at), text->size());
        const std::string k = text->substr(at, comma - at);
        at = comma + 1;
        const std::string folder = folderOf(k);
        if (folder.empty() || std::find(order_.begin(), order_.end(), k) != order_.end()) continue;
        const auto info = read(folder + "/info.jsn");
        const auto infoText = info ? readLengthPrefixed(*info) : std::nullopt;
        std::string error;
        const auto j = infoText ? parseAnswer(*infoText, error) : std::nullopt;
        if (!j || !j->is_object()) continue;  // cut short or no record: skipped
        records_[k] = obj2GameInfo(*j);
        order_.push_back(k);
        // The flag only says that a picture was stored once; loadIconFromDisk() falls back to the
        // queue if it cannot be read.
        if (records_[k]["icon_loaded"] == true)
            loadIconFromDisk(k);
        else
            queue(k);
    }
    CorVane::setMoreGamesEnable(!order_.empty());
}

void MoreGamesApp::loadIconFromDisk(const std::string& key) {
    const auto bytes = read(folderOf(key) + "/ico.ibm");
    auto bmp = bytes && !bytes->empty() ? PicLoader::decodePicture(*bytes) : nullptr;
    if (!bmp) {
        // Cleared before queueing, since queue() ignores a record marked as loaded.
        records_[key]["icon_loaded"] = false;
        queue(key);
        return;
    }
    icons_[key] = std::move(bmp);
    redrawView();
}

void MoreGamesApp::queue(const std::string& key) {
    json& r = records_[key];
    if (r["icon_loaded"] == true || std::find(queue_.begin(), queue_.end(), key) != queue_.end()) return;
    queue_.push_back(key);
    // The size already counts the new entry, so with a delay D the first icon waits D frames, the
    // second about 1.5 D and the third 2 D. This spreads the first downloads out.
    r["icon_load_timer"] = static_cast<int>((1 + queue_.size()) * ICON_LOADER_DELAY / 2);
}

void MoreGamesApp::ef() {
    // Walking from the back with a copied key means an entry that leaves the queue during its own
    // turn does not shift those still to come.
    for (size_t i = queue_.size(); i-- > 0;) {
        const std::string key = queue_[i];
        json& r = records_[key];
        const int timer = r["icon_load_timer"].get<int>() - 1;
        r["icon_load_timer"] = timer;
        if (timer > 0) continue;
        const int tries = r["icon_load_try"].get<int>() + 1;
        r["icon_load_try"] = tries;
        // The wait grows with each try: D frames after the first, 2 D after the second, without a
        // limit on tries. The entry stays queued until a picture decodes.
        r["icon_load_timer"] = tries * ICON_LOADER_DELAY;
        startLoadIcon(key);
    }
}

void MoreGamesApp::startLoadIcon(const std::string& key) {
    if (!cache_.http) return;
    // A retry may come due while the previous request is still running; that one is cancelled so
    // each key has at most one.
    if (auto it = loads_.find(key); it != loads_.end()) cache_.http->cancel(it->second);
    const std::string url = records_[key]["icon_url"].get<std::string>();
    if (!isFetchable(url)) return;  // a later try finds it just as unusable; nothing is sent
    platform::HttpOptions o;
    o.maxBytes = PicLoader::kMaxDownloadBytes;
    std::weak_ptr<int> alive = token_;
    loads_[key] = cache_.http->get(
        url,
        [this, alive, key](const platform::HttpResult& r) {
            if (!alive.lock()) return;
            loads_.erase(key);
            if (r.ok) iconLoadedFromServer(key, r.body);
        },
        o);
}

void MoreGamesApp::iconLoadedFromServer(const std::string& key, const std::string& bytes) {
    auto bmp = PicLoader::decodePicture(bytes);
    if (!bmp) return;  // a failed try; the record stays queued
    queue_.erase(std::remove(queue_.begin(), queue_.end(), key), queue_.end());
    json& r = records_[key];
    if (r["icon_loaded"] == true) return;
    r["icon_loaded"] = true;
    // The record goes to disk before the picture. If the picture's write fails, the next start
    // finds the flag set but no usable file, and queues the icon again.
    saveInfoFile(key);
    icons_[key] = std::move(bmp);
    redrawView();
    write(folderOf(key) + "/ico.ibm", bytes);
}

void MoreGamesApp::saveList(const std::vector<std::string>& keys) const {
    std::string text;
    for (const auto& k : keys) text += (text.empty() ? "" : ",") + k;
    if (const auto bytes = writeLengthPrefixed(text))
        write("list_" + key_ + ".jsn", *bytes);
    else
        CorVane::log("the more-apps list is too long to cache");
}

void MoreGamesApp::saveInfoFile(const std::string& key) const {
    // Works on a copy, so the live record keeps its own fields. The key must be known, as at()
    // throws otherwise.
    json r = records_.at(key);
    r["icon_bmp"] = nullptr;
    r["icon_loaded"] = true;
    if (const auto bytes = writeLengthPrefixed(r.dump()))
        write(folderOf(key) + "/info.jsn", *bytes);
    else
        CorVane::log("a more-apps record is too long to cache");
}

// Does nothing for a clip that is not on a stage. The panel is built at the first call and reused
// afterwards; it asks for records and icons by row index, so it follows order_ as that grows.
void MoreGamesApp::show(const std::shared_ptr<stage::DisplayObject>& clip) {
    auto* st = clip ? clip->stage() : nullptr;
    if (!st) return;
    if (!view_) {
        view_ = stage::DisplayObject::create<MoreGamesPanel>(
            [this](size_t inx) { return getGameInfo(inx); },
            [this](size_t inx) { return inx < order_.size() ? icon(order_[inx]) : nullptr; },
            [this](const json& record) {
                if (click_) click_(record);
            },
            [this] { hide(); });
        view_->redraw(order_.size());
    }
    view_->showOn(*st);
    open_ = true;
}

void MoreGamesApp::redrawView() {
    ++redraws_;
    if (view_) view_->redraw(order_.size());
}

// Returns false, and sends no event, when the list is not open.
bool MoreGamesApp::hide() {
    if (!open_) return false;
    // Closed before the event goes out, so a listener that asks again finds it closed.
    open_ = false;
    if (view_) view_->hidePanel();
    stage::Event e(CorVane::MOREAPPS_DISMISSED);
    CorVane::DISPACHER().dispatchEvent(e);
    return true;
}

void MoreGamesApp::newGamesListFromServer(const nlohmann::json& list) {
    bool changed = false;
    std::vector<std::string> serverKeys;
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
        // A game listed twice counts once, at its first place.
        if (std::find(serverKeys.begin(), serverKeys.end(), k) != serverKeys.end()) continue;
        serverKeys.push_back(k);
        json rec = obj2GameInfo(game);
        auto it = records_.find(k);
        if (it == records_.end()) {
            changed = true;
            // Marked as loaded so that a picture left in the cache is tried first; if there is
            // none, loadIconFromDisk() clears the mark and queues a download.
            rec["icon_loaded"] = true;
            records_[k] = rec;
            loadIconFromDisk(k);
        } else if (isNewVersion(rec["icon_last_update"], it->second["icon_last_update"]) ||
                   rec["featured"] != it->second["featured"]) {
            changed = true;
            it->second = rec;
            icons_.erase(k);
            // Taken out first because queue() skips a key that is already waiting; this way it
            // gets a fresh timer.
            queue_.erase(std::remove(queue_.begin(), queue_.end(), k), queue_.end());
            queue(k);
        }
    }
    // A known game that the server no longer lists also counts as a change, so the saved list
    // loses it.
    for (const auto& [k, r] : records_)
        if (std::find(serverKeys.begin(), serverKeys.end(), k) == serverKeys.end()) changed = true;
    if (changed) saveList(serverKeys);
    // New games go to the end and rows already there keep their places, including games the server
    // dropped. The server's own order is what gets saved, for the next start.
    for (const auto& k : serverKeys)
        if (std::find(order_.begin(), order_.end(), k) == order_.end()) order_.push_back(k);
    redrawView();
}

// Null for an index past the end. The pointer leads into records_, whose contents a new server
// list may replace.
const nlohmann::json* MoreGamesApp::getGameInfo(size_t inx) const {
    if (inx >= order_.size()) return nullptr;
    const auto it = records_.find(order_[inx]);
    return it == records_.end() ? nullptr : &it->second;
}

// Takes the same click callback as a press in the panel, but needs no panel; an index without a
// record is ignored.
void MoreGamesApp::tapRow(size_t inx) {
    if (const auto* record = getGameInfo(inx); record && click_) click_(*record);
}

}  // namespace com::corvane
