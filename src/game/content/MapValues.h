#ifndef PELLUMO_GAME_CONTENT_MAPVALUES_H
#define PELLUMO_GAME_CONTENT_MAPVALUES_H

#include <cstdint>

#include "lang/DArrays.h"

// The bytes of a map file read in place as signed 16-bit values, low byte first. Value 0 is the
// number of frame records, record k is values 5k+1 .. 5k+5 (reserved, x, y, width, height), the
// animations follow. Every index comes from the file, so every read is checked: an index
// outside the values is absent.
class MapValues {
public:
    static constexpr int MAP_BYTES = 4096;
    static constexpr int VALUE_COUNT = MAP_BYTES / 2;
    static constexpr int RECORD_SIZE = 5;
    static constexpr int FIELD_X = 1;
    static constexpr int FIELD_Y = 2;
    static constexpr int FIELD_WIDTH = 3;
    static constexpr int FIELD_HEIGHT = 4;

    explicit MapValues(const qcl::lang::DbyteArrayPtr& map)
        : bytes(map.isNull() || map->length < MAP_BYTES ? nullptr : map->data)
    {
    }

    bool exists() const { return bytes != nullptr; }
    bool has(int index) const { return bytes != nullptr && index >= 0 && index < VALUE_COUNT; }

    // The value at index; 0 when absent.
    int at(int index) const
    {
        if (!has(index))
            return 0;
        const std::uint32_t low = static_cast<std::uint8_t>(bytes[2 * index]);
        const std::uint32_t high = static_cast<std::uint8_t>(bytes[2 * index + 1]);
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
    }

    int recordCount() const { return at(0); }

    // Whether frame record k is listed and lies inside the values.
    bool hasRecord(int k) const { return k >= 0 && k < recordCount() && has(RECORD_SIZE * k + RECORD_SIZE); }

    // One field (FIELD_X .. FIELD_HEIGHT) of a listed record.
    int recordField(int k, int field) const { return at(RECORD_SIZE * k + 1 + field); }

private:
    const std::int8_t* bytes;
};

#endif
