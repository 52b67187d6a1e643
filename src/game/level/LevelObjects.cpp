/*
 * Builds the objects of a level from its record, animates them and draws the control hints. Each
 * object record becomes particles sharing a group number, plus an animator that carries the same
 * number and the keyframe lists; some records instead fill rows with balls or add a hint.
 * updateAnimators turns a time into offsets, angles and states and applies them to the group,
 * while hints only keep theirs for paintHandHints. Group numbers count down from -1, and their
 * uniqueness is what ties an animator to its own particles.
 */
#include "game/GameCanvas.h"
#include "game/level/BodyOrigin.h"

using namespace qcl::lang;
using namespace qcl::util;

namespace {

constexpr std::int32_t ROLE_OBJECT = -1;
constexpr std::int32_t ROLE_HINT = 1;
// The hand is drawn this far left of its animator.
constexpr std::int32_t HAND_OFFSET_X = 8;
constexpr std::int32_t STATE_OFF = -1;
constexpr std::int64_t DEGREES_PER_TURN = 360;

std::int64_t cells(std::int32_t n)
{
    // Widened before the multiplication, so the product is formed in 64 bits.
    return static_cast<std::int64_t>(n) * GameCanvas::ONE;
}

// A level object's position pair as the resolver takes it.
DintArrayPtr positionList(std::int32_t x, std::int32_t y)
{
    DintArrayPtr list = new DintArray(2);
    list->data[0] = x;
    list->data[1] = y;
    return list;
}

// The animator's keyframe period: the rotation's, else the path's, else -1.
std::int64_t keyPeriod(const DintArrayPtr& path, const DintArrayPtr& rotation)
{
    if (rotation)
        return rotation->data[0];
    if (path)
        return path->data[0];
    return -1;
}

ParticlePtr newAnimator(std::int64_t x, std::int64_t y, std::int32_t group, std::int32_t role)
{
    ParticlePtr animator = new Particle(x, y, 0, 0, 0, group);
    animator->role = role;
    return animator;
}

// The fields of one object record, as read.
struct ObjectFields {
    DintArrayPtr header;
    std::int32_t x;
    std::int32_t y;
    DintArrayPtr path;
    DintArrayPtr rotation;
    DintArrayPtr states;
    DintArrayPtr generator;
    std::int32_t inlineCount;
    std::int32_t inlineAt;
    DintArrayPtr inlineSize;
    std::int32_t mirror;
    bool fixed;
    std::int64_t timeOffset;
};

// Reads one object record in the order it is stored. The list reads advance the shared dataPos, so
// each must happen even if the object makes no use of the field.
ObjectFields readObjectFields()
{
    ObjectFields o;
    o.header = GameCanvas::readByteList();
    o.x = GameCanvas::readShort();
    o.y = GameCanvas::readShort();
    o.path = GameCanvas::readMixedList();
    o.rotation = GameCanvas::readShortList();
    o.states = GameCanvas::readByteList();
    o.generator = GameCanvas::readByteList();
    o.inlineCount = GameCanvas::readByte();
    o.inlineAt = GameCanvas::dataPos;
    // Inline cells are skipped here and their place is kept in inlineAt, because buildObjectBody
    // reads them later by offset.
    GameCanvas::dataPos += o.inlineCount;
    o.inlineSize = GameCanvas::readByteList();
    o.mirror = GameCanvas::readByte();
    // A path or rotation makes the object fixed whatever its flag says, since its keyframes place
    // it. The byte is read first in the test, so it is consumed in every case.
    o.fixed = GameCanvas::readByte() == 1 || o.path || o.rotation;
    const std::int32_t offset = GameCanvas::readShort();
    o.timeOffset = offset == -1 ? 0 : offset;
    return o;
}

// Builds the object's body with group g and appends its animator.
void buildObjectBody(const ObjectFields& o, std::int32_t g)
{
    const std::int32_t item = o.header->data[1];
    const std::int32_t colourMode = o.header->data[2];
    GameCanvas::seekShape(o.header->data[0]);
    std::int32_t columns = GameCanvas::readByte();
    std::int32_t rows = GameCanvas::readByte();
    const std::int32_t at = GameCanvas::dataPos;
    // After the size comes one byte that is passed over, then the cells, the link length and the
    // links. For a shape of 3 by 2, the cells are at + 1 to at + 6, the length is at + 7 and the
    // links start at at + 8.
    std::int32_t cellOffset = at + 1;
    std::int32_t linkLength = GameCanvas::gameData->data[at + 1 + columns * rows];
    const std::int32_t linkOffset = at + 2 + columns * rows;
    // Inline cells replace the shape's own cells and size. The shape's links would not match them,
    // so the length is set to 0.
    if (o.inlineCount != 0) {
        cellOffset = o.inlineAt;
        columns = o.inlineSize->data[0];
        rows = o.inlineSize->data[1];
        linkLength = 0;
    }
    const DintArrayPtr position = GameCanvas::resolvePosition(0, 0, positionList(o.x, o.y));
    std::int64_t x = cells(position->data[0]);
    std::int64_t y = cells(position->data[1]);
    const std::int32_t anchor = position->data[2];
    // Anchors add to the position given: with 20 field rows, a body of 4 rows anchored to the
    // bottom moves down by 16 cells.
    if ((anchor & GameCanvas::ANCHOR_BOTTOM) != 0)
        y += cells(GameCanvas::fieldRows - rows);
    // Centring halves the scaled lengths, not the cell counts, so an odd difference such as 11 - 4
    // gives 3.5 cells.
    if ((anchor & GameCanvas::ANCHOR_MIDDLE) != 0)
        y += cells(GameCanvas::fieldRows) / 2 - cells(rows) / 2;
    if ((anchor & GameCanvas::ANCHOR_CENTER) != 0)
        x += cells(GameCanvas::fieldCols) / 2 - cells(columns) / 2;
    if ((anchor & GameCanvas::ANCHOR_RIGHT) != 0)
        x += cells(GameCanvas::fieldCols - columns);
    const std::int32_t base = GameCanvas::itemTypeBase(item);
    const DintArrayPtr types = new DintArray(columns * rows);
    GameCanvas::fillBoard(GameCanvas::gameData, cellOffset, base, colourMode, types, columns, rows);
    // In these modes the cell bytes name the type themselves and replace what fillBoard wrote.
    // They count from 1: a byte of 3 gives 2, or 12 for a nonzero item with a base of 10; a byte
    // of 0 gives the same as 1.
    if (colourMode == 0 || colourMode == 1) {
        for (std::int32_t i = 0; i < types->length; ++i) {
            const std::int32_t v = GameCanvas::gameData->data[cellOffset + i];
            types->data[i] = (v == 0 ? 0 : v - 1) + (item != 0 ? base : 0);
        }
    }
    GameCanvas::buildBody(GameCanvas::gameData, cellOffset, GameCanvas::gameData, linkOffset, linkLength,
        bodyOrigin(x), bodyOrigin(y), columns, rows, g, types, o.mirror, o.fixed);
    ParticlePtr animator = newAnimator(x, y, g, ROLE_OBJECT);
    animator->pathKeys = o.path;
    animator->rotationKeys = o.rotation;
    animator->stateKeys = o.states;
    // updateAnimators uses this as the period of the states too, so they run in step with the
    // rotation or the path.
    animator->popTime = keyPeriod(o.path, o.rotation);
    animator->keyTimeOffset = o.timeOffset;
    GameCanvas::animators->addElement(animator);
}

// The bottom n rows, column by column from the floor up, colours counting up from a random one.
void fillRows(std::int32_t n, bool fixed, std::int32_t* g)
{
    // With a palette of 4 and a start of 2, the balls get colours 2, 3, 0, 1 and so on.
    std::int32_t c = GameCanvas::random(GameCanvas::paletteSize);
    for (std::int32_t column = 0; column < GameCanvas::fieldCols; ++column) {
        for (std::int32_t j = 0; j < n; ++j) {
            GameCanvas::addParticle(
                cells(column), cells(GameCanvas::fieldRows - 1 - j), c % GameCanvas::paletteSize, *g, fixed);
            ++c;
            // Each ball gets a group of its own. The count goes back through the pointer so that
            // later objects do not reuse these numbers.
            --*g;
        }
    }
}

} // namespace

void GameCanvas::loadLevelObjects(std::int32_t record)
{
    if (!gameData)
        return;
    animators->removeAllElements();
    seekLevel(record - 1);
    // These reads pass over the fields that loadLevel has already taken and must match its reads
    // in type and order, or the object count below would come from the wrong place.
    readByte();
    readByte();
    readByte();
    readShort();
    readByte();
    readByte();
    readShort();
    readShort();
    readByteList();
    readByteList();
    readByteList();
    const std::int32_t count = readByte();
    std::int32_t g = -1;
    for (std::int32_t i = 0; i < count; ++i) {
        const ObjectFields o = readObjectFields();
        // Building a body seeks to its shape and so moves dataPos; the end of this record is kept
        // to find the next one.
        const std::int32_t after = dataPos;
        if (o.header) {
            buildObjectBody(o, g);
            // With the step at the end of the loop, an object that is not fixed uses up two
            // numbers: after -1 the next object gets -3.
            if (!o.fixed)
                --g;
        }
        dataPos = after;
        if (o.generator && o.generator->data[0] == GENERATOR_FILL_ROWS) {
            fillRows(o.generator->data[1], o.fixed, &g);
        } else if (o.generator && o.generator->data[0] == GENERATOR_HINT) {
            // A hint has no particles, so its group field holds a picture resource instead; the
            // role keeps updateAnimators from taking it for a group.
            ParticlePtr hint = newAnimator(cells(o.x), cells(o.y), getResource("keys"), ROLE_HINT);
            hint->pathKeys = o.path;
            hint->stateKeys = o.states;
            hint->popTime = keyPeriod(o.path, nullptr);
            animators->addElement(hint);
        }
        --g;
    }
    // Time 0 applies the starting keyframes, so that the objects do not wait for the first timed
    // update to take their places.
    updateAnimators(0, animators);
}

// Returns the value at time t, scaled by ONE, from n keys spread evenly over a repeating period.
// Element 0 of the lists holds the period, which must not be 0; stride and offset pick one number
// out of each key. With 3 keys, a period of 1000 and t = 750, i is 1, j is 2 and f is 500, so the
// result lies halfway between the last two keys.
std::int64_t GameCanvas::interpolateKeyframe(const DintArrayPtr& keys, std::int32_t n, std::int64_t t,
    std::int64_t period, std::int32_t stride, std::int32_t offset)
{
    const std::int64_t p = t % period;
    const std::int64_t i = ((n - 1) * p) / period;
    // The wrap matters for a single key, where j becomes 0 again and the value stays constant.
    std::int64_t j = (i + 1) % n;
    if (stride * j + offset >= keys->length)
        j = i;
    const std::int64_t a = keys->data[stride * i + offset] * ONE;
    const std::int64_t b = keys->data[stride * j + offset] * ONE;
    // Stretching the time by the number of gaps makes each gap last one full period, so the
    // remainder is the position within the gap.
    const std::int64_t u = n > 1 ? t * (n - 1) : t;
    const std::int64_t f = u % period;
    return a + ((b - a) * f) / period;
}

void GameCanvas::updateAnimators(std::int64_t t, const DVectorPtr& list)
{
    for (std::int32_t k = 0; k < list->size(); ++k) {
        Particle* a = static_cast<Particle*>(list->elementAt(k).get());
        const std::int64_t keyTime = t + a->keyTimeOffset;
        if (a->pathKeys) {
            const DintArrayPtr& path = a->pathKeys;
            // A path holds its period and then pairs of x and y, so 7 elements make 3 keys, with
            // offset 1 for x and 2 for y.
            const std::int32_t keys = (path->length - 1) / 2;
            std::int64_t dx = interpolateKeyframe(path, keys, keyTime, path->data[0], 2, 1);
            const std::int64_t dy = interpolateKeyframe(path, keys, keyTime, path->data[0], 2, 2);
            // A field two columns wider than the level has one spare column on each side, so paths
            // shift right by one cell.
            if (levelCols != fieldCols && fieldCols == levelCols + 2)
                dx += ONE;
            a->x = a->startX + dx;
            a->y = a->startY + dy;
            if (a->role != ROLE_HINT)
                placeGroup(dx, dy, a->group);
        }
        if (a->rotationKeys) {
            const DintArrayPtr& rotation = a->rotationKeys;
            const std::int64_t v
                = interpolateKeyframe(rotation, rotation->length - 1, keyTime, rotation->data[0], 1, 1);
            // The keys are in degrees and the result is in turns scaled by ONE: 90 degrees become
            // a quarter of ONE.
            rotateGroupTo(v / DEGREES_PER_TURN, a->group);
        }
        if (a->stateKeys) {
            const DintArrayPtr& states = a->stateKeys;
            std::int32_t s = states->data[0];
            if (a->popTime != 0 && states->length > 0) {
                // States switch without blending: 4 states over a period of 1000 give index 2 at t
                // = 600. With a period of -1 the remainder is 0, so the first state stays. The
                // path's time offset is not applied here.
                const std::int64_t idx = (states->length * (t % a->popTime)) / a->popTime;
                if (idx >= 0 && idx < states->length)
                    s = states->data[idx];
            }
            a->stateValue = s;
            if (a->role != ROLE_HINT)
                setGroupActive(a->group, s != STATE_OFF);
        }
    }
}

void GameCanvas::setGroupActive(std::int32_t group, bool flag)
{
    for (Particle* p = particles.get(); p != nullptr; p = p->next.get()) {
        if (p->group == group)
            p->active = flag;
    }
}

// Maps a state to a picture frame, or to -1 for nothing to draw. States below KEY_HINT_BASE belong
// to the second mode and the rest to the first, so one level record can carry hints for both. With
// a base of 10, state 12 is frame 2 in the first mode and hidden in the second.
std::int32_t GameCanvas::hintFrame(std::int32_t state)
{
    if (state < 0)
        return -1;
    if (secondMode)
        return state < KEY_HINT_BASE ? state : -1;
    return state >= KEY_HINT_BASE ? state - KEY_HINT_BASE : -1;
}

void GameCanvas::paintHandHints(const javax::microedition::lcdui::GraphicsPtr& g, std::int32_t originX,
    std::int32_t originY, const qcl::util::DVectorPtr& animators)
{
    if (animators == nullptr)
        return;
    // The keys mode takes no drag: its hints show the keys to press.
    const std::int32_t picture = getResource(secondMode ? "hand" : "keys");
    for (int i = 0; i < animators->size(); ++i) {
        const ParticlePtr a = ptrCast<ParticlePtr>(animators->elementAt(i));
        // stateValue is set only from state keys, so a hint without them has no frame to show.
        if (a->role != ROLE_HINT || a->stateKeys == nullptr)
            continue;
        a->screenX = originX + static_cast<std::int32_t>((worldScale * a->x + HALF) >> 16);
        a->screenY = originY + static_cast<std::int32_t>((worldScale * a->y + HALF) >> 16);
        const std::int32_t frame = hintFrame(a->stateValue);
        if (frame >= 0)
            drawResAnchored(g, picture, frame, a->screenX - HAND_OFFSET_X, a->screenY, 0);
    }
}
