// Our physics step against Box2D 2.4 and against its floor (FlatPile: the same step over flat
// arrays) on the same piles of balls: the settled pile of the settings' field (8 by 11 cells), the
// settled pile of a field one row higher (8 by 12), and a body falling onto a half-full field. The
// repetitions of all of them run in a random order, so that a change of load on the machine
// favours none of them. Every repetition steps the same start a fixed number of times and hashes
// the final positions: a hash other than the fixed one means that an engine did other work, and
// the run fails. The last two lines give the ratios of the medians on the full-height pile.
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Box2DPile.h"
#include "FlatPile.h"
#include "MedianReporter.h"
#include "OurPile.h"
#include "PhysicsScene.h"
#include "game/GameCanvas.h"
#include "game/core/GameUnits.h"
#include "lang/DStaticUnits.h"
#include "microedition/MidpStaticUnits.h"

namespace {

constexpr std::int64_t SEED = 20261215;
// The full-height pile's seed gives a pile like a full game's: 86 balls in 19 bodies of 1 to 12,
// 139 constraints, its top on the top line.
constexpr std::int64_t FULL_SEED = 281;
constexpr std::int32_t FULL_ROWS = 12;
// Steps of one repetition on a settled pile; runs of the falling body in one repetition.
constexpr int SETTLED_STEPS = 500;
constexpr int FALLING_STEPS = 120;
constexpr int FALLING_RUNS = 16;
// Box2D first finds its own rest on our pile.
constexpr int BOX2D_SETTLE_STEPS = 240;
constexpr int REPETITIONS = 41;
constexpr int LANDING_STEPS = 240;
constexpr int SETTLE_STEPS = 600;

struct Pile {
    const char* key;
    const char* title;
    OurPile ours;
};

Pile fieldPile { "field", "settled, 8 x 11", {} };
Pile fullPile { "full", "settled, 8 x 12 (full height)", {} };
Pile fallingPile { "falling", "falling body, 8 x 11", {} };

// The final positions of every repetition, by engine and pile. Box2D's are the bits of its floats:
// they hold for the same library build.
const std::map<std::string, std::uint64_t> EXPECTED_HASHES = {
    { "ours/field", 0x9c14a9e218b86501ull },
    { "box2d/field", 0x8d2ea3a396d57cdcull },
    { "ours/full", 0xd97342021025ebacull },
    { "box2d/full", 0x51e3f6939584360cull },
    { "ours/falling", 0x79ec07a95cab2b3aull },
    { "box2d/falling", 0xf80c53590345b2ccull },
    // The floor does our step's arithmetic: it must end where we do.
    { "floor/field", 0x9c14a9e218b86501ull },
    { "floor/full", 0xd97342021025ebacull },
    { "floor/falling", 0x79ec07a95cab2b3aull },
};
std::map<std::string, std::uint64_t> finalHashes;
std::map<std::string, bool> hashesHeld;

// Drops bodies until the pile reaches the top line; keeps the field as a body is dropped onto a
// pile half as high, and the settled pile at the end.
void buildFieldPiles()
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
            fallingPile.ours = OurPile::take();
            haveFalling = true;
        }
        for (int i = 0; i < LANDING_STEPS; ++i)
            GameCanvas::physicsStep(GameCanvas::dropCount);
        if (GameCanvas::pileTop < GameCanvas::ONE)
            break;
    }
    for (int i = 0; i < SETTLE_STEPS; ++i)
        GameCanvas::physicsStep(GameCanvas::dropCount);
    fieldPile.ours = OurPile::take();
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

// Keeps the hash of the repetition's final positions; a repetition that did other work fails.
void checkWork(benchmark::State& state, const std::string& name, std::uint64_t hash)
{
    const bool fixed = hash == EXPECTED_HASHES.at(name);
    finalHashes[name] = hash;
    const auto kept = hashesHeld.emplace(name, fixed).first;
    kept->second = kept->second && fixed;
    if (!fixed)
        state.SkipWithError("the final positions are not the fixed ones");
}

void oursSettled(benchmark::State& state, const Pile& pile)
{
    pile.ours.restore();
    for (auto _ : state) {
        GameCanvas::physicsStep(GameCanvas::dropCount);
        benchmark::ClobberMemory();
    }
    checkWork(state, std::string("ours/") + pile.key, scene::worldHash());
    clearEffects();
    setSteps(state, 1);
}

void floorSettled(benchmark::State& state, const Pile& pile)
{
    pile.ours.restore();
    FlatPile flat = FlatPile::take(GameCanvas::dropCount);
    for (auto _ : state) {
        flat.step();
        benchmark::ClobberMemory();
    }
    checkWork(state, std::string("floor/") + pile.key, flat.positionHash());
    setSteps(state, 1);
}

void box2dSettled(benchmark::State& state, const Pile& pile)
{
    Box2DPile box2d(pile.ours.describe());
    for (int i = 0; i < BOX2D_SETTLE_STEPS; ++i)
        box2d.step();
    for (auto _ : state) {
        box2d.step();
        benchmark::ClobberMemory();
    }
    checkWork(state, std::string("box2d/") + pile.key, box2d.positionHash());
    setSteps(state, 1);
}

void oursFalling(benchmark::State& state, const Pile& pile)
{
    for (auto _ : state) {
        state.PauseTiming();
        pile.ours.restore();
        clearEffects();
        state.ResumeTiming();
        for (int i = 0; i < FALLING_STEPS; ++i)
            GameCanvas::physicsStep(GameCanvas::dropCount);
        benchmark::ClobberMemory();
    }
    checkWork(state, std::string("ours/") + pile.key, scene::worldHash());
    clearEffects();
    setSteps(state, FALLING_STEPS);
}

void floorFalling(benchmark::State& state, const Pile& pile)
{
    pile.ours.restore();
    const FlatPile start = FlatPile::take(GameCanvas::dropCount);
    std::uint64_t hash = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FlatPile flat = start;
        state.ResumeTiming();
        for (int i = 0; i < FALLING_STEPS; ++i)
            flat.step();
        benchmark::ClobberMemory();
        state.PauseTiming();
        hash = flat.positionHash();
        state.ResumeTiming();
    }
    checkWork(state, std::string("floor/") + pile.key, hash);
    setSteps(state, FALLING_STEPS);
}

void box2dFalling(benchmark::State& state, const Pile& pile)
{
    const PileSnapshot snapshot = pile.ours.describe();
    std::uint64_t hash = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto box2d = std::make_unique<Box2DPile>(snapshot);
        state.ResumeTiming();
        for (int i = 0; i < FALLING_STEPS; ++i)
            box2d->step();
        benchmark::ClobberMemory();
        state.PauseTiming();
        hash = box2d->positionHash();
        box2d.reset();
        state.ResumeTiming();
    }
    checkWork(state, std::string("box2d/") + pile.key, hash);
    setSteps(state, FALLING_STEPS);
}

void describe(const Pile& pile)
{
    std::printf("%-30s %3zu balls in %2zu bodies, %3zu constraints, top %.2f cells below the top line\n",
        pile.title, pile.ours.ballCount(), pile.ours.bodyCount(), pile.ours.constraintCount(),
        pile.ours.top());
}

// The medians, ratios and hashes of every pile; false when a hash is not the fixed one.
bool printTable(const MedianReporter& reporter)
{
    bool held = true;
    std::printf("\n%-30s %10s %10s %10s %7s %7s  %-20s %-20s %-20s\n", "pile", "ours us", "Box2D us",
        "floor us", "ratio", "/floor", "our hash", "Box2D hash", "floor hash");
    for (const Pile* pile : { &fieldPile, &fullPile, &fallingPile }) {
        const std::string names[] = { std::string("ours/") + pile->key, std::string("box2d/") + pile->key,
            std::string("floor/") + pile->key };
        const double oursStep = reporter.median(names[0]);
        const double box2dStep = reporter.median(names[1]);
        const double floorStep = reporter.median(names[2]);
        char hashes[3][40];
        for (int i = 0; i < 3; ++i) {
            const bool ok = hashesHeld[names[i]];
            held = held && ok;
            std::snprintf(hashes[i], sizeof(hashes[i]), "%016llx %s",
                static_cast<unsigned long long>(finalHashes[names[i]]), ok ? "ok" : "DIFFERS");
        }
        std::printf("%-30s %10.2f %10.2f %10.2f %7.1f %7.2f  %-20s %-20s %-20s\n", pile->title,
            oursStep * 1e6, box2dStep * 1e6, floorStep * 1e6, oursStep > 0 ? box2dStep / oursStep : 0.0,
            floorStep > 0 ? oursStep / floorStep : 0.0, hashes[0], hashes[1], hashes[2]);
    }
    return held;
}

} // namespace

int main(int argc, char** argv)
{
    // Repetitions of every benchmark interleaved at random, unless the command line says otherwise.
    std::vector<char*> args(argv, argv + argc);
    std::string interleaved = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleaved.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    std::size_t libraryCount = 0;
    const qcl::lang::DStaticUnit* library = qcl::lang::libraryStaticUnits(&libraryCount);
    qcl::lang::buildStaticUnits(library, libraryCount);
    std::size_t midpCount = 0;
    const qcl::lang::DStaticUnit* midp = javax::microedition::midpStaticUnits(&midpCount);
    qcl::lang::buildStaticUnits(midp, midpCount);
    std::size_t gameCount = 0;
    const qcl::lang::DStaticUnit* game = gameUnits(&gameCount);
    qcl::lang::buildStaticUnits(game, gameCount);

    buildFieldPiles();
    scene::buildPile(FULL_SEED, FULL_ROWS);
    fullPile.ours = OurPile::take();
    for (const Pile* pile : { &fieldPile, &fullPile, &fallingPile })
        describe(*pile);

    struct Case {
        const char* engine;
        const Pile* pile;
        void (*run)(benchmark::State&, const Pile&);
        int iterations;
        double steps;
    };
    const Case cases[] = {
        { "ours", &fieldPile, oursSettled, SETTLED_STEPS, 1 },
        { "box2d", &fieldPile, box2dSettled, SETTLED_STEPS, 1 },
        { "floor", &fieldPile, floorSettled, SETTLED_STEPS, 1 },
        { "ours", &fullPile, oursSettled, SETTLED_STEPS, 1 },
        { "box2d", &fullPile, box2dSettled, SETTLED_STEPS, 1 },
        { "floor", &fullPile, floorSettled, SETTLED_STEPS, 1 },
        { "ours", &fallingPile, oursFalling, FALLING_RUNS, FALLING_STEPS },
        { "box2d", &fallingPile, box2dFalling, FALLING_RUNS, FALLING_STEPS },
        { "floor", &fallingPile, floorFalling, FALLING_RUNS, FALLING_STEPS },
    };
    for (const Case& c : cases) {
        benchmark::RegisterBenchmark((std::string(c.engine) + "/" + c.pile->key).c_str(),
            [c](benchmark::State& state) { c.run(state, *c.pile); })
            ->Repetitions(REPETITIONS)
            ->ReportAggregatesOnly(true)
            ->Iterations(c.iterations)
            ->Unit(benchmark::kMicrosecond);
    }
    MedianReporter reporter("step");
    benchmark::RunSpecifiedBenchmarks(&reporter);

    GameCanvas::clearWorld();
    qcl::lang::releaseStaticUnits(game, gameCount);
    qcl::lang::releaseStaticUnits(midp, midpCount);
    qcl::lang::releaseStaticUnits(library, libraryCount);

    const bool held = printTable(reporter);
    const double ours = reporter.median("ours/full");
    const double box2d = reporter.median("box2d/full");
    const double floor = reporter.median("floor/full");
    std::printf("physics step ratio (ours / floor): %.2f\n", floor > 0 ? ours / floor : 0);
    std::printf("physics step ratio (Box2D / ours): %.1f\n", ours > 0 ? box2d / ours : 0);
    if (!held)
        std::fprintf(stderr, "an engine's final positions differ from the fixed ones: its work changed\n");
    return held ? 0 : 1;
}
