#ifndef PELLUMO_MICROEDITION_LCDUI_DISPLAY_H
#define PELLUMO_MICROEDITION_LCDUI_DISPLAY_H

#include "lang/DClass.h"
#include "microedition/midlet/MIDlet.h"

namespace javax {
namespace microedition {
namespace lcdui {

class Display;
using DisplayPtr = qcl::lang::DPtr<Display, qcl::lang::DObjectPtr>;

// The application's display. The desktop host shows the one game canvas itself, so no
// application gets a display object.
class Display : public qcl::lang::DObject {
public:
    static constexpr const char* CLASS_NAME = "Display";

    Display();
    ~Display() override;

    qcl::lang::DClass* getClass() override;

    // Always null, whatever the application.
    static DisplayPtr getDisplay(const midlet::MIDletPtr& application);
    // Does nothing; displayable is the canvas to show.
    void setCurrent(const qcl::lang::DObjectPtr& displayable);

    static qcl::lang::DObject* newInstance();
    static void initStatics(int init, int priority);
    static qcl::lang::DClassPtr classRecord;
};

} // namespace lcdui
} // namespace microedition
} // namespace javax

#endif
