// Three containers, older form: toppings are offered one after another, and each goes on all three cakes
// before the next one comes. The player drags the topping onto a cake that lacks it (its inner clip `c` at
// frame 1); the cake's inner clip plays the landing, and 500 ms later the same topping is back on the pointer
// for the next cake (or, for a topping that is fetched afresh, slides in again to be taken). After the third
// cake all three show their next frame (a fresh inner clip for the next topping), the topping goes home and
// fades, and the next one slides in. The step paces itself: no clip calls into it.
//
// Placed children: the cakes (each with `bowlhit` and `c` on every frame), `item1`..`itemN` (each with `hit`
// and `shadowobj`), `hand_mc`, `stop_mc`.
#pragma once

#include <string>
#include <vector>

#include "stage/geometry.h"
#include "steps/step.h"

namespace steps {

struct ThreeContainerRow {
    double firstDelayMs = 500;
    double slideSeconds = 0.5;
    // Where the first topping slides to, and every later one.
    stage::Point firstAt{1118, 562};
    stage::Point nextAt{1130, 557};
    int toppings = 6;
    // Tested on release in this order; the hint points at the first cake lacking the topping in hintOrder.
    std::vector<std::string> cakes = {"c1", "c2", "c3"};
    std::vector<std::string> hintOrder = {"c1", "c3", "c2"};
    double hintAboveItem = 100, hintAboveCake = 80;
    double checkMs = 500;
    // A topping taken afresh from its place for every cake (it slides in from offAt each time).
    int fetchedAgain = 5;
    stage::Point offAt{1940, 560};
    // A used topping reappears here, from the middle cake, and goes home in returnSeconds.
    double usedDx = 120, usedDy = -80;
    double returnSeconds = 1;
    double fadeSeconds = 0.5;
    StepEnd end{.beforeTilesMs = 1000, .tiles = true, .afterTilesMs = 1000};
};

class ThreeContainerStep : public RowStep<ThreeContainerRow> {
  public:
    using RowStep::RowStep;
    void init() override;

    // ---- fields, public by name
    int nxtVar = 1;
    int str = 1;
    int scc = 0;
    std::shared_ptr<stage::Clip> dummy_mc;  // the topping in hand; empty while the hand is free

    void successfun();
    void tweenfun();
    void repeatfun1();

    std::shared_ptr<stage::Clip> item(int n) const;
    std::shared_ptr<stage::Clip> cake(const std::string& name) const;
    // A cake still lacking the current topping: its inner clip rests on frame 1.
    bool lacks(const std::string& cake) const;

  private:
    void twenf();
    void startfun();
    void itemfun1(stage::Event& e);
    void itemfuns1(stage::Event& e);
    void hintAtNextCake();
    void listenForDrop(const std::shared_ptr<stage::Clip>& it);

    // `carry_` holds the topping: taken where it was offered, which is the home it glides back to after the
    // last cake; stowed while a cake plays its landing and handed back under the finger for the next cake.
    bool ending_ = false;
};

}  // namespace steps
