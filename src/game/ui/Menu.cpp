#include "game/ui/Menu.h"

using namespace qcl::lang;

DClassPtr Menu::classRecord;
std::int32_t Menu::hitIndex = -1;
std::int32_t Menu::hitX = 0;
std::int32_t Menu::hitY = 0;
std::int32_t Menu::pressedIndex = -1;
std::int32_t Menu::hoverIndex = -1;
std::int32_t Menu::contentHeight = 0;

Menu::Menu() = default;

Menu::~Menu() = default;

DClass* Menu::getClass()
{
    return classRecord.get();
}

void Menu::initStatics(int init, int)
{
    if (init == STATICS_BUILD)
        classRecord = new DClass("Menu", "qcl.lang.DObject", nullptr, true);
    else
        classRecord = nullptr;
}
