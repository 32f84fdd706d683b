// The topping step: the cake comes to the middle of the table, each topping waits on its plate at the right,
// the player drags it onto the cake, the cake plays that topping going on and the topping flies back to its
// plate; with two toppings the first plate then slides out and the second slides in. When the cake rests on
// its end frame the step hands back to the root: with the tiles, or (the step in the middle of the recipe)
// through the advert handshake.
//
// It is the drag-to-target flow of the drag step, with the drop area one level deeper (`bowl.cake.bowlhit`),
// a target that moves in rather than pops in, and no blocker, shadows or used looks.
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
#include "stage/tween.h"
#include "steps/carry.h"
#include "steps/context.h"
#include "steps/step.h"

namespace kessa {

// A child slid to a place: the plates and their toppings move together.
struct Place {
    std::string child;
    double x, y;
};

struct ToppingRow {
    int toppings = 1;
    int endFrame = 72;     // the cake's last stop frame
    std::string cakeProp;  // its symbol; the progress clip "<step>.loader" stops where it stops
    double firstDelayMs = 1000;
    double bowlX = 594, bowlY = 529;  // where the cake comes to, over 2 s, elastic
    double introSeconds = 2;
    std::vector<Place> firstPlate;  // slid in together over 1 s once the cake is there
    // After the first topping of two: these slide out together, then `secondPlate` slides in.
    std::vector<Place> plateOut;
    std::vector<Place> secondPlate;
    double slideSeconds = 1;
    double hintAbove = 100;      // above an offered topping
    double hintAtCakeDy = -100;  // above the bowl while a topping is on the finger
    double usedDx = 120, usedDy = -80;
    double returnSeconds = 1;
    // The end: tiles and the root's step end, or the advert in the middle of the recipe.
    steps::StepEnd end;
};

class ToppingStep : public steps::Step {
  public:
    ToppingStep(std::shared_ptr<const stage::Timeline> timeline, steps::Context& context,
                const ToppingRow& row, std::string className);
    void init() override;

    // ---- fields, `str` public by name
    int str = 1;
    int nxtVar = 1;
    int cframe = 1;
    std::shared_ptr<stage::Clip> dummy_mc;

    // ---- what the cake calls
    void tweenfun();
    void repeatfun1();

    std::shared_ptr<stage::Clip> item(int n) const;
    std::shared_ptr<stage::Clip> cake() const;  // bowl.cake
    const ToppingRow& row() const { return row_; }
    bool ending() const { return ending_; }

  private:
    void twenf();
    void startfun();
    void itemfun1(stage::Event& e);
    void itemfuns1(stage::Event& e);
    void dragfun(stage::Event& e);
    void plateChange();
    void finish();

    // Slides every place at once; `done` runs once, when they are all there.
    void slide(const std::vector<Place>& places, std::function<void()> done);

    const ToppingRow& row_;
    steps::Carry carry_;
    bool ending_ = false;
};

// kessa.level19 .. kessa.level21, by class name (for tests too).
const std::vector<std::pair<std::string, const ToppingRow*>>& toppingRows();
// Binds the topping steps and the nested segment and auto-advance props.
void registerToppingSteps(stage::ClassRegistry& registry, steps::Context& context);

}  // namespace kessa
