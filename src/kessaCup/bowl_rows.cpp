// Recipe 2's bowl steps: their items, gestures, groups, toy pointer and bowls.
#include "kessaCup/bowl_rows.h"

#include "steps/bowl_rows.h"
#include "steps/cupcake_table.h"

namespace kessaCup {
namespace {

using steps::BowlForm;
using steps::BowlRow;
using K = steps::ItemKind;

BowlRow level2() {
    BowlRow r = steps::cupcakeBatterBowl(
        {{693, 524}, {992, 523}, {757.15, 522.9}, {1012.05, 573.15}, {651.25, 557.85}, {987, 495.85}}, 151);
    r.toy->offsets = {{6, {200, 50}}};
    return r;
}

// Steps 4 and 5 are one step shown twice; only the toy's slide differs.
BowlRow level4() {
    BowlRow r = steps::toyPointerBowl();
    r.skeleton.introSlides = {{1, 994.55, 520.9}};
    r.skeleton.groups = {{1, {1}, {{2, 987.9, 535.8}}}, {2, {2}, {{3, 1010.5, 514.8}}}};
    r.skeleton.endFrame = 51;
    r.kinds = {K::Tilt, K::Tilt, K::Mixer};
    r.mixEnds = {51};
    r.heldLook = {2};
    r.toy->offset = {150, 0};
    r.toy->offsets = {{3, {200, 50}}};
    return r;
}

BowlRow level5() {
    BowlRow r = level4();
    r.toy->seconds = 1;
    r.toy->offsets = {{3, {150, 50}}};
    return r;
}

// One jug poured twice: into the bowl, which then fades, and into the second bowl, which slides into its
// place.
BowlRow level3() {
    BowlRow r = steps::toyPointerBowl();
    r.form = BowlForm::TwoBowls;
    const stage::Point place{604.55, 509.2};
    // The bowl moves into its place where it would have popped in, in the same time and easing.
    r.skeleton.bowlSlidesTo = place;
    r.skeleton.bowlSlideSeconds = r.skeleton.introSeconds;
    r.skeleton.bowlSlideEase = r.skeleton.introEase;
    r.skeleton.introSlides = {{1, 1014.55, 509.2}};
    r.skeleton.endFrame = 10;  // of the second bowl
    r.skeleton.progressFollowsTarget = false;
    r.skeleton.end.afterTilesMs = 800;
    r.kinds = {K::Tilt};
    r.tiltPark = {50, -200};
    r.progressStarts = {2, 21};
    r.secondBowl = steps::SecondBowl{.place = place};
    r.toy->offset = {200, 0};
    return r;
}

// A closed bowl: tapped open, poured into, tapped shut.
BowlRow level6() {
    BowlRow r = steps::toyPointerBowl();
    r.form = BowlForm::TapToPour;
    r.skeleton.introSlides = {{1, 924.35, 534.95}};
    r.skeleton.endFrame = 21;
    r.kinds = {K::Tilt};
    r.tiltPark = {50, -150};
    r.toy->seconds = 1;
    r.toy->offset = {150, 0};
    return r;
}

}  // namespace

const steps::BowlRows& bowlRows() {
    // Steps 6 and 7 are the same step.
    static const auto kRows = steps::bowlRows(
        "kessaCup",
        {{2, level2()}, {3, level3()}, {4, level4()}, {5, level5()}, {6, level6()}, {7, level6()}});
    return kRows;
}

}  // namespace kessaCup
