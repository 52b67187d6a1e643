#include "BusyPlay.h"

#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>

#include "game/GameCanvas.h"
#include "host/HostEvents.h"
#include "host/HostFrame.h"
#include "host/HostState.h"
#include "host/HostVideo.h"

using namespace qcl::lang;

namespace busy {

namespace {

constexpr std::int64_t SEED = 20261215;
constexpr std::int32_t START_PASS_MILLIS = 50;
constexpr std::int32_t MAX_START_PASSES = 2000;
// The top rows stay free for the falling piece.
constexpr std::int32_t FREE_ROWS = 3;
constexpr std::int32_t COLOURS = 5;
constexpr std::int32_t GROUP_BASE = 1000;
// Every seventh ball pops, one every 80 ms from 100 ms after the start.
constexpr std::int32_t POP_EVERY = 7;
constexpr std::int64_t FIRST_POP = 100;
constexpr std::int64_t POP_STEP = 80;

// No two neighbours, straight or diagonal, share a colour, so nothing matches by itself.
std::int32_t colourAt(std::int32_t column, std::int32_t row)
{
    return (column + 2 * row) % COLOURS;
}

void enterPlay(std::int32_t time)
{
    using GC = GameCanvas;
    GC::rand = new qcl::util::DRandom(SEED);
    // Each scene starts a run of its own: the level's goal is its target, not points added to
    // those of the scenes before.
    GC::score = 0;
    GC::startLevel(1);
    GC::state = GC::STATE_PLAY;
    GC::pendingState = GC::STATE_PLAY;
    GC::wasOutsidePlay = false;
    GC::playClockStarted = 1;
    GC::playClockBase = time - GC::timeOutsidePlay;
    GC::screenSettled = true;
}

// Balls in the rows from first up to the last, each a group of its own numbered from n.
void fillRows(std::int32_t first, std::int32_t last, std::int32_t n)
{
    using GC = GameCanvas;
    for (std::int32_t row = first; row <= last; ++row) {
        for (std::int32_t column = 0; column < GC::fieldCols; ++column, ++n)
            GC::addParticle(column * GC::ONE, row * GC::ONE, colourAt(column, row), GROUP_BASE + n, false);
    }
}

void fillField()
{
    using GC = GameCanvas;
    fillRows(FREE_ROWS, GC::gridRows - 1, 0);
    GC::pileTop = FREE_ROWS * GC::ONE;
    GC::dropNextBody();
}

void markPops()
{
    using GC = GameCanvas;
    std::int32_t n = 0;
    std::int32_t marked = 0;
    for (Particle* p = GC::particles.get(); p != nullptr; p = p->next.get(), ++n) {
        if (p->group >= GROUP_BASE && n % POP_EVERY == 0)
            p->popTime = GC::gameTime + FIRST_POP + POP_STEP * marked++;
    }
}

} // namespace

void tickAndCompose(std::int32_t time)
{
    gameTimeMillis = time;
    gameTick();
    composeFrame();
}

void finishPass()
{
    presentFrame();
    drainEvents();
    SDL_Delay(1);
}

void pass(std::int32_t time)
{
    tickAndCompose(time);
    finishPass();
}

void openWindow()
{
    gameScreenSize(startupScreenWidth, startupScreenHeight);
    windowed = 1;
    // The first paint opens the window.
    gameRepaint();
    setViewportSize(windowWidth, windowHeight, scaleMode != 0);
}

void startGame()
{
    openWindow();
    for (std::int32_t i = 1; i <= MAX_START_PASSES && GameCanvas::state != GameCanvas::STATE_MENU; ++i)
        pass(i * START_PASS_MILLIS);
    if (GameCanvas::state != GameCanvas::STATE_MENU) {
        std::fprintf(stderr, "The game did not reach its menu (state %d)\n", GameCanvas::state);
        std::exit(1);
    }
}

void fillWholeField()
{
    GameCanvas::clearWorld();
    fillRows(0, GameCanvas::gridRows - 1, 0);
}

void buildScene(std::int32_t time)
{
    enterPlay(time);
    fillField();
    tickAndCompose(time);
    markPops();
}

} // namespace busy
