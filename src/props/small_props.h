// Props that each do one small thing: play one sound during a short animation and stop (the muffin-tray
// slots, whose symbols are drawn with the cup tray, and the contents played once), load a tool at a bowl and
// tell the step, take cream and start the rubbing, play the current step's bowl on, hide a guide arrow, stop
// taking input, switch to a third frame after a delay, or scroll a panel of categories between two positions.
//
// Most are a frame table (props/prop.h); the few actions a table cannot say (hide a child, stop taking input,
// play the step's bowl on) are extras that run after the table's actions of their frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "props/prop.h"

namespace props {

struct SmallProp {
    struct Extra {
        int frame;
        std::function<void(Prop&)> run;
    };
    std::string symbol;
    FrameTable table;
    std::vector<Extra> extras;
};

// Every small prop but the panel scroller, which has its own class below.
const std::vector<SmallProp>& smallProps();

// Moves `pann` between its two places with `bt1` and `bt2`; one button is active at a time, none while the
// panel moves.
class PanelScroller : public stage::Clip {
  public:
    struct Places {
        double x = 15, upY = -400, downY = 195, seconds = 1, idleAlpha = 0.5;
    };
    PanelScroller(std::shared_ptr<const stage::Timeline> timeline, std::string className);
    void init() override;
    bool active(const std::string& button) const;

  private:
    void setUp();
    void activate(const std::string& button);
    void tapUp(stage::Event& e);
    void tapDown(stage::Event& e);
    void move(const std::string& pressed, double y, const std::string& next);

    Places places_;
};

void registerSmallProps(stage::ClassRegistry& registry);

}  // namespace props
