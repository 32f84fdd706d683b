// The clicktoy bowls of the tap-to-fill scoop steps. With the empty tool dropped in (the step plays the bowl
// from frame 2), the bowl shows the tool going in and waits on `kToyFrame`, pointing the step's hint hand at
// its toy and arming the toy's tap area `clicktoy`. The tap hides the hint, slides the toy's moving part
// `toyy` to its open place and then plays on; on `kCallFrame` the bowl stops and tells the current step
// (`funcV`), which fills the next cell of its box. Every new play from frame 2 waits for a new tap.
//
// The three bowls differ only in where the hint hand and the open toy stand (layout data of the editor).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "props/prop.h"
#include "stage/content/class_registry.h"
#include "stage/event.h"
#include "stage/geometry.h"

namespace props {

struct ClicktoyBowl {
    std::string symbol;
    stage::Point hand;     // the step's hint hand while the toy waits (step coordinates)
    stage::Point toyOpen;  // where `toyy` slides to on the tap (the bowl's coordinates)
};

inline constexpr int kClicktoyWaitFrame = 14;
inline constexpr int kClicktoyPlayOnFrame = 15;
inline constexpr int kClicktoyCallFrame = 25;
inline constexpr double kClicktoySlideSeconds = 0.5;

const std::vector<ClicktoyBowl>& clicktoyBowls();

// The stops and the call, as every prop's frame table reads (the hint and the tap are the class's own).
const FrameTable& clicktoyTable();

class ClicktoyBowlProp : public Prop {
  public:
    ClicktoyBowlProp(std::shared_ptr<const stage::Timeline> timeline, const ClicktoyBowl& bowl,
                     std::string className);
    void init() override;

  private:
    void waitForTap();
    void tapped(stage::Event& e);
    void hideHand();

    const ClicktoyBowl& bowl_;
    std::optional<stage::Point> toyRest_;
};

void registerClicktoyProps(stage::ClassRegistry& registry);

}  // namespace props
