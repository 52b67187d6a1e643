#ifndef PELLUMO_GAME_UI_BUTTON_H
#define PELLUMO_GAME_UI_BUTTON_H

#include <cstdint>

#include "lang/DClass.h"
#include "lang/DObject.h"

// A plain record of seven ints and one reference. Nothing in the game creates one.
class Button : public qcl::lang::DObject {
public:
    static constexpr const char* CLASS_NAME = "Button";

    ~Button() override;

    qcl::lang::DClass* getClass() override;
    static void initStatics(int init, int priority);
    static qcl::lang::DClassPtr classRecord;
};
using ButtonPtr = qcl::lang::DPtr<Button, qcl::lang::DObjectPtr>;

#endif
