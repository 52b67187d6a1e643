#include <string>
#include <vector>

#include "game/GameCanvas.h"

using namespace qcl::lang;

// The game reads its data without bounds: this check, run once when the data is loaded, makes
// sure that every read the game will make stays inside its record and that no count, index,
// link, period or colour count can make it misbehave.
namespace {

constexpr std::int32_t MAX_PIECE_CELLS = 12;
constexpr std::int32_t MAX_COLOURS = 8;
constexpr std::int32_t LAST_BALL_TYPE = GameCanvas::TYPE_CLONER;
constexpr std::int32_t GOAL_PAIR_BYTES = 8;
constexpr std::int32_t EXTRA_BALL_FIELDS = 3;

struct Fault {
    std::string what;
};

struct Shape {
    std::int32_t columns;
    std::int32_t rows;
};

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

    [[noreturn]] void fail(const std::string& what) const { throw Fault { name + ": " + what }; }

    void require(bool condition, const std::string& what) const
    {
        if (!condition)
            fail(what);
    }

    std::int32_t byte()
    {
        require(pos < end, "ends early");
        return data->data[pos++];
    }

    std::int32_t shortValue()
    {
        const std::uint32_t high = static_cast<std::uint32_t>(byte()) & 0xFF;
        const std::uint32_t low = static_cast<std::uint32_t>(byte()) & 0xFF;
        return static_cast<std::int16_t>(static_cast<std::uint16_t>((high << 8) | low));
    }

    // A list's entries (empty when its count is 0); mixed lists start with a short.
    std::vector<std::int32_t> list(const char* what, bool shorts, bool mixed)
    {
        const std::int32_t count = byte();
        require(count >= 0, std::string(what) + " has a negative count");
        std::vector<std::int32_t> entries;
        for (std::int32_t i = 0; i < count; ++i)
            entries.push_back(shorts || (mixed && i == 0) ? shortValue() : byte());
        return entries;
    }

    std::int32_t position() const { return pos; }
    std::int32_t limit() const { return end; }
    const DbyteArrayPtr& bytes() const { return data; }
    const std::string& recordName() const { return name; }

private:
    const DbyteArrayPtr& data;
    std::int32_t pos;
    std::int32_t end;
    std::string name;
};

std::int32_t wordAt(const DbyteArrayPtr& data, std::int32_t at)
{
    std::uint32_t word = 0;
    for (std::int32_t i = 0; i < 4; ++i)
        word = (word << 8) | (static_cast<std::uint32_t>(data->data[at + i]) & 0xFF);
    return static_cast<std::int32_t>(word);
}

std::string str(std::int64_t v)
{
    return std::to_string(v);
}

// Checks a shape record's body and returns its size.
Shape checkShape(const DbyteArrayPtr& data, std::int32_t start, std::int32_t length, std::int32_t index)
{
    RecordReader r(data, start, start + length, "shape record " + str(index));
    const std::int32_t columns = r.byte();
    const std::int32_t rows = r.byte();
    r.byte();
    r.require(columns >= 1 && rows >= 1, "size " + str(columns) + "x" + str(rows) + " is not at least 1x1");
    const std::int32_t cells = columns * rows;
    r.require(r.position() + cells < r.limit(), "cells run past the record");
    const std::int32_t cellStart = r.position();
    for (std::int32_t i = 0; i < cells; ++i)
        r.byte();
    const std::int32_t linkBytes = r.byte();
    r.require(linkBytes >= 0 && linkBytes % 3 == 0,
        "link byte count " + str(linkBytes) + " is not a multiple of 3");
    r.require(r.position() + linkBytes == r.limit(),
        "length " + str(length) + " does not match its " + str(cells) + " cells and " + str(linkBytes)
            + " link bytes");
    auto occupied
        = [&](std::int32_t cell) { return cell >= 0 && cell < cells && data->data[cellStart + cell] != 0; };
    for (std::int32_t k = 0; k < linkBytes / 3; ++k) {
        const std::int32_t a = r.byte();
        const std::int32_t b = r.byte();
        const std::int32_t c = r.byte();
        const std::string link = "link " + str(k) + " (" + str(a) + ", " + str(b) + ", " + str(c) + ")";
        r.require(occupied(a) && occupied(b) && a != b, link + " does not join two balls");
        r.require(c == -1 || occupied(c), link + " names a third cell without a ball");
    }
    return { columns, rows };
}

void checkType(const RecordReader& r, std::int32_t type, const std::string& where)
{
    r.require(
        type >= 0 && type <= LAST_BALL_TYPE, where + " makes ball type " + str(type) + ", outside 0 to 16");
}

void checkObject(RecordReader& r, const std::vector<Shape>& shapes,
    const std::vector<std::int32_t>& shapeStarts, std::int32_t index)
{
    const std::string object = "object " + str(index);
    const std::vector<std::int32_t> header = r.list("object header", false, false);
    r.shortValue();
    r.shortValue();
    const std::vector<std::int32_t> path = r.list("path", false, true);
    const std::vector<std::int32_t> rotation = r.list("rotation", true, false);
    r.list("states", false, false);
    const std::vector<std::int32_t> generator = r.list("generator", false, false);
    const std::int32_t inlineCount = r.byte();
    r.require(inlineCount >= 0, object + " has a negative inline cell count");
    const std::int32_t inlineStart = r.position();
    for (std::int32_t i = 0; i < inlineCount; ++i)
        r.byte();
    const std::vector<std::int32_t> inlineSize = r.list("inline size", false, false);
    r.byte();
    r.byte();
    const std::int32_t offset = r.shortValue();

    if (!path.empty()) {
        r.require(
            path.size() >= 3 && path.size() % 2 == 1, object + " path needs a period and whole (x, y) keys");
        r.require(path[0] >= 1, object + " path period " + str(path[0]) + " is not positive");
    }
    if (!rotation.empty()) {
        r.require(rotation.size() >= 2, object + " rotation needs a period and an angle");
        r.require(rotation[0] >= 1, object + " rotation period " + str(rotation[0]) + " is not positive");
    }
    r.require(generator.empty() || generator.size() >= 2, object + " generator needs a kind and a value");
    r.require(offset >= -1, object + " time offset " + str(offset) + " is negative");
    if (inlineCount != 0) {
        r.require(inlineSize.size() >= 2 && inlineSize[0] >= 1 && inlineSize[1] >= 1
                && inlineSize[0] * inlineSize[1] == inlineCount,
            object + " inline size does not match its " + str(inlineCount) + " cells");
    }
    if (header.empty())
        return;
    r.require(header.size() >= 3, object + " header needs a shape, an item and a colour mode");
    const std::int32_t shape = header[0];
    r.require(shape >= 0 && shape < static_cast<std::int32_t>(shapes.size()),
        object + " names shape " + str(shape) + " of " + str(shapes.size()));
    const std::int32_t item = header[1];
    const std::int32_t colourMode = header[2];
    const std::int32_t base = GameCanvas::itemTypeBase(item);
    r.require(colourMode >= 0, object + " colour mode " + str(colourMode) + " is negative");
    if (colourMode >= 2) {
        checkType(r, base + colourMode - 1, object);
        return;
    }
    std::int32_t cellStart = shapeStarts[shape] + 3;
    std::int32_t cells = shapes[shape].columns * shapes[shape].rows;
    if (inlineCount != 0) {
        cellStart = inlineStart;
        cells = inlineCount;
    }
    for (std::int32_t i = 0; i < cells; ++i) {
        const std::int32_t v = r.bytes()->data[cellStart + i];
        if (v != 0)
            checkType(r, v - 1 + (item != 0 ? base : 0), object + " cell " + str(i));
    }
}

void checkLevel(const DbyteArrayPtr& data, std::int32_t start, std::int32_t length, std::int32_t index,
    const std::vector<Shape>& shapes, const std::vector<std::int32_t>& shapeStarts)
{
    RecordReader r(data, start, start + length, "level record " + str(index));
    const std::int32_t colours = r.byte();
    r.require(colours >= 1 && colours <= MAX_COLOURS, "colour count " + str(colours) + " is not 1 to 8");
    r.byte();
    r.byte();
    r.shortValue();
    r.byte();
    r.byte();
    r.shortValue();
    r.shortValue();
    const std::vector<std::int32_t> pairs = r.list("goal pairs", false, false);
    if (pairs.size() > 3) {
        r.require(pairs.size() == GOAL_PAIR_BYTES, "goal pairs hold " + str(pairs.size()) + " bytes, not 8");
        for (std::size_t i = 0; i < pairs.size(); i += 2)
            r.require(pairs[i] >= 0 && pairs[i] < GameCanvas::BLOCK_TYPE_COUNT,
                "goal pair type " + str(pairs[i]) + " is not 0 to 13");
    }
    const std::vector<std::int32_t> pieces = r.list("piece table", false, false);
    auto validShape = [&](std::int32_t s) { return s >= 0 && s < static_cast<std::int32_t>(shapes.size()); };
    if (pieces.size() % 3 == 0) {
        for (std::size_t i = 0; i < pieces.size(); i += 3) {
            const std::int32_t s = pieces[i];
            r.require(validShape(s), "piece table names shape " + str(s) + " of " + str(shapes.size()));
            r.require(shapes[s].columns * shapes[s].rows <= MAX_PIECE_CELLS,
                "piece shape " + str(s) + " has more than 12 cells");
            r.require(pieces[i + 2] >= 0, "piece weight " + str(pieces[i + 2]) + " is negative");
        }
    }
    const std::vector<std::int32_t> extras = r.list("extra balls", false, false);
    if (extras.size() > 1) {
        r.require(extras.size() == EXTRA_BALL_FIELDS, "extra balls need a shape, a count and a period");
        r.require(
            validShape(extras[0]), "extra balls name shape " + str(extras[0]) + " of " + str(shapes.size()));
        r.require(extras[2] >= 1, "extra-ball period " + str(extras[2]) + " is not positive");
    }
    const std::int32_t objects = r.byte();
    r.require(objects >= 0, "object count " + str(objects) + " is negative");
    for (std::int32_t i = 0; i < objects; ++i)
        checkObject(r, shapes, shapeStarts, i);
    r.require(r.position() == r.limit(), "length " + str(length) + " does not match its fields");
}

void checkAll(const DbyteArrayPtr& data)
{
    if (!data || data->length < 8)
        throw Fault { "the file is too short" };
    const std::int32_t size = data->length;
    const std::int32_t table = wordAt(data, 0);
    if (table < 8 || table > size - 4)
        throw Fault { "level table offset " + str(table) + " lies outside the data" };
    std::vector<Shape> shapes;
    std::vector<std::int32_t> starts;
    std::int32_t at = 4;
    while (at < table) {
        const std::string name = "shape record " + str(shapes.size());
        if (at + 4 > table)
            throw Fault { name + ": length word runs into the level table" };
        const std::int32_t length = wordAt(data, at);
        if (length < 4 || length > table - at - 4)
            throw Fault { name + ": length " + str(length) + " runs past the shape records" };
        starts.push_back(at + 4);
        shapes.push_back(checkShape(data, at + 4, length, static_cast<std::int32_t>(shapes.size())));
        at += 4 + length;
    }
    if (shapes.empty())
        throw Fault { "there are no shape records" };
    at = table;
    std::int32_t levels = 0;
    while (at + 4 <= size) {
        const std::int32_t length = wordAt(data, at);
        if (length == 0)
            break;
        if (length < 0 || length > size - at - 4)
            throw Fault { "level record " + str(levels) + ": length " + str(length) + " runs past the data" };
        checkLevel(data, at + 4, length, levels, shapes, starts);
        at += 4 + length;
        ++levels;
    }
    if (levels == 0)
        throw Fault { "there are no level records" };
}

} // namespace

DStringPtr GameCanvas::checkGameData(const DbyteArrayPtr& data)
{
    try {
        checkAll(data);
    } catch (const Fault& fault) {
        return DStringPtr(fault.what.c_str());
    }
    return nullptr;
}
