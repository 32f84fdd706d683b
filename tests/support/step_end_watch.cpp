/*
 * Observes how a step ends and checks the result against the expected row. EndWatch hooks the log
 * sink to count step ends and a frame listener to call look(), which compares the root and the
 * first tile with what it saw last time and records times in seen_. waitEnd() runs the game until
 * the step has left the page, and expectStepEnd() judges the record it returns.
 */
#include "support/step_end_watch.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string_view>
#include <utility>

#include "shell/mainclass.h"
#include "stage/event.h"
#include "stage/stage.h"

namespace testing_support {

EndWatch::EndWatch(HeadlessGame& game, std::weak_ptr<stage::DisplayObject> step)
    : game_(game), step_(std::move(step)) {
    // Counts matching lines and still passes each one on, to the earlier sink or else to
    // std::cerr.
    previous_ = base::setLogSink([this](std::string_view line) {
        if (line.rfind("[Mainclass] step end", 0) == 0) ++seen_.stepEnds;
        if (previous_) {
            previous_(line);
        } else {
            std::cerr << line << '\n';
        }
    });
    if (auto root = game.root()) {
        tile_ = std::dynamic_pointer_cast<stage::Clip>(root->find("screen_mc.mc.s1"));
        prepared_ = root->preparedStep();
    }
    if (tile_) {
        // Taken as the starting point, so a tile already playing now is not counted as a start.
        tileBefore_ = tile_->currentFrame();
        tilePlayed_ = tile_->isPlaying();
    }
    game.stage().addListener(stage::events::ENTER_FRAME, listener_, "endWatch",
                             [this](stage::Event&) { look(); });
}

EndWatch::~EndWatch() {
    listener_.reset();
    // The sink holds `this`, so it must go before the object does. Nested watches have to end in
    // reverse order, as each puts back the sink it found.
    base::setLogSink(previous_);
}

// Runs from both the frame listener and waitEnd(). A repeat within a frame counts nothing twice,
// because the remembered tile state then equals the current one.
void EndWatch::look() {
    auto root = game_.root();
    if (!root) return;
    const double now = game_.now();
    if (!seen_.endingAt && root->preparedStep() != prepared_) {
        // Tiles before it (the menu's, a step's own) are not this end's.
        seen_.endingAt = now;
        seen_.tileStarts = 0;
        seen_.tilesAt = 0;
    }
    // The tiles begin when the first tile starts to play, or goes back to an earlier frame as it plays.
    if (tile_) {
        const int f = tile_->currentFrame();
        const bool playing = tile_->isPlaying();
        // While playing, frames 10, 11, 1 count one new start, at the 1.
        if (playing && (!tilePlayed_ || f < tileBefore_)) {
            ++seen_.tileStarts;
            if (!seen_.tilesAt) seen_.tilesAt = now;
        }
        tileBefore_ = f;
        tilePlayed_ = playing;
    }
    if (!seen_.endAt && root->bgClip() != step_.lock()) seen_.endAt = now;
}

StepEnding EndWatch::waitEnd(double ms, double settleMs) {
    look();
    game_.waitUntil(
        [&] {
            look();
            return seen_.endAt > 0;
        },
        ms);
    // Settling gives a second, unwanted step end time to show in the counters and in `lev`, which
    // is read afterwards.
    if (seen_.endAt && settleMs > 0) game_.wait(settleMs);
    look();
    seen_.lev = game_.root() ? game_.root()->lev : 0;
    return seen_;
}

StepEnding watchStepEnd(HeadlessGame& game, const std::weak_ptr<stage::DisplayObject>& step, double ms,
                        double settleMs) {
    return EndWatch(game, step).waitEnd(ms, settleMs);
}

void expectStepEnd(const StepEnding& seen, const steps::StepEnd& end, double from, int levBefore,
                   double toleranceMs, std::optional<double> advertMs) {
    // ASSERT leaves this function only; the calling test carries on.
    ASSERT_GT(seen.endAt, 0) << "the step never ended";
    EXPECT_EQ(seen.stepEnds, 1) << "the step asks for its step end once";
    EXPECT_EQ(seen.tileStarts, end.tiles ? 1 : 0) << "the tiles play where the row has them, once";
    const double advert = end.interstitial ? advertMs.value_or(end.withoutAdsMs) : 0;
    if (end.tiles) {
        EXPECT_NEAR(seen.tilesAt - from, end.beforeTilesMs, toleranceMs)
            << "the tiles come after the row's wait";
    }
    // From 1000 with waits of 500 and 2000 and no advert, the end is due at 3500, give or take
    // toleranceMs.
    EXPECT_NEAR(seen.endAt - from, end.beforeTilesMs + end.afterTilesMs + advert, toleranceMs)
        << "the step ends after the row's waits";
    // With levBefore 7 the result is 8, unless the row sets its own, say 3, which gives 4.
    EXPECT_EQ(seen.lev, end.lev.value_or(levBefore) + 1) << "the next step is the one the row leads to";
}

}  // namespace testing_support
