#include <cstdint>

#include "game/GameCanvas.h"
#include "game/content/MapValues.h"

using namespace qcl::lang;
using namespace javax::microedition::lcdui;

namespace {

// A step's duration counts in units of 50 ms.
constexpr std::int64_t STEP_UNIT_MS = 50;

// a * b / c in 64 bits, the product wrapping; the one quotient that does not fit wraps too.
std::int64_t scaleTime(std::int64_t a, std::int64_t b, std::int64_t c)
{
    const auto product
        = static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
    if (c == -1)
        return static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(product));
    return product / c;
}

// Reads the map's values one after another; a read past the values stops the walk.
class MapCursor {
public:
    MapCursor(const MapValues& mapValues, int start)
        : values(mapValues)
        , position(start)
    {
    }

    // The next value, or false when the values have run out.
    bool next(int* value)
    {
        if (!values.has(position))
            return false;
        *value = values.at(position++);
        return true;
    }

    // Skips count values (none for a negative count); false when they run past the end.
    bool skip(std::int64_t count)
    {
        if (count <= 0)
            return true;
        if (position + count > MapValues::VALUE_COUNT)
            return false;
        position += static_cast<int>(count);
        return true;
    }

private:
    const MapValues& values;
    int position;
};

} // namespace

int GameCanvas::getAnimFrame(int index, std::int64_t time, bool loop)
{
    const ResPtr res = getRes(index);
    if (res == nullptr || res->anim == nullptr)
        return 0;
    const std::int64_t ttl = res->ttl;
    const int count = res->anim->length;
    if (ttl == 0 || count == 0)
        return -1;
    if (loop)
        time = ttl == -1 ? 0 : time % ttl;
    const std::int64_t entry = scaleTime(time, count, ttl);
    if (entry < 0 || entry >= count)
        return -1;
    return res->anim->data[entry];
}

int GameCanvas::getAnimLength(int index)
{
    const ResPtr res = getRes(index);
    if (res == nullptr || res->anim == nullptr)
        return 0;
    return res->anim->length;
}

int GameCanvas::drawAnim(const GraphicsPtr& g, int index, std::int64_t time, int x, int y, bool loop)
{
    const int frame = getAnimFrame(index, time, loop);
    if (frame != -1)
        drawResAt(g, index, frame, x, y);
    return frame;
}

int GameCanvas::drawMapAnimation(const GraphicsPtr& g, int index, int animation, int step, int filter,
    std::int64_t time, int x, int y, bool)
{
    const ResPtr res = getRes(index);
    if (res == nullptr || res->type != RES_MAP)
        return -1;
    const MapValues values(res->map);
    MapCursor cursor(values, MapValues::RECORD_SIZE * values.recordCount() + 1);
    int animationCount = 0;
    if (!cursor.next(&animationCount))
        return -1;
    int last = -1;
    // Whether the asked animation's last step has ended by the time.
    bool finished = false;
    // The animations before the asked one are only walked over.
    for (int a = 0; a < animationCount && a <= animation; ++a) {
        int stepCount = 0;
        if (!cursor.next(&stepCount))
            break;
        std::int64_t start = 0;
        for (int s = 0; s < stepCount; ++s) {
            int duration = 0;
            int partCount = 0;
            if (!cursor.next(&duration) || !cursor.next(&partCount))
                return finished ? -2 : last;
            const std::int64_t end = start + duration * STEP_UNIT_MS;
            const bool lastStep = s == stepCount - 1;
            if (a != animation) {
                if (!cursor.skip(3 * static_cast<std::int64_t>(partCount)))
                    return -1;
                start = end;
                continue;
            }
            finished = lastStep && end <= time;
            const bool shown = s == step || (start <= time && (time < end || lastStep));
            for (int p = 0; p < partCount; ++p) {
                int frame = 0;
                int dx = 0;
                int dy = 0;
                if (!cursor.next(&frame) || !cursor.next(&dx) || !cursor.next(&dy))
                    return finished ? -2 : last;
                if (!shown || (filter != -1 && frame != filter))
                    continue;
                drawResAt(g, index, frame, x + dx, y + dy);
                last = frame;
                if (filter != -1)
                    return frame;
            }
            start = end;
        }
    }
    return finished ? -2 : last;
}
