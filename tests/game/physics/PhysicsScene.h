#ifndef PELLUMO_TESTS_GAME_PHYSICS_PHYSICSSCENE_H
#define PELLUMO_TESTS_GAME_PHYSICS_PHYSICSSCENE_H

#include <cstdint>
#include <vector>

#include "game/GameCanvas.h"

// Shapes and scripted play for physics tests and the benchmark: bodies of 1 to 12 balls in the
// layout of the game's shape records (occupied-cell bytes, then link triples of cell indices),
// dropped from a fixed seed into a field of 8 columns.
namespace scene {

constexpr std::int32_t COLUMNS = 8;
constexpr std::int32_t ROWS = 11;
constexpr std::int32_t CELL_PIXELS = 40;
constexpr std::int32_t ROTATION_FRAMES = 4;
constexpr std::int32_t COLOURS = 5;

struct Shape {
    std::int32_t columns;
    std::int32_t rows;
    qcl::lang::DbyteArrayPtr cells;
    // Triples (a, b, c): orthogonal and diagonal neighbours, c = -1.
    qcl::lang::DbyteArrayPtr links;
    std::int32_t ballCount;
};

// The shape table, from one ball to a 4 x 3 block of twelve.
const std::vector<Shape>& shapes();

// A shape from a row-major mask of '#' (ball) and '.' (empty), linked to its neighbours.
Shape makeShape(std::int32_t columns, std::int32_t rows, const char* mask);

// Sets the world to the field (ROWS rows, or rows), the random generator to the seed, and empties
// the world.
void startField(std::int64_t seed, std::int32_t rows = ROWS);

// Builds the shape as a body of the group with its top-left cell at (column, row) (16.16 whole
// cells), one random colour a cell.
void dropShape(
    const Shape& shape, std::int32_t column, std::int32_t row, std::int32_t group, std::int32_t mirror);

// Drops a random shape above the field as the new falling body, turned at random, and makes it
// the steered group.
void dropRandomBody();

// One frame of scripted play: steering from the frame number, the fixed-step loop for 25/3 ms of
// play time, then the pop timers, removal and sprite angles as the play update runs them; a new
// body every 1200 ms, and a fresh field when the pile reaches the top line.
void playFrame(std::int32_t frame);

// playFrame with the pointer instead of the keys: from 300 ms after each new body until 900 ms
// after it the pointer is held down and goes to and fro over the field, pulling the new body (in
// the second mode, pushing it away from where the press began); at the next drop it is up.
void dragFrame(std::int32_t frame);

// Drops bodies until the pile reaches the top line, letting each one land, then lets it settle.
void buildPile(std::int64_t seed, std::int32_t rows = ROWS);

// FNV-1a over the list order and every particle's position.
std::uint64_t worldHash();

// The FNV-1a hash's start, and the step that adds a word to it byte by byte (low byte first).
constexpr std::uint64_t FNV_OFFSET = 14695981039346656037ull;
void hashWord(std::uint64_t* hash, std::uint64_t word);

} // namespace scene

#endif
