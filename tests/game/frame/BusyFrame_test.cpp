#include <cstdint>
#include <string>
#include <vector>

#include "BusyPlay.h"
#include "RealGameWindow.h"
#include "game/GameCanvas.h"
#include "host/HostState.h"

namespace {

constexpr std::int32_t START_TIME = 200000;

// The frames of the scene under Mesa's llvmpipe, as hashes of their pixels: after 20 passes (the
// first pops fading, their debris flying, score texts rising) and after 60 (most pops done, the
// falling piece lower). A drawing change that moves one channel of one pixel changes them; a Mesa
// whose rasteriser rounds otherwise may need them made again.
struct BusyReference {
    std::int32_t passes;
    std::uint64_t hash;
};
constexpr BusyReference BUSY_REFERENCES[] = {
    { 20, 0xebd493458258d597ull },
    { 60, 0x73f70fd1cd8abf13ull },
};

class BusyFrame : public RealGameWindow { };

TEST_F(BusyFrame, BusyPlayScreenIsDrawnPixelForPixelAsPinned)
{
    {
        // Opening the real window leaves two small blocks of a display library that is gone by
        // the leak check at exit, so that no suppression can name it.
        [[maybe_unused]] LeakCheckPause pause;
        busy::startGame();
    }
    skipUnlessReferenceRenderer();
    if (IsSkipped())
        return;
    busy::buildScene(START_TIME);
    // The scene is as busy as its description says.
    EXPECT_GT(GameCanvas::countParticles(), 50);
    std::int32_t passes = 0;
    for (const BusyReference& reference : BUSY_REFERENCES) {
        for (; passes < reference.passes; ++passes)
            busy::tickAndCompose(START_TIME + (passes + 1) * busy::PASS_MILLIS);
        if (reference.passes == BUSY_REFERENCES[0].passes) {
            EXPECT_GT(GameCanvas::debris->size(), 0);
            EXPECT_GT(GameCanvas::floatingTexts->size(), 0);
        }
        EXPECT_EQ(GameCanvas::state, GameCanvas::STATE_PLAY);
        const std::vector<std::uint8_t> frame = readFrame(windowWidth, windowHeight);
        const std::uint64_t hash = frameHash(frame);
        EXPECT_EQ(hash, reference.hash)
            << std::hex << "0x" << hash << std::dec << " after " << reference.passes
            << " passes; frame kept in "
            << keepFrame(frame, windowWidth, windowHeight, "busy-frame-" + std::to_string(reference.passes));
    }
}

} // namespace
