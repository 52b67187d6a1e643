/*
 * Builds the MIDP statics before the game's, starts the library unless it already runs, and only
 * then lets the base class set up the window from whose surface the image and its Graphics are
 * made. TearDown goes the other way and releases the game statics before the MIDP ones.
 */
#ifndef PELLUMO_TESTS_GAME_UI_GAMEWINDOW_H
#define PELLUMO_TESTS_GAME_UI_GAMEWINDOW_H

#include "game/GameCanvas.h"
#include "game/core/GameUnits.h"
#include "game/ui/UiTest.h"
#include "microedition/MidpStaticUnits.h"
#include "microedition/lcdui/Image.h"
#include "support/VideoWindow.h"

// A window test with the MIDP and game statics built around it, the library started and the
// screen's Graphics at hand, as the game paints into it.
class GameWindowTest : public VideoWindowTest {
protected:
    void SetUp() override
    {
        midp = javax::microedition::midpStaticUnits(&midpCount);
        qcl::lang::buildStaticUnits(midp, midpCount);
        game = gameUnits(&gameCount);
        qcl::lang::buildStaticUnits(game, gameCount);
        if (!qcl::lang::DSystem::initialized)
            qcl::lang::DSystem::initialize(0);
        VideoWindowTest::SetUp();
        // A skipped test leaves screen and g null, so a derived SetUp has to ask IsSkipped() again
        // before it paints.
        if (IsSkipped())
            return;
        screen = new javax::microedition::lcdui::Image(screenSurface);
        g = screen->getGraphics();
    }

    void TearDown() override
    {
        // The world is cleared while the statics are still built, and the image is dropped before
        // the base class takes its window down.
        GameCanvas::clearWorld();
        g = nullptr;
        screen = nullptr;
        VideoWindowTest::TearDown();
        qcl::lang::releaseStaticUnits(game, gameCount);
        qcl::lang::releaseStaticUnits(midp, midpCount);
    }

    javax::microedition::lcdui::ImagePtr screen;
    javax::microedition::lcdui::GraphicsPtr g;

private:
    const qcl::lang::DStaticUnit* midp = nullptr;
    std::size_t midpCount = 0;
    const qcl::lang::DStaticUnit* game = nullptr;
    std::size_t gameCount = 0;
};

#endif
