#ifndef PELLUMO_TESTS_SUPPORT_FAKEGAME_H
#define PELLUMO_TESTS_SUPPORT_FAKEGAME_H

#include <functional>
#include <utility>
#include <vector>

// A stand-in for the game behind the host's entry points: it records every call, and a test
// may paint from gameRepaint through onRepaint.
struct FakeGame {
    int screenSizeCalls = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    int ticks = 0;
    int repaints = 0;
    std::vector<int> keysPressed;
    std::vector<int> keysReleased;
    std::vector<std::pair<int, int>> pointerPresses;
    std::vector<std::pair<int, int>> pointerReleases;
    std::vector<std::pair<int, int>> pointerDrags;
    std::function<void()> onRepaint;
};

extern FakeGame fakeGame;

// Forgets every recorded call and the repaint action.
void resetFakeGame();

#endif
