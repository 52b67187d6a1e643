#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "RealGameWindow.h"
#include "ScreenTour.h"
#include "host/HostState.h"

namespace {

// The frame of every screen of the tour under Mesa's llvmpipe, composed on the pass after the
// screen was reached, as a hash of its pixels. A drawing change that moves one channel of one
// pixel changes them; so does a change of the content or of the way the tour goes, which then
// needs them made again (the failure lists every screen's hash).
struct ReferenceFrame {
    const char* stop;
    std::uint64_t hash;
};
constexpr ReferenceFrame REFERENCES[] = {
    { "splash", 0x8929cc04a40f25daull },
    { "language", 0x007df3076d3ab063ull },
    { "main menu sliding", 0x220f5147bbd94afeull },
    { "main menu", 0xc680f21e6767cecbull },
    { "options", 0x3bbed3137e9e8133ull },
    { "help", 0x154bbe2ae674334aull },
    { "levels", 0x6bd7cabf2a65c634ull },
    { "level intro", 0x6bee03afca8be452ull },
    { "busy play", 0x6893b3329329a337ull },
    { "pause", 0x9b9449d052f01145ull },
    { "name entry", 0x6f85e677e415a16dull },
    { "high scores", 0x1e974f78003c0370ull },
};

std::string fileName(std::string stop)
{
    for (char& c : stop) {
        if (c == ' ')
            c = '-';
    }
    return "screen-" + stop;
}

class ScreenFrames : public RealGameWindow { };

TEST_F(ScreenFrames, EveryScreenIsDrawnPixelForPixelAsPinned)
{
    const std::vector<tour::Stop>& stops = tour::stops();
    ASSERT_EQ(stops.size(), std::size(REFERENCES));
    std::string hashes;
    for (std::size_t i = 0; i < stops.size(); ++i) {
        const tour::Stop& stop = stops[i];
        ASSERT_EQ(std::string(stop.name), REFERENCES[i].stop);
        if (i == 0) {
            // Opening the real window leaves two small blocks of a display library that is gone
            // by the leak check at exit, so that no suppression can name it.
            [[maybe_unused]] LeakCheckPause pause;
            stop.reach();
            skipUnlessReferenceRenderer();
            if (IsSkipped())
                return;
        } else {
            stop.reach();
        }
        tour::composeNext();
        const std::vector<std::uint8_t> frame = readFrame(windowWidth, windowHeight);
        tour::finishPass();
        const std::uint64_t hash = frameHash(frame);
        char line[80];
        std::snprintf(line, sizeof(line), "    { \"%s\", 0x%016llxull },\n", stop.name,
            static_cast<unsigned long long>(hash));
        hashes += line;
        EXPECT_EQ(hash, REFERENCES[i].hash)
            << stop.name << ": frame kept in "
            << keepFrame(frame, windowWidth, windowHeight, fileName(stop.name));
    }
    if (HasFailure())
        std::fprintf(stderr, "The frames as drawn now:\n%s", hashes.c_str());
}

} // namespace
