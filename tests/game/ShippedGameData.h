#ifndef PELLUMO_TESTS_GAME_SHIPPEDGAMEDATA_H
#define PELLUMO_TESTS_GAME_SHIPPEDGAMEDATA_H

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

// The folder that holds the shipped res/: two levels above the test data.
inline std::string shippedResourceRoot()
{
    const char* data = std::getenv("PELLUMO_TEST_DATA");
    return std::string(data != nullptr ? data : "tests/data") + "/../..";
}

// The shipped game data, which the loading phase reads and checks.
inline std::string shippedGameData()
{
    std::ifstream in(shippedResourceRoot() + "/res/game.dat", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

#endif
