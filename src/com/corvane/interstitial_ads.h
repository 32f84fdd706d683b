// The data side of the kit's own interstitial: the template the server sent (its first game is the one shown
// and reported) and the show and press that the interstitial's screen drives. The screen itself (still
// picture, dimming, the framed creative sliding in) is built on top of this class; until it is, show() only
// counts what it was asked.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "stage/display_object.h"

namespace com::corvane {

class InterstitialAds {
  public:
    // Called with the current game (null when the interstitial has none) when the creative is pressed.
    using ClickFun = std::function<void(const nlohmann::json& game)>;

    InterstitialAds(std::string key, ClickFun sendClickFun);

    // Shows the interstitial on the clip's stage after delayMs, when it holds a template.
    void show(const std::shared_ptr<stage::DisplayObject>& clip, double delayMs);
    // Offers a template; one without games is refused (logged). With `redraw` false the new template is laid
    // out when the interstitial next leaves the stage. Returns whether it was taken.
    bool newGamesListFromServer(const nlohmann::json& list, bool redraw = true);

    const std::optional<nlohmann::json>& DATA() const { return data_; }
    // games[0] of the template laid out last; null before any.
    const nlohmann::json& currentGame() const { return current_; }

    // The screen's hooks: the creative was pressed; the interstitial left the stage.
    void pressCreative();
    void leftStage();

    int showRequests() const { return shows_; }
    double lastDelayMs() const { return lastDelayMs_; }

  private:
    void redraw();

    std::string key_;
    ClickFun click_;
    std::optional<nlohmann::json> data_;
    nlohmann::json current_;
    bool redrawed_ = false;
    int shows_ = 0;
    double lastDelayMs_ = 100;
};

}  // namespace com::corvane
