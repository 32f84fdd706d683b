// Recipe 4's bowl steps of the second form.
#include "steps/bowl_rows.h"

#include "kessanew/rows.h"

namespace kessanew {
namespace {

using steps::Bowl2Item;
using steps::Bowl2Row;
using steps::Into;
using steps::Use;

constexpr Bowl2Item kTilt{};
// The mixer drops in, the bowl moves one frame, and the step opens mixing itself.
constexpr Bowl2Item kMixer{.use = Use::Mixer, .into = Into::OneFrame};
// A tap that plays the bowl on, and one whose opened part plays it on when its own animation ends.
constexpr Bowl2Item kTapPlays{.use = Use::Tap};
constexpr Bowl2Item kTapOpens{.use = Use::Tap, .into = Into::ByItself};

// Recipe 4's bowls: no wait before the intro, the hint 150 px above an item, the tilt items parked at
// (+150, -100), the gesture card's `dis` (and `dis.pl` for mixing) replayed.
Bowl2Row base() {
    Bowl2Row r;
    r.skeleton.firstDelayMs = 0;
    r.skeleton.hintAbove = 150;
    r.skeleton.hintAtTargetDy = -100;
    r.tiltAt = {150, -100};
    r.hintChild = "dis";
    r.mixHintChild = "dis.pl";
    r.mixerOpensMix = true;
    r.mixHint = 3;
    return r;
}

// Its bowl ends the step: the drop shows frame 2, two tilts pour, and the last item is tapped until the bowl
// passes frame 65 (two taps: to 64, then on to 81), where the bowl calls the step's own end 1000 ms later.
Bowl2Row level3() {
    Bowl2Row r = base();
    r.skeleton.bowlSlidesTo = stage::Point{442, 470};
    r.skeleton.introSlides = {{1, 962, 488}};
    r.skeleton.groups = {
        {1, {}, {{2, 935, 457}}, false}, {2, {2}, {{3, 930, 480}}, false}, {3, {3}, {{4, 800, 460}}, false}};
    r.skeleton.endFrame = 81;
    r.items = {{.use = Use::Drop, .consumed = true, .into = Into::ShowFrame, .intoFrame = 2},
               kTilt,
               kTilt,
               {.use = Use::Tap, .tapsUntil = 65}};
    r.mixerOpensMix = false;
    r.endCalledByBowl = "removefun4";
    return r;
}

// Steps 4 and 8: the bowl slides to (402, 470), taps beside the tilts, and the mixer last, heard while it
// mixes to the end frame.
Bowl2Row tappedThenMixed(int endFrame) {
    Bowl2Row r = base();
    r.skeleton.bowlSlidesTo = stage::Point{402, 470};
    r.skeleton.endFrame = endFrame;
    r.mixSound = "mixer";
    r.mixEnds = {endFrame};
    return r;
}

Bowl2Row level4() {
    Bowl2Row r = tappedThenMixed(150);
    r.skeleton.introSlides = {{1, 780, 515}, {2, 1060, 510}};
    r.skeleton.groups = {{2, {1, 2}, {{3, 870, 450}}, false},
                         {3, {3}, {{4, 890, 430}}, false},
                         {4, {4}, {{5, 900, 450}}, false},
                         {5, {5}, {{6, 922, 470}}, false},
                         {6, {6}, {{7, 900, 423}}, false}};
    r.items = {kTapPlays, kTilt, kTilt, kTapOpens, kTapOpens, kTilt, kMixer};
    return r;
}

Bowl2Row level8() {
    Bowl2Row r = tappedThenMixed(101);
    r.skeleton.introSlides = {{1, 780, 515}, {2, 1040, 450}};
    r.skeleton.groups = {{2, {1, 2}, {{3, 870, 450}}, false}, {3, {3}, {{4, 900, 423}}, false}};
    r.items = {kTapPlays, kTilt, kTapOpens, kMixer};
    return r;
}

// The bowl takes a first tap; drops show it fixed frames; the fifth item is tapped once and plays the bowl
// from frame 40.
Bowl2Row level10() {
    Bowl2Row r = base();
    r.startTap = steps::StartTap{.target = "bowl", .hint = {635, 435}, .into = Into::OneFrame, .thenMs = 0};
    r.skeleton.hintAtTargetDy = -150;
    r.tiltAt = {150, -150};
    r.skeleton.introSlides = {{1, 1025, 305}};
    r.skeleton.groups = {{1, {}, {{2, 1050, 490}}, false},
                         {2, {2}, {{3, 1044, 520}}, false},
                         {3, {3}, {{4, 1040, 530}}, false},
                         {4, {4}, {{5, 1060, 460}}, false},
                         {5, {5}, {{6, 1060, 515}}, false}};
    r.skeleton.endFrame = 65;
    r.items = {{.use = Use::Drop, .consumed = true, .into = Into::ShowFrame, .intoFrame = 5},
               kTilt,
               {.use = Use::Drop, .consumed = true, .into = Into::ShowFrame, .intoFrame = 25},
               {.use = Use::Drop},
               {.use = Use::Tap, .into = Into::PlayFrom, .intoFrame = 40},
               kMixer};
    r.mixHint = 4;
    r.mixEnds = {65};
    return r;
}

}  // namespace

const std::vector<std::pair<std::string, const Bowl2Row*>>& bowlRows() {
    static const auto kRows =
        steps::bowl2Rows("kessanew", {{3, level3()}, {4, level4()}, {8, level8()}, {10, level10()}});
    return kRows;
}

std::vector<std::string> bowlItemSymbols() { return steps::itemSymbols(bowlRows()); }

}  // namespace kessanew
