// The drag-decorate-and-eat template played through every row (recipe 5's, bound by its table, and recipe
// 6's, bound here until recipe 6 has a table), on the real root clip with virtual time and synthetic
// touches: a category opened, choices dragged onto the cakes (per cake and plate-wide), done, three bites
// inside the eat area (holes in the cakes only), the end screen with its calls, and again with `lev` 1. Then
// the edges a player meets: the category already shown, quick category taps, a release beside the cakes,
// two cakes under one release, a category with no choice taken, and done while a carrier is on the finger.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "eat_fixture.h"
#include "kessaup/eat_rows.h"
#include "kessaup/recipe.h"
#include "kessaup1/eat_rows.h"
#include "shell/mainclass.h"
#include "steps/drag_eat_step.h"
#include "steps/hint_hand.h"
#include "steps/recipe_table.h"
#include "support/step_end_watch.h"
#include "support/headless_game.h"
#include "support/open_step.h"
#include "support/real_game.h"
#include "support/shell_doubles.h"

namespace steps_tests {
namespace {

using steps::DragEatRow;
using steps::DragEatStep;

struct DragEatCase {
    int recipe;
    int lev;
    std::string className;
    const DragEatRow* row;
};
void PrintTo(const DragEatCase& c, std::ostream* os) { *os << c.className; }

std::vector<DragEatCase> cases() {
    std::vector<DragEatCase> v;
    for (const auto& [name, row] : kessaup::dragEatRows()) v.push_back({kessaup::kRecipe, 15, name, row});
    for (const auto& [name, row] : kessaup1::dragEatRows()) v.push_back({6, 19, name, row});
    return v;
}

// Recipe 6 has no table yet: its row is bound the way its table will bind it.
const steps::RecipeTable& recipeSixRows() {
    static const steps::RecipeTable t = [] {
        steps::RecipeTable r{.number = 6, .package = "kessaup1"};
        steps::bindRows<DragEatStep>(r.steps, kessaup1::dragEatRows());
        for (const auto& [name, row] : kessaup1::dragEatRows()) {
            for (auto& table : steps::dragEatPropTables(name, *row)) r.props.tables.push_back(table);
        }
        return r;
    }();
    return t;
}

void registerSteps(stage::ClassRegistry& r, steps::Context& c) {
    steps::registerRecipe(r, c, recipeSixRows());
    registerMissingSteps(r, c);
}

class DragEatGame : public LastStepGame {
  public:
    explicit DragEatGame(const DragEatCase& c) : LastStepGame(registerSteps), case_(c) {}

    // Opens the step and waits for the category buttons to take taps.
    void open() {
        std::string why;
        auto clip = testing_support::openStep(game, case_.recipe, case_.lev, {}, why);
        ASSERT_TRUE(clip) << why;
        step = std::dynamic_pointer_cast<DragEatStep>(clip);
        ASSERT_TRUE(step) << clip->className() << " is not a drag-decorate-and-eat step";
        ASSERT_TRUE(game.waitUntil([&] { return categoryButton(1) && categoryButton(1)->buttonMode(); }, 6000));
    }

    const DragEatRow& row() const { return *case_.row; }
    stage::DisplayObjectPtr categoryButton(int n) {
        return step->find(row().categoryButtons + ".c" + std::to_string(n));
    }
    stage::Point centreOf(const stage::DisplayObjectPtr& obj) {
        const stage::Rect b = obj->stageBounds();
        return {b.x + b.w / 2, b.y + b.h / 2};
    }
    stage::Point cakeAt(int n) { return centreOf(step->cake(n)); }
    int frame(int category, int cake) {
        auto d = step->decoration(category, cake);
        return d ? d->currentFrame() : -1;
    }
    // Opens a category and waits for its choices.
    void openCategory(int n) {
        game.tap(centreOf(categoryButton(n)));
        ASSERT_TRUE(game.waitUntil(
            [&] {
                auto c = step->find("panel1.c1");
                return step->categoryShown() == n && c && c->buttonMode() &&
                       std::abs(step->find("panel1")->y() - row().choiceIn.y) < 0.5;
            },
            3000))
            << "category " << n;
    }
    // Takes a choice of the category shown: the finger goes down on it and up again where it is.
    void take(int choice) {
        auto b = step->find("panel1.c" + std::to_string(choice));
        ASSERT_TRUE(b) << choice;
        game.tap(centreOf(b));
    }
    // The finger, with a carrier on it, goes down and up at `p`.
    void releaseAt(stage::Point p) {
        game.move(p);
        game.wait(100);
        game.press(p);
        game.release(p);
        game.wait(50);
    }
    void dress(int category, int choice, int cake) {
        openCategory(category);
        take(choice);
        releaseAt(cakeAt(cake));
    }
    int masks() {
        int n = 0;
        for (size_t k = 0; k < step->numChildren(); ++k) n += step->childAt(k)->name() == "erasableBitmap";
        return n;
    }
    std::shared_ptr<DragEatStep> step;

  private:
    DragEatCase case_;
};

class DragEatTemplate : public testing::TestWithParam<DragEatCase> {};

TEST_P(DragEatTemplate, DecoratesEveryCakeEatsThemAndGoesBackToTheStartPageAtLevOne) {
    DragEatGame g(GetParam());
    g.open();
    auto& game = g.game;
    auto& s = *g.step;
    const DragEatRow& row = g.row();
    auto root = game.root();

    // The intro: the plate in, the toggles aside, the category panel in, the choice panel at rest.
    EXPECT_NEAR(s.child("plate")->scaleX(), 1, 1e-6);
    EXPECT_NEAR(root->find("sound_mc")->x(), row.soundAside.x, 0.01);
    EXPECT_NEAR(s.child("panel")->x(), row.categoryIn.x, 0.5);
    EXPECT_EQ(s.categoryShown(), row.choicePanelRest);
    for (int category : row.heldAtSix) EXPECT_EQ(g.frame(category, 1), 6) << category;
    EXPECT_FALSE(s.held());
    // A hand at the first category button until a category opens.
    auto hint = s.child("hint_ani1");
    ASSERT_TRUE(hint);
    EXPECT_TRUE(hint->visible());
    auto tip = s.find("hint_ani1.tip.fingertip");
    ASSERT_TRUE(tip);
    const stage::Rect t = tip->stageBounds();
    EXPECT_TRUE(g.categoryButton(1)->stageBounds().contains({t.x + t.w / 2, t.y + t.h / 2}))
        << "the fingertip on the first category";

    // The category open, the hand leaves its button for the first choice and shows it carried onto the
    // first cake; it goes when a choice is taken.
    g.openCategory(1);
    {
        auto hand = std::dynamic_pointer_cast<steps::HintHand>(hint);
        ASSERT_TRUE(hand);
        EXPECT_TRUE(hand->visible()) << "no hint at a choice";
        EXPECT_TRUE(hand->showingDrag()) << "the hint shows no carry";
        const stage::Rect at = tip->stageBounds();
        EXPECT_TRUE(s.find("panel1.c1")->stageBounds().contains({at.x + at.w / 2, at.y + at.h / 2}))
            << "the fingertip is off the first choice";
        // Over the slide the fingertip reaches the first cake.
        bool reached = false;
        for (int f = 0; f < steps::HintHand::kRestFrames + steps::HintHand::kSlideFrames + 2 && !reached; ++f) {
            game.wait(34);
            const stage::Rect now = tip->stageBounds();
            reached = s.cake(1)->stageBounds().contains({now.x + now.w / 2, now.y + now.h / 2});
        }
        EXPECT_TRUE(reached) << "the hint's carry does not reach a cake";
    }
    const int clicks = g.sounds("click");
    g.take(2);
    EXPECT_EQ(g.sounds("click"), clicks + 1);
    ASSERT_TRUE(s.held());
    EXPECT_EQ(s.held(), s.carrier(1));
    EXPECT_TRUE(s.held()->visible());
    EXPECT_EQ(std::dynamic_pointer_cast<stage::Clip>(s.held()->child("c"))->currentFrame(), 2);
    EXPECT_EQ(s.prob(1), 2);
    EXPECT_EQ(s.held()->parent(), &s) << "the carriers live on the step, not in cont_mc";
    EXPECT_FALSE(hint->visible()) << "the hint stays while a choice is carried";
    const int before = g.frame(1, 1);
    g.releaseAt(g.cakeAt(2));
    EXPECT_EQ(g.frame(1, 2), 2);
    EXPECT_EQ(g.frame(1, 1), before);
    EXPECT_FALSE(s.held());
    EXPECT_FALSE(s.carrier(1)->visible());
    game.wait(1100);
    EXPECT_NEAR(s.child("done_bt")->x(), row.doneAt.x, 0.5);
    EXPECT_NEAR(s.child("done_bt")->y(), row.doneAt.y, 0.5);

    // A second choice of the same category replaces the first; another category adds to it, its choices
    // coming in with no hint now that the player has decorated a cake.
    g.dress(1, 3, 2);
    EXPECT_EQ(g.frame(1, 2), 3);
    g.openCategory(2);
    EXPECT_FALSE(hint->visible());
    g.dress(2, 4, 2);
    EXPECT_EQ(g.frame(2, 2), 4);
    EXPECT_EQ(g.frame(1, 2), 3);

    // A plate-wide category: its one clip, whichever cake the carrier lands on.
    const auto [wide, widePath] = row.plateWide.front();
    g.dress(wide, 3, 3);
    EXPECT_EQ(s.clip(widePath)->currentFrame(), 3);
    g.dress(wide, 1, 1);
    EXPECT_EQ(s.clip(widePath)->currentFrame(), 1);

    // Done: taken once, the toggles home, the panels away; 100 ms later the eating, with one mask.
    ASSERT_TRUE(game.tap(g.path("done_bt")));
    EXPECT_FALSE(s.child("done_bt")->buttonMode());
    EXPECT_NEAR(root->find("sound_mc")->x(), row.soundHome.x, 0.01);
    game.wait(50);
    ASSERT_TRUE(game.tap(g.path("done_bt")));  // still on screen, sliding away: nothing more
    game.wait(200);
    ASSERT_TRUE(s.eatingPhase().active());
    EXPECT_EQ(g.masks(), 1);
    game.wait(1000);
    EXPECT_NEAR(s.child("panel1")->y(), row.choiceAwayY, 0.5);
    EXPECT_NEAR(s.child("panel")->x(), row.categoryAwayX, 0.5);
    auto group = s.find("plate.mc");
    EXPECT_EQ(group->mask(), s.eatingPhase().maskBitmap());
    EXPECT_EQ(s.clip(widePath)->mask(), nullptr) << "the plate-wide decorations are not eaten";

    testing_support::EndWatch ends(game);
    // Bites only strictly inside the eat area; the third hides the cakes; 500 ms later the end screen.
    const auto& a = row.eating.area;
    const int cuts = g.sounds("cut");
    for (const stage::Point p : {stage::Point{a.left, 450}, {a.right, 450}, {640, a.top}, {640, a.bottom}}) {
        game.tap(p);
    }
    EXPECT_EQ(s.eatingPhase().bites(), 0);
    EXPECT_EQ(g.sounds("cut"), cuts);
    // Each bite fills one more dot of the eat hint's bar.
    const auto eatHint = s.child("eat_mc");
    ASSERT_TRUE(eatHint);
    std::vector<int> red{eatHintRed(game.capture(), *eatHint)};
    const stage::Point bite = g.cakeAt(2);
    game.tap(bite);
    EXPECT_EQ(s.eatingPhase().mask()->alphaAt(static_cast<int>(bite.x), static_cast<int>(bite.y)), 0);
    red.push_back(eatHintRed(game.capture(), *eatHint));
    game.tap(g.cakeAt(1));
    red.push_back(eatHintRed(game.capture(), *eatHint));
    game.tap(g.cakeAt(3));
    red.push_back(eatHintRed(game.capture(), *eatHint));
    for (size_t k = 1; k < red.size(); ++k) EXPECT_GT(red[k], red[k - 1] + 300) << "bite " << k;
    EXPECT_EQ(g.sounds("cut"), cuts + 3);
    for (int n = 1; n <= row.cakes; ++n) EXPECT_FALSE(s.cake(n)->visible()) << n;
    const double lastBite = game.now();
    game.tap(g.cakeAt(2));
    EXPECT_EQ(g.sounds("cut"), cuts + 3);
    ASSERT_TRUE(game.waitUntil([&] { return s.ended(); }, 2000));
    EXPECT_NEAR(game.now() - lastBite, row.endScreenMs, 70);

    // The end screen: the cakes whole again as decorated, fading in; its calls; its buttons.
    EXPECT_EQ(group->mask(), nullptr);
    EXPECT_EQ(g.masks(), 0);
    game.wait(1100);
    for (int n = 1; n <= row.cakes; ++n) {
        EXPECT_TRUE(s.cake(n)->visible()) << n;
        EXPECT_EQ(s.cake(n)->alpha(), 1) << n;
    }
    EXPECT_EQ(g.frame(1, 2), 3);
    g.expectEndScreen(row.end);
    // The last step ends by its end screen alone, shown once: the root is asked for no step end, and no
    // tiles cross it.
    EXPECT_EQ(ends.stepEnds(), 0);
    EXPECT_EQ(ends.tileStarts(), 0);

    ASSERT_TRUE(game.tap(g.path("again_btn")));
    EXPECT_EQ(root->currentLabel(), "startpage");
    EXPECT_EQ(root->lev, 1);
}

// The hand a child follows stays on the screen wherever it shows: at the first category button, and over
// whole rounds of the carry it shows from the first choice, at the top of the screen, to the first cake (it
// reached down to the choices from above the screen's top, and showed little more than a fingertip).
TEST_P(DragEatTemplate, TheHintHandStaysOnTheScreen) {
    DragEatGame g(GetParam());
    g.open();
    auto& game = g.game;
    auto& s = *g.step;
    auto hint = std::dynamic_pointer_cast<steps::HintHand>(s.child("hint_ani1"));
    ASSERT_TRUE(hint);
    const stage::Rect screen{0, 0, 1280, 768};
    // The share of the hand's picture on the screen, the least of every frame watched.
    auto leastOnScreen = [&](int frames) {
        double least = 1;
        for (int f = 0; f < frames; ++f) {
            auto hand = s.find("hint_ani1.tip.hand");
            if (!hand) {
                ADD_FAILURE() << "the hint hand has no picture";
                return 0.0;
            }
            const stage::Rect b = hand->stageBounds();
            const double w = std::min(b.right(), screen.right()) - std::max(b.x, screen.x);
            const double h = std::min(b.bottom(), screen.bottom()) - std::max(b.y, screen.y);
            least = std::min(least, w > 0 && h > 0 ? w * h / (b.w * b.h) : 0.0);
            game.wait(game.frameMs());
        }
        return least;
    };
    const int round = steps::HintHand::kRestFrames + steps::HintHand::kSlideFrames + steps::HintHand::kEndFrames;
    ASSERT_TRUE(hint->visible());
    EXPECT_GE(leastOnScreen(round), 0.95) << "at the first category";
    g.openCategory(1);
    ASSERT_TRUE(hint->visible() && hint->showingDrag());
    EXPECT_GE(leastOnScreen(2 * round), 0.95) << "showing the carry from the first choice";
}

// A child who bites where the eat hint's finger touches: before every bite the finger is on a cake still
// there, never in the hole of a bite before, and the three bites end the eating. It stayed on the first
// bite's hole, so a child tapped into nothing twice.
TEST_P(DragEatTemplate, TheEatHintsFingerLeavesEachBiteForCakeStillThere) {
    DragEatGame g(GetParam());
    g.open();
    auto& game = g.game;
    auto& s = *g.step;
    g.dress(1, 2, 1);
    game.wait(1100);
    ASSERT_TRUE(game.tap(g.path("done_bt")));
    game.wait(1300);  // the eat hint has slid in
    ASSERT_TRUE(s.eatingPhase().active());
    auto hand = std::dynamic_pointer_cast<steps::HintHand>(s.find("eat_mc.hand"));
    ASSERT_TRUE(hand && hand->fingertip()) << "the eat hint holds no hand";
    std::vector<stage::Point> bitten;
    for (int bite = 1; bite <= 3; ++bite) {
        SCOPED_TRACE("bite " + std::to_string(bite));
        const stage::Point tip = hand->fingertip()->stageBounds().centre();
        const auto screen = [&](bool withCakes) {
            hand->setVisible(false);
            auto group = s.find("plate.mc");
            group->setVisible(withCakes);
            const stage::Pixmap shot = game.capture();
            group->setVisible(true);
            hand->setVisible(true);
            return shot.at(static_cast<int>(tip.x), static_cast<int>(tip.y));
        };
        EXPECT_NE(screen(true), screen(false)) << "the finger at (" << tip.x << ", " << tip.y << ") is on no cake";
        for (const stage::Point b : bitten) {
            EXPECT_GT(std::hypot(tip.x - b.x, tip.y - b.y), g.row().eating.biteRadius)
                << "the finger is in the hole of the bite at (" << b.x << ", " << b.y << ")";
        }
        game.tap(tip);
        EXPECT_EQ(s.eatingPhase().bites(), bite);
        bitten.push_back(tip);
        game.frame();
    }
    EXPECT_FALSE(s.eatingPhase().active());
}

// The content holds what the row names: every category's button, carrier, decoration clips and choices.
TEST_P(DragEatTemplate, EveryCategoryHasItsButtonCarrierClipsAndChoices) {
    DragEatGame g(GetParam());
    g.open();
    auto& s = *g.step;
    const DragEatRow& row = g.row();
    for (int n = 1; n <= row.categories; ++n) {
        SCOPED_TRACE("category " + std::to_string(n));
        EXPECT_TRUE(g.categoryButton(n));
        auto carrier = s.carrier(n);
        ASSERT_TRUE(carrier);
        auto look = std::dynamic_pointer_cast<stage::Clip>(carrier->child("c"));
        ASSERT_TRUE(look);
        EXPECT_GE(look->totalFrames(), row.choices);
        EXPECT_TRUE(carrier->child("hit"));
        for (int cake = 1; cake <= row.cakes; ++cake) {
            auto d = s.decoration(n, cake);
            ASSERT_TRUE(d) << "cake " << cake;
            EXPECT_GE(d->totalFrames(), 6);
        }
        s.clip("panel1")->gotoAndStop(n);
        for (int k = 1; k <= row.choices + 1; ++k) {
            EXPECT_EQ(s.find("panel1.c" + std::to_string(k)) != nullptr, k <= row.choices) << "choice " << k;
        }
    }
    EXPECT_FALSE(g.categoryButton(row.categories + 1));
}

// The edges of decorating, each from a fresh step.
TEST_P(DragEatTemplate, EdgesOfDecorating) {
    struct Case {
        const char* what;
        std::function<void(DragEatGame&)> play;
    };
    const std::vector<Case> edges = {
        {"a tap on the category shown leaves the choice panel where it is",
         [](DragEatGame& g) {
             g.openCategory(2);
             g.game.tap(g.centreOf(g.categoryButton(2)));
             g.game.wait(300);
             EXPECT_NEAR(g.step->find("panel1")->y(), g.row().choiceIn.y, 0.5);
             EXPECT_EQ(g.step->categoryShown(), 2);
         }},
        {"two quick category taps bring the panel back with the second",
         [](DragEatGame& g) {
             g.game.tap(g.centreOf(g.categoryButton(1)));
             g.game.wait(100);
             g.game.tap(g.centreOf(g.categoryButton(2)));
             g.game.wait(1500);
             EXPECT_EQ(g.step->categoryShown(), 2);
             EXPECT_NEAR(g.step->find("panel1")->y(), g.row().choiceIn.y, 0.5);
         }},
        {"a release beside the cakes keeps the carrier on the finger; the next over a cake applies it",
         [](DragEatGame& g) {
             g.openCategory(1);
             g.take(4);
             g.releaseAt({1000, 400});
             ASSERT_TRUE(g.step->held());
             EXPECT_TRUE(g.step->held()->visible());
             g.game.wait(1100);
             EXPECT_NEAR(g.step->child("done_bt")->x(), g.row().doneAt.x, 0.5) << "done comes all the same";
             g.releaseAt(g.cakeAt(3));
             EXPECT_FALSE(g.step->held());
             EXPECT_EQ(g.frame(1, 3), 4);
         }},
        {"a release over two cakes dresses only the first of them",
         [](DragEatGame& g) {
             g.openCategory(1);
             g.take(g.row().choices);
             const stage::Rect one = g.step->cake(1)->stageBounds(), two = g.step->cake(2)->stageBounds();
             ASSERT_GT(one.x + one.w, two.x) << "the cakes' boxes meet";
             g.releaseAt({(one.x + one.w + two.x) / 2, g.cakeAt(1).y});
             EXPECT_EQ(g.frame(1, 1), g.row().choices);
             EXPECT_NE(g.frame(1, 2), g.row().choices);
         }},
        {"a category with no choice taken yet changes nothing where the carrier lands",
         [](DragEatGame& g) {
             g.openCategory(1);
             g.take(2);
             g.releaseAt({1000, 400});
             g.openCategory(2);
             const int before2 = g.frame(2, 1), before1 = g.frame(1, 1);
             g.releaseAt(g.cakeAt(1));
             EXPECT_FALSE(g.step->held());
             EXPECT_EQ(g.frame(2, 1), before2);
             EXPECT_EQ(g.frame(1, 1), before1);
         }},
        {"a new choice leaves the other carrier where it was and follows the finger itself",
         [](DragEatGame& g) {
             g.openCategory(1);
             g.take(2);
             g.releaseAt({1000, 400});
             auto first = g.step->carrier(1);
             g.openCategory(2);
             g.take(3);
             const double x = first->x();
             g.releaseAt({1050, 300});
             EXPECT_EQ(g.step->held(), g.step->carrier(2));
             EXPECT_TRUE(first->visible());
             EXPECT_NEAR(first->x(), x, 0.5);
         }},
        {"done drops the carrier on the finger: hidden, let go, and no later release dresses a cake",
         [](DragEatGame& g) {
             g.dress(1, 2, 1);
             g.openCategory(1);
             g.take(3);
             g.releaseAt({1000, 400});
             ASSERT_TRUE(g.step->held());
             g.game.wait(1100);
             ASSERT_TRUE(g.game.tap(g.path("done_bt")));
             EXPECT_FALSE(g.step->held());
             EXPECT_FALSE(g.step->carrier(1)->visible());
             EXPECT_FALSE(g.step->carrier(1)->dragging());
             g.game.wait(300);
             g.releaseAt(g.cakeAt(1));
             EXPECT_EQ(g.frame(1, 1), 2);
             EXPECT_EQ(g.step->eatingPhase().bites(), 1) << "that tap was a bite";
         }},
    };
    for (const auto& edge : edges) {
        SCOPED_TRACE(edge.what);
        DragEatGame g(GetParam());
        g.open();
        edge.play(g);
    }
}

// Every category button and every choice shows its look inside its round chip: a look that spills over the
// chip reads as broken art, and a child cannot tell which button it belongs to.
TEST_P(DragEatTemplate, EveryButtonsLookStaysInsideItsChip) {
    DragEatGame g(GetParam());
    g.open();
    auto lookInsideChip = [](const stage::DisplayObjectPtr& button, const std::string& which) {
        auto clip = std::dynamic_pointer_cast<stage::Container>(button);
        ASSERT_TRUE(clip && clip->numChildren() > 1) << which << " is a chip with a look";
        const stage::Rect chip = clip->childAt(0)->stageBounds();
        for (size_t k = 1; k < clip->numChildren(); ++k) {
            const stage::Rect look = clip->childAt(k)->stageBounds();
            if (look.w <= 0 || look.h <= 0) continue;
            constexpr double kSlack = 2;
            EXPECT_TRUE(look.x >= chip.x - kSlack && look.right() <= chip.right() + kSlack &&
                        look.y >= chip.y - kSlack && look.bottom() <= chip.bottom() + kSlack)
                << which << ": its look spans x " << look.x << ".." << look.right() << ", y " << look.y << ".."
                << look.bottom() << ", its chip x " << chip.x << ".." << chip.right() << ", y " << chip.y << ".."
                << chip.bottom();
        }
    };
    for (int n = 1; n <= g.row().categories; ++n) {
        lookInsideChip(g.categoryButton(n), "category " + std::to_string(n));
        g.openCategory(n);
        for (int k = 1; k <= g.row().choices; ++k) {
            lookInsideChip(g.step->find("panel1.c" + std::to_string(k)),
                           "category " + std::to_string(n) + " choice " + std::to_string(k));
        }
    }
}

// The pixels of `obj`'s own drawing, as a child sees it: the screen with it against the screen without it
// (`hide` out of the way for both), within its bounds.
std::vector<uint32_t> ownPixels(testing_support::HeadlessGame& game, stage::DisplayObject& obj,
                                stage::DisplayObject* hide = nullptr) {
    const bool hidden = hide && hide->visible();
    if (hide) hide->setVisible(false);
    const stage::Pixmap with = game.capture();
    obj.setVisible(false);
    const stage::Pixmap without = game.capture();
    obj.setVisible(true);
    if (hide) hide->setVisible(hidden);
    const stage::Rect box = obj.stageBounds();
    std::vector<uint32_t> out;
    for (int y = std::max(0, static_cast<int>(box.y)); y < std::min(with.height, static_cast<int>(box.bottom())); ++y) {
        for (int x = std::max(0, static_cast<int>(box.x)); x < std::min(with.width, static_cast<int>(box.right()));
             ++x) {
            if (with.at(x, y) != without.at(x, y)) out.push_back(with.at(x, y) & 0xffffffu);
        }
    }
    return out;
}

bool near(uint32_t p, uint32_t rgb) {
    for (int shift : {0, 8, 16}) {
        if (std::abs(static_cast<int>((p >> shift) & 0xff) - static_cast<int>((rgb >> shift) & 0xff)) > 14)
            return false;
    }
    return true;
}

int countNear(const std::vector<uint32_t>& pixels, uint32_t rgb) {
    return static_cast<int>(std::count_if(pixels.begin(), pixels.end(), [&](uint32_t p) { return near(p, rgb); }));
}

// The pixels of recipe 5's step 14's first cake as it opens, before any topping.
void stepFourteensCake(std::vector<uint32_t>& pixels) {
    testing_support::CleanGameSingletons clean;
    testing_support::HeadlessGame game(testing_support::realStepsOptions());
    std::string why;
    auto step = testing_support::openStep(game, kessaup::kRecipe, 14, {}, why);
    ASSERT_TRUE(step) << why;
    game.wait(4000);
    auto cake = step->child("c1");
    ASSERT_TRUE(cake && cake->visible());
    pixels = ownPixels(game, *cake, step->child("hand_mc").get());
}

// Recipe 5's plate brings the cakes step 14 put the toppings on: the same round cake, its sponge and its white
// icing top in their colours. They were recipe 3's layer cakes, another cake than the one just decorated.
TEST(DragEatLooks, RecipeFivesCakesAreTheCakesOfTheStepBefore) {
    std::vector<std::pair<uint32_t, int>> colours;  // step 14's cake: its colours, most drawn first
    {
        std::vector<uint32_t> pixels;
        ASSERT_NO_FATAL_FAILURE(stepFourteensCake(pixels));
        std::map<uint32_t, int> counts;
        for (uint32_t p : pixels) ++counts[p];
        colours.assign(counts.begin(), counts.end());
        std::sort(colours.begin(), colours.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        ASSERT_GE(colours.size(), 2u);
    }
    const auto all = cases();
    const auto five = std::find_if(all.begin(), all.end(), [](const auto& c) { return c.recipe == kessaup::kRecipe; });
    ASSERT_NE(five, all.end());
    DragEatGame g(*five);
    g.open();
    // Its sponge, the colour step 14's cake draws most, and its icing top, the next (the toppings and the
    // ribbon lie over a part of both here).
    const double atLeast[] = {0.15, 0.1};
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE("cake " + std::to_string(n));
        const auto pixels = ownPixels(g.game, *g.step->cake(n), g.step->child("hint_ani1").get());
        ASSERT_FALSE(pixels.empty());
        for (int k = 0; k < 2; ++k) {
            const double share = static_cast<double>(countNear(pixels, colours[k].first)) / pixels.size();
            EXPECT_GE(share, atLeast[k]) << std::hex << "step 14's cake colour #" << colours[k].first << " is "
                                         << std::dec << share * 100 << " % of the cake";
        }
    }
}

// Recipe 5's step 14 has just put six toppings on each of the three cakes: the plate brings them so, and an
// icing chosen goes under them. The cakes came bare, as if step 14 had not been played.
TEST(DragEatLooks, RecipeFivesCakesComeWithTheToppingsOfTheStepBefore) {
    const auto all = cases();
    const auto five = std::find_if(all.begin(), all.end(), [](const auto& c) { return c.recipe == kessaup::kRecipe; });
    ASSERT_NE(five, all.end());
    DragEatGame g(*five);
    g.open();
    struct Topping {
        const char* what;
        uint32_t rgb;
    };
    const Topping toppings[] = {{"kiwi", 0x8bc34a}, {"banana", 0xfde9a0}, {"cherry", 0xc1121f},
                                {"strawberry", 0xe63946}, {"cream swirl", 0xfff0f3}};
    // The pixels of cake n's own drawing near `rgb`.
    const auto shown = [&](int n, uint32_t rgb) {
        return countNear(ownPixels(g.game, *g.step->cake(n), g.step->child("hint_ani1").get()), rgb);
    };
    const auto expectToppings = [&](int n) {
        SCOPED_TRACE("cake " + std::to_string(n));
        for (const Topping& t : toppings) EXPECT_GE(shown(n, t.rgb), 10) << "no " << t.what << " shows";
    };
    for (int n = 1; n <= 3; ++n) expectToppings(n);
    // A chocolate icing on the first cake: the toppings lie on it.
    g.dress(1, 3, 1);
    ASSERT_EQ(g.frame(1, 1), 3);
    EXPECT_GE(shown(1, 0x8b5a3c), 100) << "no chocolate icing shows";
    expectToppings(1);
}

// Before any choice the plate's cakes are as step 14 left them: its round cake (the sponge) on a white stand
// (the board) with its red band of jam round the middle, and no decoration step 14 did not put on. A star
// topper and a red ribbon stood on them from the start.
TEST(DragEatLooks, RecipeFivesCakesStartAsTheStepBeforeLeftThem) {
    constexpr uint32_t kBand = 0xe97c57;  // step 14's band, its red over the golden sponge
    {
        std::vector<uint32_t> pixels;
        ASSERT_NO_FATAL_FAILURE(stepFourteensCake(pixels));
        ASSERT_GE(countNear(pixels, kBand), 300) << "step 14's cake has no such band";
    }
    const auto all = cases();
    const auto five = std::find_if(all.begin(), all.end(), [](const auto& c) { return c.recipe == kessaup::kRecipe; });
    ASSERT_NE(five, all.end());
    DragEatGame g(*five);
    g.open();
    auto* hint = g.step->child("hint_ani1").get();
    const int sponge = 2, board = 4;
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE("cake " + std::to_string(n));
        for (int category = 1; category <= g.row().perCake; ++category) {
            if (category == sponge || category == board) continue;
            auto d = g.step->decoration(category, n);
            ASSERT_TRUE(d) << category;
            EXPECT_TRUE(ownPixels(g.game, *d, hint).empty())
                << "category " << category << " shows on the cake before any choice (frame " << d->currentFrame()
                << ")";
        }
        // The ribbon's clip empty, the band that shows is the sponge's own.
        EXPECT_GE(countNear(ownPixels(g.game, *g.step->decoration(sponge, n), hint), kBand), 100)
            << "no red band round the cake";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRow, DragEatTemplate, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<DragEatCase>& info) {
                             std::string s = info.param.className;
                             std::replace(s.begin(), s.end(), '.', '_');
                             return s;
                         });

}  // namespace
}  // namespace steps_tests
