// The more-games panel on the screen: a full-screen skin with the title, a close button, up and down arrows
// and the list of the studio's games drawn with eleven recycled rows (MoreGamesScroll moves them). A row
// shows the game's title, a "new" badge for featured games, an install label and the icon (a placeholder
// until it has arrived); releasing the row it was pressed on, without scrolling, runs the click callback.
// The panel is laid out in a 1280 x 960 design space stretched over the stage.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "com/corvane/more_games_scroll.h"
#include "stage/bitmap_data.h"
#include "stage/container.h"

namespace stage {
class Stage;
}

namespace com::corvane {

class MoreGamesPanel : public stage::Container {
  public:
    using RecordFn = std::function<const nlohmann::json*(size_t inx)>;
    using IconFn = std::function<std::shared_ptr<stage::BitmapData>(size_t inx)>;
    using ClickFn = std::function<void(const nlohmann::json& record)>;

    MoreGamesPanel(RecordFn record, IconFn icon, ClickFn click, std::function<void()> close);
    void init() override;
    std::string className() const override { return "McMoreGamesAppSkin"; }

    // The display order changed or an icon arrived: every row is refreshed.
    void redraw(size_t count);
    void showOn(stage::Stage& stage);
    void hidePanel();
    // Its owner is going: off the stage, and no callback reaches the owner again.
    void detach();

    const MoreGamesScroll& scroll() const { return scroll_; }
    // The loading circle's frame, 1 to 19 (it counts to 20 and starts again at 1).
    static constexpr int kLoadingFrames = 20;
    int loadingCircleFrame() const { return loadingFrame_; }
    // Row j from the top (0..10).
    std::shared_ptr<stage::Container> row(size_t j) const { return rows_.at(j); }

  private:
    struct RowState {
        int inx = -1;
        bool hasRecord = false;
    };
    void refresh(size_t j);
    void upd();
    void showLoadingFrame(stage::DisplayObject& circle) const;
    void onStagePress(stage::Event& e);
    void onStageRelease(stage::Event& e);
    void onWheel(stage::Event& e);

    RecordFn record_;
    IconFn icon_;
    ClickFn click_;
    std::function<void()> close_;
    MoreGamesScroll scroll_;
    size_t count_ = 0;
    std::shared_ptr<stage::Container> list_, cont_, up_, down_;
    std::vector<std::shared_ptr<stage::Container>> rows_;
    std::vector<RowState> state_;
    int pressedRow_ = -1;
    int loadingFrame_ = 1;
    stage::Stage* listening_ = nullptr;
};

}  // namespace com::corvane
