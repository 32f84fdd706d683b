// Recipe 5's bowl steps: the eggs (step 2), the stirred bowls (3 and 4) and the plain ones (5, 10, 11).
#include "steps/bowl_rows.h"

#include "kessaup/rows.h"

namespace kessaup {
namespace {

using steps::Bowl2Item;
using steps::Bowl2Row;
using steps::Use;

constexpr Bowl2Item kTilt{};
constexpr Bowl2Item kMixer{.use = Use::Mixer};
constexpr Bowl2Item kBottle{.bottle = true};

Bowl2Row level2() {
    Bowl2Row r;
    r.skeleton.bowlSlidesTo = stage::Point{588, 487};
    r.skeleton.introSlides = {{1, 965, 559}};
    r.skeleton.endFrame = 130;
    r.items = {{.use = Use::Shake, .consumed = true}};
    r.dispensed = "obj";
    r.dispensedLeft = "egg";
    r.shakeAt = {50, -60};
    return r;
}

// Steps 3 and 4 share the places of their tilt items and their hints; they stir last, and stirring sends the
// bowl to the step's end frame. The spoon stirs head down (its frame 3), in the bowl behind its front wall.
Bowl2Row stirred(int endFrame) {
    Bowl2Row r;
    r.tiltAt = {100, -150};
    r.mixHint = 3;
    r.mixSound = "Mixer";
    r.stir = {.movesPerAdvance = 3, .loaderStep = 1, .loaderEnd = 99, .endFrame = endFrame, .hintFrame = 4,
              .toolFrame = 3};
    r.skeleton.endFrame = endFrame;
    return r;
}

Bowl2Row level3() {
    Bowl2Row r = stirred(286);
    r.skeleton.introSlides = {{1, 682, 525}, {2, 990, 518}};
    r.skeleton.groups = {{2, {1, 2}, {{3, 780, 520}, {4, 1018, 530}}},
                         {4, {3, 4}, {{5, 919, 520}}},
                         {5, {5}, {{6, 857, 563}}}};
    r.items = {kTilt, kTilt, kTilt, {.use = Use::Shake}, kMixer, {.use = Use::Stir}};
    r.mixEnds = {185};
    return r;
}

Bowl2Row level4() {
    Bowl2Row r = stirred(390);
    r.skeleton.introSlides = {{1, 752, 549}, {2, 1061, 537}};
    r.skeleton.groups = {{2, {1, 2}, {{3, 827, 513}, {4, 1038, 530}}},
                         {4, {3, 4}, {{5, 808, 508}, {6, 965, 530}, {7, 1115, 520}}},
                         {7, {5, 6, 7}, {{8, 886, 533}}},
                         {8, {8}, {{9, 900, 540}}}};
    // The third item is taken over the bowl wherever it is let go.
    r.items = {kTilt,   kTilt,   {.bottle = true, .anywhere = true},
               kBottle, kBottle, kBottle,
               kBottle, kMixer,  {.use = Use::Stir}};
    r.mixEnds = {289};
    return r;
}

Bowl2Row level5() {
    Bowl2Row r;
    r.skeleton.introSlides = {{1, 750, 560}, {2, 1101, 556}};
    r.skeleton.endFrame = 32;
    r.items = {{.consumed = true}, kMixer};
    r.mixEnds = {32};
    return r;
}

Bowl2Row level10() {
    Bowl2Row r;
    // The mixer, taller than the bottle, waits with its beaters on the counter beside it (66 px lower, it
    // stood in front of the cupboard doors).
    r.skeleton.introSlides = {{1, 790, 500}, {2, 1000, 500}};
    r.skeleton.hintAtTargetDy = -80;
    r.skeleton.endFrame = 36;
    r.items = {kBottle, kMixer};
    r.mixHint = 6;
    r.mixEnds = {36};
    return r;
}

Bowl2Row level11() {
    Bowl2Row r;
    r.skeleton.introSlides = {{1, 780, 550}, {2, 1057, 550}};
    // The mixer's beaters stand level with the milk beside it (30 px lower, it hung in front of the cupboard).
    r.skeleton.groups = {{2, {1, 2}, {{3, 815, 550}, {4, 1030, 550}}}};
    r.skeleton.hintAtTargetDx = -50;
    r.skeleton.endFrame = 64;
    // Steps 12 and 13 are skipped: the loop goes on with step 14.
    r.skeleton.end.lev = 13;
    r.items = {kTilt, kTilt, kTilt, kMixer};
    r.mixHint = 6;
    r.mixEnds = {64};
    return r;
}

}  // namespace

const Rows<Bowl2Row>& bowlRows() {
    static const auto kRows = steps::bowl2Rows(
        "kessaup",
        {{2, level2()}, {3, level3()}, {4, level4()}, {5, level5()}, {10, level10()}, {11, level11()}});
    return kRows;
}

std::vector<std::string> bowlItemSymbols() { return steps::itemSymbols(bowlRows()); }

std::vector<std::pair<std::string, const props::FrameTable*>> bowlPropTables() {
    // The box shows one egg fewer at each press; the stir progress clip is moved by the step alone.
    return {{"kessaup.egg_box", &restingTable(4)}, {"kessaup.stir_loader", &restingTable(1)}};
}

}  // namespace kessaup
