// What the props add to a frame: one of every prop of the shared families (bowls, cups, cells, tins, jars,
// scoop bowls, replay clips) playing on one stage, each started again once it rests, against the same
// timelines as plain clips in the same run. The ratio is the cost of the frame actions (stops, calls,
// sounds, the replay clips' armed buttons) on top of playing the frames; making one of each is timed too.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "props/bowl_props.h"
#include "props/cup_props.h"
#include "props/registry.h"
#include "props/replay_clips.h"
#include "stage/clip.h"
#include "stage/content/library.h"
#include "stage/log.h"
#include "stage/stage.h"

namespace {

constexpr double kFrameMs = 1000.0 / 30.0;

std::vector<std::string> propSymbols() {
    std::vector<std::string> out;
    for (const auto& p : props::bowlProps()) out.push_back(p.symbol);
    for (const auto& p : props::cupFillProps()) out.push_back(p.symbol);
    for (const auto& p : props::scoopProps()) out.push_back(p.symbol);
    for (const auto& p : props::replayClips()) out.push_back(p.symbol);
    return out;
}

stage::Library& library() {
    static stage::Library lib = [] {
        auto l = stage::Library::fromDirectory(GAME_ASSETS_DIR);
        props::registerPropFamilies(l.classes());
        return l;
    }();
    return lib;
}

// A stage that holds one of every prop (or the same timelines as plain clips), all of them playing.
struct PropStage {
    stage::Stage stage;
    std::vector<stage::ClipPtr> clips;
    double now = 0;

    explicit PropStage(bool asProps) {
        auto host = stage::DisplayObject::create<stage::Clip>();
        stage.addChild(host);
        for (const auto& s : propSymbols()) {
            stage::ClipPtr c = asProps ? library().create(s)
                                       : stage::DisplayObject::create<stage::Clip>(library().timeline(s));
            if (!c) continue;
            host->addChild(c);
            clips.push_back(c);
        }
        restart();
    }
    void restart() {
        for (auto& c : clips) {
            if (!c->isPlaying()) c->gotoAndPlay(2);
        }
    }
    void frame() {
        now += kFrameMs;
        stage.tick(now);
        restart();
    }
};

double msPerFrame(PropStage& s, int frames) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) s.frame();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / frames;
}

void BM_PropsFrame(benchmark::State& state) {
    // The props call steps that are not there and play sounds with no root: quiet, as in a step they are not.
    const auto quiet = stage::setLogSink([](std::string_view) {});
    PropStage props(true), plain(false);
    double propsMs = 0, plainMs = 0;
    for (auto _ : state) {
        propsMs += msPerFrame(props, 30);
        plainMs += msPerFrame(plain, 30);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["props"] = static_cast<double>(props.clips.size());
    state.counters["props_ms"] = propsMs / n;
    state.counters["plain_ms"] = plainMs / n;
    state.counters["props_over_plain"] = plainMs > 0 ? propsMs / plainMs : 0;
    stage::setLogSink(quiet);
}
BENCHMARK(BM_PropsFrame)->Unit(benchmark::kMillisecond);

void BM_PropsMakeOneOfEach(benchmark::State& state) {
    const auto symbols = propSymbols();
    for (auto _ : state) {
        for (const auto& s : symbols) benchmark::DoNotOptimize(library().create(s));
    }
    state.counters["props"] = static_cast<double>(symbols.size());
}
BENCHMARK(BM_PropsMakeOneOfEach)->Unit(benchmark::kMicrosecond);

}  // namespace
