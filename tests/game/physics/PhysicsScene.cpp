/*
 * Builds bodies from text masks and drives the game's static state through repeatable play.
 * startField resets that state, then playFrame or dragFrame sets the input for a frame and hands
 * over to a shared update, which also drops new bodies; buildPile resets the field itself and runs
 * bare physics steps. Random choices come from the one seeded generator, so adding, removing or
 * reordering a draw changes every later body and the hash of the world.
 */
#include "PhysicsScene.h"

#include <cstring>

using namespace qcl::lang;

namespace scene {

namespace {

constexpr std::int8_t NO_THIRD = -1;
// One cell in 16.16 fixed point.
constexpr std::int32_t CELL = 65536;
constexpr std::int64_t DROP_INTERVAL = 1200;
// A stroke of the pointer, in play time after a drop.
constexpr std::int64_t STROKE_START = 300;
constexpr std::int64_t STROKE_END = 900;
constexpr std::int32_t POP_DELAY = 1000;
constexpr std::int32_t SETTLE_STEPS = 600;
constexpr std::int32_t LANDING_STEPS = 240;
constexpr std::int32_t MIRRORS = 4;
constexpr std::int64_t TURN = 65536;
constexpr std::uint64_t FNV_PRIME = 1099511628211ull;

// Starting a whole interval in the past makes the first frame drop a body: at time 8 the gap is 8
// + 1200 = 1208.
std::int64_t lastDropTime = -DROP_INTERVAL;

} // namespace

// Takes the bytes by shifting, so the result does not depend on the machine's byte order. The
// multiplication is meant to wrap modulo 2^64, which unsigned arithmetic guarantees.
void hashWord(std::uint64_t* hash, std::uint64_t word)
{
    for (int i = 0; i < 8; ++i) {
        *hash ^= (word >> (8 * i)) & 0xFF;
        *hash *= FNV_PRIME;
    }
}

// The mask must hold columns * rows characters, and cell indices must fit a signed byte, so at
// most 128 cells. Looking only right, down and along the two lower diagonals finds each
// neighbouring pair once. The 2 x 2 mask "###." gives the links 0-1, 0-2 and 1-2, nine bytes in
// all.
Shape makeShape(std::int32_t columns, std::int32_t rows, const char* mask)
{
    Shape shape { columns, rows, new DbyteArray(columns * rows), nullptr, 0 };
    std::vector<std::int8_t> links;
    auto occupied = [&](std::int32_t c, std::int32_t r) {
        // The bounds come first so that the mask is not read outside its cells. Without the column
        // check, column 2 of a row two wide would be taken for the first cell of the next row.
        return c >= 0 && c < columns && r >= 0 && r < rows && mask[r * columns + c] == '#';
    };
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < columns; ++c) {
            if (!occupied(c, r))
                continue;
            shape.cells->data[r * columns + c] = 1;
            ++shape.ballCount;
            const std::int32_t neighbours[][2] = { { 1, 0 }, { 0, 1 }, { 1, 1 }, { -1, 1 } };
            for (const auto& n : neighbours) {
                if (!occupied(c + n[0], r + n[1]))
                    continue;
                links.push_back(static_cast<std::int8_t>(r * columns + c));
                links.push_back(static_cast<std::int8_t>((r + n[1]) * columns + c + n[0]));
                links.push_back(NO_THIRD);
            }
        }
    }
    shape.links = new DbyteArray(static_cast<std::int32_t>(links.size()));
    // A single ball has no links, and the data pointer of an empty vector may be null, which
    // memcpy does not allow even for zero bytes.
    if (!links.empty())
        std::memcpy(shape.links->data, links.data(), links.size());
    return shape;
}

// Built once, on the first call, and shared by later drops. The random draw picks by position, so
// a changed order or length gives other scenes for the same seed.
const std::vector<Shape>& shapes()
{
    static const std::vector<Shape> table = {
        makeShape(1, 1, "#"),
        makeShape(2, 1, "##"),
        makeShape(3, 1, "###"),
        makeShape(2, 2, "###."),
        makeShape(2, 2, "####"),
        makeShape(3, 2, "###.#."),
        makeShape(3, 2, ".####."),
        makeShape(3, 2, "######"),
        makeShape(4, 2, "#######."),
        makeShape(3, 3, "#########"),
        makeShape(4, 3, "##########.."),
        makeShape(4, 3, "############"),
    };
    return table;
}

void startField(std::int64_t seed, std::int32_t rows)
{
    GameCanvas::rand = new qcl::util::DRandom(seed);
    GameCanvas::clearWorld();
    GameCanvas::setWorld(COLUMNS, rows, 1, CELL_PIXELS, ROTATION_FRAMES);
    GameCanvas::fieldX = 0;
    GameCanvas::fieldY = 0;
    GameCanvas::cellSize = CELL_PIXELS;
    GameCanvas::gameTime = 0;
    GameCanvas::physicsClock = 0.0f;
    GameCanvas::physicsAccumulator = 0.0f;
    GameCanvas::debris->removeAllElements();
    GameCanvas::impactAnims->removeAllElements();
    // This value outlives a run. Left over from a longer run, it would hold back the first drop
    // until the new game time had caught up.
    lastDropTime = -DROP_INTERVAL;
}

void dropShape(
    const Shape& shape, std::int32_t column, std::int32_t row, std::int32_t group, std::int32_t mirror)
{
    // One colour is drawn per cell of the box, empty cells included, so "###." uses four draws for
    // three balls.
    DintArrayPtr types = new DintArray(shape.columns * shape.rows);
    for (std::int32_t j = 0; j < types->length; ++j)
        types->data[j] = GameCanvas::random(COLOURS);
    GameCanvas::buildBody(shape.cells, 0, shape.links, 0, shape.links->length, column * CELL, row * CELL,
        shape.columns, shape.rows, group, types, mirror, false);
}

void dropRandomBody()
{
    const std::vector<Shape>& table = shapes();
    const Shape& shape
        = table[static_cast<std::size_t>(GameCanvas::random(static_cast<std::int32_t>(table.size())))];
    const std::int32_t mirror = GameCanvas::random(MIRRORS);
    // The + 1 lets the shape reach the right wall: a shape 4 wide gets columns 0 to 4, and 4 + 4 =
    // 8.
    const std::int32_t column = GameCanvas::random(COLUMNS - shape.columns + 1);
    const std::int32_t group = ++GameCanvas::dropCount;
    // The lowest row of the shape starts at row -2, above the field.
    dropShape(shape, column, -shape.rows - 1, group, mirror);
    GameCanvas::rotateGroupTo(GameCanvas::random(static_cast<std::int32_t>(TURN)), group);
    GameCanvas::currentGroup = group;
}

namespace {

// The play update of one frame after the input is set; a new body every DROP_INTERVAL.
void advance(std::int32_t frame)
{
    // Computed from the frame number rather than added up, so the cut thirds do not accumulate:
    // frames 0, 1 and 2 give 8, 16 and 25.
    GameCanvas::gameTime = (static_cast<std::int64_t>(frame) + 1) * 25 / 3;
    GameCanvas::updatePhysics(GameCanvas::gameTime);
    GameCanvas::armPopTimers(GameCanvas::gameTime, POP_DELAY);
    GameCanvas::popDueParticles(GameCanvas::gameTime);
    GameCanvas::updateSpriteAngles();
    GameCanvas::projectParticles(GameCanvas::fieldX, GameCanvas::fieldY);
    if (GameCanvas::gameTime - lastDropTime < DROP_INTERVAL)
        return;
    lastDropTime = GameCanvas::gameTime;
    // The pile has passed the top line, so the field is emptied before the next body comes.
    if (GameCanvas::pileTop < 0) {
        GameCanvas::clearWorld();
        GameCanvas::debris->removeAllElements();
        GameCanvas::impactAnims->removeAllElements();
    }
    dropRandomBody();
}

// From low up to high and back down again, a unit a step.
std::int32_t toAndFro(std::int32_t step, std::int32_t low, std::int32_t high)
{
    // high must be greater than low, or the remainder divides by zero. From 40 to 280 the span is
    // 240: step 240 gives 280, and step 300 is on the way back at 40 + 480 - 300 = 220.
    const std::int32_t span = high - low;
    const std::int32_t at = step % (2 * span);
    return low + (at < span ? at : 2 * span - at);
}

} // namespace

void playFrame(std::int32_t frame)
{
    // The three inputs repeat after 111, 212 and 45 frames, so their combinations keep shifting
    // against each other.
    GameCanvas::joyX = (frame / 37) % 3 - 1;
    GameCanvas::joyY = (frame / 53) % 4 == 0 ? 1 : 0;
    GameCanvas::keyFire = frame % 45 < 6 ? 1 : 0;
    advance(frame);
}

void dragFrame(std::int32_t frame)
{
    GameCanvas::joyX = 0;
    GameCanvas::joyY = 0;
    GameCanvas::keyFire = 0;
    // The pointer stays over the field, inside its walls.
    GameCanvas::pointerX = toAndFro(3 * frame, CELL_PIXELS, (COLUMNS - 1) * CELL_PIXELS);
    GameCanvas::pointerY = toAndFro(2 * frame, 2 * CELL_PIXELS, (ROWS - 1) * CELL_PIXELS);
    // gameTime still holds the previous frame's time here, so this repeats the formula the update
    // is about to use. After a first drop at time 8, the pointer is held from frame 36 (308) to
    // frame 107 (900).
    const std::int64_t sinceDrop = (static_cast<std::int64_t>(frame) + 1) * 25 / 3 - lastDropTime;
    const bool held = sinceDrop >= STROKE_START && sinceDrop < STROKE_END;
    if (held && !GameCanvas::dragging) {
        // As a press on the field begins a drag.
        GameCanvas::dragging = true;
        // No particle is held yet. This and the anchor are set only on the frame the press begins,
        // so the anchor stays put while the pointer moves on.
        GameCanvas::draggedParticle = -1;
        GameCanvas::dragAnchorX = GameCanvas::pointerX;
        GameCanvas::dragAnchorY = GameCanvas::pointerY;
    }
    if (!held)
        GameCanvas::dragging = false;
    advance(frame);
}

void buildPile(std::int64_t seed, std::int32_t rows)
{
    startField(seed, rows);
    GameCanvas::joyX = 0;
    GameCanvas::joyY = 0;
    GameCanvas::keyFire = 0;
    // Pop timers are neither armed nor carried out here, so matched rows stay and the pile grows
    // until its top is less than one cell below the top line.
    for (;;) {
        dropRandomBody();
        for (std::int32_t i = 0; i < LANDING_STEPS; ++i)
            GameCanvas::physicsStep(GameCanvas::dropCount);
        if (GameCanvas::pileTop < GameCanvas::ONE)
            break;
    }
    for (std::int32_t i = 0; i < SETTLE_STEPS; ++i)
        GameCanvas::physicsStep(GameCanvas::dropCount);
}

// Depends on list order as well as positions, but not on old positions, so two worlds that differ
// only in motion hash alike. An empty world gives FNV_OFFSET.
std::uint64_t worldHash()
{
    std::uint64_t hash = FNV_OFFSET;
    for (const Particle* p = GameCanvas::particles.get(); p != nullptr; p = p->next.get()) {
        hashWord(&hash, static_cast<std::uint64_t>(p->id));
        hashWord(&hash, static_cast<std::uint64_t>(p->x));
        hashWord(&hash, static_cast<std::uint64_t>(p->y));
    }
    return hash;
}

} // namespace scene
