// Recipe 6's bowl steps of the second form.
#include "steps/bowl_rows.h"

#include "kessaup1/rows.h"

namespace kessaup1 {
namespace {

using steps::Bowl2Item;
using steps::Bowl2Row;
using steps::Use;

constexpr Bowl2Item kTilt{};
constexpr Bowl2Item kBottle{.bottle = true};
constexpr Bowl2Item kMixer{.use = Use::Mixer};

// Recipe 6's bowls park a tilt item 150 px above them.
Bowl2Row base() {
    Bowl2Row r;
    r.tiltAt = {100, -150};
    return r;
}

// Two tilt items, then the mixer alone; mixing is silent.
Bowl2Row plain(double x1, double x2, bool bottle, int mixHint, int mixEnd) {
    Bowl2Row r = base();
    r.skeleton.introSlides = {{1, x1, 557}, {2, x2, 535}};
    r.skeleton.groups = {{2, {1, 2}, {{3, 854, 590}}}};
    r.skeleton.endFrame = mixEnd;
    r.items = {kTilt, bottle ? kBottle : kTilt, kMixer};
    r.mixHint = mixHint;
    r.mixEnds = {mixEnd};
    return r;
}

// The spoon stirs head down (its frame 3), in the bowl behind its front wall, as the stir card shows it.
constexpr int kStirring = 3;

// Waves of tilt items and mixers, and last the spoon, which counts every move.
Bowl2Row stirred(int loaderEnd, int stirEnd) {
    Bowl2Row r = base();
    r.mixHint = 5;
    r.mixSound = "Mixer";
    r.stir = {.movesPerAdvance = 1,
              .loaderStep = 1,
              .loaderEnd = loaderEnd,
              .endFrame = stirEnd,
              .hintFrame = 6,
              .toolFrame = kStirring};
    r.skeleton.endFrame = stirEnd;
    return r;
}

Bowl2Row level4() {
    Bowl2Row r = stirred(99, 339);
    r.skeleton.introSlides = {{1, 690, 530}, {2, 900, 530}, {3, 1070, 530}};
    r.skeleton.groups = {{3, {1, 2, 3}, {{4, 857, 478}}},
                         {4, {4}, {{5, 737, 500}, {6, 1060, 555}}},
                         {6, {5, 6}, {{7, 857, 478}}},
                         {7, {7}, {{8, 890, 560}}}};
    r.items = {kTilt, kBottle, kBottle, kMixer, kTilt, kTilt, kMixer, {.use = Use::Stir}};
    r.mixEnds = {111, 239};
    return r;
}

Bowl2Row level13() {
    Bowl2Row r = stirred(96, 326);
    r.skeleton.introSlides = {{1, 690, 530}, {2, 860, 520}, {3, 1090, 540}};
    r.skeleton.groups = {{3, {1, 2, 3}, {{4, 771, 530}, {5, 1000, 530}}},
                         {5, {4, 5}, {{6, 850, 480}}},
                         {6, {6}, {{7, 860, 559}}}};
    r.items = {kBottle, kBottle, kTilt, kBottle, kBottle, kMixer, {.use = Use::Stir}};
    r.mixEnds = {225};
    return r;
}

// The stove: its switch first, then a drop item that stays in the pot, three tilt items and the mixer; the
// mid-recipe advert comes with the tiles.
Bowl2Row level9() {
    Bowl2Row r = base();
    r.startTap = steps::StartTap{.target = "sty.staon", .hint = {416, 585}, .sound = "click"};
    r.skeleton.introSlides = {{1, 930, 470}};
    r.skeleton.groups = {
        {1, {}, {{2, 800, 530}, {3, 1088, 540}}}, {3, {2, 3}, {{4, 977, 520}}}, {4, {4}, {{5, 900, 560}}}};
    r.skeleton.endFrame = 125;
    r.skeleton.end = steps::kTilesThenAdvert;
    r.items = {{.use = Use::Drop, .consumed = true}, kTilt, kBottle, kTilt, kMixer};
    r.mixHint = 9;
    r.mixEnds = {125};
    return r;
}

// Five items, each a wave of its own: a drop, a tilt item whose return opens a shake phase, the spoon (every
// move counts, two progress frames a stroke), then a jump of the bowl and the second half the same way.
Bowl2Row level11() {
    Bowl2Row r = base();
    r.skeleton.introSlides = {{1, 900, 512}};
    r.skeleton.groups = {{1, {1}, {{2, 950, 520}}},
                         {2, {2}, {{3, 940, 600}}},
                         {3, {3}, {{4, 900, 512}}},
                         {4, {4}, {{5, 950, 520}}}};
    r.skeleton.endFrame = 220;
    r.items = {{.use = Use::Drop, .consumed = true},
               kTilt,
               {.use = Use::Stir},
               {.use = Use::Drop, .consumed = true},
               kTilt};
    r.shakePhaseAfter = {2, 5};
    r.jumps = {{.afterItem = 3, .play = "fade", .frame = 141}};
    r.stir = {.movesPerAdvance = 1,
              .loaderStep = 2,
              .loaderEnd = 75,
              .endFrame = 139,
              .hintFrame = 4,
              .toolFrame = kStirring};
    return r;
}

}  // namespace

const std::vector<std::pair<std::string, const Bowl2Row*>>& bowlRows() {
    static const auto kRows = steps::bowl2Rows("kessaup1", {{2, plain(768, 1047, true, 3, 61)},
                                                            {3, plain(768, 1047, false, 4, 76)},
                                                            {4, level4()},
                                                            {9, level9()},
                                                            {10, plain(648, 1015, false, 10, 76)},
                                                            {11, level11()},
                                                            {13, level13()}});
    return kRows;
}

std::vector<std::string> bowlItemSymbols() { return steps::itemSymbols(bowlRows()); }

std::vector<std::pair<std::string, const props::FrameTable*>> bowlPropTables() {
    // Off on frame 1; played from 2 the knob turns and the flame comes up to frame 8.
    static const props::FrameTable kSwitch = {{1, {props::stop()}}, {8, {props::stop()}}};
    // Step 11's flash over the bowl when it jumps on: nothing on frame 1, played from 2 to its end.
    static const props::FrameTable kFade = {{1, {props::stop()}}, {10, {props::stop()}}};
    return {{"kessaup1.stove_switch", &kSwitch}, {"kessaup1.fade", &kFade}};
}

}  // namespace kessaup1
