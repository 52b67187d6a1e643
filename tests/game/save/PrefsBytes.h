#ifndef PELLUMO_TESTS_GAME_SAVE_PREFSBYTES_H
#define PELLUMO_TESTS_GAME_SAVE_PREFSBYTES_H

#include <cstdint>
#include <string>
#include <vector>

// The fields of a saved record and their bytes, written here independently of the game: an int
// is b1 b0 b3 b2 (b0 the lowest byte), a long its low 32 bits as an int twice, a flag one byte,
// a text a 16-bit big-endian byte count and the bytes.
struct PrefsFields {
    std::int32_t marker = -1;
    std::string language = "en";
    std::string name;
    std::int32_t optionsWord = 0x10CE97E0;
    std::int32_t score = 0;
    std::int32_t goalType = 0;
    std::int32_t levelStartScore = 0;
    std::int32_t levelStartResult = 0;
    std::int64_t levelStartTime = 0;
    std::int32_t level = 0;
    std::int32_t highestLevel = 0;
    std::int32_t continueAvailable = 0;
    std::int32_t savedUnused = 0;
    bool unlockFlagA = false;
    bool unlockFlagB = false;
    std::vector<std::int32_t> levelScores = { 0, 0 };
    std::vector<std::int32_t> scores = std::vector<std::int32_t>(15, 0);
    std::vector<std::string> names = std::vector<std::string>(15, "PLAYER");
    std::int32_t musicVolume = 128;
    std::int32_t sfxVolume = 128;
    std::int32_t highestLevelFirst = 0;
    std::int32_t highestLevelSecond = 0;
};

namespace prefsbytes {

inline void putInt(std::string& out, std::int32_t value)
{
    const std::uint32_t v = static_cast<std::uint32_t>(value);
    out += static_cast<char>((v >> 8) & 0xFF);
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 24) & 0xFF);
    out += static_cast<char>((v >> 16) & 0xFF);
}

inline void putLong(std::string& out, std::int64_t value)
{
    const std::int32_t low = static_cast<std::int32_t>(static_cast<std::uint64_t>(value) & 0xFFFFFFFFu);
    putInt(out, low);
    putInt(out, low);
}

inline void putText(std::string& out, const std::string& text)
{
    out += static_cast<char>((text.size() >> 8) & 0xFF);
    out += static_cast<char>(text.size() & 0xFF);
    out += text;
}

inline std::string record(const PrefsFields& f)
{
    std::string out;
    putInt(out, f.marker);
    putText(out, f.language);
    putText(out, f.name);
    putInt(out, f.optionsWord);
    putInt(out, f.score);
    putInt(out, f.goalType);
    putInt(out, f.levelStartScore);
    putInt(out, f.levelStartResult);
    putLong(out, f.levelStartTime);
    putInt(out, f.level);
    putInt(out, f.highestLevel);
    putInt(out, f.continueAvailable);
    putInt(out, f.savedUnused);
    out += static_cast<char>(f.unlockFlagA ? 1 : 0);
    out += static_cast<char>(f.unlockFlagB ? 1 : 0);
    for (std::int32_t v : f.levelScores)
        putInt(out, v);
    for (std::int32_t v : f.scores)
        putInt(out, v);
    for (const std::string& n : f.names)
        putText(out, n);
    putInt(out, f.musicVolume);
    putInt(out, f.sfxVolume);
    putInt(out, f.highestLevelFirst);
    putInt(out, f.highestLevelSecond);
    return out;
}

// Byte offsets of the fields of a record whose language is "en" and whose name is empty.
constexpr std::size_t NAME_OFFSET = 8;
constexpr std::size_t LEVEL_OFFSET = 38;
constexpr std::size_t FLAGS_OFFSET = 54;
constexpr std::size_t SCORES_OFFSET = 64;
constexpr std::size_t NAMES_OFFSET = 124;
constexpr std::size_t MUSIC_OFFSET = 244;
constexpr std::size_t FIRST_MODE_OFFSET = 252;
constexpr std::size_t RECORD_SIZE = 260;

} // namespace prefsbytes

#endif
