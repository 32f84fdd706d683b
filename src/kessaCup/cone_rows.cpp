// Recipe 2's piping-cone steps: six cups standing in a box, each tested by its cream area `hitk`; the hint
// stands over the cup to fill in the box's coordinates, and the progress clip jumps to the segment of each
// started cup.
#include "kessaCup/cone_rows.h"

namespace kessaCup {

using steps::ConeRow;

const std::vector<std::pair<std::string, const ConeRow*>>& coneRows() {
    // Steps 10 and 11 are the same step but for where the hint's finger comes down: step 10 pipes the swirl's
    // lower ring into the cups, step 11 its peak onto that ring.
    static const ConeRow kBox{.cupsIn = "box",
                              .cupHit = "hitk",
                              .blockUntilStart = false,
                              .hintAboveCone = 100,
                              // The paper cups stand low in the box: the finger comes down inside the rim.
                              .hintAboveCup = 24,
                              .glow = steps::Glow::White,
                              .raiseFilledCup = false,
                              .progressFrames = {2, 21, 41, 61, 81, 101}};
    static const ConeRow kOnTheRing = [] {
        ConeRow r = kBox;
        r.hintAboveCup = 56;  // on the ring of cream step 10 left
        return r;
    }();
    static const std::vector<std::pair<std::string, const ConeRow*>> kRows = {
        {"kessaCup.level10", &kBox}, {"kessaCup.level11", &kOnTheRing}};
    return kRows;
}

}  // namespace kessaCup
