#ifndef PELLUMO_GAME_CONTENT_RESARRAY_H
#define PELLUMO_GAME_CONTENT_RESARRAY_H

#include <cstdint>

#include "game/content/Res.h"
#include "lang/DArrays.h"

// The slots of the resource registry: an array of Res references.
class ResArray : public qcl::lang::DObjectArray {
public:
    explicit ResArray(std::int32_t count)
        : DObjectArray(count)
    {
    }

    // The record in a slot (unchecked index), null for an empty slot.
    ResPtr get(std::int32_t index) const { return qcl::lang::ptrCast<ResPtr>(data[index]); }
};
using ResArrayPtr = qcl::lang::DPtr<ResArray, qcl::lang::DObjectArrayPtr>;

#endif
