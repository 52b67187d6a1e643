#ifndef PELLUMO_TESTS_SUPPORT_PNGWRITER_H
#define PELLUMO_TESTS_SUPPORT_PNGWRITER_H

#include <cstdint>
#include <string>
#include <vector>

// One pixel as bytes R, G, B, A.
struct Rgba {
    std::uint8_t r, g, b, a;
};

// Writes an 8-bit RGBA PNG (uncompressed deflate blocks) so that tests can make their own
// pictures. Pixels are row by row from the top. Returns false when the file cannot be written.
bool writePng(const std::string& path, int width, int height, const std::vector<Rgba>& pixels);

#endif
