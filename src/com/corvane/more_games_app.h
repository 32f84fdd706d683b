// The data side of the more-games panel: the records of the studio's games the server listed, keyed
// "<campaign id>_<game id>", in the order the panel shows them, and whether the panel is open. The panel's
// screen (rows, icons, scrolling) is built on top of this class; until it is, show() only marks the panel
// open.
//
// A cache on the device gives the panel its games before the server answers: under halvora/moreApps (in the
// documents folder when a probe file could be written there, else the app's own) the list file
// list_<key>.jsn with the keys, and per game <campaign>/<game>/info.jsn (its record) and ico.ibm (its icon as
// PNG). Files are read and written only while the storage right is given. A merged list that changes
// nothing (same keys, dates and featured flags) writes nothing; a newer icon date or a changed featured flag
// replaces the record and downloads its icon again. Icons download with growing waits (tries at frame ticks
// 30, 60, 120, 210, ...) for as long as the run lasts.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "stage/bitmap_data.h"
#include "stage/display_object.h"

namespace platform {
class Http;
class Storage;
}  // namespace platform

namespace com::corvane {

class MoreGamesPanel;

class MoreGamesApp {
  public:
    // Called with the record of a tapped row.
    using ClickFun = std::function<void(const nlohmann::json& record)>;

    static constexpr int ICON_LOADER_DELAY = 30;
    static constexpr const char* kFolder = "halvora/moreApps";

    struct Cache {
        platform::Http* http = nullptr;
        platform::Storage* storage = nullptr;
        std::function<bool()> storageRight;  // asked at each file access; none: never granted
    };
    // Without a cache nothing is read, written or downloaded.
    MoreGamesApp(std::string key, ClickFun sendClickFun);
    MoreGamesApp(std::string key, ClickFun sendClickFun, Cache cache);
    ~MoreGamesApp();
    MoreGamesApp(const MoreGamesApp&) = delete;
    MoreGamesApp& operator=(const MoreGamesApp&) = delete;

    // One frame of the icon queue; attach() runs it on the stage's every frame.
    void ef();
    void attach(stage::EventDispatcher& stage);

    // Whether the date text `newer` is a later icon date than `older` (digit by digit, non-digits as 0).
    static bool isNewVersion(const std::string& newer, const std::string& older);
    // The decoded icon of a key, or null.
    std::shared_ptr<stage::BitmapData> icon(const std::string& key) const;
    size_t queued() const { return queue_.size(); }
    int redraws() const { return redraws_; }
    bool externalWrite() const { return external_; }

    void show(const std::shared_ptr<stage::DisplayObject>& clip);
    // Closes the panel; when it was open, dispatches "moreAppsDismissed" first. Returns whether it was open.
    bool hide();
    bool isOpen() const { return open_; }

    // Merges the first `total` games of a more-apps list into the records; keys the server gives that are not
    // two plain numbers are dropped (logged). New keys join the display order at its end.
    void newGamesListFromServer(const nlohmann::json& list);

    const std::vector<std::string>& displayOrder() const { return order_; }
    // The record at that place of the display order, or null.
    const nlohmann::json* getGameInfo(size_t inx) const;
    // The screen's hook: the row at that place was tapped.
    void tapRow(size_t inx);

    void setOpenForTest(bool open) { open_ = open; }
    // The panel on the screen; null until first shown.
    std::shared_ptr<MoreGamesPanel> view() const { return view_; }

  private:
    bool may() const;
    std::string path(const std::string& rel) const;
    std::optional<std::string> read(const std::string& rel) const;
    void write(const std::string& rel, std::string_view bytes) const;
    void loadListFromDisk();
    void loadIconFromDisk(const std::string& key);
    void queue(const std::string& key);
    void startLoadIcon(const std::string& key);
    void iconLoadedFromServer(const std::string& key, const std::string& bytes);
    void saveList(const std::vector<std::string>& keys) const;
    void saveInfoFile(const std::string& key) const;
    void redrawView();

    std::string key_;
    ClickFun click_;
    Cache cache_;
    bool external_ = false;
    std::map<std::string, std::shared_ptr<stage::BitmapData>> icons_;
    std::vector<std::string> queue_;
    std::map<std::string, uint64_t> loads_;  // key -> download in flight
    int redraws_ = 0;
    std::shared_ptr<MoreGamesPanel> view_;
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
    std::map<std::string, nlohmann::json> records_;
    std::vector<std::string> order_;
    bool open_ = false;
};

}  // namespace com::corvane
