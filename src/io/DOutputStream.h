#ifndef QCL_IO_DOUTPUTSTREAM_H
#define QCL_IO_DOUTPUTSTREAM_H

#include "io/DInputStream.h" // checkArrayRange

namespace qcl {
namespace io {

// A sink of bytes; every write takes the low 8 bits of its value. Nothing here buffers.
class DOutputStream : public lang::DObject {
public:
    static constexpr const char* CLASS_NAME = "DOutputStream";

    DOutputStream() = default;

    lang::DClass* getClass() override;

    // Writes the low 8 bits of b.
    virtual void write(int b) = 0;
    // write(b, 0, length of b).
    virtual void write(const lang::DbyteArrayPtr& b);
    // One write(int) per byte, each byte sign-extended (-128 to 127).
    virtual void write(const lang::DbyteArrayPtr& b, int off, int len);
    // Does nothing.
    virtual void flush();
    // Does nothing.
    virtual void close();

    static void initStatics(int init, int priority);
    static lang::DClassPtr classRecord;
};

using DOutputStreamPtr = lang::DPtr<DOutputStream, lang::DObjectPtr>;

} // namespace io
} // namespace qcl

#endif
