#include <string>

#include "game/GameCanvas.h"
#include "game/GameTestUnits.h"
#include "game/ShippedGameData.h"
#include "io/DByteArrayInputStream.h"
#include "lang/DSystem.h"
#include "support/TempFolder.h"
#include "support/TextHelpers.h"

using namespace qcl::io;
using namespace qcl::lang;

namespace {

// The game's statics with the settings read from a text of the test's own, inside the started
// library (keys compare by content).
class SettingSizes : public GameUnitsTest {
protected:
    void SetUp() override
    {
        GameUnitsTest::SetUp();
        wasInitialized = DSystem::initialized;
        DSystem::initialized = true;
    }
    void TearDown() override
    {
        DSystem::initialized = wasInitialized;
        GameUnitsTest::TearDown();
    }

    // The fault of the settings text, or "" when there is none.
    static std::string faultOf(const std::string& text)
    {
        GameCanvas::settings = new qcl::util::DHashtable(64, 0.75f);
        DbyteArrayPtr bytes(new DbyteArray(static_cast<std::int32_t>(text.size())));
        for (std::size_t i = 0; i < text.size(); ++i)
            bytes->data[i] = static_cast<std::int8_t>(text[i]);
        GameCanvas::loadSettings(new DDataInputStream(new DByteArrayInputStream(bytes)));
        const DStringPtr fault = GameCanvas::settingSizeFault();
        return fault == nullptr ? "" : utf8(fault);
    }

    bool wasInitialized = false;
};

TEST_F(SettingSizes, TheShippedSettingsAndSizesUpToAScreensSideAreTaken)
{
    EXPECT_EQ(faultOf(readFile(shippedResourceRoot() + "/res/settings.ini")), "");
    EXPECT_EQ(faultOf("; no size at all\n"), "");
    EXPECT_EQ(
        faultOf("canvasWidth=-1\ncanvasHeight=8192\npsize=-8192\nbasesize=8192,1\niframe=0x2000,0,0,0\n"
                "popup=-8192,0,0,0\nindicators=a\n[indicators]\na=0,0,8192,-8192\n[font]\nfontheight=8192\n"
                "baseline=-8192\n"),
        "");
}

// The first value beyond its range is named with its key as the file writes them.
TEST_F(SettingSizes, ASizeNoScreenHoldsIsNamedWithItsKey)
{
    const std::string canvasRange = " is neither -1 (the screen's size) nor 1 to 8192 pixels";
    const std::string pixelRange = " is outside -8192 to 8192 pixels";
    struct Case {
        const char* settings;
        std::string fault;
    };
    const Case cases[] = {
        { "canvasWidth=100000000\n", "canvasWidth 100000000" + canvasRange },
        { "canvasWidth=320\ncanvasHeight=0\n", "canvasHeight 0" + canvasRange },
        { "canvasHeight=-2\n", "canvasHeight -2" + canvasRange },
        { "canvasWidth=8193\n", "canvasWidth 8193" + canvasRange },
        { "psize=8193\n", "psize 8193" + pixelRange },
        { "basesize=2147483647,480\n", "basesize 2147483647,480: 2147483647" + pixelRange },
        { "iframe=0,0,0,-8193\n", "iframe 0,0,0,-8193: -8193" + pixelRange },
        { "fieldpos=0x7FFFFFFF,0\n", "fieldpos 0x7FFFFFFF,0: 0x7FFFFFFF" + pixelRange },
        { "popup=12,60,12,100000\n", "popup 12,60,12,100000: 100000" + pixelRange },
        { "menu=12,40,12,40\ntextmargin=12,34,12,9999\n", "textmargin 12,34,12,9999: 9999" + pixelRange },
        { "indicators=score,level\n[indicators]\nscore=4,445,100,28\nlevel=110,445,100000,28\n",
            "[indicators] level 110,445,100000,28: 100000" + pixelRange },
        // An indicator without its own list reads the key of that name outside the sections.
        { "indicators=score\nscore=1,2,3,-100000\n",
            "[indicators] score 1,2,3,-100000: -100000" + pixelRange },
        { "[font]\nfontheight=2000000000\n", "[font] fontheight 2000000000" + pixelRange },
        { "[font4]\nfontwidth=8\nbaseline=99999\n", "[font4] baseline 99999" + pixelRange },
        // Outside a section it is the size of every font without its own.
        { "fontwidth=-9000\n[font]\nfontwidth=8\n", "fontwidth -9000" + pixelRange },
    };
    for (const Case& c : cases)
        EXPECT_EQ(faultOf(c.settings), c.fault) << c.settings;
}

} // namespace
