// The decorate-and-eat step, the last of a recipe: the four cakes of the frosting step stand on a plate; the
// player picks one, decorates it on five option panels (each tap shows the panel's next option on the cake),
// may go back for another one with next, and with done eats them, three bites anywhere on the screen. Then
// the end screen: the four cakes whole again as decorated, play again, more games, the rating button and the
// cross-promotion banner, with the kit's interstitial over it. Again goes to the start page; the step never
// hands back to the step loop.
//
// Placed children, by name: `cup1`..`cup4` (each with its layers `c1`..`c5` and `cc1`, which follows `c1`),
// their end-screen copies `cupp1`..`cupp4`, `panel1`..`panel5` (each with `cc`, the option shown), `plate`,
// `next_bt`, `done_bt`, `again_btn`, `more_btn`, `rateus_btn`, `corvaneMc`, `eat_mc`, `hint_ani`,
// `hint_ani1`, and `mc`, the empty clip the cakes move into for eating.
//
// Public by name: `str1` (the chosen cake, 1..4). Every delay, tween completion and listener holds the step
// weakly.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "stage/bitmap.h"
#include "stage/clip.h"
#include "stage/content/class_registry.h"
#include "stage/event.h"
#include "stage/tween.h"
#include "steps/bite_mask.h"
#include "steps/context.h"
#include "steps/step.h"

namespace steps {

struct EatPanel {
    int options;    // frames of the panel's `cc`
    int afterLast;  // the layer frame shown when the panel wraps back to its first option
};

struct EatRow {
    std::array<EatPanel, 5> panels{{{4, 1}, {16, 17}, {16, 17}, {16, 17}, {4, 5}}};
    std::array<stage::Point, 4> homes{{{559, 424}, {711, 414}, {571, 531}, {724, 525}}};
    stage::Point chosenAt{645, 468};
    // The cream comes from an earlier frosting step: the root's con1..con4 (empty: the layout's frames).
    std::string creamMember = "con";
    int creamLayer = 2;
    double firstPanelsMs = 2000;  // from the first pick to the panels coming in
    double eatDelayMs = 100;      // from done to the first bite counting
    double endScreenMs = 800;     // from the last bite to the end screen
    double plateShrink = 0.5;
    stage::Point nextAt{494, 666}, doneAt{771, 666}, nextAway{605, 1030};
    // Where the panels go when done is pressed, panel 1 first.
    std::array<stage::TweenTo, 5> panelsOut{
        {{.x = -299}, {.x = -299}, {.x = 16436}, {.x = 1643}, {.y = -300}}};
    double eatIn = 138, eatOut = -500;  // eat_mc's y
    double biteBelowY = 1000;           // a pointer-down above this (in the step's space) is a bite
    double biteRadius = 40;
    int bites = 3;
    double endButtonsX = 1005, rateX = 1132, bannerX = 24;
    std::string clickSound = "click", biteSound = "cut";
};

class EatStep : public Step {
  public:
    static constexpr int kCakes = 4;
    static constexpr int kPanels = 5;

    EatStep(std::shared_ptr<const stage::Timeline> timeline, Context& context, const EatRow& row,
            std::string className);
    void init() override;

    // ---- fields, public by name
    int str1 = 1;

    // ---- what tests and the player see
    std::shared_ptr<stage::Clip> cake(int n) const;
    std::shared_ptr<stage::Clip> copy(int n) const;
    std::shared_ptr<stage::Clip> panel(int n) const;
    std::shared_ptr<stage::Clip> clip(const std::string& name) const;
    int bitesTaken() const { return bites_; }
    bool eating() const { return eating_; }
    bool ended() const { return ended_; }
    const BiteMask* biteMask() const { return mask_ ? &*mask_ : nullptr; }
    const EatRow& row() const { return row_; }
    // The layer frame panel n shows on a cake after its `cc` moved to `ccFrame`.
    static int layerFrameFor(const EatPanel& panel, int ccFrame);

  private:
    enum class Input { Pick, Panel, Next, Done, Again };
    void arm(const stage::DisplayObjectPtr& obj, Input what, bool on);
    void armCakes(bool on);
    void armPanels(bool on);

    void start();
    void pick(stage::Event& e);
    void panelsIn(int n);
    void optionTap(stage::Event& e);
    void nextDown(stage::Event& e);
    void doneDown(stage::Event& e);
    void startEating();
    void stageDown(stage::Event& e);
    void endScreen();
    void againDown(stage::Event& e);
    void moreClick(stage::Event& e);

    void sound(const std::string& id);
    stage::DisplayObjectPtr root() const;
    void show(const std::string& name, bool visible);
    stage::Stage& stageRef() const { return context_.stage(); }
    void tween(const stage::DisplayObjectPtr& obj, const stage::TweenTo& to, std::function<void()> done = {});

    const EatRow& row_;
    bool picked_ = false;
    bool eating_ = false;
    bool ended_ = false;
    int bites_ = 0;
    double plateScaleX_ = 1, plateScaleY_ = 1;
    std::array<std::pair<double, double>, kPanels> panelScale_{};
    std::optional<BiteMask> mask_;
    stage::BitmapPtr marks_;
};

}  // namespace steps
