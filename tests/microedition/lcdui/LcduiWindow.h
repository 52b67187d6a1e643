#ifndef PELLUMO_TESTS_MICROEDITION_LCDUI_LCDUIWINDOW_H
#define PELLUMO_TESTS_MICROEDITION_LCDUI_LCDUIWINDOW_H

#include "microedition/MidpStaticUnits.h"
#include "support/VideoWindow.h"

// A window test with the MIDP classes' statics built around it, as the program has them.
class LcduiWindowTest : public VideoWindowTest {
protected:
    void SetUp() override
    {
        units = javax::microedition::midpStaticUnits(&count);
        qcl::lang::buildStaticUnits(units, count);
        VideoWindowTest::SetUp();
    }

    void TearDown() override
    {
        VideoWindowTest::TearDown();
        qcl::lang::releaseStaticUnits(units, count);
    }

    const qcl::lang::DStaticUnit* units = nullptr;
    std::size_t count = 0;
};

#endif
