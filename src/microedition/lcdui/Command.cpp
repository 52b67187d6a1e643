/*
 * Implements a command without state: the constructor drops its arguments and the getters return
 * fixed values, so two commands differ only by object.
 */
#include "microedition/lcdui/Command.h"

namespace javax {
namespace microedition {
namespace lcdui {

using namespace qcl::lang;

DClassPtr Command::classRecord;

Command::Command(const DStringPtr&, std::int32_t, std::int32_t) { }

Command::~Command() = default;

DClass* Command::getClass()
{
    return classRecord.get();
}

DStringPtr Command::getLabel()
{
    return nullptr;
}

DStringPtr Command::getLongLabel()
{
    return nullptr;
}

std::int32_t Command::getCommandType()
{
    return 0;
}

std::int32_t Command::getPriority()
{
    return 0;
}

std::int32_t Command::getId()
{
    return 0;
}

void Command::initStatics(int init, int)
{
    // The factory is null because the sole constructor takes arguments, so a record could not
    // create a command without them.
    buildClassRecord(
        classRecord, init, "javax.microedition.lcdui.Command", "qcl.lang.DObject", nullptr, true);
}

} // namespace lcdui
} // namespace microedition
} // namespace javax
