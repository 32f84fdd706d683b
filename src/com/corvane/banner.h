// The sister-game banner the kit draws into a host (the end screen's placeholder, the leave dialog).
//
// Every banner list that arrives becomes the prefetched one and gets its icons at once (their pictures start
// loading), so a banner never waits for the server: CorVane::show() builds, 100 ms later, from the list
// prefetched before and then asks for the next one.
//
// Two forms. Version 1, the three-icon banner: a backdrop picture and the first three icons in a row (or a
// column), reporting every listed game at the build. Any other version, the carousel: one icon at a time with
// the game's title and two arrows; it moves on by itself every 5 s; an arrow shows the next or previous game
// at once and pauses the automatic advance for 5 s without resetting its run-up. Each pair of campaign and
// game is reported once per build. Releasing an icon sends the player to the game's store page.
//
// Press areas are at least 170 design units square, so on the smallest banner (the end screen's) they stay
// bigger than a child's fingertip.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "stage/container.h"

namespace com::corvane {

// A banner icon: the game it opens and its picture, shown in a square of its current size.
class Frame1 : public stage::Container {
  public:
    Frame1(std::string gameId, std::string icon, std::string campaignId, std::string marketUrl, int masterId,
           double size);
    void init() override;
    std::string className() const override { return "Frame1"; }

    const std::string& game_id() const { return gameId_; }
    const std::string& campaign_id() const { return campaignId_; }
    const std::string& market_url() const { return marketUrl_; }
    const std::string& icon() const { return icon_; }
    int master_id() const { return masterId_; }
    double size() const { return size_; }
    // A picture already present is resized too.
    void setSize(double size);
    bool hasPicture() const;

    // Starts fetching the picture; on arrival the banner is told (iconLoadedUpdBanner).
    void load();
    void click();

  private:
    void onRelease(stage::Event& e);
    void arrived(std::string bytes);

    std::string gameId_, icon_, campaignId_, marketUrl_;
    int masterId_;
    double size_;
    std::shared_ptr<stage::Container> thumb_;
};

struct BannerParams {
    std::string type;
    double x = 0, y = 0, width = 0, height = 0;
    double contX = 0, contY = 0, contWidth = 0, contHeight = 0, thumbSize = 0;
};

class Banner {
  public:
    static constexpr double kCarouselPeriod = 5;  // seconds between automatic advances
    static constexpr double kArrowPause = 5;      // seconds an arrow press holds the advance
    static constexpr double kSkinWidth = 290, kSkinHeight = 240;
    static constexpr double kIconSize = 140;
    static constexpr double kPressArea = 170;
    static constexpr double kTitleSize = 26;  // design units of every press area of the carousel

    // A banner list arrived (auth answer or campaign/view): it becomes the prefetched one.
    static void prefetch(const nlohmann::json& list);
    // show()'s build, 100 ms on: the prefetched list (when it has games) becomes the shown one and is built.
    // Returns whether a banner was built.
    static bool build(const BannerParams& params, const std::shared_ptr<stage::DisplayObject>& host,
                      const nlohmann::json& list, int version, int alignment);
    // Removes the banner (icons, container, banner clip) from its host.
    static void hide();
    // A banner icon's picture arrived.
    static void iconLoadedUpdBanner(Frame1& icon);
    // The backdrops' pictures changed (an accepted auth answer).
    static void setBackdrops(const std::string& imageH, const std::string& imageV);
    static void reset();

    // The carousel's controls and state, as the skin's arrows and tests reach them.
    static void showEntry(int step, bool effect = true);
    static void arrow(int step);
    static void tick();

    static const std::vector<std::shared_ptr<Frame1>>& icons();
    static const std::vector<std::shared_ptr<Frame1>>& iconsNext();
    static std::shared_ptr<stage::Container> bannerClip();
    static std::shared_ptr<stage::Container> skin();
    static int iconInxNow();
    static double runUp();
    static double pause();
    static std::string title();
    static std::shared_ptr<Frame1> currentIcon();
};

}  // namespace com::corvane
