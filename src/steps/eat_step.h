// The decorate-and-eat step, the last of a recipe: four cakes stand on a plate; the player picks one,
// decorates it on five option panels (each tap shows the panel's next option on the cake), may go back for
// another one with next, and with done eats them in three bites (steps/eating.h). Then the end screen
// (steps/end_screen.h): the four cakes whole again as decorated, play again, more games, the rating button
// and the cross-promotion banner, with the kit's interstitial over it. Again goes to the start page; the
// step never hands back to the step loop.
//
// Placed children, by name: `cup1`..`cup4` (each with its layers `c1`..`c5` and `cc1`, which follows `c1`),
// optionally their end-screen copies `cupp1`..`cupp4`, `panel1`..`panel5` (each with `cc`, the option
// shown), `plate`, `next_bt`, `done_bt`, `again_btn`, `more_btn`, `rateus_btn`, `corvaneMc`, `eat_mc`,
// `hint_ani`, `hint_ani1`, `mc` (the empty clip the cakes move into for eating) and, hidden, `loader_mc`
// and `stop_mc`. Optionally `hint_ani2`, a hint hand (steps/hint_hand.h) that leads the decorating: it
// touches panel 1, and after each tap the next panel the chosen cake has not had a tap from (round to panel
// 1), then done.
//
// The bite hint `hint_ani` touches the cake decorated last, wherever it stands on the plate; once a bite has
// taken that spot, the next cake's.
//
// Done is taken once: from its first tap nothing offers the cakes, the panels or done again (a pending
// offer from next or from the panels' entrance is cancelled), so the eating is set up once.
//
// Public by name: `str1` (the chosen cake, 1..4). Every delay, tween completion and listener holds the step
// weakly.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "props/prop.h"
#include "stage/clip.h"
#include "stage/event.h"
#include "stage/tween.h"
#include "steps/context.h"
#include "steps/eating.h"
#include "steps/end_screen.h"
#include "steps/recipe_table.h"
#include "steps/step.h"

namespace steps {

struct EatPanel {
    int options;    // frames of the panel's `cc`
    int afterLast;  // the layer frame a tap on the last option shows, the display going back to its first
    int startFrame = 1;  // the display's frame as the panel comes in
    // The display shows what the next tap gives: a tap puts the display's frame on the cake, then moves on.
    bool showsNext = false;
};

// Where a hint hand lies beside what its finger touches (the hand drawn above its finger, turned).
enum class HandSide { Above, Below, Left, Right };

struct EatRow {
    std::array<EatPanel, 5> panels{{{4, 1}, {16, 17}, {16, 17}, {16, 17}, {4, 5}}};
    std::array<stage::Point, 4> homes{{{559, 424}, {711, 414}, {571, 531}, {724, 525}}};
    stage::Point chosenAt{645, 468};
    // The cream comes from an earlier frosting step: the root's con1..con4 (empty: the layout's frames).
    std::string creamMember = "con";
    int creamLayer = 2;
    // At panel 1's wrap `cc1` takes the wrap's frame too (or keeps the last option's).
    bool ccFollowsWrap = true;
    // The end screen shows copies of the cakes (`cupp1`..`cupp4`), or the eaten cakes themselves whole again.
    bool endShowsCopies = true;
    double firstPanelsMs = 2000;  // from the first pick to the panels coming in
    double eatDelayMs = 100;      // from done to the first bite counting
    double endScreenMs = 800;     // from the last bite to the end screen
    double plateShrink = 0.5;
    stage::Point nextAt{494, 666}, doneAt{771, 666}, nextAway{605, 1030};
    // Where the panels go when done is pressed, panel 1 first.
    std::array<stage::TweenTo, 5> panelsOut{
        {{.x = -299}, {.x = -299}, {.x = 16436}, {.x = 1643}, {.y = -300}}};
    // The decorate hint: from which side the hand comes to each panel and to done, and how far into the
    // panel or button its finger touches (from the edge the hand comes from).
    std::array<HandSide, 5> panelHintFrom{
        {HandSide::Right, HandSide::Right, HandSide::Left, HandSide::Left, HandSide::Below}};
    HandSide doneHintFrom = HandSide::Right;
    double hintInset = 50;
    // The bite hint's fingertip on the decorated cake, from the cake's home: on the body of the cake, above
    // where the front cakes stand over the back ones.
    stage::Point biteOnCake{-6, -10};
    // How far from the edge of a bite's hole the bite hint's finger stays at least.
    double biteHintClear = 15;
    EatingRow eating{.area = {.bottom = 1000}};
    EndScreenRow end;
    std::string clickSound = "click";
};

// The form of recipes 3 and 2: bare cakes (nothing frosted before), five and twenty options per panel (the
// wrap showing its own frame), `cc1` keeping its look at panel 1's wrap, the eaten cakes themselves whole
// again on the end screen, and bites only in the square (500, 300)..(800, 600).
EatRow laterEatRow();

class EatStep : public RowStep<EatRow> {
  public:
    static constexpr int kCakes = 4;
    static constexpr int kPanels = 5;

    using RowStep::RowStep;
    void init() override;

    // ---- fields, public by name
    int str1 = 1;

    // ---- what tests and the player see
    std::shared_ptr<stage::Clip> cake(int n) const;
    std::shared_ptr<stage::Clip> copy(int n) const;
    std::shared_ptr<stage::Clip> panel(int n) const;
    std::shared_ptr<stage::Clip> clip(const std::string& name) const;
    int bitesTaken() const { return eating_.bites(); }
    bool eating() const { return eating_.started(); }
    bool ended() const { return ended_; }
    const EatingPhase& eatingPhase() const { return eating_; }
    const BiteMask* biteMask() const { return eating_.mask(); }
    // A tap on a panel whose display stands at `display`: the display's new frame and the cake layer's.
    static std::pair<int, int> tap(const EatPanel& panel, int display);

  private:
    using Tap = void (EatStep::*)(stage::Event&);
    void arm(const stage::DisplayObjectPtr& obj, Tap handler, bool on);
    void armCakes(bool on);
    void armPanels(bool on);

    void start();
    void pick(stage::Event& e);
    void panelsIn(int n);
    void optionTap(stage::Event& e);
    void nextDown(stage::Event& e);
    void doneDown(stage::Event& e);
    void hintDecorating();
    stage::Point touchPoint(const stage::Rect& target, HandSide side) const;
    void pointHand(const stage::DisplayObjectPtr& hand, stage::Point at, HandSide side);
    void startEating();
    void hintBite();
    void eaten();
    void endScreen();

    void show(const std::string& name, bool visible);
    void tween(const stage::DisplayObjectPtr& obj, const stage::TweenTo& to, std::function<void()> done = {});
    stage::Point homeIn(const stage::DisplayObject& cake, int n) const;

    bool picked_ = false;
    bool doneTaken_ = false;
    bool ended_ = false;
    double plateScaleX_ = 1, plateScaleY_ = 1;
    std::array<std::pair<double, double>, kPanels> panelScale_{};
    // Which panels each cake has had a tap from, and the last (0: none): the decorate hint leads on from it
    // to the others, then to done.
    std::array<std::array<bool, kPanels>, kCakes> tried_{};
    std::array<int, kCakes> lastTried_{};
    EatingPhase eating_;
};

// The step's cake layers and option strips rest on their first frame until a tap moves them: the props a
// recipe's table binds for its decorate-and-eat step `className`.
std::vector<std::pair<std::string, const props::FrameTable*>> eatPropTables(const std::string& className);
props::RecipeProps rowProps(const Rows<EatRow>& rows);

}  // namespace steps
