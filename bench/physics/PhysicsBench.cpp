// Our physics step against Box2D 2.4 on the same pile of balls: a settled pile, and a body
// falling onto a half-full field. The last line gives the ratio of the settled medians.
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "Box2DPile.h"
#include "MedianReporter.h"
#include "OurPile.h"
#include "PhysicsScene.h"
#include "game/GameCanvas.h"
#include "game/core/GameUnits.h"
#include "lang/DStaticUnits.h"
#include "microedition/MidpStaticUnits.h"

namespace {

constexpr std::int64_t SEED = 20261215;
constexpr int FALLING_STEPS = 120;
constexpr int BOX2D_SETTLE_STEPS = 240;
constexpr int REPETITIONS = 9;
constexpr double MIN_SECONDS = 0.2;
constexpr int LANDING_STEPS = 240;
constexpr int SETTLE_STEPS = 600;

OurPile settledPile;
OurPile fallingPile;

// Drops bodies until the pile reaches the top line; keeps the field as a body is dropped onto a
// pile half as high, and the settled pile at the end.
void buildPiles()
{
    scene::startField(SEED);
    GameCanvas::joyX = 0;
    GameCanvas::joyY = 0;
    GameCanvas::keyFire = 0;
    bool haveFalling = false;
    for (;;) {
        const bool halfFull
            = GameCanvas::countParticles() > 0 && GameCanvas::pileTop < GameCanvas::worldMaxY / 2;
        scene::dropRandomBody();
        if (halfFull && !haveFalling) {
            fallingPile = OurPile::take();
            haveFalling = true;
        }
        for (int i = 0; i < LANDING_STEPS; ++i)
            GameCanvas::physicsStep(GameCanvas::dropCount);
        if (GameCanvas::pileTop < GameCanvas::ONE)
            break;
    }
    for (int i = 0; i < SETTLE_STEPS; ++i)
        GameCanvas::physicsStep(GameCanvas::dropCount);
    settledPile = OurPile::take();
}

void clearEffects()
{
    GameCanvas::debris->removeAllElements();
    GameCanvas::impactAnims->removeAllElements();
}

void setSteps(benchmark::State& state, double stepsPerIteration)
{
    state.counters["step"] = benchmark::Counter(
        stepsPerIteration, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void oursSettled(benchmark::State& state)
{
    settledPile.restore();
    for (auto _ : state) {
        GameCanvas::physicsStep(GameCanvas::dropCount);
        benchmark::ClobberMemory();
    }
    clearEffects();
    setSteps(state, 1);
}

void box2dSettled(benchmark::State& state)
{
    Box2DPile pile(settledPile.describe());
    for (int i = 0; i < BOX2D_SETTLE_STEPS; ++i)
        pile.step();
    for (auto _ : state) {
        pile.step();
        benchmark::ClobberMemory();
    }
    setSteps(state, 1);
}

void oursFalling(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        fallingPile.restore();
        clearEffects();
        state.ResumeTiming();
        for (int i = 0; i < FALLING_STEPS; ++i)
            GameCanvas::physicsStep(GameCanvas::dropCount);
        benchmark::ClobberMemory();
    }
    clearEffects();
    setSteps(state, FALLING_STEPS);
}

void box2dFalling(benchmark::State& state)
{
    const PileSnapshot snapshot = fallingPile.describe();
    for (auto _ : state) {
        state.PauseTiming();
        auto pile = std::make_unique<Box2DPile>(snapshot);
        state.ResumeTiming();
        for (int i = 0; i < FALLING_STEPS; ++i)
            pile->step();
        benchmark::ClobberMemory();
        state.PauseTiming();
        pile.reset();
        state.ResumeTiming();
    }
    setSteps(state, FALLING_STEPS);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::size_t libraryCount = 0;
    const qcl::lang::DStaticUnit* library = qcl::lang::libraryStaticUnits(&libraryCount);
    qcl::lang::buildStaticUnits(library, libraryCount);
    std::size_t midpCount = 0;
    const qcl::lang::DStaticUnit* midp = javax::microedition::midpStaticUnits(&midpCount);
    qcl::lang::buildStaticUnits(midp, midpCount);
    std::size_t gameCount = 0;
    const qcl::lang::DStaticUnit* game = gameUnits(&gameCount);
    qcl::lang::buildStaticUnits(game, gameCount);

    buildPiles();
    std::printf("settled pile: %zu balls, %zu constraints; falling field: %zu balls\n",
        settledPile.ballCount(), settledPile.constraintCount(), fallingPile.ballCount());

    const std::pair<const char*, void (*)(benchmark::State&)> benches[] = {
        { "ours/settled", oursSettled },
        { "box2d/settled", box2dSettled },
        { "ours/falling", oursFalling },
        { "box2d/falling", box2dFalling },
    };
    for (const auto& bench : benches) {
        benchmark::RegisterBenchmark(bench.first, bench.second)
            ->Repetitions(REPETITIONS)
            ->ReportAggregatesOnly(true)
            ->MinTime(MIN_SECONDS)
            ->Unit(benchmark::kMicrosecond);
    }
    MedianReporter reporter("step");
    benchmark::RunSpecifiedBenchmarks(&reporter);

    GameCanvas::clearWorld();
    qcl::lang::releaseStaticUnits(game, gameCount);
    qcl::lang::releaseStaticUnits(midp, midpCount);
    qcl::lang::releaseStaticUnits(library, libraryCount);

    const double oursSettledStep = reporter.medians["ours/settled"];
    const double box2dSettledStep = reporter.medians["box2d/settled"];
    std::printf("median step, settled pile: ours %.2f us, Box2D %.2f us\n", oursSettledStep * 1e6,
        box2dSettledStep * 1e6);
    std::printf("median step, falling body: ours %.2f us, Box2D %.2f us\n",
        reporter.medians["ours/falling"] * 1e6, reporter.medians["box2d/falling"] * 1e6);
    const double ratio = oursSettledStep > 0 ? box2dSettledStep / oursSettledStep : 0;
    std::printf("physics step ratio (Box2D / ours): %.1f\n", ratio);
    return 0;
}
