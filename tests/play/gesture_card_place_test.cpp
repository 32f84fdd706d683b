// Where the tilt and shake cards stand while a child pours or shakes: every recipe played whole by the
// scripted player on the desktop (the keys stand in for the sensor, so the key card shows beside the card),
// and at every frame on which the card asks for a tilt or a shake, what it draws is compared with what the
// child is asked to work with: the item waiting above the bowl, the bowl, and the step's own demonstration
// of the gesture. The card may cover none of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "stage/clip.h"
#include "stage/container.h"
#include "steps/drag_step.h"
#include "steps/gesture_demo.h"
#include "support/real_game.h"
#include "support/recipe_player.h"
#include "support/recipe_sequences.h"

namespace play_tests {
namespace {

using testing_support::RecipePlayer;
using testing_support::Sequence;

// The stage rectangle of what `node` draws: its visible pictures, not the hidden parts a frame keeps nor the
// drop areas ("bowlhit"), which take a finger but show nothing.
stage::Rect drawn(const stage::DisplayObject& node) {
    if (!node.visible() || node.alpha() <= 0 || node.name().ends_with("hit")) return {};
    const auto* box = dynamic_cast<const stage::Container*>(&node);
    if (!box) return node.stageBounds();
    stage::Rect r;
    for (const auto& c : box->children()) r = r.united(drawn(*c));
    return r;
}

// The cards the overlay draws: its panel with the gesture, and the key card beside it.
stage::Rect cardsOf(const stage::Container& overlay) {
    stage::Rect r;
    for (const auto& c : overlay.children())
        if (c->name() != "pl") r = r.united(drawn(*c));  // the sparkles round the panel's corners
    return r;
}

double overlapArea(const stage::Rect& a, const stage::Rect& b) {
    const double w = std::min(a.right(), b.right()) - std::max(a.x, b.x);
    const double h = std::min(a.bottom(), b.bottom()) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

std::string describe(const stage::Rect& r) {
    char s[96];
    std::snprintf(s, sizeof s, "(%.0f,%.0f)-(%.0f,%.0f)", r.x, r.y, r.right(), r.bottom());
    return s;
}

struct Covered {
    int frames = 0;     // frames on which the card asked for a tilt or a shake with an item waiting
    std::string worst;  // the largest overlap met, described
    double area = 0;
};

class GestureCardPlace : public ::testing::TestWithParam<const Sequence*> {
  protected:
    testing_support::CleanGameSingletons clean;
};

TEST_P(GestureCardPlace, TheTiltAndShakeCardsCoverNothingTheChildWorksWith) {
    const Sequence& sequence = *GetParam();
    RecipePlayer p(sequence, testing_support::Advert::NoAdNetwork);
    p.game.accelerometer().setKeyboard(true);
    std::map<int, Covered> byStep;
    auto watch = std::make_shared<int>(0);
    p.game.stage().addListener(stage::events::ENTER_FRAME, watch, "cardWatch", [&](stage::Event&) {
        if (!p.game.root()) return;
        auto overlay = std::dynamic_pointer_cast<stage::Clip>(p.root().find("dis_screen"));
        auto step = std::dynamic_pointer_cast<steps::DragStep>(p.root().bgClip());
        if (!overlay || !overlay->visible() || !step || p.tilesCrossing()) return;
        if (overlay->currentFrame() != 1 && overlay->currentFrame() != 2) return;
        auto held = step->dummy_mc;
        if (!held || !held->visible() || p.game.stage().tweens().isTweening(held.get())) return;
        const auto card = cardsOf(*overlay);
        Covered& c = byStep[p.root().lev];
        ++c.frames;
        for (const char* what : {"held", "bowl", "bowl1", steps::GestureDemo::kChildName}) {
            auto thing = std::string(what) == "held" ? stage::DisplayObjectPtr(held) : step->child(what);
            if (!thing) continue;
            const auto b = drawn(*thing);
            const double a = overlapArea(card, b);
            if (a > c.area) {
                c.area = a;
                c.worst = std::string(what) + " " + describe(b) + " under the card " + describe(card);
            }
        }
    });
    p.playFromTheMenu();
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(p.missing().empty()) << p.missingReport();
    EXPECT_TRUE(p.reachedTheEnd());
    EXPECT_FALSE(byStep.empty()) << "no card ever asked for a tilt or a shake";
    for (const auto& [lev, c] : byStep) {
        std::printf("step %d: %d frames, worst %.0f px: %s\n", lev, c.frames, c.area, c.worst.c_str());
        EXPECT_EQ(c.area, 0) << "step " << lev << ": " << c.worst;
    }
}

const Sequence* const kAllRecipes[] = {&testing_support::kRecipe1, &testing_support::kRecipe2,
                                       &testing_support::kRecipe3, &testing_support::kRecipe5};

INSTANTIATE_TEST_SUITE_P(Recipes, GestureCardPlace, ::testing::ValuesIn(kAllRecipes),
                         [](const auto& info) { return "recipe" + std::to_string(info.param->recipe); });

}  // namespace
}  // namespace play_tests
