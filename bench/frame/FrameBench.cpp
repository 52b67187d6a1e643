// The frame of a busy play screen (tick, composed frame, present, events, the 1 ms sleep) against
// a bare loop that only clears, presents and sleeps the same 1 ms, in the same window. The last
// line gives the ratio of the median times per frame.
#include <SDL/SDL.h>
#include <SDL/SDL_opengl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BusyPlay.h"
#include "MedianReporter.h"
#include "game/GameCanvas.h"
#include "host/HostShared.h"
#include "host/HostState.h"
#include "lang/DStaticUnits.h"
#include "microedition/MidpStaticUnits.h"

namespace {

constexpr int REPETITIONS = 9;
constexpr double MIN_SECONDS = 0.5;

std::int32_t clockMillis = 0;
std::int32_t scenePasses = 0;

// Seconds of real time a frame: the drawing runs in Mesa's threads as much as in this one.
void setFrames(benchmark::State& state)
{
    state.counters["frame"]
        = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void bare(benchmark::State& state)
{
    for (auto _ : state) {
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapBuffers();
        SDL_Delay(1);
    }
    setFrames(state);
}

void ours(benchmark::State& state)
{
    for (auto _ : state) {
        if (scenePasses == busy::SCENE_PASSES) {
            state.PauseTiming();
            busy::buildScene(clockMillis);
            scenePasses = 0;
            state.ResumeTiming();
        }
        clockMillis += busy::PASS_MILLIS;
        busy::pass(clockMillis);
        ++scenePasses;
    }
    setFrames(state);
}

struct UnitList {
    const qcl::lang::DStaticUnit* units;
    std::size_t count;
};

} // namespace

int main(int argc, char** argv)
{
    // The two loops take turns, so that a change in the machine's load meets both alike.
    std::vector<char*> arguments(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, &interleave[0]);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());

    // The game's saved record goes to a folder of its own, removed at the end.
    char dataFolder[] = "/tmp/pellumo-frame-XXXXXX";
    if (mkdtemp(dataFolder) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    setenv("XDG_DATA_HOME", dataFolder, 1);

    UnitList lists[3] = {};
    lists[0].units = qcl::lang::libraryStaticUnits(&lists[0].count);
    lists[1].units = javax::microedition::midpStaticUnits(&lists[1].count);
    lists[2].units = gameStaticUnits(&lists[2].count);
    for (const UnitList& list : lists)
        qcl::lang::buildStaticUnits(list.units, list.count);
    initHostDefaults();

    busy::startGame();
    busy::buildScene(clockMillis);
    std::printf("renderer: %s; play screen: %d balls\n",
        reinterpret_cast<const char*>(glGetString(GL_RENDERER)), GameCanvas::countParticles());

    const std::pair<const char*, void (*)(benchmark::State&)> benches[] = {
        { "bare", bare },
        { "ours", ours },
    };
    for (const auto& bench : benches) {
        benchmark::RegisterBenchmark(bench.first, bench.second)
            ->Repetitions(REPETITIONS)
            ->ReportAggregatesOnly(true)
            ->MinTime(MIN_SECONDS)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
    MedianReporter reporter("frame");
    benchmark::RunSpecifiedBenchmarks(&reporter);

    GameCanvas::clearWorld();
    SDL_Quit();
    for (int i = 2; i >= 0; --i)
        qcl::lang::releaseStaticUnits(lists[i].units, lists[i].count);
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);

    const double oursFrame = reporter.medians["ours"];
    const double bareFrame = reporter.medians["bare"];
    std::printf("median frame: ours %.3f ms, bare %.3f ms\n", oursFrame * 1e3, bareFrame * 1e3);
    std::printf("frame cost ratio (ours / bare): %.2f\n", bareFrame > 0 ? oursFrame / bareFrame : 0.0);
    return 0;
}
