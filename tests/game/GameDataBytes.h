#ifndef PELLUMO_TESTS_GAME_GAMEDATABYTES_H
#define PELLUMO_TESTS_GAME_GAMEDATABYTES_H

#include <cstdint>
#include <string>
#include <vector>

#include "game/GameCanvas.h"

// Bytes from hex pairs separated by spaces or line breaks.
inline std::vector<std::uint8_t> bytesOfHex(const std::string& text)
{
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < text.size();) {
        if (text[i] == ' ' || text[i] == '\n') {
            ++i;
            continue;
        }
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
        i += 2;
    }
    return bytes;
}

// The data as the loader keeps it: the bytes, then zeros up to 7000.
inline qcl::lang::DbyteArrayPtr gameDataOf(const std::vector<std::uint8_t>& bytes)
{
    qcl::lang::DbyteArrayPtr data = new qcl::lang::DbyteArray(GameCanvas::GAME_DATA_SIZE);
    for (std::size_t i = 0; i < bytes.size() && i < 7000; ++i)
        data->data[i] = static_cast<std::int8_t>(bytes[i]);
    return data;
}

#endif
