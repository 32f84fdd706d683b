// The topping step: the cake comes to the middle of the table, each topping waits on its plate at the right,
// the player drags it onto the cake, the cake plays that topping going on and the topping flies back to its
// plate; with two toppings the first plate then slides out and the second slides in. When the cake rests on
// its end frame the step hands back to the root: with the tiles, or (the step in the middle of the recipe)
// through the advert handshake.
//
// It is the drag-to-target flow of the drag skeleton, with the drop area one level deeper
// (`bowl.cake.bowlhit`), the cake playing the segments, a target that moves in rather than pops in, plates
// that slide together, and no blocker, shadows or used looks.
//
// Placed children: `bowl` (holding the cake prop `cake`, props/topping_props.h), `item1` (and `item2`) the
// toppings, `pl` (and `pl1`) their plates, `hand_mc`, `loader_mc`. Public by name for the cake: `tweenfun`,
// `repeatfun1`, `str`. Everything the step does later holds it weakly.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kessa/rows.h"
#include "stage/clip.h"
#include "stage/content/class_registry.h"
#include "steps/context.h"
#include "steps/drag_step.h"

namespace kessa {

// A child slid to a place: the plates and their toppings move together.
struct Place {
    std::string child;
    double x, y;
};

// The skeleton's values (the cake's end frame, the hints, the returns, the end), and the toppings' plates.
struct ToppingRow : steps::SkeletonRow {
    int toppings = 1;
    std::string cakeProp;           // its symbol; the progress clip "<step>.loader" stops where it stops
    std::vector<Place> firstPlate;  // slid in together once the cake is there
    // After the first topping of two: these slide out together, then `secondPlate` slides in.
    std::vector<Place> plateOut;
    std::vector<Place> secondPlate;
};

class ToppingStep : public steps::DragStep {
  public:
    ToppingStep(std::shared_ptr<const stage::Timeline> timeline, steps::Context& context,
                const ToppingRow& row, std::string className);
    void init() override;

    std::shared_ptr<stage::Clip> cake() const;  // bowl.cake
    const ToppingRow& row() const { return topping_; }

  protected:
    std::shared_ptr<stage::Clip> segmentClip() const override { return cake(); }
    stage::DisplayObjectPtr carryTarget(int) override;
    bool landsOnTarget(const std::shared_ptr<stage::Clip>& item) override;
    void onHit(const std::shared_ptr<stage::Clip>& item) override;
    void onTargetIn() override;
    bool customGroupChange() override;
    // A topping comes home as it left: a topping has one look.
    int usedFrame(int n) override;

  private:
    // Slides every place at once; `done` runs once, when they are all there.
    void slide(const std::vector<Place>& places, std::function<void()> done);

    const ToppingRow& topping_;
};

// kessa.level19 .. kessa.level21, by class name (for tests too).
const std::vector<std::pair<std::string, const ToppingRow*>>& toppingRows();
// Binds the topping steps and the nested segment and auto-advance props.
void registerToppingSteps(stage::ClassRegistry& registry, steps::Context& context);

}  // namespace kessa
