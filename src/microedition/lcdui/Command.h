#ifndef PELLUMO_MICROEDITION_LCDUI_COMMAND_H
#define PELLUMO_MICROEDITION_LCDUI_COMMAND_H

#include <cstdint>

#include "lang/DClass.h"

namespace javax {
namespace microedition {
namespace lcdui {

// A command serves only as an identity: the desktop host shows no commands (the soft keys
// arrive as key codes), so a command keeps nothing of what it was made with.
class Command : public qcl::lang::DObject {
public:
    static constexpr const char* CLASS_NAME = "Command";

    Command(const qcl::lang::DStringPtr& label, std::int32_t commandType, std::int32_t priority);
    ~Command() override;

    qcl::lang::DClass* getClass() override;
    // Null.
    virtual qcl::lang::DStringPtr getLabel();
    // Null.
    virtual qcl::lang::DStringPtr getLongLabel();
    // 0.
    virtual std::int32_t getCommandType();
    // 0.
    virtual std::int32_t getPriority();
    // 0.
    virtual std::int32_t getId();

    static void initStatics(int init, int priority);
    static qcl::lang::DClassPtr classRecord;
};

using CommandPtr = qcl::lang::DPtr<Command, qcl::lang::DObjectPtr>;

} // namespace lcdui
} // namespace microedition
} // namespace javax

#endif
