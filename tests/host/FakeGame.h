#ifndef PELLUMO_TESTS_HOST_FAKEGAME_H
#define PELLUMO_TESTS_HOST_FAKEGAME_H

#include <functional>
#include <string>
#include <vector>

// A stand-in for the game behind the host's entry points: it records every call, and its
// first repaint opens the window as the game's canvas does.
struct GameCall {
    std::string name;
    int first;
    int second;

    bool operator==(const GameCall& other) const
    {
        return name == other.name && first == other.first && second == other.second;
    }
};

struct FakeGame {
    std::vector<GameCall> calls;
    // The game clock seen by each tick.
    std::vector<int> tickTimes;
    // Runs inside gameTick, for example to request the quit or to throw.
    std::function<void()> onTick;
    // Runs inside gameScreenSize, for example to request the quit while the game starts.
    std::function<void()> onScreenSize;
    // Runs inside gameRepaint, once a pass, also while the host is paused.
    std::function<void()> onRepaint;
    // gameRepaint opens the window when none exists (off for tests without a window).
    bool repaintOpensWindow = false;

    // The calls named name, in order.
    std::vector<GameCall> callsNamed(const std::string& name) const;
    void reset();
};

extern FakeGame fakeGame;

#endif
