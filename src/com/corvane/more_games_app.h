// The data side of the more-games panel: the records of the studio's games the server listed, keyed
// "<campaign id>_<game id>", in the order the panel shows them, and whether the panel is open. The panel's
// screen (rows, icons, scrolling) and its disk cache are built on top of this class; until they are, show()
// only marks the panel open.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "stage/display_object.h"

namespace com::corvane {

class MoreGamesApp {
  public:
    // Called with the record of a tapped row.
    using ClickFun = std::function<void(const nlohmann::json& record)>;

    MoreGamesApp(std::string key, ClickFun sendClickFun);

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

  private:
    std::string key_;
    ClickFun click_;
    std::map<std::string, nlohmann::json> records_;
    std::vector<std::string> order_;
    bool open_ = false;
};

}  // namespace com::corvane
