/*
 * Keeps the descriptor's statics: the class record is made by the build call, while the shared
 * standard descriptors start null and are only released here.
 */
#include "io/DFileDescriptor.h"

namespace qcl {
namespace io {

lang::DClassPtr DFileDescriptor::classRecord;
DFileDescriptorPtr DFileDescriptor::in;
DFileDescriptorPtr DFileDescriptor::out;

lang::DClass* DFileDescriptor::getClass()
{
    return classRecord.get();
}

void DFileDescriptor::initStatics(int init, int)
{
    if (init == lang::STATICS_BUILD) {
        classRecord = new lang::DClass("qcl.io.DFileDescriptor", "qcl.lang.DObject", nullptr, true);
    } else {
        classRecord = nullptr;
        in = nullptr;
        // From here on isStandardHandle matches no output handle.
        out = nullptr;
    }
}

} // namespace io
} // namespace qcl
