// The kit interstitial on the screen. It covers the game with a still picture of the stage, hides every
// other stage child (remembering which were hidden already, so only those it hid come back), fades a
// dimming layer in, slides the framed creative up from below the screen, and leaves by sliding up and
// fading out after a press on the close button. A press on the creative sends the player to the game's
// store page through the click callback and takes the interstitial off at once.
//
// Laid out in the 1280 x 960 design space (interstitial_layout.h), stretched over the stage when shown. Its
// pictures come from the kit's picture cache and appear when they arrive. Whatever a template says, a close
// button is always there: the built-in one of the screen's set stands in until the template's arrives.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "stage/bitmap.h"
#include "stage/container.h"
#include "stage/picture.h"

namespace stage {
class Stage;
}

namespace com::corvane {

class PicLoader;

class InterstitialView : public stage::Container {
  public:
    enum class Phase { Idle, Pending, Opening, Shown, Closing };
    static constexpr double kStartY = 5000;  // below the screen, where the slide starts
    static constexpr double kLeaveY = -800;  // above it, where the slide out ends
    static constexpr double kClosePressArea = 120;

    struct Hooks {
        std::function<void(const nlohmann::json& game)> click;  // the creative was pressed
        std::function<void()> dismissed;                        // it left the stage
        std::function<void()> left;  // after leaving: an out-of-date layout redraws
    };
    InterstitialView(PicLoader& pictures, int screenRatio, Hooks hooks);
    void init() override;
    std::string className() const override { return "InterstitialView"; }

    // Lays the template out (its first game, the frame box, the pictures, the extra elements). A template
    // without a frame layout or a first game only takes the game.
    void applyTemplate(const nlohmann::json& data);
    // Shows on `stage` after delayMs, unless a show is pending or the interstitial is up already.
    void show(stage::Stage& stage, double delayMs);
    // Takes the interstitial off at once (the creative's press, the end of the closing slide).
    void leave();
    // The close button's press: the slide out starts.
    void startClosing();
    void pressCreative();
    // Its owner is going: off the stage, no callback reaches the owner again.
    void detach();

    Phase phase() const;
    const nlohmann::json& currentGame() const { return game_; }
    double dimming() const { return opacity_; }
    double targetDimming() const { return target_; }
    uint32_t dimmingColor() const { return bgColor_; }
    std::shared_ptr<stage::Container> creative() const { return creative_; }
    std::shared_ptr<stage::Container> framePicture() const { return frame_; }
    std::shared_ptr<stage::Container> closeButton() const { return close_; }
    std::shared_ptr<stage::Container> closePicture() const { return closePic_; }
    const std::vector<stage::DisplayObjectPtr>& elements() const { return elements_; }
    std::shared_ptr<stage::Bitmap> still() const { return still_; }
    std::shared_ptr<stage::Container> dimLayer() const { return dim_; }

  private:
    void appear();
    void frame();
    void placeClose();
    void setDimming(double opacity);
    void addElements(const nlohmann::json& list, double anchorX, double anchorY, double boxW, double boxH);

    PicLoader& pics_;
    int screenRatio_;
    Hooks hooks_;
    nlohmann::json game_;
    std::shared_ptr<stage::Container> creative_, frame_, close_, closePic_, closeArea_, dim_;
    std::shared_ptr<stage::Shape> dimShape_;
    std::shared_ptr<stage::Bitmap> still_;
    std::vector<stage::DisplayObjectPtr> elements_;
    std::vector<std::weak_ptr<stage::DisplayObject>> hiddenBefore_;
    stage::Stage* stage_ = nullptr;
    bool pending_ = false, closing_ = false;
    double opacity_ = 0, target_ = 1;
    uint32_t bgColor_ = 0;
    double closeX_ = 0, closeY_ = 0;
    int set_ = 150;
};

}  // namespace com::corvane
