/*
 * Builds the whole PNG in memory, then writes it in one go. Pixels become rows with a filter byte
 * each, the rows a stored zlib stream, and that stream the IDAT chunk between IHDR and IEND.
 * putChunk frames each chunk with its length and CRC.
 */
#include "support/PngWriter.h"

#include <cstdio>

namespace {

std::uint32_t crc32Of(const std::vector<std::uint8_t>& bytes, std::size_t from)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < bytes.size(); ++i) {
        crc ^= bytes[i];
        // The subtraction gives all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void putChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data)
{
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    // The CRC covers type and data but not the length before them.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBigEndian(out, crc32Of(out, start));
}

// A zlib stream of stored (uncompressed) blocks.
std::vector<std::uint8_t> storedZlib(const std::vector<std::uint8_t>& raw)
{
    std::vector<std::uint8_t> out = { 0x78, 0x01 };
    const std::size_t blockSize = 65535;
    std::size_t offset = 0;
    // A stored block's length field has 16 bits: 70000 bytes make blocks of 65535 and 4465. Empty
    // input still gets the one final block that the stream needs.
    do {
        const std::size_t length = raw.size() - offset < blockSize ? raw.size() - offset : blockSize;
        const bool last = offset + length == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<std::uint8_t>(length));
        out.push_back(static_cast<std::uint8_t>(length >> 8));
        // The length's complement follows it, also low byte first.
        out.push_back(static_cast<std::uint8_t>(~length));
        out.push_back(static_cast<std::uint8_t>(~length >> 8));
        out.insert(out.end(), raw.begin() + static_cast<long>(offset),
            raw.begin() + static_cast<long>(offset + length));
        offset += length;
    } while (offset < raw.size());
    std::uint32_t a = 1, b = 0;
    // Adler-32 covers the raw bytes, not the block headers: a single byte 1 gives a = 2, b = 2 and
    // the trailer 00 02 00 02.
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    putBigEndian(out, (b << 16) | a);
    return out;
}

} // namespace

// pixels must hold at least width * height entries.
bool writePng(const std::string& path, int width, int height, const std::vector<Rgba>& pixels)
{
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0); // no row filter
        for (int x = 0; x < width; ++x) {
            const Rgba& p = pixels[static_cast<std::size_t>(y) * width + x];
            raw.insert(raw.end(), { p.r, p.g, p.b, p.a });
        }
    }
    std::vector<std::uint8_t> file = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    std::vector<std::uint8_t> header;
    putBigEndian(header, static_cast<std::uint32_t>(width));
    putBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), { 8, 6, 0, 0, 0 }); // 8-bit RGBA, no interlace
    putChunk(file, "IHDR", header);
    putChunk(file, "IDAT", storedZlib(raw));
    putChunk(file, "IEND", {});
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr)
        return false;
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    // fclose comes first, so a short write still closes the file.
    return std::fclose(out) == 0 && written;
}
