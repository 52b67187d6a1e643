/*
 * Checks that the command and display classes keep no state: getters answer null or zero whatever
 * the constructor was given, and no application is ever handed a display. It also checks the class
 * records, including their release and rebuilding through the static units that the fixture's base
 * supplies.
 */
#include <gtest/gtest.h>

#include "microedition/MidpTestUnits.h"
#include "microedition/lcdui/Command.h"
#include "microedition/lcdui/Display.h"
#include "microedition/midlet/MIDlet.h"

using namespace javax::microedition;
using namespace qcl::lang;

namespace {

// Adds nothing to its base; it only gives the tests a suite name of their own. The units and count
// used at the end are inherited.
class MidpClasses : public MidpUnitsTest { };

TEST_F(MidpClasses, ACommandKeepsNothingOfWhatItWasMadeWith)
{
    // The rows include an empty and a missing label and a negative type, so zero results cannot
    // come from the input by chance.
    const struct {
        const char* label;
        int type;
        int priority;
    } cases[] = { { "Back", 2, 1 }, { "", 0, 0 }, { nullptr, -5, 1000 } };
    for (const auto& c : cases) {
        // A missing label is passed as a null pointer instead of being turned into a string first.
        lcdui::CommandPtr command(
            new lcdui::Command(c.label != nullptr ? DStringPtr(c.label) : nullptr, c.type, c.priority));
        EXPECT_TRUE(command->getLabel().isNull());
        EXPECT_TRUE(command->getLongLabel().isNull());
        EXPECT_EQ(command->getCommandType(), 0);
        EXPECT_EQ(command->getPriority(), 0);
        EXPECT_EQ(command->getId(), 0);
        EXPECT_EQ(command->getClass(), lcdui::Command::classRecord.get());
    }
}

TEST_F(MidpClasses, NoApplicationGetsADisplay)
{
    midlet::MIDletPtr application(new midlet::MIDlet());
    EXPECT_TRUE(lcdui::Display::getDisplay(application).isNull());
    // A missing application gets the same answer as a real one, without an exception.
    EXPECT_TRUE(lcdui::Display::getDisplay(nullptr).isNull());
    application->notifyDestroyed();

    lcdui::DisplayPtr display(new lcdui::Display());
    display->setCurrent(application);
    display->setCurrent(nullptr);
    // Both counts are still 1, so the display does not hold on to the application it was given.
    EXPECT_EQ(display->getReferenceCount(), 1);
    EXPECT_EQ(application->getReferenceCount(), 1);
}

TEST_F(MidpClasses, ClassRecords)
{
    const struct {
        DClass* record;
        const char* name;
        bool hasFactory;
    } cases[] = {
        { midlet::MIDlet::classRecord.get(), "javax.microedition.midlet.MIDlet", true },
        { lcdui::Display::classRecord.get(), "javax.microedition.lcdui.Display", true },
        { lcdui::Command::classRecord.get(), "javax.microedition.lcdui.Command", false },
    };
    for (const auto& c : cases) {
        // Fatal, since every check below goes through the record.
        ASSERT_NE(c.record, nullptr) << c.name;
        EXPECT_STREQ(c.record->getName()->toCString(), c.name);
        EXPECT_STREQ(c.record->baseName->toCString(), "qcl.lang.DObject") << c.name;
        EXPECT_TRUE(c.record->isClass) << c.name;
        EXPECT_EQ(c.record->interfaces->length, 0) << c.name;
        // A command has no factory, so code that creates objects from records must test for null
        // first.
        ASSERT_EQ(c.record->factory != nullptr, c.hasFactory) << c.name;
        if (c.hasFactory) {
            // A factory's object answers with the record that made it.
            DObjectPtr made(c.record->factory());
            EXPECT_EQ(made->getClass(), c.record) << c.name;
        }
    }
}

TEST_F(MidpClasses, RecordsAreReleasedWithTheUnits)
{
    qcl::lang::releaseStaticUnits(units, count);
    EXPECT_TRUE(midlet::MIDlet::classRecord.isNull());
    EXPECT_TRUE(lcdui::Display::classRecord.isNull());
    EXPECT_TRUE(lcdui::Command::classRecord.isNull());
    // The units are shared by the whole process, so they are built again; otherwise whatever runs
    // next would find null records.
    qcl::lang::buildStaticUnits(units, count);
}

} // namespace
