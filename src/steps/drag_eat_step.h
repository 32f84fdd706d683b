// The drag-decorate-and-eat step, the last of a recipe: a plate of cakes decorated freely. The player opens
// a category on the category panel, takes one of its choices from the choice panel (a carrier of that
// category follows the finger) and drops it on any cake; as often as they like. Done starts the eating
// (steps/eating.h): three bites in the eat area; the end screen follows (steps/end_screen.h), whose again
// sets the root's `lev` and goes to the start page.
//
// Placed children, by name: `plate` (with the cakes `ice1`.. and their group `mc`; each cake holds one
// decoration clip per per-cake category, `c<n>`), the plate-wide decoration clips the row names, `panel`
// (the category buttons `c1`.. under the row's path), `panel1` (frame n shows category n's choice buttons
// `c1`..; the row's rest frame belongs to none), `done_bt`, `eat_mc`, `again_btn`, `more_btn`,
// `rateus_btn`, `corvaneMc`, and optionally `hint_ani1`, a hand shown at the first category button until a
// category is opened. A hint hand `hand` in the eat hint touches a cake; after a bite there, the nearest cake
// still whole there. The carriers are made from the library symbols the row names, one per
// category, and reused for every drag.
//
// The carriers live on the step (above everything on it), so they go with it; the one on the finger is
// dropped at done (after which none can be taken, so none is held at again). A carrier takes no pointer
// itself: its release is heard on the stage. Done is taken once. A category with no choice taken yet
// changes nothing.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "props/prop.h"
#include "stage/clip.h"
#include "stage/event.h"
#include "steps/context.h"
#include "steps/eating.h"
#include "steps/end_screen.h"
#include "steps/recipe_table.h"
#include "steps/step.h"

namespace steps {

struct DragEatRow {
    int categories = 9;
    int choices = 5;
    // Where the category buttons `c1`..`c<categories>` stand, from the step.
    std::string categoryButtons = "panel.pann";
    // Category n's carrier is the library symbol carrierPrefix + (carrierBase + n).
    std::string carrierPrefix = "desup";
    int carrierBase = 0;
    std::string cakePrefix = "ice";
    int cakes = 3;
    // Categories 1..perCake dress each cake's own clip `c<n>`; the others dress one clip each, by path.
    int perCake = 7;
    std::vector<std::pair<int, std::string>> plateWide{{8, "c8"}, {9, "c9"}};
    // The decoration clips held at frame 6 from the start, by category (every cake's, or the plate-wide one).
    std::vector<int> heldAtSix{1, 3, 7, 8};
    int choicePanelRest = 10;  // the choice panel's frame before the first category opens
    double startDelayMs = 500;
    stage::Point categoryIn{65, 383};
    stage::Point choiceOut{617, -150}, choiceIn{617, 80};
    double choiceSlideSeconds = 0.5;
    stage::Point doneAt{1130, 660};
    double doneAwayY = 1064, categoryAwayX = -380, choiceAwayY = -500;
    // The root's effects and music toggles, moved aside while decorating and back at done.
    stage::Point soundAside{1108.6, 165}, musicAside{1223.7, 165};
    stage::Point soundHome{68, 61}, musicHome{183, 61};
    double eatDelayMs = 100;   // from done to the eating
    double endScreenMs = 500;  // from the last bite
    double cakesBackSeconds = 1;
    EatingRow eating{.area = {.left = 400, .top = 350, .right = 900, .bottom = 600}};
    // How far from the edge of a bite's hole the eat hint's finger stays at least.
    double biteHintClear = 15;
    EndScreenRow end{.againX = 1130, .moreX = 1130, .rateX = 1135, .againLev = 1};
    std::string clickSound = "click";
};

class DragEatStep : public RowStep<DragEatRow> {
  public:
    using RowStep::RowStep;
    void init() override;

    // ---- what tests and the player see
    std::shared_ptr<stage::Clip> cake(int n) const;
    std::shared_ptr<stage::Clip> clip(const std::string& path) const;
    // The decoration clip of a category on cake n (the plate-wide one whatever n).
    std::shared_ptr<stage::Clip> decoration(int category, int cake) const;
    std::shared_ptr<stage::Clip> carrier(int category) const;
    // The carrier on the finger; nullptr while the hand is free.
    const std::shared_ptr<stage::Clip>& held() const { return dummy_mc_; }
    int categoryShown() const;
    std::optional<int> prob(int category) const;
    const EatingPhase& eatingPhase() const { return eating_; }
    bool ended() const { return ended_; }

  private:
    void start();
    void armCategories();
    void armChoices();
    void hintChoice();
    void categoryTap(stage::Event& e);
    void choiceTap(stage::Event& e);
    void release(stage::Event& e);
    void doneDown(stage::Event& e);
    void drop();
    void startEating();
    void hintBite();
    void eaten();
    void endScreen();
    void moveToggles(stage::Point sound, stage::Point music);

    std::vector<std::shared_ptr<stage::Clip>> carriers_;
    std::vector<std::optional<int>> prob_;
    std::shared_ptr<stage::Clip> dummy_mc_;
    int pendingCategory_ = 0;
    double plateScaleX_ = 1, plateScaleY_ = 1;
    bool doneTaken_ = false;
    bool decorated_ = false;  // a choice has landed on a cake: the player knows the carry
    bool ended_ = false;
    EatingPhase eating_;
};

// The step's decoration clips and carrier looks rest on their first frame until the step moves them: the
// props a recipe's table binds for its drag-decorate-and-eat step `className`.
std::vector<std::pair<std::string, const props::FrameTable*>> dragEatPropTables(const std::string& className,
                                                                                const DragEatRow& row);
props::RecipeProps rowProps(const Rows<DragEatRow>& rows);

}  // namespace steps
