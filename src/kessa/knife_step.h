// The knife step: the player taps the knife once to take it, and from then on it follows the pointer without
// being held. Every later press and release anywhere on the step is a stroke; a press held for at least
// `minTicks` frame ticks cuts the block one frame further (with "cut1"), a shorter one shows the try-again
// hint. A fully cut block slides away; the next one slides in, or the step ends with the tiles.
//
// Placed children, by name: `knife_mc` (frame 1 lying ready, frame 2 in the hand), `cheese_mc` (the block,
// one frame per cut, with the line of each cut and the area they may lie in), `hand_mc`, `try_mc`, the guides
// the row names. The step needs something under the
// pointer everywhere (its background) so that a stroke anywhere reaches it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kessa/rows.h"
#include "stage/clip.h"
#include "steps/context.h"
#include "steps/step.h"

namespace kessa {

struct KnifeRow {
    int blocks = 3;
    int lastFrame = 4;        // the block fully cut
    int cutsWhileAtMost = 3;  // a stroke cuts only while the block shows at most this frame
    int minTicks = 4;         // a press of fewer frame ticks is too short
    std::string hiddenAtStart = "arrow_mc";
    std::string guide = "arrow_mc";  // shown at every arming (a dotted path from the step)
    bool hideGuideWhenCut = true;
    // Cross cuts: while the block shows frames crossFrom..crossTo the knife lies turned and `crossGuide`
    // is shown, lowered `crossDrop` more at each of these cuts.
    std::string crossGuide;
    int crossFrom = 0, crossTo = -1;
    double crossRotation = -90, crossDrop = 50;
    // The line of each cut (the block's child `cut<k>` for the k-th cut) goes where the knife came down,
    // inside the block's child `cuts`, at least `cutGap` from the earlier lines of its direction so that
    // every cut shows.
    double cutGap = 20;
    // Where the guide stands (its x in the block) for each cut down in turn, so that it always shows the
    // next place to cut rather than a place already cut; while the knife is turned it is hidden (the cross
    // guide shows then), and once every place has had its cut it goes. Empty: it stays where it was put.
    std::vector<double> guidePlaces;
    std::optional<stage::Point> tryPlace;  // none: where the block is
    double tryRise = 100, trySeconds = 1;
    double hintBelow = 200;
    double takeDelayMs = 100;
    double slideSeconds = 1, slideAway = 1200;
    stage::Point entry{-566, 299}, place{553, 299};
    steps::StepEnd end;  // from the last block slid away
};

class KnifeStep : public steps::RowStep<KnifeRow> {
  public:
    using RowStep::RowStep;
    void init() override;

    // ---- fields
    bool cutVar = false;
    int cutCnt = 0;
    int count = 0;

    std::shared_ptr<stage::Clip> knife() const;
    std::shared_ptr<stage::Clip> block() const;
    // Whether strokes are being taken now.
    bool armed() const;

  private:
    void table2Fun();
    void dragKnifeFun(stage::Event& e);
    void movefun(stage::Event& e);
    void table11Fun();
    void cutDownFun(stage::Event& e);
    void timeFun(stage::Event& e);
    void cutFun(stage::Event& e);
    void crossCut(int frame);
    void placeGuide(int frame);
    void placeCut(stage::Clip& block, int frame);
    void nextfun();
    void nextfun1();
    void show(const std::string& path, bool shown);
};

}  // namespace kessa
