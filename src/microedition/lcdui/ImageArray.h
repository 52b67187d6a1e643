#ifndef PELLUMO_MICROEDITION_LCDUI_IMAGEARRAY_H
#define PELLUMO_MICROEDITION_LCDUI_IMAGEARRAY_H

#include "lang/DArrays.h"
#include "microedition/lcdui/Image.h"

namespace javax {
namespace microedition {
namespace lcdui {

// An object array of images; it has no class record of its own.
class ImageArray : public qcl::lang::DObjectArray {
public:
    explicit ImageArray(std::int32_t count)
        : DObjectArray(count)
    {
    }

    // The element at index as an image (unchecked index).
    ImagePtr get(std::int32_t index) const { return qcl::lang::ptrCast<ImagePtr>(data[index]); }
};
using ImageArrayPtr = qcl::lang::DPtr<ImageArray, qcl::lang::DObjectArrayPtr>;

} // namespace lcdui
} // namespace microedition
} // namespace javax

#endif
