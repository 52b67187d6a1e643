#include "game/GameCanvas.h"

namespace {

constexpr std::int32_t LEVEL_TABLE_WORD = 4;

// The big-endian word at the cursor; 0 past the data.
std::int32_t wordAt(std::int32_t position)
{
    const qcl::lang::DbyteArrayPtr& data = GameCanvas::gameData;
    if (data == nullptr || position < 0 || position + 4 > data->length)
        return 0;
    std::uint32_t word = 0;
    for (std::int32_t i = 0; i < 4; ++i)
        word = (word << 8) | static_cast<std::uint8_t>(data->data[position + i]);
    return static_cast<std::int32_t>(word);
}

} // namespace

// Stand-ins until the game data reader is built.
std::int32_t GameCanvas::readByte()
{
    if (gameData == nullptr || dataPos < 0 || dataPos >= gameData->length)
        return 0;
    return gameData->data[dataPos++];
}

void GameCanvas::seekShape(std::int32_t n)
{
    dataPos = LEVEL_TABLE_WORD;
    for (std::int32_t i = 0; i < n; ++i)
        dataPos += 4 + wordAt(dataPos);
    dataPos += 4;
}
