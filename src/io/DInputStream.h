#ifndef QCL_IO_DINPUTSTREAM_H
#define QCL_IO_DINPUTSTREAM_H

#include "lang/DArrays.h"
#include "lang/DClass.h"

namespace qcl {
namespace io {

// Refuses a null array (DNullPointerException) or a range off..off+len outside it
// (DIndexOutOfBoundsException), both without a message. The sum is taken in 64 bits, so an
// offset near the largest int cannot wrap into range. Shared by every stream's array operations.
void checkArrayRange(const lang::DbyteArrayPtr& b, int off, int len);

// A source of bytes. Bytes are 0 to 255; -1 is the end of the data. Nothing here buffers.
class DInputStream : public lang::DObject {
public:
    static constexpr const char* CLASS_NAME = "DInputStream";

    DInputStream() = default;

    lang::DClass* getClass() override;

    // The next byte, or -1 at the end.
    virtual int read() = 0;
    // read(b, 0, length of b).
    virtual int read(const lang::DbyteArrayPtr& b);
    // Up to len bytes into b from off, one read() each: the count stored, or -1 when the end
    // came before the first byte. A length of 0 gives 0 without reading.
    virtual int read(const lang::DbyteArrayPtr& b, int off, int len);
    // Does nothing.
    virtual void close();
    // Does nothing.
    virtual void reset();

    static void initStatics(int init, int priority);
    static lang::DClassPtr classRecord;
};

using DInputStreamPtr = lang::DPtr<DInputStream, lang::DObjectPtr>;

} // namespace io
} // namespace qcl

#endif
