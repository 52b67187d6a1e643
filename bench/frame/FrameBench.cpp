// The frame of every screen a player sees (tick, composed frame, present, events, the 1 ms sleep)
// against a bare loop that only clears, presents and sleeps the same 1 ms, in the same window.
// The screens are reached in the order of a first start; on each the two loops take turns. The
// table gives the OpenGL calls and page faults of a frame, and the median times per frame; the
// last line the worst screen's ratio.
#include <SDL/SDL.h>
#include <SDL/SDL_opengl.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "GlCalls.h"
#include "MedianReporter.h"
#include "ScreenTour.h"
#include "game/GameCanvas.h"
#include "host/HostState.h"
#include "lang/DStaticUnits.h"
#include "microedition/MidpStaticUnits.h"

namespace {

constexpr int REPETITIONS = 9;
constexpr double MIN_SECONDS = 0.3;
// Passes whose calls are counted, on each screen before it is timed.
constexpr int COUNTED_PASSES = 60;

const tour::Stop* screen = nullptr;
tour::Stay* stay = nullptr;

// One pass of the screen; one that has changed by itself is first shown again, outside the
// timing and the counts.
void screenPass(benchmark::State* state)
{
    if (stay->due()) {
        if (state != nullptr)
            state->PauseTiming();
        const GlCalls counted = glCalls;
        stay->renew();
        glCalls = counted;
        if (state != nullptr)
            state->ResumeTiming();
    }
    stay->pass();
}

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
    for (auto _ : state)
        screenPass(&state);
    setFrames(state);
}

long minorFaults()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

struct Row {
    std::string screen;
    GlCalls calls;
    long faults;
    double oursFrame;
    double bareFrame;
};

Row countCalls()
{
    Row row { screen->name, GlCalls {}, 0, 0.0, 0.0 };
    glCalls = GlCalls {};
    const long faultsBefore = minorFaults();
    for (int i = 0; i < COUNTED_PASSES; ++i)
        screenPass(nullptr);
    row.faults = minorFaults() - faultsBefore;
    row.calls = glCalls;
    return row;
}

std::string benchmarkName(const char* screenName, const char* loop)
{
    std::string name = std::string(loop) + "/" + screenName;
    for (char& c : name) {
        if (c == ' ')
            c = '_';
    }
    return name;
}

void timeScreen(MedianReporter& reporter, Row& row)
{
    benchmark::ClearRegisteredBenchmarks();
    const std::string bareName = benchmarkName(screen->name, "bare");
    const std::string oursName = benchmarkName(screen->name, "ours");
    const std::pair<std::string, void (*)(benchmark::State&)> benches[] = {
        { bareName, bare },
        { oursName, ours },
    };
    for (const auto& bench : benches) {
        benchmark::RegisterBenchmark(bench.first.c_str(), bench.second)
            ->Repetitions(REPETITIONS)
            ->ReportAggregatesOnly(true)
            ->MinTime(MIN_SECONDS)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks(&reporter);
    row.oursFrame = reporter.medians[oursName];
    row.bareFrame = reporter.medians[bareName];
}

double perFrame(long count)
{
    return static_cast<double>(count) / COUNTED_PASSES;
}

// The table and the worst ratio.
double printTable(const std::vector<Row>& rows)
{
    std::printf("\n%-18s %8s %8s %8s %8s %8s %8s %10s %10s %7s\n", "screen", "draws", "scissor", "binds",
        "reads", "switches", "faults", "ours ms", "bare ms", "ratio");
    double worst = 0.0;
    for (const Row& row : rows) {
        const double ratio = row.bareFrame > 0 ? row.oursFrame / row.bareFrame : 0.0;
        if (ratio > worst)
            worst = ratio;
        std::printf("%-18s %8.1f %8.1f %8.1f %8.1f %8.1f %8.1f %10.3f %10.3f %7.2f\n", row.screen.c_str(),
            perFrame(row.calls.draws), perFrame(row.calls.scissors), perFrame(row.calls.binds),
            perFrame(row.calls.reads), perFrame(row.calls.switches), perFrame(row.faults),
            row.oursFrame * 1e3, row.bareFrame * 1e3, ratio);
    }
    return worst;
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

    MedianReporter reporter("frame");
    std::vector<Row> rows;
    for (const tour::Stop& stop : tour::stops()) {
        stop.reach();
        if (rows.empty())
            std::printf("renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        screen = &stop;
        tour::Stay kept(stop);
        stay = &kept;
        Row row = countCalls();
        timeScreen(reporter, row);
        rows.push_back(row);
        kept.leave();
        stay = nullptr;
    }

    GameCanvas::clearWorld();
    SDL_Quit();
    for (int i = 2; i >= 0; --i)
        qcl::lang::releaseStaticUnits(lists[i].units, lists[i].count);
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);

    const double worst = printTable(rows);
    std::printf("frame cost ratio (ours / bare): %.2f\n", worst);
    return 0;
}
