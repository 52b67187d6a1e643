#ifndef PELLUMO_TESTS_GAME_SHIPPEDGAMEDATA_H
#define PELLUMO_TESTS_GAME_SHIPPEDGAMEDATA_H

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

// The shipped game data, which the loading phase reads and checks.
inline std::string shippedGameData()
{
    const char* data = std::getenv("PELLUMO_TEST_DATA");
    std::ifstream in(
        std::string(data != nullptr ? data : "tests/data") + "/../../res/game.dat", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

#endif
