#ifndef QCL_IO_DFILTERINPUTSTREAM_H
#define QCL_IO_DFILTERINPUTSTREAM_H

#include "io/DInputStream.h"

namespace qcl {
namespace io {

// Passes every operation unchanged to the wrapped stream. A null wrapped stream is accepted and
// fails at first use with "null DInputStream pointer".
class DFilterInputStream : public DInputStream {
public:
    static constexpr const char* CLASS_NAME = "DFilterInputStream";

    explicit DFilterInputStream(const DInputStreamPtr& input)
        : in(input)
    {
    }

    lang::DClass* getClass() override;

    int read() override;
    // Forwarded as the one-argument read of the wrapped stream.
    int read(const lang::DbyteArrayPtr& b) override;
    int read(const lang::DbyteArrayPtr& b, int off, int len) override;
    void close() override;
    void reset() override;

    static void initStatics(int init, int priority);
    static lang::DClassPtr classRecord;

    DInputStreamPtr in;
};

using DFilterInputStreamPtr = lang::DPtr<DFilterInputStream, DInputStreamPtr>;

} // namespace io
} // namespace qcl

#endif
