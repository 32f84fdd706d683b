// What one frame of a busy step costs on the software renderer at 1280x768: the update (timers, clips,
// tweens) and the drawing, beside the same textured quads drawn with SDL alone. The ratio of the two says
// how much the runtime adds on top of the copies it cannot avoid.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "figures.h"
#include "stage/log.h"
#include "stage/picture.h"
#include "stage/render/headless.h"
#include "stage/stage.h"
#include "stage/text/text_field.h"
#include "startup.h"

namespace {

using namespace stage;

// The bench draws its own pictures, kept beside this file.
const std::string kBenchPictures = (std::filesystem::path(__FILE__).parent_path() / "assets").string();
constexpr double kFrameMs = 1000.0 / 30.0;
constexpr int kItems = 300;

// About what a busy step shows: 300 props (each a clip holding a picture) drifting and turning under tweens,
// a few labels, and one item with a hover glow.
struct BusyScene {
    HeadlessRenderer out{kBenchPictures};
    Stage stage;
    double now = 0;

    BusyScene() {
        const char* ids[] = {"egg", "flour", "bowl"};
        std::minstd_rand scatter(7);  // the same scene every run
        for (int i = 0; i < kItems; ++i) {
            auto item = std::make_shared<Clip>();
            auto pic = std::make_shared<Picture>(ids[i % 3], 96, 96, 48, 48);
            item->addChild(pic);
            item->setPosition(60 + scatter() % 1160, 60 + scatter() % 650);
            item->setRotation((i * 37) % 360 - 180);
            item->setAlpha(0.6 + 0.4 * ((i % 5) / 4.0));
            stage.addChild(item);
            TweenTo drift;
            drift.x = item->x() + 40;
            drift.alpha = 1.0;
            drift.rotation = item->rotation() + 30;
            stage.tweens().pulse(item, 0.5 + (i % 7) * 0.1, drift);
            if (i == kItems / 2) {
                Filter glow;
                glow.color = 0xFFE27A;
                glow.blurX = glow.blurY = 12;
                item->setFilters({glow});
            }
        }
        for (int i = 0; i < 4; ++i) {
            auto label = std::make_shared<TextField>(400, 60);
            TextFormat f;
            f.size = 36;
            f.color = 0x6b3e1f;
            label->setFormat(f);
            label->setText("Step " + std::to_string(i + 1) + ": crack the eggs");
            label->setPosition(40, 40 + i * 80);
            stage.addChild(label);
        }
        // Warm up: every texture exists before the clock starts.
        for (int i = 0; i < 3; ++i) frame();
        // FRAME_BENCH_PNG=<path> keeps a picture of the scene, to see what is being measured.
        if (const char* png = std::getenv("FRAME_BENCH_PNG")) out.savePng(png);
    }

    void update() {
        now += kFrameMs;
        stage.tick(now);
    }
    void frame() {
        update();
        out.draw(stage);
    }
};

using bench::finishDrawing;

// Times of the two kinds of frame, collected by the reporter for the closing summary.
class SummaryReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) {
            if (r.run_type != Run::RT_Iteration) continue;
            const std::string name = r.benchmark_name();
            ms_[name] = r.GetAdjustedRealTime() * 1e3 / benchmark::GetTimeUnitMultiplier(r.time_unit);
            for (const auto& [counter, value] : r.counters) counters_[name + "/" + counter] = value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double ours = ms_["BM_Frame"], direct = ms_["BM_DirectCopies"];
        if (ours <= 0 || direct <= 0) return;
        const double update = counters_["BM_Frame/update_ms"];
        const double draw = counters_["BM_Frame/draw_ms"];
        std::printf("\nA busy step: %d props turning and fading, labels, a glow\n", kItems);
        std::printf(
            "  frame %.2f ms (update %.3f ms, draw %.2f ms), the same copies with SDL alone %.2f ms\n", ours,
            update, draw, direct);
        bench::figure("busy-frame ratio, ours / SDL alone", ours / direct, "", "<= 1.3",
                      ours / direct <= 1.3);
        bench::figure("update of the busy frame", update, "ms", "<= 0.5 ms", update <= 0.5);
    }

  private:
    std::map<std::string, double> ms_;
    std::map<std::string, double> counters_;
};

void BM_Frame(benchmark::State& state) {
    BusyScene scene;
    using Clock = std::chrono::steady_clock;
    double updateMs = 0, drawMs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        scene.update();
        const auto t1 = Clock::now();
        scene.out.draw(scene.stage);
        finishDrawing(scene.out.sdl());
        const auto t2 = Clock::now();
        updateMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        drawMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["update_ms"] = updateMs / n;
    state.counters["draw_ms"] = drawMs / n;
    state.counters["copies"] = scene.out.renderer().lastFrame().copies;
    state.counters["rasterised"] = scene.out.renderer().lastFrame().rasterised;
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMillisecond);

// One frame's copies recorded from the renderer, then issued with SDL directly: the floor for this scene.
void BM_DirectCopies(benchmark::State& state) {
    BusyScene scene;
    std::vector<CopyRecord> copies;
    copies.reserve(kItems + 16);
    scene.out.renderer().recordCopies(&copies);
    scene.frame();
    scene.out.renderer().recordCopies(nullptr);
    SDL_Renderer* sdl = scene.out.sdl();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 255, 255, 255, 255);
        SDL_RenderClear(sdl);
        for (const auto& c : copies) {
            const SDL_FRect dst{c.x, c.y, c.w, c.h};
            const SDL_FPoint centre{c.cx, c.cy};
            SDL_SetTextureAlphaMod(c.texture, c.alpha);
            SDL_RenderCopyExF(sdl, c.texture, nullptr, &dst, c.angleDeg, &centre,
                              c.flipVertical ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        }
        finishDrawing(sdl);
    }
    state.counters["copies"] = static_cast<double>(copies.size());
}
BENCHMARK(BM_DirectCopies)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The game's own log lines would bury the figures.
    stage::setLogSink([](std::string_view) {});
    if (argc > 1 && std::string(argv[1]) == "--first-frame") return bench::firstFrameChild();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    bench::printPlayerFigures("/proc/self/exe");
    return 0;
}
