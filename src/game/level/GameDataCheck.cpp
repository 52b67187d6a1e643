/*
 * Walks the loaded data once, the shape records and then the level records, and turns the first
 * broken rule into a text. checkAll follows the length words and hands each body to checkShape or
 * checkLevel, which read it through a RecordReader that ends at the body's last byte. The shapes
 * come first because level records name them by index. A broken rule throws a Fault, which
 * checkGameData catches and returns as a string, with null for none. gameDataCutShort answers a
 * separate question, to be asked before the check: whether a short file ends inside a record it
 * needs.
 */
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/GameCanvas.h"

using namespace qcl::lang;

// The game reads its data without bounds: this check, run once when the data is loaded, makes
// sure that every read the game will make stays inside its record and that no count, index,
// link, period or colour count can make it misbehave, and that every level can be played in the
// field: the rules of the level tool (tools/levels/levels.py), which checks the same way and with
// the same words.
namespace {

// Several of these limits are also written as digits in the messages further down, such as "more
// than 12 cells" and "is not 1 to 127", so a changed constant needs its message changed with it.
constexpr std::int32_t MAX_PIECE_CELLS = 12;
constexpr std::int32_t MAX_COLOURS = 8;
constexpr std::int32_t MAX_WEIGHT = 127;
constexpr std::int32_t DESIGN_COLUMNS = 8;
constexpr std::int32_t GOAL_TYPE_COUNT = 5;
constexpr std::int32_t MIN_DROP_INTERVAL = 2000;
// The endless last level: a long points goal whose points fit the score's five digits.
constexpr std::int32_t ENDLESS_LEAST_TARGET = 1000;
constexpr std::int32_t ENDLESS_MOST_TARGET = 9999;
// checkType's message spells this type out as 16.
constexpr std::int32_t LAST_BALL_TYPE = GameCanvas::TYPE_CLONER;
constexpr std::int32_t GOAL_PAIR_BYTES = 8;
constexpr std::int32_t EXTRA_BALL_FIELDS = 3;
// Positions as the level loader resolves them: a symbol of the settings' position words.
constexpr std::int32_t X_CENTER = GameCanvas::SYMBOL_BASE + GameCanvas::ALIGN_CENTER;
constexpr std::int32_t X_RIGHT = GameCanvas::SYMBOL_BASE + GameCanvas::ALIGN_RIGHT;
constexpr std::int32_t Y_MIDDLE = GameCanvas::SYMBOL_BASE + GameCanvas::ALIGN_MIDDLE;
constexpr std::int32_t Y_BOTTOM = GameCanvas::SYMBOL_BASE + GameCanvas::ALIGN_BOTTOM;
// A turn is sampled every 5 degrees, which makes 72 poses.
constexpr std::int32_t ROTATION_STEP_DEGREES = 5;
constexpr std::int32_t FULL_TURN_DEGREES = 360;
// Sine and cosine round, so a ball that turns exactly onto the field's edge may come out a hair
// beyond it; the margin lets it pass.
constexpr double EDGE_MARGIN = 1e-6;
constexpr double RADIANS_PER_DEGREE = 3.141592653589793 / 180.0;

// Carries the finished message from the rule that failed up to checkGameData, past all the checks
// in between.
struct Fault {
    std::string what;
};

struct Field {
    std::int32_t columns;
    std::int32_t rows;
};

struct Shape {
    std::int32_t columns;
    std::int32_t rows;
    // The cell values, row by row, and the links as triples.
    std::vector<std::int32_t> cells;
    // Each triple holds the two cells it joins and then a third cell, or -1 for none. Cells are
    // numbered row * columns + column, as in the list above.
    std::vector<std::int32_t> links;

    std::int32_t balls() const
    {
        std::int32_t n = 0;
        for (const std::int32_t v : cells)
            n += v != 0 ? 1 : 0;
        return n;
    }
};

// A ball whose place at the start of the level is known, for the start-match rule. A fill-row
// ball's type is its index counted from the random first colour.
struct StartBall {
    double x;
    double y;
    // False for a colour mode of 2 or more, where the record does not give each ball its own type;
    // checkStartMatches passes such balls over.
    bool known;
    bool fill;
    std::int32_t kind;
    // The number LevelObjects::group had when the ball was placed. Balls with different numbers
    // match by touching; balls with the same number need a link, or selfTouching.
    std::int32_t body;
    std::int32_t cell;
    bool selfTouching;
    std::set<std::int32_t> links;
};

std::string str(std::int64_t v)
{
    return std::to_string(v);
}

// The count and the noun, plural but for 1: "1 byte", "2 bytes".
std::string counted(std::int64_t count, const std::string& noun)
{
    return str(count) + " " + noun + (count == 1 ? "" : "s");
}

// A start position as the tool prints it: whole numbers without a fraction.
std::string coordinate(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// A cursor over one record's body that refuses to leave it.
class RecordReader {
public:
    RecordReader(const DbyteArrayPtr& data, std::int32_t start, std::int32_t end, std::string name)
        : data(data)
        , pos(start)
        , end(end)
        , name(std::move(name))
    {
    }

    // The first broken rule ends the whole check, so code after a require may count on its
    // condition.
    [[noreturn]] void fail(const std::string& what) const { throw Fault { name + ": " + what }; }

    // The message is put together before the condition is looked at, so its parts must be readable
    // even when the rule is broken. That is why checkObject tests a path's size in one call and
    // quotes path[0] only in the next.
    void require(bool condition, const std::string& what) const
    {
        if (!condition)
            fail(what);
    }

    // shortValue and list read through here as well, so a count that is too large for the record
    // ends in "ends early" and not in a read beyond it.
    std::int32_t byte()
    {
        require(pos < end, "ends early");
        return data->data[pos++];
    }

    // The high byte comes first and the 16 bits are taken as signed: FF FF gives -1, which
    // checkLevel accepts as no time limit. Two statements keep the order of the reads fixed.
    std::int32_t shortValue()
    {
        const std::uint32_t high = static_cast<std::uint32_t>(byte()) & 0xFF;
        const std::uint32_t low = static_cast<std::uint32_t>(byte()) & 0xFF;
        return static_cast<std::int16_t>(static_cast<std::uint16_t>((high << 8) | low));
    }

    // A list's entries (empty when its count is 0); mixed lists start with a short.
    std::vector<std::int32_t> list(const char* what, bool shorts, bool mixed)
    {
        // The count is of entries, so the bytes taken depend on the kind: a count of 3 takes 3
        // bytes as plain bytes, 6 as shorts and 4 in a mixed list.
        const std::int32_t count = byte();
        require(count >= 0, std::string(what) + " has a negative count");
        std::vector<std::int32_t> entries;
        for (std::int32_t i = 0; i < count; ++i)
            entries.push_back(shorts || (mixed && i == 0) ? shortValue() : byte());
        return entries;
    }

    std::int32_t position() const { return pos; }
    std::int32_t limit() const { return end; }

private:
    // A reference, not a pointer of its own, so the reader must not outlive the variable it was
    // given. Each reader here is a local of checkShape or checkLevel and ends before their data
    // parameter does.
    const DbyteArrayPtr& data;
    std::int32_t pos;
    std::int32_t end;
    std::string name;
};

// Has no bounds test of its own: the caller must know that at + 4 is within the data. A word with
// its top bit set comes back negative, which the callers refuse as an offset or a length.
std::int32_t wordAt(const DbyteArrayPtr& data, std::int32_t at)
{
    std::uint32_t word = 0;
    for (std::int32_t i = 0; i < 4; ++i)
        word = (word << 8) | (static_cast<std::uint32_t>(data->data[at + i]) & 0xFF);
    return static_cast<std::int32_t>(word);
}

// Whether the links join every ball of the shape.
bool joined(const Shape& shape)
{
    std::set<std::int32_t> balls;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(shape.cells.size()); ++i) {
        if (shape.cells[i] != 0)
            balls.insert(i);
    }
    // With no ball or just one there is nothing to join.
    if (balls.size() < 2)
        return true;
    // Starts from the lowest ball and sweeps over the links until a sweep adds nothing, since a
    // link may come before the one that makes it reachable. With balls 0, 1, 2 and the links (2,
    // 1), (1, 0), the first sweep adds 1, the second adds 2 and the third ends the loop. The third
    // cell of a link does not count as joined by it.
    std::set<std::int32_t> reach = { *balls.begin() };
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t k = 0; k + 2 < shape.links.size(); k += 3) {
            const std::int32_t a = shape.links[k];
            const std::int32_t b = shape.links[k + 1];
            if ((reach.count(a) != 0) != (reach.count(b) != 0)) {
                reach.insert(a);
                reach.insert(b);
                changed = true;
            }
        }
    }
    for (const std::int32_t ball : balls) {
        if (reach.count(ball) == 0)
            return false;
    }
    return true;
}

// Checks a shape record's body and returns the shape.
Shape checkShape(const DbyteArrayPtr& data, std::int32_t start, std::int32_t length, std::int32_t index)
{
    RecordReader r(data, start, start + length, "shape record " + str(index));
    const std::int32_t columns = r.byte();
    const std::int32_t rows = r.byte();
    // This byte has no rule, but it must be read to keep the cursor in step with the fields.
    r.byte();
    r.require(columns >= 1 && rows >= 1, "size " + str(columns) + "x" + str(rows) + " is not at least 1x1");
    const std::int32_t cells = columns * rows;
    // Strictly less, because the link byte count still has to follow the cells.
    r.require(r.position() + cells < r.limit(), "cells run past the record");
    Shape shape { columns, rows, {}, {} };
    for (std::int32_t i = 0; i < cells; ++i)
        shape.cells.push_back(r.byte());
    const std::int32_t linkBytes = r.byte();
    r.require(linkBytes >= 0 && linkBytes % 3 == 0,
        "link byte count " + str(linkBytes) + " is not a multiple of 3");
    // The links must end exactly where the record does. A 2x2 shape with one link has 3 + 4 + 1 +
    // 3 = 11 bytes; a length of 10 or 12 is refused.
    r.require(r.position() + linkBytes == r.limit(),
        "length " + str(length) + " does not match its " + counted(cells, "cell") + " and "
            + counted(linkBytes, "link byte"));
    // The range is tested before the cell is read, because a link byte can be negative or lie past
    // the last cell.
    auto occupied = [&](std::int32_t cell) { return cell >= 0 && cell < cells && shape.cells[cell] != 0; };
    for (std::int32_t k = 0; k < linkBytes / 3; ++k) {
        const std::int32_t a = r.byte();
        const std::int32_t b = r.byte();
        const std::int32_t c = r.byte();
        const std::string link = "link " + str(k) + " (" + str(a) + ", " + str(b) + ", " + str(c) + ")";
        r.require(occupied(a) && occupied(b) && a != b, link + " does not join two balls");
        r.require(c == -1 || occupied(c), link + " names a third cell without a ball");
        shape.links.insert(shape.links.end(), { a, b, c });
    }
    // Comes after the loop, so joined sees only links whose ends are balls of this shape.
    r.require(joined(shape), "its balls are not all joined by links");
    // checkPieces makes bombs and dynamite use shape 0, so this rule is what makes them single
    // balls.
    if (index == 0)
        r.require(columns == 1 && rows == 1 && shape.cells[0] != 0, "shape 0 must be a single ball");
    return shape;
}

void checkType(const RecordReader& r, std::int32_t type, const std::string& where)
{
    r.require(
        type >= 0 && type <= LAST_BALL_TYPE, where + " makes ball type " + str(type) + ", outside 0 to 16");
}

// What one level record's objects leave for the rules over the whole level.
struct LevelObjects {
    // Counts down from -1. checkObject steps it at the end of every object, so -1 can only belong
    // to the first object's body.
    std::int32_t group = -1;
    // Shared by all objects of the level, bodies and fill rows alike, so a clash is found
    // whichever of the two was placed first.
    std::set<std::pair<std::int64_t, std::int64_t>> occupied;
    std::vector<StartBall> balls;
};

// A position half a cell fine, as a key of the cells taken.
std::pair<std::int64_t, std::int64_t> placeKey(double x, double y)
{
    // Centring can put balls on half cells. Doubling makes whole numbers of them, so equal places
    // give equal keys: (3.5, 2) becomes (7, 4).
    return { static_cast<std::int64_t>(std::nearbyint(x * 2)),
        static_cast<std::int64_t>(std::nearbyint(y * 2)) };
}

struct ObjectRecord {
    // Shape, item and colour mode when the object has a body; an empty header means it has none,
    // and checkBody is not called.
    std::vector<std::int32_t> header;
    std::int32_t x;
    std::int32_t y;
    std::vector<std::int32_t> path;
    std::vector<std::int32_t> rotation;
    std::vector<std::int32_t> states;
    std::vector<std::int32_t> generator;
    std::vector<std::int32_t> inlineCells;
    std::vector<std::int32_t> inlineSize;
    std::int32_t mirror;
    bool fixed;
    std::int32_t offset;
};

ObjectRecord readObject(RecordReader& r, const std::string& object)
{
    // The reads follow the layout of the record, so their order must not change. The path's first
    // entry, its period, is a short and its keys are bytes, while a rotation is all shorts.
    ObjectRecord o;
    o.header = r.list("object header", false, false);
    o.x = r.shortValue();
    o.y = r.shortValue();
    o.path = r.list("path", false, true);
    o.rotation = r.list("rotation", true, false);
    o.states = r.list("states", false, false);
    o.generator = r.list("generator", false, false);
    const std::int32_t inlineCount = r.byte();
    r.require(inlineCount >= 0, object + " has a negative inline cell count");
    for (std::int32_t i = 0; i < inlineCount; ++i)
        o.inlineCells.push_back(r.byte());
    o.inlineSize = r.list("inline size", false, false);
    o.mirror = r.byte();
    // The byte is read on the left of the ||, so the cursor moves on whatever the lists hold.
    // Tested last, it would be left unread for an object with a path, and the offset would start
    // one byte early.
    o.fixed = r.byte() == 1 || !o.path.empty() || !o.rotation.empty();
    o.offset = r.shortValue();
    return o;
}

// The body's balls at the start as (column, row, cell value, cell index), aligned and mirrored as
// the level loader places them.
struct BodyBall {
    double x;
    double y;
    std::int32_t value;
    std::int32_t cell;
};

std::vector<BodyBall> bodyLayout(const ObjectRecord& o, const std::vector<std::int32_t>& cells,
    std::int32_t columns, std::int32_t rows, Field field)
{
    // A word below SYMBOL_BASE is a plain cell position. A symbol is worked out from the sizes: a
    // body 3 wide, centred in 8 columns, starts at 4 - 1.5 = 2.5. A symbol that is neither the
    // centre nor the far edge gives 0.
    double fx = o.x;
    double fy = o.y;
    if (o.x >= GameCanvas::SYMBOL_BASE)
        fx = o.x == X_CENTER ? field.columns / 2.0 - columns / 2.0
                             : (o.x == X_RIGHT ? field.columns - columns : 0);
    if (o.y >= GameCanvas::SYMBOL_BASE)
        fy = o.y == Y_MIDDLE ? field.rows / 2.0 - rows / 2.0 : (o.y == Y_BOTTOM ? field.rows - rows : 0);
    std::vector<BodyBall> balls;
    for (std::int32_t k = 0; k < static_cast<std::int32_t>(cells.size()); ++k) {
        if (cells[k] == 0)
            continue;
        std::int32_t column = k % columns;
        std::int32_t row = k / columns;
        // Mirrors about the whole-number half of the size, so a body can reach to the left of its
        // origin: with 3 columns, 0, 1, 2 become 1, 0, -1. The cell index k is left as it was, so
        // that links still name the right balls.
        if (o.mirror == GameCanvas::MIRROR_COLUMNS || o.mirror == GameCanvas::MIRROR_BOTH)
            column = columns / 2 - column;
        if (o.mirror == GameCanvas::MIRROR_ROWS || o.mirror == GameCanvas::MIRROR_BOTH)
            row = rows / 2 - row;
        balls.push_back({ fx + column, fy + row, cells[k], k });
    }
    return balls;
}

// Whether every ball stays in the field over the whole path or turn.
bool staysInField(const ObjectRecord& o, const std::vector<BodyBall>& body, Field field)
{
    std::vector<std::vector<std::pair<double, double>>> poses(1);
    for (const BodyBall& b : body)
        poses[0].emplace_back(b.x, b.y);
    // path[0] is the period, so the keys start at 1. Each key is an offset from the start
    // position, not from the key before it.
    for (std::size_t i = 1; i + 1 < o.path.size(); i += 2) {
        poses.emplace_back();
        for (const BodyBall& b : body)
            poses.back().emplace_back(b.x + o.path[i], b.y + o.path[i + 1]);
    }
    // The centre of the turn is the mean of the balls' places, not the middle of the shape's box.
    // The test for an empty body keeps the division below from dividing by 0.
    if (!o.rotation.empty() && !body.empty()) {
        double cx = 0;
        double cy = 0;
        for (const auto& p : poses[0]) {
            cx += p.first;
            cy += p.second;
        }
        cx /= static_cast<double>(poses[0].size());
        cy /= static_cast<double>(poses[0].size());
        // The whole turn is tried whatever angle the record gives, so a body that would leave the
        // field anywhere on the circle is refused.
        for (std::int32_t step = 0; step < FULL_TURN_DEGREES; step += ROTATION_STEP_DEGREES) {
            const double angle = step * RADIANS_PER_DEGREE;
            const double c = std::cos(angle);
            const double s = std::sin(angle);
            poses.emplace_back();
            for (const auto& p : poses[0]) {
                const double dx = p.first - cx;
                const double dy = p.second - cy;
                poses.back().emplace_back(cx + dx * c - dy * s, cy + dx * s + dy * c);
            }
        }
    }
    for (const auto& pose : poses) {
        for (const auto& p : pose) {
            // A position names a ball's cell, so the last one allowed is one less than the size: 7
            // in a field of 8 columns.
            if (!(-EDGE_MARGIN <= p.first && p.first <= field.columns - 1 + EDGE_MARGIN
                    && -EDGE_MARGIN <= p.second && p.second <= field.rows - 1 + EDGE_MARGIN))
                return false;
        }
    }
    return true;
}

// The cells each cell is joined to by a link of one cell's length along a row or a column.
std::map<std::int32_t, std::set<std::int32_t>> straightLinks(
    const std::vector<std::int32_t>& links, std::int32_t columns)
{
    std::map<std::int32_t, std::set<std::int32_t>> joinedTo;
    for (std::size_t k = 0; k + 2 < links.size(); k += 3) {
        const std::int32_t a = links[k];
        const std::int32_t b = links[k + 1];
        // Works on columns and rows because neighbouring numbers need not be neighbouring cells.
        // With 3 columns, cells 1 and 4 differ by one row and count, while 2 and 3 differ by two
        // columns and a row and do not.
        const std::int32_t dx = a % columns - b % columns;
        const std::int32_t dy = a / columns - b / columns;
        if (std::abs(dx) + std::abs(dy) == 1) {
            joinedTo[a].insert(b);
            joinedTo[b].insert(a);
        }
    }
    return joinedTo;
}

// Checks the body an object's header describes and adds its balls to the level's list. checkObject
// must have passed the inline size first, since it is read here without a test.
void checkBody(RecordReader& r, const ObjectRecord& o, const std::string& object,
    const std::vector<Shape>& shapes, Field field, LevelObjects* level)
{
    r.require(o.header.size() >= 3, object + " header needs a shape, an item and a colour mode");
    const std::int32_t shapeIndex = o.header[0];
    r.require(shapeIndex >= 0 && shapeIndex < static_cast<std::int32_t>(shapes.size()),
        object + " names shape " + str(shapeIndex) + " of " + str(shapes.size()));
    const Shape& shape = shapes[shapeIndex];
    const std::int32_t item = o.header[1];
    const std::int32_t colourMode = o.header[2];
    const std::int32_t base = GameCanvas::itemTypeBase(item);
    r.require(colourMode >= 0, object + " colour mode " + str(colourMode) + " is negative");
    // Copies, because inline cells may take the place of the shape's own. The shape index has to
    // be valid even then.
    std::vector<std::int32_t> cells = shape.cells;
    std::vector<std::int32_t> links = shape.links;
    std::int32_t columns = shape.columns;
    std::int32_t rows = shape.rows;
    if (!o.inlineCells.empty()) {
        cells = o.inlineCells;
        // The shape's links number the shape's cells and mean nothing for inline ones. Without
        // links, a free body may hold only one ball.
        links.clear();
        columns = o.inlineSize[0];
        rows = o.inlineSize[1];
        std::int32_t balls = 0;
        for (const std::int32_t v : cells)
            balls += v != 0 ? 1 : 0;
        r.require(o.fixed || balls <= 1, object + " inline body has no links; make it fixed");
    }
    const std::vector<BodyBall> body = bodyLayout(o, cells, columns, rows, field);
    // From mode 2 on, a single type is tested for the whole body: mode 5 on a base of 0 tests type
    // 4. Below that each ball is tested by its own value less 1, so a cell of 3 with item 0 is
    // type 2.
    if (colourMode >= 2)
        checkType(r, base + colourMode - 1, object);
    for (const BodyBall& b : body) {
        if (colourMode < 2)
            checkType(r, b.value - 1 + (item != 0 ? base : 0), object + " cell " + str(b.cell));
    }
    r.require(staysInField(o, body, field),
        object + " lets its balls leave the field of " + str(field.columns) + "x" + str(field.rows)
            + " cells");
    const auto joinedTo = straightLinks(links, columns);
    const bool selfTouching = level->group == -1;
    for (const BodyBall& b : body) {
        // insert reports false when the place is already taken, so this line both tests the cell
        // and claims it.
        r.require(level->occupied.insert(placeKey(b.x, b.y)).second,
            object + " has a ball that lies on another object's ball");
        StartBall ball { b.x, b.y, colourMode < 2, false, b.value - 1 + (item != 0 ? base : 0), level->group,
            b.cell, selfTouching, {} };
        const auto found = joinedTo.find(b.cell);
        if (found != joinedTo.end())
            ball.links = found->second;
        level->balls.push_back(ball);
    }
    // A free body uses up its number here, so that fill rows of the same object get other numbers.
    if (!o.fixed)
        --level->group;
}

void checkFillRows(const RecordReader& r, std::int32_t n, std::int32_t colours, const std::string& object,
    Field field, LevelObjects* level)
{
    r.require(n >= 1, object + " fill rows of " + str(n) + " are not positive");
    // A ball's colour is its index column * n + j, counted round the colours. When n is a multiple
    // of them, each column starts on the same colour: 6 rows of 3 colours give the bottom row 0,
    // 6, 12, all one colour, while 5 rows give 0, 5, 10, which are colours 0, 2 and 1.
    r.require(colours >= 2 && n % colours != 0,
        object + " fill rows of " + str(n) + " with " + str(colours)
            + " colours put one colour in whole rows");
    // At least two rows must stay free: a field of 14 rows takes 12 fill rows at most.
    r.require(n < field.rows - 1,
        object + " fill rows of " + str(n) + " leave no room in " + str(field.rows) + " rows");
    for (std::int32_t column = 0; column < field.columns; ++column) {
        for (std::int32_t j = 0; j < n; ++j) {
            const double x = column;
            // j counts upwards from the bottom row.
            const double y = field.rows - 1 - j;
            r.require(level->occupied.insert(placeKey(x, y)).second,
                object + " has a fill-row ball that lies on another object's ball");
            level->balls.push_back({ x, y, true, true, column * n + j, level->group, 0, false, {} });
            // A new number for each ball makes the fill balls separate bodies to one another, so
            // two that touch count as neighbours without a link.
            --level->group;
        }
    }
}

void checkObject(RecordReader& r, std::int32_t colours, const std::vector<Shape>& shapes, Field field,
    std::int32_t index, LevelObjects* level)
{
    const std::string object = "object " + str(index);
    // The object is read to its end before any rule on its lists. The rules on sizes then come
    // before checkBody and checkFillRows, which index those lists.
    const ObjectRecord o = readObject(r, object);
    if (!o.path.empty()) {
        // A period and whole pairs make an odd size: 3, 5, 7 and so on.
        r.require(o.path.size() >= 3 && o.path.size() % 2 == 1,
            object + " path needs a period and whole (x, y) keys");
        r.require(o.path[0] >= 1, object + " path period " + str(o.path[0]) + " is not positive");
    }
    if (!o.rotation.empty()) {
        r.require(o.rotation.size() >= 2, object + " rotation needs a period and an angle");
        r.require(o.rotation[0] >= 1, object + " rotation period " + str(o.rotation[0]) + " is not positive");
    }
    r.require(o.generator.empty() || o.generator.size() >= 2, object + " generator needs a kind and a value");
    r.require(o.offset >= -1, object + " time offset " + str(o.offset) + " is negative");
    if (!o.inlineCells.empty()) {
        const std::int32_t count = static_cast<std::int32_t>(o.inlineCells.size());
        // The size test stands first in the condition, so the entries are read only when there are
        // two of them.
        r.require(o.inlineSize.size() >= 2 && o.inlineSize[0] >= 1 && o.inlineSize[1] >= 1
                && o.inlineSize[0] * o.inlineSize[1] == count,
            object + " inline size does not match its " + counted(count, "cell"));
    }
    r.require(o.path.empty() || o.rotation.empty(), object + " rotation discards its path; use one of them");
    // Changing means that some state differs from the first; a list that repeats one state needs
    // no period.
    bool changing = false;
    for (const std::int32_t s : o.states)
        changing = changing || s != o.states[0];
    r.require(!changing || !o.path.empty() || !o.rotation.empty(),
        object + " states change without the period of a path or a rotation");
    const bool hint = !o.generator.empty() && o.generator[0] == GameCanvas::GENERATOR_HINT;
    r.require(!hint || (o.x < GameCanvas::SYMBOL_BASE && o.y < GameCanvas::SYMBOL_BASE),
        object + " is a hint and takes plain x and y");
    if (!o.header.empty())
        checkBody(r, o, object, shapes, field, level);
    if (!o.generator.empty() && o.generator[0] == GameCanvas::GENERATOR_FILL_ROWS)
        checkFillRows(r, o.generator[1], colours, object, field, level);
    // Done for an object without a body too, so that no later object is taken for the first.
    --level->group;
}

// No ball may start with two neighbours of its type that it matches with: along its body's
// straight links, or touching another body (or its own when it is the first object's).
void checkStartMatches(const RecordReader& r, const std::vector<StartBall>& balls, std::int32_t colours)
{
    // The fill rows' first colour is drawn at random, so every possible one is tried. With 3
    // colours, fill ball 7 is type 1, 2 or 0 for a start of 0, 1 or 2. Balls with types of their
    // own stay the same in each round.
    const std::int32_t starts = colours > 1 ? colours : 1;
    for (std::int32_t start = 0; start < starts; ++start) {
        auto kindOf = [&](const StartBall& b) { return b.fill ? (start + b.kind) % colours : b.kind; };
        for (const StartBall& b : balls) {
            if (!b.known)
                continue;
            const std::int32_t kind = kindOf(b);
            std::int32_t same = 0;
            for (const StartBall& o : balls) {
                if (&o == &b || !o.known)
                    continue;
                // Neighbours lie exactly one cell apart in a row or a column. The second test
                // drops a ball half a cell away both ways, whose distances also add up to 1. Whole
                // and half numbers are exact in a double, so == will do.
                if (std::fabs(o.x - b.x) + std::fabs(o.y - b.y) != 1 || !(o.x == b.x || o.y == b.y))
                    continue;
                if (kindOf(o) != kind)
                    continue;
                // The link test is reached only when both balls have the same body number, because
                // cell indices are counted within a body.
                if (o.body != b.body || b.selfTouching || b.links.count(o.cell) != 0)
                    ++same;
            }
            // Two such neighbours and the ball itself make three of one type.
            r.require(same < 2,
                "a ball of type " + str(kind) + " at (" + coordinate(b.x) + ", " + coordinate(b.y)
                    + ") starts with two same-type neighbours and pops at once");
        }
    }
}

// The fields of a level that checkAll needs for its rule on the last one.
struct LevelSummary {
    std::int32_t goal;
    std::int32_t target;
    std::int32_t limit;
};

void checkPieces(const RecordReader& r, const std::vector<std::int32_t>& pieces, std::int32_t colours,
    std::int32_t goal, const std::vector<Shape>& shapes, Field field)
{
    // Whole triples are what allow the loop to read i + 1 and i + 2.
    r.require(pieces.size() % 3 == 0,
        "piece table holds " + counted(pieces.size(), "byte") + ", not whole triples");
    r.require(!pieces.empty(), "the piece table is empty");
    std::set<std::pair<std::int32_t, std::int32_t>> seen;
    for (std::size_t i = 0; i < pieces.size(); i += 3) {
        const std::int32_t s = pieces[i];
        const std::int32_t item = pieces[i + 1];
        const std::int32_t weight = pieces[i + 2];
        r.require(s >= 0 && s < static_cast<std::int32_t>(shapes.size()),
            "piece table names shape " + str(s) + " of " + str(shapes.size()));
        const Shape& shape = shapes[s];
        // Counts the box, empty cells included: 4x3 is allowed however few balls it holds.
        r.require(shape.columns * shape.rows <= MAX_PIECE_CELLS,
            "piece shape " + str(s) + " has more than 12 cells");
        r.require(shape.columns <= field.columns,
            "piece shape " + str(s) + " is wider than the field's " + str(field.columns) + " columns");
        // A negative weight gets a message of its own; the next rule is left with 0.
        r.require(weight >= 0, "piece weight " + str(weight) + " is negative");
        r.require(weight >= 1 && weight <= MAX_WEIGHT, "piece weight " + str(weight) + " is not 1 to 127");
        const bool bomb = item == GameCanvas::ITEM_BOMB;
        const bool dynamite = item == GameCanvas::ITEM_DYNAMITE;
        r.require(!(bomb || dynamite) || s == 0, "bombs and dynamite must use shape 0");
        r.require(!bomb || goal != GameCanvas::GOAL_TYPES, "a clear-types level hands out no bombs");
        r.require(!dynamite || goal != GameCanvas::GOAL_TYPES, "leave dynamite out of clear-types levels");
        // Bonus pieces are tested first and count as three colours; any other item above 1 has
        // one, and the rest take the level's count. One colour limits a piece to two balls, so in
        // a level of one colour ordinary pieces are limited as well.
        const std::int32_t pieceColours = item == GameCanvas::ITEM_BONUS ? 3 : (item > 1 ? 1 : colours);
        r.require(pieceColours != 1 || shape.balls() <= 2,
            "single-colour piece (shape " + str(s) + ", item " + str(item) + ") of " + str(shape.balls())
                + " balls matches itself");
        // A shape may come up again with another item; only the same pair is refused.
        r.require(
            seen.insert({ s, item }).second, "piece (" + str(s) + ", " + str(item) + ") is listed twice");
    }
}

LevelSummary checkLevel(const DbyteArrayPtr& data, std::int32_t start, std::int32_t length,
    std::int32_t index, const std::vector<Shape>& shapes, Field field)
{
    RecordReader r(data, start, start + length, "level record " + str(index));
    // These eight fields take 11 bytes and are all read before the first rule, in the order of the
    // record.
    const std::int32_t colours = r.byte();
    const std::int32_t designColumns = r.byte();
    const std::int32_t goal = r.byte();
    const std::int32_t target = r.shortValue();
    const std::int32_t chainSize = r.byte();
    const std::int32_t chainCount = r.byte();
    const std::int32_t limit = r.shortValue();
    const std::int32_t drop = r.shortValue();
    r.require(colours >= 1 && colours <= MAX_COLOURS, "colour count " + str(colours) + " is not 1 to 8");
    r.require(designColumns == DESIGN_COLUMNS, "design columns " + str(designColumns) + " are not 8");
    r.require(goal >= 0 && goal < GOAL_TYPE_COUNT, "goal type " + str(goal) + " is not 0 to 4");
    r.require(target >= 0, "target " + str(target) + " is negative");
    r.require(chainSize >= 0, "chain size " + str(chainSize) + " is negative");
    r.require(chainCount >= 0, "chain count " + str(chainCount) + " is negative");
    r.require(limit == -1 || limit > 0, "time limit " + str(limit) + " is not positive");
    r.require(goal != GameCanvas::GOAL_TIME || limit != -1, "a hold-out goal needs a time limit");
    r.require(drop == -1 || drop >= MIN_DROP_INTERVAL, "drop interval " + str(drop) + " is below 2000 ms");
    const std::vector<std::int32_t> pairs = r.list("goal pairs", false, false);
    // None or eight bytes, that is four pairs of a type and a count, so the loop can read i + 1.
    r.require(pairs.empty() || pairs.size() == GOAL_PAIR_BYTES,
        "goal pairs hold " + counted(pairs.size(), "byte") + ", not 8");
    r.require(goal != GameCanvas::GOAL_TYPES || !pairs.empty(), "a clear-types goal needs four goal pairs");
    for (std::size_t i = 0; i < pairs.size(); i += 2) {
        r.require(pairs[i] >= 0 && pairs[i] < GameCanvas::BLOCK_TYPE_COUNT,
            "goal pair type " + str(pairs[i]) + " is not 0 to 13");
        r.require(pairs[i + 1] >= 0, "goal pair count " + str(pairs[i + 1]) + " is negative");
    }
    // The piece table is read inside this call's arguments, so the call has to stay between the
    // goal pairs and the extra balls.
    checkPieces(r, r.list("piece table", false, false), colours, goal, shapes, field);
    const std::vector<std::int32_t> extras = r.list("extra balls", false, false);
    if (!extras.empty()) {
        r.require(extras.size() == EXTRA_BALL_FIELDS, "extra balls need a shape, a count and a period");
        r.require(extras[0] >= 0 && extras[0] < static_cast<std::int32_t>(shapes.size()),
            "extra balls name shape " + str(extras[0]) + " of " + str(shapes.size()));
        r.require(extras[2] >= 1, "extra-ball period " + str(extras[2]) + " is not positive");
        r.require(extras[1] >= 1 && extras[1] <= GameCanvas::MAX_EXTRA_BALLS,
            "extra-ball count " + str(extras[1]) + " is not 1 or 2");
    }
    const std::int32_t objects = r.byte();
    r.require(objects >= 0, "object count " + str(objects) + " is negative");
    LevelObjects placed;
    for (std::int32_t i = 0; i < objects; ++i)
        checkObject(r, colours, shapes, field, i, &placed);
    // A byte left over is as much a fault as one missing: it means that some count or length is
    // wrong.
    r.require(r.position() == r.limit(), "length " + str(length) + " does not match its fields");
    // Has to wait for the last object, since balls of any two objects may touch.
    checkStartMatches(r, placed.balls, colours);
    return { goal, target, limit };
}

void checkAll(const DbyteArrayPtr& data, Field field)
{
    // Eight bytes hold the table's offset and one length word, the least the next lines can work
    // with.
    if (!data || data->length < 8)
        throw Fault { "the file is too short" };
    const std::int32_t size = data->length;
    const std::int32_t table = wordAt(data, 0);
    // The upper limit leaves room for the table's first length word, which is read without another
    // test.
    if (table < 8 || table > size - 4)
        throw Fault { "level table offset " + str(table) + " lies outside the data" };
    std::vector<Shape> shapes;
    std::int32_t at = 4;
    while (at < table) {
        const std::string name = "shape record " + str(shapes.size());
        if (at + 4 > table)
            throw Fault { name + ": length word runs into the level table" };
        const std::int32_t length = wordAt(data, at);
        // Written as a subtraction so that a huge length cannot overflow the sum. The lower limit
        // also makes sure that the walk moves forward.
        if (length < 4 || length > table - at - 4)
            throw Fault { name + ": length " + str(length) + " runs past the shape records" };
        // A single ball without links has a body of 3 + 1 + 1 = 5 bytes, so with its length word
        // the record takes 9 and the next starts at 13. The records must fill the space up to the
        // table exactly.
        shapes.push_back(checkShape(data, at + 4, length, static_cast<std::int32_t>(shapes.size())));
        at += 4 + length;
    }
    if (shapes.empty())
        throw Fault { "there are no shape records" };
    at = table;
    std::int32_t levels = 0;
    LevelSummary last {};
    while (at + 4 <= size) {
        const std::int32_t length = wordAt(data, at);
        // A length of 0 ends the table, and so do the zeros that follow a shorter file.
        if (length == 0)
            break;
        if (length < 0 || length > size - at - 4)
            throw Fault { "level record " + str(levels) + ": length " + str(length) + " runs past the data" };
        // Overwritten by each level, so after the loop it describes the last one.
        last = checkLevel(data, at + 4, length, levels, shapes, field);
        at += 4 + length;
        ++levels;
    }
    if (levels == 0)
        throw Fault { "there are no level records" };
    const bool points = last.goal == GameCanvas::GOAL_BALLS || last.goal == GameCanvas::GOAL_POINTS;
    if (!points || last.target < ENDLESS_LEAST_TARGET || last.target > ENDLESS_MOST_TARGET
        || last.limit != -1)
        throw Fault { "level record " + str(levels - 1)
            + ": the last level must be endless: a points goal of 1000 to 9999 balls, no time limit" };
}

// The end of the first record of the level table that a file of length bytes does not hold,
// with the record's name; an end of 0 when it holds all it needs or the table's words are
// beyond any file (the check then names them).
std::pair<std::int64_t, std::string> firstCutRecord(const DbyteArrayPtr& data, std::int32_t length)
{
    // size is the whole buffer, while length is what the file really held; the bytes between them
    // are zeros.
    const std::int32_t size = data->length;
    if (length < 4)
        return { 4, "the offset of the level table" };
    const std::int32_t table = wordAt(data, 0);
    if (table < 8 || table > size - 4)
        return { 0, "" };
    std::int64_t at = table;
    // The first level is needed in any case. A later one counts as cut only when the file goes on
    // past its start, so a file that stops right at the end of a record is whole.
    for (std::int32_t level = 0; level == 0 || at < length; ++level) {
        const std::string name = "level record " + str(level);
        if (at + 4 > length)
            return { at + 4, name };
        const std::int32_t recordLength = wordAt(data, static_cast<std::int32_t>(at));
        if (recordLength <= 0 || recordLength > size - at - 4)
            return { 0, "" };
        // For example, a record at 1000 with a length of 60 ends at 1064, so a file of 1040 bytes
        // is reported as needing 1064.
        if (at + 4 + recordLength > length)
            return { at + 4 + recordLength, name };
        at += 4 + recordLength;
    }
    return { 0, "" };
}

} // namespace

DStringPtr GameCanvas::gameDataCutShort(const DbyteArrayPtr& data, std::int32_t length)
{
    if (!data || length >= data->length)
        return nullptr;
    const auto [needed, record] = firstCutRecord(data, length);
    // Null here means only that no cut was found; faults in the records are left to checkGameData.
    if (needed == 0)
        return nullptr;
    return DStringPtr(("the file is cut short: it holds " + counted(length, "byte") + ", and " + record
        + " needs " + str(needed))
                          .c_str());
}

DStringPtr GameCanvas::checkGameData(const DbyteArrayPtr& data, std::int32_t columns, std::int32_t rows)
{
    // Only a Fault is turned into a text; any other exception goes on to the caller.
    try {
        checkAll(data, { columns, rows });
    } catch (const Fault& fault) {
        return DStringPtr(fault.what.c_str());
    }
    return nullptr;
}
