// Recipe 1's five bowl steps: their items, gestures, groups and bowls.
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
    r.skeleton.itemCount = 5;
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
    r.skeleton.itemCount = 5;
    r.skeleton.groups = {{1, {1}, {{2, 803, 477}}}, {2, {2}, {{3, 636, 502}, {4, 858, 484}, {5, 1061, 481}}}};
    r.skeleton.endFrame = 181;
    r.kinds = {K::Tilt, K::Mixer, K::Tilt, K::TapToOpen, K::TapToOpen};
    r.mixEnds = {61, 181};
    r.mixerTwice = true;
    return r;
}

BowlRow level8() {
    BowlRow r;
    r.skeleton.introSlides = {{1, 896, 495}};
    r.skeleton.itemCount = 2;
    r.skeleton.groups = {{1, {1}, {{2, 910, 450}}}};
    r.skeleton.endFrame = 101;
    r.kinds = {K::Tilt, K::Mixer};
    r.mixEnds = {101};
    return r;
}

BowlRow level9() {
    BowlRow r;
    r.skeleton.introSlides = {{1, 558, 530}, {2, 768, 523}, {3, 975, 464}, {4, 1174, 470}};
    r.skeleton.itemCount = 5;
    r.skeleton.groups = {{4, {1, 2, 3, 4}, {{5, 802, 461}}}};
    r.skeleton.endFrame = 151;
    r.kinds = {K::Tilt, K::Tilt, K::TapToOpen, K::TapToOpen, K::Mixer};
    r.mixEnds = {151};
    return r;
}

BowlRow level10() {
    BowlRow r;
    r.skeleton.introSlides = {{1, 884, 525}};
    r.skeleton.itemCount = 2;
    r.skeleton.groups = {{1, {1}, {{2, 914, 528}}}};
    r.skeleton.endFrame = 81;
    r.kinds = {K::Tilt, K::Mixer};
    r.mixSound = "";  // the hand whisk is silent
    r.mixHintFrame = 4;
    r.replayHintOnTiltBack = false;
    r.mixEnds = {81};
    return r;
}

}  // namespace

const std::vector<std::pair<std::string, const BowlRow*>>& bowlRows() {
    static const BowlRow k6 = level6(), k7 = level7(), k8 = level8(), k9 = level9(), k10 = level10();
    static const std::vector<std::pair<std::string, const BowlRow*>> kRows = {
        {"kessa.level6", &k6}, {"kessa.level7", &k7},   {"kessa.level8", &k8},
        {"kessa.level9", &k9}, {"kessa.level10", &k10},
    };
    return kRows;
}

// The item symbols of the bowl steps' content, "<step>.item<n>" (each rests on its fresh or its used look).
std::vector<std::string> bowlItemSymbols() { return steps::itemSymbols(bowlRows()); }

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
