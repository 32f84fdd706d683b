// Recipe 1's five bowl steps: their items, gestures, groups and bowls.
#include "steps/bowl_rows.h"

#include "kessa/frosting_step.h"
#include "kessa/recipe.h"
#include "kessa/roll_step.h"
#include "kessa/rows.h"
#include "kessa/topping_step.h"
#include "props/bowl_props.h"
#include "steps/bowl_step.h"
#include "steps/cup_tray_step.h"
#include "steps/eat_step.h"
#include "steps/recipe_table.h"
#include "steps/scoop_step.h"

namespace kessa {

namespace {

using K = ItemKind;

BowlRow level6() {
    BowlRow r;
    r.skeleton.introSlides = {{1, 669, 462}, {2, 1008, 445}};
    // Items 3 and 4 have no intro slide, yet the group that brings in the mixer, item 5, lists
    // them. The kinds run in item order, so the third Tilt and the Shake are theirs.
    r.skeleton.groups = {{4, {3, 4}, {{5, 819, 467}}, false}};
    r.skeleton.endFrame = 196;
    r.kinds = {K::Tilt, K::Tilt, K::Tilt, K::Shake, K::Mixer};
    r.mixEnds = {196};
    r.jarPhase = true;
    return r;
}

BowlRow level7() {
    BowlRow r;
    r.skeleton.introSlides = {{1, 756, 532}};
    r.skeleton.groups = {{1, {1}, {{2, 803, 477}}}, {2, {2}, {{3, 636, 502}, {4, 858, 484}, {5, 1061, 481}}}};
    r.skeleton.endFrame = 181;
    r.kinds = {K::Tilt, K::Mixer, K::Tilt, K::TapToOpen, K::TapToOpen};
    // The one mixer, item 2, has two mixes, ending on frames 61 and 181; the last entry equals
    // endFrame, as it does in the other rows.
    r.mixEnds = {61, 181};
    r.mixerTwice = true;
    return r;
}

// One item poured, then the mixer (steps 8 and 10).
BowlRow pourThenMix(Slide item, Slide mixer, int endFrame) {
    BowlRow r;
    r.skeleton.introSlides = {item};
    r.skeleton.groups = {{1, {1}, {mixer}}};
    r.skeleton.endFrame = endFrame;
    r.kinds = {K::Tilt, K::Mixer};
    // The single mix ends where the step does: frame 101 for step 8, 81 for step 10.
    r.mixEnds = {endFrame};
    return r;
}

BowlRow level9() {
    BowlRow r;
    r.skeleton.introSlides = {{1, 558, 530}, {2, 768, 523}, {3, 975, 464}, {4, 1174, 470}};
    // One group lists all four ingredients, and the mixer is its only slide.
    r.skeleton.groups = {{4, {1, 2, 3, 4}, {{5, 802, 461}}}};
    r.skeleton.endFrame = 151;
    r.kinds = {K::Tilt, K::Tilt, K::TapToOpen, K::TapToOpen, K::Mixer};
    r.mixEnds = {151};
    return r;
}

BowlRow level10() {
    // This is a copy, so the changes below leave step 8's row as it is.
    BowlRow r = pourThenMix({1, 884, 525}, {2, 914, 528}, 81);
    r.mixSound = "";  // the hand whisk is silent
    r.mixHintFrame = 4;
    r.replayHintOnTiltBack = false;
    return r;
}

}  // namespace

// The table is built on the first call and kept for the run; later calls return the same one.
const std::vector<std::pair<std::string, const BowlRow*>>& bowlRows() {
    static const auto kRows = steps::bowlRows("kessa", {{6, level6()},
                                                        {7, level7()},
                                                        {8, pourThenMix({1, 896, 495}, {2, 910, 450}, 101)},
                                                        {9, level9()},
                                                        {10, level10()}});
    return kRows;
}

// Binds six other kinds of step besides the bowls, each from its own rows, so one call covers
// them.
void registerBowlSteps(stage::ClassRegistry& registry, steps::Context& context) {
    registerCupTraySteps(registry, context);
    registerScoopSteps(registry, context);
    registerFrostingSteps(registry, context);
    registerRollSteps(registry, context);
    registerToppingSteps(registry, context);
    registerEatSteps(registry, context);
    steps::registerRows<BowlStep>(registry, context, bowlRows(), kRecipe);
}

}  // namespace kessa
