#ifndef QCL_IO_DBYTEARRAYOUTPUTSTREAM_H
#define QCL_IO_DBYTEARRAYOUTPUTSTREAM_H

#include "io/DOutputStream.h"
#include "lang/DStringBuffer.h"

namespace qcl {
namespace io {

class DByteArrayOutputStream;
using DByteArrayOutputStreamPtr = lang::DPtr<DByteArrayOutputStream, DOutputStreamPtr>;

// Collects the bytes written in memory. Each byte is kept as one character, sign-extended to
// 16 bits (0x80 is kept as U+FF80), which is what toString shows.
class DByteArrayOutputStream : public DOutputStream {
public:
    static constexpr const char* CLASS_NAME = "DByteArrayOutputStream";
    // Initial room of a stream made without a size.
    static constexpr int DEFAULT_SIZE = 40;

    DByteArrayOutputStream();
    // `size` only presets the room; the stream grows for any number of bytes.
    explicit DByteArrayOutputStream(int size);

    // The bytes written so far, one character each.
    lang::DStringPtr toString() override;
    lang::DClass* getClass() override;

    using DOutputStream::write;
    void write(int b) override;
    void write(const lang::DbyteArrayPtr& b, int off, int len) override;
    // Does nothing; bytes written afterwards are still collected.
    void close() override;

    // A new array of the bytes written so far; the stream keeps them.
    lang::DbyteArrayPtr toByteArray() const;

    // The factory of the class record: a stream of the default size.
    static lang::DObject* newInstance();

    static void initStatics(int init, int priority);
    static lang::DClassPtr classRecord;

    lang::DStringBufferPtr buffer;
};

} // namespace io
} // namespace qcl

#endif
