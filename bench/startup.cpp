/*
 * Times the game's start in fresh processes, then measures library loading and idle-frame
 * allocations in the calling one. printPlayerFigures has oneStart run the program again with
 * --first-frame; that child goes through firstFrameChild and sends one line of timings down a pipe
 * that stands in for its stdout. The child must print nothing before that line, since the parent
 * parses the first bytes it reads.
 */
#include "startup.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "alloc_count.h"
#include "figures.h"
#include "game/game.h"
#include "shell/mainclass.h"
#include "stage/content/library.h"
#include "stage/render/headless.h"
#include "support/headless_game.h"

extern char** environ;

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

bool onStartPage(testing_support::HeadlessGame& g) {
    const auto root = g.root();
    return root && root->currentLabel() == "startpage";
}

struct Start {
    double ms = -1;                  // spawn to the child's "drawn" line; negative when the child failed
    double buildMs = 0, drawMs = 0;  // inside the child: the game made, its first frame drawn
    double execMs = 0;               // spawn to the child's first own line of code (loading and linking)
};

Start oneStart(const char* self) {
    int out[2];
    // A Start returned untouched keeps ms at -1, which the caller skips; a failed spawn or an
    // empty read ends the same way.
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string flag = "--first-frame";
    char* argv[] = {const_cast<char*>(self), flag.data(), nullptr};
    const auto t0 = Clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, self, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go before the read: while it is open, a child that
    // died silently would never give end of file, and the read would block.
    close(out[1]);
    Start start;
    if (rc == 0) {
        char buf[64] = {};
        // The read returns when the line arrives, so ms leaves out the child's exit. One byte of
        // the zeroed buffer stays free to end the string for sscanf.
        if (read(out[0], buf, sizeof buf - 1) > 0) {
            start.ms = msSince(t0);
            double childStart = 0;
            std::sscanf(buf, "drawn %lf %lf %lf", &start.buildMs, &start.drawMs, &childStart);
            // Both sides read the same monotonic clock.
            start.execMs = childStart - std::chrono::duration<double, std::milli>(t0.time_since_epoch()).count();
        }
        int status = 0;
        // Reaps the child, so starts run one after another and none competes with the next for the
        // processor.
        waitpid(pid, &status, 0);
    }
    close(out[0]);
    return start;
}

}  // namespace

int firstFrameChild() {
    const auto t0 = Clock::now();
    // In the app's order: the output, the library, the first screen's pictures asked for, the game.
    stage::HeadlessRenderer out;
    // Declared outside the callback so that what prepareFirstScreen returns is still held when the
    // frame is drawn.
    std::shared_ptr<const void> firstScreen;
    testing_support::HeadlessGame game(
        {.startGame = true, .libraryLoaded = [&](stage::Library& library) {
             firstScreen = game::prepareFirstScreen(library, out.renderer());
         }});
    const double built = msSince(t0);
    const auto t1 = Clock::now();
    out.draw(game.stage());
    finishDrawing(out.sdl());
    char line[96];
    const int n = std::snprintf(line, sizeof line, "drawn %.2f %.2f %.3f\n", built, msSince(t1),
                                std::chrono::duration<double, std::milli>(t0.time_since_epoch()).count());
    // Written straight to the descriptor, because _exit does not flush stdio's buffers.
    const bool ok = write(STDOUT_FILENO, line, static_cast<size_t>(n)) > 0;
    // The measured part ends here; tearing the game down is not the player's wait. Its storage goes.
    std::error_code ec;
    // _exit runs no destructors, so the storage is removed by hand; the error code keeps a failed
    // removal from throwing.
    std::filesystem::remove_all(game.storageRoot(), ec);
    _exit(ok ? 0 : 1);
}

void printPlayerFigures(const char* self) {
    std::printf("\nThe game as a player meets it\n");
    std::vector<double> starts, builds, draws, execs;
    // With all 11 starts good, the median is index 5 of the sorted times, the sixth; with 10 it is
    // index 5 again, the upper of the middle two.
    for (int i = 0; i < 11; ++i) {
        const Start s = oneStart(self);
        if (s.ms < 0) continue;
        starts.push_back(s.ms);
        builds.push_back(s.buildMs);
        draws.push_back(s.drawMs);
        execs.push_back(s.execMs);
    }
    if (starts.empty()) {
        std::printf("  start to first frame: the child game did not draw\n");
    } else {
        const double median = quantile(starts, 0.5);
        figure("process start to first presented frame", median, "ms", "<= 150 ms", median <= 150);
        std::printf("  %-44s %9.2f ms   (median of %zu; fastest beside it)\n", "  fastest", quantile(starts, 0),
                    starts.size());
        // Each part's median is taken on its own, so the parts need not add up to the median
        // start.
        std::printf("  %-44s %9.2f ms\n", "  of which loading and linking the program", quantile(execs, 0.5));
        std::printf("  %-44s %9.2f ms\n", "  of which the game made (library included)",
                    quantile(builds, 0.5));
        std::printf("  %-44s %9.2f ms\n", "  of which the first frame drawn", quantile(draws, 0.5));
    }

    std::vector<double> loads;
    for (int i = 0; i < 5; ++i) {
        const auto t0 = Clock::now();
        const stage::Library lib = stage::Library::fromDirectory(GAME_ASSETS_DIR);
        // Taken before lib is destroyed at the end of the pass, so only the loading is timed.
        loads.push_back(msSince(t0));
    }
    std::printf("  %-44s %9.2f ms   (part of the start above; median of 5)\n", "library load",
                quantile(loads, 0.5));

    // The start page at rest: no finger, the game's own animations running.
    testing_support::HeadlessGame game({.startGame = true});
    stage::HeadlessRenderer out;
    game.waitUntil([&] { return onStartPage(game); }, 10000);
    for (int i = 0; i < 90; ++i) {  // every picture of the page rasterised, every cache warm
        game.frame();
        out.draw(game.stage());
    }
    constexpr int kFrames = 120;
    const long before = allocations();
    for (int i = 0; i < kFrames; ++i) {
        game.frame();
        out.draw(game.stage());
    }
    // A single allocation in the 120 frames already misses the target: 1 / 120 is about 0.008,
    // which prints as 0.01 and is not 0.
    const double perFrame = static_cast<double>(allocations() - before) / kFrames;
    figure("heap allocations per idle frame (start page)", perFrame, "", "0", perFrame == 0);
}

}  // namespace bench
