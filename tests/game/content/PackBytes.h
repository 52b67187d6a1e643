#ifndef PELLUMO_TESTS_GAME_CONTENT_PACKBYTES_H
#define PELLUMO_TESTS_GAME_CONTENT_PACKBYTES_H

#include <string>
#include <vector>

// The bytes of a language pack: two strings as DDataInputStream::readUTF reads them (a 16-bit
// big-endian byte count, then modified UTF-8: character 0 as C0 80, no zero byte), the texts
// joined, then one character per text whose code is that text's length.
namespace packbytes {

inline void appendUnit(std::string& out, char16_t unit)
{
    if (unit != 0 && unit < 0x80) {
        out += static_cast<char>(unit);
    } else if (unit < 0x800) {
        out += static_cast<char>(0xC0 | (unit >> 6));
        out += static_cast<char>(0x80 | (unit & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (unit >> 12));
        out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (unit & 0x3F));
    }
}

inline std::string utfString(const std::u16string& text)
{
    std::string body;
    for (char16_t unit : text)
        appendUnit(body, unit);
    std::string out;
    out += static_cast<char>((body.size() >> 8) & 0xFF);
    out += static_cast<char>(body.size() & 0xFF);
    return out + body;
}

inline std::string pack(const std::vector<std::u16string>& texts)
{
    std::u16string joined;
    std::u16string lengths;
    for (const std::u16string& text : texts) {
        joined += text;
        lengths += static_cast<char16_t>(text.size());
    }
    return utfString(joined) + utfString(lengths);
}

} // namespace packbytes

#endif
