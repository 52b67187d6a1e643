#ifndef QCL_IO_DFILEDESCRIPTOR_H
#define QCL_IO_DFILEDESCRIPTOR_H

#include "lang/DClass.h"

namespace qcl {
namespace io {

class DFileDescriptor;
using DFileDescriptorPtr = lang::DPtr<DFileDescriptor, lang::DObjectPtr>;

// A handle that the system already has open. Destroying a descriptor never closes its handle.
class DFileDescriptor : public lang::DObject {
public:
    static constexpr const char* CLASS_NAME = "DFileDescriptor";

    explicit DFileDescriptor(int systemHandle)
        : handle(systemHandle)
    {
    }

    lang::DClass* getClass() override;
    static void initStatics(int init, int priority);
    static lang::DClassPtr classRecord;

    // The standard input and output while the library is initialized, null otherwise. File
    // streams never close the handle of a descriptor held here.
    static DFileDescriptorPtr in;
    static DFileDescriptorPtr out;

    int handle;
};

// Whether `handle` is that of the standard descriptor `standard` (null: none).
inline bool isStandardHandle(int handle, const DFileDescriptorPtr& standard)
{
    return standard != nullptr && standard.get()->handle == handle;
}

} // namespace io
} // namespace qcl

#endif
