#ifndef PELLUMO_TESTS_GAME_FRAME_BUSYPLAY_H
#define PELLUMO_TESTS_GAME_FRAME_BUSYPLAY_H

#include <cstdint>

// A busy play screen of the real game with the shipped res/, for the frame test and the frame
// benchmark: level 1 with every cell below the top rows taken, the falling piece, balls popping
// one after another (their fade, debris, removal effects and score texts) and the HUD, in the
// 800 by 600 window with its backdrop.
namespace busy {

// Opens the window and starts the game as the host does; it shows its first splash. The static
// units must be built and a display set.
void openWindow();

// Opens the window and starts the game as the host does, then runs passes until the loading
// has finished and the menu shows. The static units must be built and a display set.
void startGame();

// Puts level 1 into play with the points of a new run and fills the field from a fixed seed; the
// clock restarts at `time`.
void buildScene(std::int32_t time);

// Every cell taken, none by the falling piece: the next piece finds no room, and the run ends.
void fillWholeField();

// One host pass at game time `time` (ms): the tick, the composed and presented frame, the
// events and the 1 ms sleep.
void pass(std::int32_t time);

// The tick and the composed frame without the present and the sleep.
void tickAndCompose(std::int32_t time);
// The rest of a pass: the present, the events and the sleep.
void finishPass();

// Game time of one pass at 60 passes a second.
constexpr std::int32_t PASS_MILLIS = 16;
// Passes after which the scene has used up its pops and is built again.
constexpr std::int32_t SCENE_PASSES = 90;

} // namespace busy

#endif
