#ifndef QCL_IO_DBYTEARRAYINPUTSTREAM_H
#define QCL_IO_DBYTEARRAYINPUTSTREAM_H

#include <cstdint>

#include "io/DInputStream.h"

namespace qcl {
namespace io {

class DByteArrayInputStream;
using DByteArrayInputStreamPtr = lang::DPtr<DByteArrayInputStream, DInputStreamPtr>;

// Delivers the bytes of an array from position up to count; the array is never changed.
class DByteArrayInputStream : public DInputStream {
public:
    static constexpr const char* CLASS_NAME = "DByteArrayInputStream";

    // The whole array.
    explicit DByteArrayInputStream(const lang::DbyteArrayPtr& a);
    // `length` bytes from `offset`, cut at the array's end. A null array throws
    // DNullPointerException, a negative offset or length DIndexOutOfBoundsException.
    DByteArrayInputStream(const lang::DbyteArrayPtr& a, int offset, int length);

    lang::DClass* getClass() override;

    using DInputStream::read;
    int read() override;
    // One block copy of up to len bytes; -1 at the end, 0 for a length of 0.
    int read(const lang::DbyteArrayPtr& b, int off, int len) override;
    // Does nothing; the stream stays readable.
    void close() override;
    // Back to the start of the array, index 0, even when the stream began at an offset.
    void reset() override;

    static void initStatics(int init, int priority);
    static lang::DClassPtr classRecord;

    lang::DbyteArrayPtr array;
    std::int32_t position; // index of the next byte
    std::int32_t count; // one past the last byte delivered; never beyond the array
};

} // namespace io
} // namespace qcl

#endif
