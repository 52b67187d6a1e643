/*
 * Loads the game data into one byte array and reads it through a shared cursor, dataPos.
 * readGameData has to run first: it fills the array and ends the program when the data has a
 * fault. After that a seek puts the cursor on a record's body and the read methods take values
 * from it, high byte first, each moving the cursor on, so they must be called in the order of the
 * record's fields.
 */
#include <algorithm>

#include "game/GameCanvas.h"
#include "io/DIOException.h"
#include "io/DInputStream.h"

using namespace qcl::lang;

namespace {

const char* const GAME_DATA_RESOURCE = "/res/game.dat";
constexpr std::int32_t LEVEL_TABLE_WORD = 4;
constexpr std::uint32_t BYTE_MASK = 0xFF;

// The byte at i, or 0 past the data, as the zero fill after a short file reads.
std::int32_t byteAt(std::int32_t i)
{
    const DbyteArrayPtr& data = GameCanvas::gameData;
    if (!data || i < 0 || i >= data->length)
        return 0;
    return data->data[i];
}

std::uint32_t unsignedByteAt(std::int32_t i)
{
    // Without the mask a negative byte would spread its sign over the higher bytes of the word
    // being built.
    return static_cast<std::uint32_t>(byteAt(i)) & BYTE_MASK;
}

// A list of count entries, each read by next; null for a count of 0.
template <typename Read> DintArrayPtr readList(std::int32_t count, Read next)
{
    if (count <= 0)
        return nullptr;
    DintArrayPtr list = new DintArray(count);
    for (std::int32_t i = 0; i < count; ++i)
        list->data[i] = next(i);
    return list;
}

} // namespace

std::int32_t GameCanvas::readByte()
{
    return byteAt(dataPos++);
}

std::int32_t GameCanvas::readShort()
{
    const std::uint32_t high = unsignedByteAt(dataPos);
    const std::uint32_t low = unsignedByteAt(dataPos + 1);
    dataPos += 2;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>((high << 8) | low));
}

std::int32_t GameCanvas::readInt()
{
    std::uint32_t word = 0;
    for (std::int32_t i = 0; i < 4; ++i)
        word = (word << 8) | unsignedByteAt(dataPos + i);
    dataPos += 4;
    return static_cast<std::int32_t>(word);
}

DintArrayPtr GameCanvas::readByteList()
{
    return readList(readByte(), [](std::int32_t) { return readByte(); });
}

DintArrayPtr GameCanvas::readShortList()
{
    return readList(readByte(), [](std::int32_t) { return readShort(); });
}

DintArrayPtr GameCanvas::readMixedList()
{
    // The count is of entries, not bytes: a count of 3 is followed by 2 + 1 + 1 bytes.
    return readList(readByte(), [](std::int32_t i) { return i == 0 ? readShort() : readByte(); });
}

void GameCanvas::skipRecords(std::int32_t n)
{
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t length = readInt();
        dataPos += length;
    }
    // This last step passes record n's own length word, so the cursor lands on the first byte of
    // its body.
    dataPos += 4;
}

void GameCanvas::seekShape(std::int32_t n)
{
    dataPos = LEVEL_TABLE_WORD;
    skipRecords(n);
}

void GameCanvas::seekLevel(std::int32_t n)
{
    dataPos = 0;
    dataPos = readInt();
    skipRecords(n);
}

std::int32_t GameCanvas::levelRecordCount()
{
    if (!gameData)
        return 0;
    // The walk borrows the shared cursor and puts it back, so a caller in the middle of a record
    // can read on.
    const std::int32_t saved = dataPos;
    dataPos = 0;
    std::int64_t at = readInt();
    std::int32_t count = 0;
    while (at >= 0 && at + 4 <= gameData->length) {
        dataPos = static_cast<std::int32_t>(at);
        const std::int32_t length = readInt();
        if (length <= 0 || at + 4 + length > gameData->length)
            break;
        at += 4 + static_cast<std::int64_t>(length);
        ++count;
    }
    dataPos = saved;
    return count;
}

void GameCanvas::readGameData()
{
    gameData = new DbyteArray(GAME_DATA_SIZE);
    // A shorter file leaves zeros after its end.
    std::int32_t length = 0;
    try {
        const qcl::io::DInputStreamPtr in = ownClass->getResourceAsStream(GAME_DATA_RESOURCE);
        // The starting 1 only lets the loop begin and is never added to length; max turns a
        // negative result into 0, which ends the loop without lowering length.
        for (std::int32_t got = 1; got > 0; length += got)
            got = std::max(in->read(gameData, length, GAME_DATA_SIZE - length), 0);
        in->close();
    } catch (const qcl::io::DIOExceptionPtr& failure) {
        stopStart(GAME_DATA_FILE, readFault(GAME_DATA_FILE, failure));
    }
    // The cut is looked for first: otherwise the zeros that follow a short file would be reported
    // as a broken record.
    const DStringPtr cut = gameDataCutShort(gameData, length);
    if (cut)
        stopStart(GAME_DATA_FILE, cut);
    const DStringPtr unusableGrid = gridSizeFault(gameData);
    if (unusableGrid)
        stopStart(SETTINGS_FILE, unusableGrid);
    const std::int32_t columns = gridCols < MAX_FIELD_COLUMNS ? gridCols : MAX_FIELD_COLUMNS;
    const DStringPtr fault = checkGameData(gameData, columns, fieldRows);
    if (fault) {
        const DStringPtr misfit = gridMisfit(gameData, fault);
        if (misfit)
            stopStart(SETTINGS_FILE, misfit);
        stopStart(GAME_DATA_FILE, fault);
    }
}
