#ifndef PELLUMO_TESTS_GAME_CONTENT_CONTENTWINDOW_H
#define PELLUMO_TESTS_GAME_CONTENT_CONTENTWINDOW_H

// Window tests of the game's resources: the MIDP and the game's statics around each test, a
// resource root of the test's own holding res/ with the settings, pictures and map files that
// the test writes, and the screen's Graphics to draw through.

#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "game/GameCanvas.h"
#include "game/core/GameUnits.h"
#include "io/DByteArrayInputStream.h"
#include "io/DDataInputStream.h"
#include "io/ResourceRoot.h"
#include "lang/DArrays.h"
#include "lang/DSystem.h"
#include "microedition/lcdui/LcduiWindow.h"

// The game's fixed-point one, for positions and speeds the tests give.
inline constexpr std::int64_t ONE = GameCanvas::ONE;

// A picture in which every pixel tells where it comes from: red 4x, green 4y.
inline Rgba coded(int x, int y)
{
    return Rgba { static_cast<std::uint8_t>(4 * x), static_cast<std::uint8_t>(4 * y), 128, 255 };
}

// A rectangle of a map file's frame record.
struct MapRect {
    int x, y, width, height;
};

// One part of a map animation step: a frame drawn at an offset.
struct MapPart {
    int frame, dx, dy;
};

// A step of a map animation: its duration in units of 50 ms and its parts.
struct MapStep {
    int duration;
    std::vector<MapPart> parts;
};

using MapAnimation = std::vector<MapStep>;

// The 16-bit values of a map file: the frame records, then the animations.
inline std::vector<int> mapValues(
    const std::vector<MapRect>& frames, const std::vector<MapAnimation>& animations)
{
    std::vector<int> values { static_cast<int>(frames.size()) };
    for (const MapRect& r : frames)
        values.insert(values.end(), { 0, r.x, r.y, r.width, r.height });
    values.push_back(static_cast<int>(animations.size()));
    for (const MapAnimation& animation : animations) {
        values.push_back(static_cast<int>(animation.size()));
        for (const MapStep& step : animation) {
            values.push_back(step.duration);
            values.push_back(static_cast<int>(step.parts.size()));
            for (const MapPart& part : step.parts)
                values.insert(values.end(), { part.frame, part.dx, part.dy });
        }
    }
    return values;
}

// A font map: one record per glyph and the first step listing the glyphs from the last to the
// first with their vertical offsets.
inline std::vector<int> fontMapValues(const std::vector<MapRect>& glyphs, const std::vector<int>& offsets)
{
    MapStep step { 1, {} };
    for (int k = static_cast<int>(glyphs.size()) - 1; k >= 0; --k)
        step.parts.push_back({ k, 0, offsets.empty() ? 0 : offsets[static_cast<std::size_t>(k)] });
    return mapValues(glyphs, { { step } });
}

// The files of a resource root under a folder: folder/res/...
class ResourceFiles {
public:
    void open(const std::string& rootFolder)
    {
        root = rootFolder;
        previousRoot = qcl::io::resourceRoot();
        qcl::io::setResourceRoot(root);
        mkdir((root + "/res").c_str(), 0755);
    }

    void close()
    {
        if (!root.empty())
            qcl::io::setResourceRoot(previousRoot);
    }

    // A file below res/ with the given bytes; folders on the way are made.
    void writeFile(const std::string& name, const std::string& bytes) const
    {
        for (std::size_t slash = name.find('/'); slash != std::string::npos;
             slash = name.find('/', slash + 1))
            mkdir((root + "/res/" + name.substr(0, slash)).c_str(), 0755);
        std::ofstream(root + "/res/" + name, std::ios::binary) << bytes;
    }

    // A map file of the values, low byte first; a byte count cuts or pads the file.
    void writeMap(const std::string& name, const std::vector<int>& values, std::size_t byteCount = 0) const
    {
        std::string bytes;
        for (int v : values) {
            const auto u = static_cast<std::uint16_t>(v);
            bytes.push_back(static_cast<char>(u & 0xFF));
            bytes.push_back(static_cast<char>(u >> 8));
        }
        if (byteCount != 0)
            bytes.resize(byteCount, '\0');
        writeFile(name, bytes);
    }

    // A picture below res/, each pixel from colourAt(x, y).
    template <class ColourAt>
    void writeImage(const std::string& name, int width, int height, ColourAt colourAt) const
    {
        std::vector<Rgba> pixels;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                pixels.push_back(colourAt(x, y));
        }
        writeFile(name, "");
        EXPECT_TRUE(writePng(root + "/res/" + name, width, height, pixels));
    }

    void writeSolidImage(const std::string& name, int width, int height, Rgba colour) const
    {
        writeImage(name, width, height, [colour](int, int) { return colour; });
    }

    // Reads the text as the settings file, and lets the game open files through its class.
    static void useSettings(const std::string& text)
    {
        using namespace qcl::lang;
        DbyteArrayPtr bytes(new DbyteArray(static_cast<std::int32_t>(text.size())));
        for (std::size_t i = 0; i < text.size(); ++i)
            bytes->data[i] = static_cast<std::int8_t>(text[i]);
        qcl::io::DDataInputStreamPtr in(
            new qcl::io::DDataInputStream(new qcl::io::DByteArrayInputStream(bytes)));
        GameCanvas::loadSettings(in);
        GameCanvas::ownClass = GameCanvas::classRecord;
        GameCanvas::resourceCount = 0;
    }

    std::string root;
    std::string previousRoot;
};

// Builds the game's statics after the window's; res/ lies in the test's folder.
class ContentWindowTest : public LcduiWindowTest {
protected:
    void SetUp() override
    {
        LcduiWindowTest::SetUp();
        if (IsSkipped())
            return;
        game = gameUnits(&gameCount);
        qcl::lang::buildStaticUnits(game, gameCount);
        // Settings keys match by their text only once the library runs, as in the game.
        qcl::lang::DSystem::initialize(0);
        files.open(folder);
        screen = new javax::microedition::lcdui::Image(screenSurface);
        g = screen->getGraphics();
    }

    void TearDown() override
    {
        if (game != nullptr) {
            g = nullptr;
            screen = nullptr;
            files.close();
            qcl::lang::DSystem::shutdown();
            qcl::lang::releaseStaticUnits(game, gameCount);
        }
        LcduiWindowTest::TearDown();
    }

    // Whether the screen pixel at (x, y) shows the pixel (sx, sy) of a coded picture.
    static void expectSheetPixel(int x, int y, int sx, int sy)
    {
        const Rgba c = coded(sx, sy);
        EXPECT_TRUE(near(readPixel(x, y), Pixel { c.r, c.g, c.b }, 2))
            << "at (" << x << ", " << y << ") " << readPixel(x, y) << " wanted sheet (" << sx << ", " << sy
            << ")";
    }

    static int resource(const char* name) { return GameCanvas::getResource(qcl::lang::DStringPtr(name)); }

    const qcl::lang::DStaticUnit* game = nullptr;
    std::size_t gameCount = 0;
    ResourceFiles files;
    javax::microedition::lcdui::ImagePtr screen;
    javax::microedition::lcdui::GraphicsPtr g;
};

#endif
