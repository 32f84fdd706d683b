// A step's end as a player sees it, watched from the step's last move: when the step told the root it ends,
// when the tiles began to cross the screen, when the step left the page, and, up to a while after that, how
// often the tiles began and how often the root was asked to end a step (a second end would take the next
// step away). Every time is the virtual clock's.
//
//   const auto seen = testing_support::watchStepEnd(game, step, 5000, 1500);
//   testing_support::expectStepEnd(seen, row.end, lastMoveAt, levBefore);
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/log.h"
#include "stage/clip.h"
#include "stage/display_object.h"
#include "steps/step_end.h"
#include "support/headless_game.h"

namespace testing_support {

struct StepEnding {
    // When the step told the root it ends (the root then gets the next step's pictures ready); 0: never.
    double endingAt = 0;
    double tilesAt = 0;  // 0: no tiles
    double endAt = 0;    // 0: the step did not leave the page
    int tileStarts = 0;  // times the tiles began to play
    int stepEnds = 0;    // the root's step end, asked for
    int lev = 0;         // the root's `lev` when the watch was over
};

// Watches, while it lives, a step's end: the root's step ends (by the line each writes), the starts of the
// tiles, and when the step told the root it ends, whatever the test does meanwhile. Made before that, it
// counts only the tiles from then on.
class EndWatch {
  public:
    explicit EndWatch(HeadlessGame& game, std::weak_ptr<stage::DisplayObject> step = {});
    ~EndWatch();
    EndWatch(const EndWatch&) = delete;
    EndWatch& operator=(const EndWatch&) = delete;

    int stepEnds() const { return seen_.stepEnds; }
    int tileStarts() const { return seen_.tileStarts; }
    // Waits for at most `ms` until the step has left the page, then `settleMs` more; what was seen since
    // the watch began.
    StepEnding waitEnd(double ms, double settleMs = 0);

  private:
    void look();

    HeadlessGame& game_;
    std::weak_ptr<stage::DisplayObject> step_;
    base::LogSink previous_;
    std::shared_ptr<int> listener_ = std::make_shared<int>(0);
    std::shared_ptr<stage::Clip> tile_;
    int tileBefore_ = 0;
    bool tilePlayed_ = false;
    std::string prepared_;
    StepEnding seen_;
};

// The same from now: at most `ms` until the step has left the page, then `settleMs` more.
StepEnding watchStepEnd(HeadlessGame& game, const std::weak_ptr<stage::DisplayObject>& step, double ms,
                        double settleMs = 0);

// Expects `seen` to be the row's `end` begun at `from` (within `toleranceMs`): the root's step end asked for
// once, the tiles once `beforeTilesMs` after `from` or never where the row has none, the step gone
// `afterTilesMs` after that (and after the advert, `advertMs`: the row's own wait where there is no ad
// network), and the root's `lev` the row's own, else `levBefore`, plus the level-up's one.
void expectStepEnd(const StepEnding& seen, const steps::StepEnd& end, double from, int levBefore,
                   double toleranceMs = 70, std::optional<double> advertMs = std::nullopt);

}  // namespace testing_support
