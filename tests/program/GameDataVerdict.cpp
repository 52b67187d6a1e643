// The game's verdict on game data files, for the level tool's tests: a line for each file named,
// the first fault that the game finds when it loads the file as res/game.dat in the shipped
// field of 8 by 11 cells, or "ok".
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/GameCanvas.h"
#include "game/core/GameUnits.h"
#include "lang/DStaticUnits.h"
#include "microedition/MidpStaticUnits.h"

using namespace qcl::lang;

namespace {

constexpr std::int32_t FIELD_COLUMNS = 8;
constexpr std::int32_t FIELD_ROWS = 11;

// As readGameData judges the file: the bytes its buffer takes (the first 7000 of a longer
// file), zeros after a shorter one.
std::string verdict(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const DbyteArrayPtr data(new DbyteArray(GameCanvas::GAME_DATA_SIZE));
    const std::int32_t length
        = static_cast<std::int32_t>(std::min<std::size_t>(bytes.size(), GameCanvas::GAME_DATA_SIZE));
    std::memcpy(data->data, bytes.data(), static_cast<std::size_t>(length));
    DStringPtr fault = GameCanvas::gameDataCutShort(data, length);
    if (!fault)
        fault = GameCanvas::checkGameData(data, FIELD_COLUMNS, FIELD_ROWS);
    return fault ? fault->toCString() : "ok";
}

} // namespace

int main(int argc, char** argv)
{
    std::size_t libraryCount = 0;
    const DStaticUnit* library = libraryStaticUnits(&libraryCount);
    buildStaticUnits(library, libraryCount);
    std::size_t midpCount = 0;
    const DStaticUnit* midp = javax::microedition::midpStaticUnits(&midpCount);
    buildStaticUnits(midp, midpCount);
    std::size_t gameCount = 0;
    const DStaticUnit* game = gameUnits(&gameCount);
    buildStaticUnits(game, gameCount);
    for (int i = 1; i < argc; ++i)
        std::printf("%s\n", verdict(argv[i]).c_str());
    releaseStaticUnits(game, gameCount);
    releaseStaticUnits(midp, midpCount);
    releaseStaticUnits(library, libraryCount);
    return 0;
}
