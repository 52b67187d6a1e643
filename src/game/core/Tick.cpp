#include "game/GameCanvas.h"
#include "host/HostShared.h"

namespace {

constexpr std::int64_t FPS_SECOND = 1000;
constexpr int OWN_LOOP_PAUSE_MILLIS = 10;
constexpr int OWN_LOOP_PAUSED_MILLIS = 150;

} // namespace

void GameCanvas::tick(std::int64_t time)
{
    // The state step and the keys still see the previous tick's time.
    updateState();
    processKeys();
    now = time;
    applyVolumes();
    startPendingMusic();
    countFrame(time);
    traceState();
    if (state == STATE_EXIT) {
        savePrefs();
        runner = nullptr;
        quitRequested = 1;
    }
}

void GameCanvas::countFrame(std::int64_t time)
{
    if (time - fpsSecondStart >= FPS_SECOND) {
        // The first second after start is not a whole one.
        if (fpsSecondStart != 0)
            framesPerSecond = frameCount;
        frameCount = 0;
        fpsSecondStart = time;
    }
    ++frameCount;
}

void GameCanvas::pause()
{
    paused = true;
    stopMusic();
    pauseRequested = true;
    pausedTitle = messageText;
    pausedText = messageTitle;
}

void GameCanvas::resume()
{
    paused = false;
    pauseRequested = true;
}

void GameCanvas::showNotify()
{
    resume();
}

void GameCanvas::hideNotify()
{
    pause();
}

void GameCanvas::run()
{
    runner = this;
    const GameCanvasPtr self(this);
    while (runner == self) {
        if (quitRequested != 0)
            break;
        const int time = getGameTime();
        if (!paused) {
            tick(time);
            repaint();
            serviceRepaints();
            sleepMillis(OWN_LOOP_PAUSE_MILLIS);
        } else {
            sleepMillis(OWN_LOOP_PAUSED_MILLIS);
        }
    }
    stopMusic();
    midlet->destroyApp(false);
    midlet->exit();
    quitRequested = 1;
}

void GameCanvas::saveOnClose(int init, int)
{
    // The exit state has saved already; a quit after an exception saves nothing.
    if (init == qcl::lang::STATICS_RELEASE && instance != nullptr && loaded && quitRequested != 0
        && state != STATE_EXIT)
        savePrefs();
}
