// Recipe 1 played whole by its scripted player (the WholeRecipe test, run here), with every frame drawn at
// 1280 by 768 on the software renderer and timed: what a child playing the recipe waits for, frame by frame,
// and how the memory goes from the start page, through the 23 steps, back to the start page (heap in use for
// the target, resident memory beside it).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../figures.h"
#include "shell/mainclass.h"
#include "stage/log.h"
#include "stage/render/headless.h"
#include "support/headless_game.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Play {
    std::unique_ptr<stage::HeadlessRenderer> out;
    const testing_support::HeadlessGame* game = nullptr;
    Clock::time_point lastEnd{};
    std::vector<double> frameMs, drawMs;
    struct Slow {
        double ms;
        std::string step;
        int rasterised;
        double drawMs;
        int filterPasses, uploads;
    };
    std::vector<Slow> slowest;  // the few worst frames and where they were
    double firstStartPageMb = -1, lastStartPageMb = -1, peakMb = 0;
    double firstStartPageHeapMb = -1, lastStartPageHeapMb = -1;  // heap in use, the same two moments
    bool leftStartPage = false;
    // Each step's first drawn frame: how many there were, what they rasterised, the longest.
    const stage::DisplayObject* lastStep = nullptr;
    int stepEntries = 0, entryRasterised = 0, entryPrepared = 0;
    double entryWorstMs = 0;
    std::string entriesThatRasterised;
    // A game's first frame is its start-up's (timed there, where the app asks for the first screen's
    // pictures while the game is built, which this renderer, made once the game is, cannot): kept apart.
    bool firstOfGame = false;
    double gameFirstFrameMs = 0;

    void frame(testing_support::HeadlessGame& g) {
        if (&g != game) {  // a new game: a new renderer, and the clock starts afresh
            out = std::make_unique<stage::HeadlessRenderer>();
            game = &g;
            lastEnd = Clock::now();
            firstOfGame = true;
        }
        const auto t0 = Clock::now();
        out->draw(g.stage());
        bench::finishDrawing(out->sdl());
        const auto t1 = Clock::now();
        const double frame = std::chrono::duration<double, std::milli>(t1 - lastEnd).count();
        if (firstOfGame) {
            firstOfGame = false;
            gameFirstFrameMs = std::max(gameFirstFrameMs, frame);
            lastEnd = Clock::now();
            return;
        }
        frameMs.push_back(frame);
        drawMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        const auto root = g.root();
        const std::string step = root && root->bgClip() ? root->bgClip()->className()
                                 : root                 ? root->currentLabel()
                                                        : "";
        const stage::RenderStats& stats = out->renderer().lastFrame();
        slowest.push_back({frame, step, stats.rasterised, drawMs.back(), stats.filterPasses, stats.uploads});
        const stage::DisplayObject* onPage = root ? root->bgClip().get() : nullptr;
        if (onPage && onPage != lastStep && onPage->parent()) {
            ++stepEntries;
            entryRasterised += stats.rasterised;
            entryPrepared += stats.prepared;
            entryWorstMs = std::max(entryWorstMs, frame);
            if (stats.rasterised > 0)
                entriesThatRasterised += " " + onPage->className()  + " (" + std::to_string(stats.rasterised) + ")";
        }
        lastStep = onPage;
        std::sort(slowest.begin(), slowest.end(), [](const Slow& a, const Slow& b) { return a.ms > b.ms; });
        if (slowest.size() > 5) slowest.pop_back();

        const double mb = bench::residentMb();
        peakMb = std::max(peakMb, mb);
        const bool onStart = root && root->currentLabel() == "startpage";
        if (onStart && !leftStartPage) {
            firstStartPageMb = mb;
            firstStartPageHeapMb = bench::heapInUseMb();
        }
        if (!onStart && firstStartPageMb >= 0) leftStartPage = true;
        if (onStart && leftStartPage) {
            lastStartPageMb = mb;
            lastStartPageHeapMb = bench::heapInUseMb();
        }
        lastEnd = Clock::now();
    }
};

}  // namespace

int main(int argc, char** argv) {
    // The game's own log lines would bury the figures.
    stage::setLogSink([](std::string_view) {});
    ::testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(filter, "WholeRecipe.Recipe1");
    Play play;
    testing_support::HeadlessGame::setFrameHook([&](testing_support::HeadlessGame& g) { play.frame(g); });
    const int failed = RUN_ALL_TESTS();
    testing_support::HeadlessGame::setFrameHook({});

    std::printf(
        "\nRecipe 1 played whole, every frame drawn at 1280x768 on the software renderer (%zu frames after the "
        "first)\n",
        play.frameMs.size());
    if (failed) std::printf("  the scripted play FAILED: the figures cover only the part it played\n");
    const double median = bench::quantile(play.frameMs, 0.5), p99 = bench::quantile(play.frameMs, 0.99);
    const double worst = bench::quantile(play.frameMs, 1.0);
    bench::figure("frame (update + draw), median", median, "ms", "< 5 ms", median < 5);
    std::printf("  %-44s %9.2f ms\n", "frame, 99th percentile", p99);
    bench::figure("frame, maximum", worst, "ms", "<= 50 ms", worst <= 50);
    std::printf("  %-44s %9.2f ms\n", "draw only, median", bench::quantile(play.drawMs, 0.5));
    std::printf("  %-44s %9.2f ms   (start-up's, not counted above)\n", "the game's first frame, drawn here",
                play.gameFirstFrameMs);
    for (const auto& s : play.slowest)
        std::printf("      slow frame %7.2f ms (draw %.2f ms; rasterised %d, filtered %d, uploaded %d) in %s\n",
                    s.ms, s.drawMs, s.rasterised, s.filterPasses, s.uploads, s.step.c_str());
    std::printf("  %-44s %9d\n", "steps entered", play.stepEntries);
    std::printf("  %-44s %9d    (made ahead: %d came in them)\n", "  pictures rasterised in their first frames",
                play.entryRasterised, play.entryPrepared);
    std::printf("  %-44s %9.2f ms\n", "  longest of their first frames", play.entryWorstMs);
    if (!play.entriesThatRasterised.empty())
        std::printf("    first frames that rasterised:%s\n", play.entriesThatRasterised.c_str());
    std::printf("  %-44s %9.2f MB\n", "peak memory over the play", play.peakMb);
    std::printf("  %-44s %9.2f MB\n", "memory on the start page, first visit", play.firstStartPageMb);
    std::printf("  %-44s %9.2f MB\n", "memory back on the start page", play.lastStartPageMb);
    std::printf("  %-44s %9.2f MB   (what the allocator keeps of freed pictures counts here)\n",
                "  resident, back against first visit", play.lastStartPageMb - play.firstStartPageMb);
    // A leak or a cache that keeps a recipe's pictures shows as heap still in use back on the start page;
    // resident memory adds the allocator's fragmentation, which moves by several megabytes run to run.
    std::printf("  %-44s %9.2f MB\n", "heap in use on the start page, first visit", play.firstStartPageHeapMb);
    std::printf("  %-44s %9.2f MB\n", "heap in use back on the start page", play.lastStartPageHeapMb);
    const double growth = play.lastStartPageHeapMb - play.firstStartPageHeapMb;
    bench::figure("start page, back against first visit", growth, "MB", "<= 10 MB",
                  play.firstStartPageHeapMb >= 0 && play.lastStartPageHeapMb >= 0 && growth <= 10);
    return failed;
}
