// Recipe 3's bowl steps: their items, gestures, groups, toy pointer and bowls.
#include "kessaCake/bowl_rows.h"

#include "steps/bowl_rows.h"
#include "steps/cupcake_table.h"

namespace kessaCake {
namespace {

using steps::BowlForm;
using steps::BowlRow;
using K = steps::ItemKind;

// Items are numbered from 1 while `kinds` is a plain list, so its fourth entry, the mixer, is item
// 4. Item 1 slides in first, then the groups chain the rest: 1 brings 2, 2 brings 3, 3 brings 4.
BowlRow level2() {
    BowlRow r = steps::toyPointerBowl();
    r.skeleton.introSlides = {{1, 899.3, 541.65}};
    r.skeleton.groups = {
        {1, {1}, {{2, 899.35, 541.6}}}, {2, {2}, {{3, 901.25, 518.35}}}, {3, {3}, {{4, 907.2, 553.7}}}};
    r.skeleton.endFrame = 101;
    r.kinds = {K::Tilt, K::Tilt, K::Tilt, K::Mixer};
    r.mixSound = "";  // mixing is silent
    r.mixHintFrame = 4;
    // The same frame as `endFrame`, so the two must change together.
    r.mixEnds = {101};
    r.heldLook = {3};
    // Relies on toyPointerBowl() having filled `toy`; the assignment replaces the whole list of
    // offsets.
    r.toy->offsets = {{4, {200, 0}}};
    return r;
}

BowlRow level5() {
    BowlRow r = steps::toyPointerBowl();
    r.skeleton.introSlides = {{1, 701.3, 499.35}, {2, 1031.65, 486.95}};
    r.skeleton.groups = {{2, {1, 2}, {{3, 832.2, 520.3}}}, {5, {4, 5}, {{6, 874.8, 542.45}}, false}};
    r.skeleton.endFrame = 161;
    r.kinds = {K::Tilt, K::Tilt, K::Tilt, K::Shake, K::Tilt, K::Mixer};
    r.shakePark = {50, -100};
    r.mixSound = "";
    r.mixHintFrame = 4;
    r.mixEnds = {161};
    r.heldLook = {3};
    r.jarPhase = true;
    r.jarAfter = 3;
    // Items 4 and 5 get their places here, not from a slide or group: the group of 1 and 2 brings
    // only 3, and the next one needs 4 and 5 to bring 6.
    r.afterJar = {{4, 718.85, 548.8}, {5, 986.45, 544.4}};
    r.toy->offsets = {{6, {250, 0}}};
    return r;
}

BowlRow level6() {
    BowlRow r = steps::cupcakeBatterBowl({{724.7, 563.7},
                                          {1010.8, 562.6},
                                          {710.05, 509.9},
                                          {999.75, 556.65},
                                          {715.65, 527.1},
                                          {1077.25, 467.95}},
                                         121);
    r.parkAt = {{3, {50, -80}}};
    r.toy->offsets = {{5, {150, 0}}, {6, {170, 50}}};
    return r;
}

BowlRow level11() {
    BowlRow r = steps::toyPointerBowl();
    // Eight places for the eight kinds below, taken two at a time: the shaken item 3 comes with 4,
    // the mixer with 7.
    steps::slideInPairs(r.skeleton, {{697.6, 489.9},
                                     {1000, 554},
                                     {686.8, 549.85},
                                     {965.4, 494.8},
                                     {678.2, 535.9},
                                     {958, 554.8},
                                     {658.45, 510.5},
                                     {1003.15, 471.25}});
    r.skeleton.endFrame = 181;
    r.kinds = {K::Tilt, K::Tilt, K::Shake, K::Tilt, K::Tilt, K::Tilt, K::Tilt, K::Mixer};
    r.shakeWhereReleased = true;
    r.shakeAngle = -80;
    r.mixEnds = {181};
    r.heldLook = {4, 7};
    r.toy->offsets = {{4, {150, 50}}, {8, {180, 80}}};
    return r;
}

BowlRow level13() {
    BowlRow r = steps::toyPointerBowl();
    r.skeleton.introSlides = {{1, 807.05, 488.5}};
    r.skeleton.endFrame = 20;
    // A single pour and no mixer, so the row sets no `mixEnds`.
    r.kinds = {K::Tilt};
    r.heldLook = {1};
    r.toy->seconds = 1;
    return r;
}

// Six items, all on offer, poured in any order; each pour fills one sixth of the progress clip, and what it
// poured stays lying in the bowl.
BowlRow level15() {
    BowlRow r;
    r.form = BowlForm::AnyOrder;
    r.skeleton.hintIntoItemTop = 24;
    r.skeleton.endFrame = 30;
    r.skeleton.progressFollowsTarget = false;
    r.skeleton.end.afterTilesMs = 1000;
    r.kinds = std::vector<K>(6, K::Tilt);
    r.hintOnTiltBack = false;
    r.hideWhilePouring = false;
    // One start for each of the six pours: the first is 2, and pour n after it starts at 20(n - 1)
    // + 1, so the fourth starts at 61. Another item needs another start here.
    r.progressStarts = {2, 21, 41, 61, 81, 101};
    r.raiseOnReturn = {4, 5, 6};
    r.pouredMark = "poured";
    return r;
}

}  // namespace

const steps::BowlRows& bowlRows() {
    // Built on the first call and then kept, so callers may hold the reference. Each number must
    // match its function, since it ends up in the class name.
    static const auto kRows = steps::bowlRows(
        "kessaCake",
        {{2, level2()}, {5, level5()}, {6, level6()}, {11, level11()}, {13, level13()}, {15, level15()}});
    return kRows;
}

}  // namespace kessaCake
