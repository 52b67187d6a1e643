#ifndef QCL_IO_DFILTEROUTPUTSTREAM_H
#define QCL_IO_DFILTEROUTPUTSTREAM_H

#include "io/DOutputStream.h"

namespace qcl {
namespace io {

// Passes every operation unchanged to the wrapped stream. A null wrapped stream is accepted and
// fails at first use with "null DOutputStream pointer".
class DFilterOutputStream : public DOutputStream {
public:
    static constexpr const char* CLASS_NAME = "DFilterOutputStream";

    explicit DFilterOutputStream(const DOutputStreamPtr& output)
        : out(output)
    {
    }

    lang::DClass* getClass() override;

    void write(int b) override;
    // Forwarded as the one-argument write of the wrapped stream.
    void write(const lang::DbyteArrayPtr& b) override;
    void write(const lang::DbyteArrayPtr& b, int off, int len) override;
    void flush() override;
    void close() override;

    static void initStatics(int init, int priority);
    static lang::DClassPtr classRecord;

    DOutputStreamPtr out;
};

using DFilterOutputStreamPtr = lang::DPtr<DFilterOutputStream, DOutputStreamPtr>;

} // namespace io
} // namespace qcl

#endif
