#ifndef PELLUMO_GAME_CONTENT_RES_H
#define PELLUMO_GAME_CONTENT_RES_H

#include <cstdint>

#include "lang/DArrays.h"
#include "lang/DClass.h"
#include "lang/DObject.h"
#include "microedition/lcdui/ImageArray.h"

// A registered resource: its images and how they are cut, filled, framed, captioned and
// animated, as its section of the settings file defines them.
class Res : public qcl::lang::DObject {
public:
    static constexpr const char* CLASS_NAME = "Res";

    Res();
    ~Res() override;

    qcl::lang::DClass* getClass() override;
    static qcl::lang::DObject* newInstance();
    static void initStatics(int init, int priority);
    static qcl::lang::DClassPtr classRecord;

    std::int32_t type;
    javax::microedition::lcdui::ImageArrayPtr images;
    std::int32_t frameWidth;
    std::int32_t frameHeight;
    qcl::lang::DintArrayPtr imageMap;
    qcl::lang::DintArrayPtr background;
    qcl::lang::DintArrayPtr layout;
    qcl::lang::DintArrayPtr caption;
    qcl::lang::DintArrayPtr anim;
    std::int32_t ttl;
    qcl::lang::DObjectArrayPtr font;
    std::int32_t offset;
    bool isAlias;
    std::int32_t aliasIndex;
    qcl::lang::DbyteArrayPtr map;
};
using ResPtr = qcl::lang::DPtr<Res, qcl::lang::DObjectPtr>;

#endif
