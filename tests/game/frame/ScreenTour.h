#ifndef PELLUMO_TESTS_GAME_FRAME_SCREENTOUR_H
#define PELLUMO_TESTS_GAME_FRAME_SCREENTOUR_H

#include <cstdint>
#include <vector>

// Every screen a player sees, reached in the real game with the shipped res/ by its own keys on
// a clock of 16 ms a pass, as a first start goes: the splash, the language question, the main
// menu sliding in and settled, the options, the help, the level list, the level introduction,
// busy play, the pause window, the name entry after a game over and the high scores. For the
// frame test, which pins the pixels of each, and the frame benchmark, which times each.
namespace tour {

struct Stop {
    const char* name;
    // Brings the game here from the stop before; the first opens the window and starts the game.
    void (*reach)();
    // For a screen that changes by itself (a splash that ends, a slide, pops that run out): whether
    // it has, after that many passes since it was reached or renewed, and what shows it again.
    bool (*due)(std::int32_t passes);
    void (*renew)();
};

// The stops in the order a tour reaches them.
const std::vector<Stop>& stops();

// A stop's screen kept for passes on end, as the frame benchmark times it: a screen that changes
// by itself is shown again whenever it is due.
class Stay {
public:
    explicit Stay(const Stop& stop);
    // Whether the screen has changed by itself and is to be shown again before the next pass.
    bool due() const;
    void renew();
    // One pass on the screen.
    void pass();
    // Shows a screen that has changed by itself again, so that the next stop starts from the
    // screen as it was reached, however long it was kept.
    void leave();

private:
    const Stop* stop;
    std::int32_t passesSinceRenewal = 0;
};

// Keeps the stop's screen for so many passes, then leaves it.
void stay(const Stop& stop, std::int32_t passes);

// One host pass at the next time: the tick, the composed and presented frame, the events and
// the 1 ms sleep.
void pass();
// The first half of a pass, the tick and the composed frame; then finishPass.
void composeNext();
void finishPass();

} // namespace tour

#endif
