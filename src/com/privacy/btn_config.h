// The settings gear: a small corner menu holding the privacy library's two main buttons (the privacy text
// and, once the popup script shows it, the consent choices). It snaps itself into the nearest corner of the
// screen and goes away with its host as soon as the page that shows it changes frame.
//
// The art is the symbol "BtnConfigMc": child 0 `menu` (eight frames, two per corner: without and with the
// consent button's place, each holding the slots `btnPrv` and `btnCns`) and child 1 `btnConfig`, the gear
// (frame 1 closed, 2 open). Without that symbol a plain menu is drawn.
#pragma once

#include <memory>
#include <string>

#include "stage/clip.h"

namespace stage {
class Library;
class Stage;
}  // namespace stage

namespace com::privacy {

class BtnConfig : public stage::Clip {
  public:
    explicit BtnConfig(std::shared_ptr<const stage::Timeline> art);
    // From the library's "BtnConfigMc", or drawn when there is none.
    static std::shared_ptr<BtnConfig> make(stage::Library* library);
    std::string className() const override { return "BtnConfig"; }

    int corner() const { return corner_; }
    stage::ClipPtr menu() const { return menu_; }
    stage::ClipPtr gear() const { return gear_; }

    // The corner of a stage point (1 top left, 2 top right, 3 bottom right, 4 bottom left; 1 on a half
    // line), by whole coordinates.
    static int cornerOf(double x, double y, double stageWidth, double stageHeight);

    void init() override;

  private:
    void onAdded(stage::Event& e);
    void onFrame(stage::Event& e);
    void onGearDown(stage::Event& e);
    void setUp();
    void align();
    // Gives the two buttons press areas a finger can hit: alone, the privacy button takes a finger's square
    // around itself; with the consent button shown beside it, each square reaches half-way towards the
    // other and the rest away from it, so the two meet and neither covers the other. Done again whenever
    // the consent button is shown or hidden.
    void fitPads();

    stage::ClipPtr menu_;
    stage::ClipPtr gear_;
    std::weak_ptr<stage::Container> host_;
    std::weak_ptr<stage::Clip> page_;
    int pageFrame_ = 0;
    stage::Stage* watched_ = nullptr;  // the stage whose frames the page watch counts
    int corner_ = 1;
    bool setUpDone_ = false;
    bool padsFitted_ = false;
    bool consentShown_ = false;  // as the pads were last fitted
};

}  // namespace com::privacy
