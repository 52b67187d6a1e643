#ifndef QCL_IO_DDATAINPUTSTREAM_H
#define QCL_IO_DDATAINPUTSTREAM_H

#include <cstdint>

#include "io/DFilterInputStream.h"
#include "lang/DStringBuffer.h"

namespace qcl {
namespace io {

class DDataInputStream;
using DDataInputStreamPtr = lang::DPtr<DDataInputStream, DFilterInputStreamPtr>;

// Reads the typed values that DDataOutputStream writes, and text lines. Where the data ends
// early, the 16-bit, 32-bit, 64-bit and byte readers do not notice and build their result from
// the -1 that the stream answers (the loaders of saved records rely on that); the unsigned
// readers, readFully and readUTF throw DEOFException; readBoolean gives false.
class DDataInputStream : public DFilterInputStream {
public:
    static constexpr const char* CLASS_NAME = "DDataInputStream";
    // Initial room of the line buffer; it grows for longer lines.
    static constexpr int LINE_BUFFER_SIZE = 1200;

    explicit DDataInputStream(const DInputStreamPtr& input);

    lang::DClass* getClass() override;

    // The byte held back by readLine, if any, else the wrapped stream's next byte.
    int read() override;
    // These deliver a held byte first. A length of 0 gives 0 and keeps a held byte.
    int read(const lang::DbyteArrayPtr& b) override;
    int read(const lang::DbyteArrayPtr& b, int off, int len) override;

    // The typed readers below take their bytes from the wrapped stream and do not see a byte
    // held back by readLine; only the reads above, readBoolean and readLine deliver it.

    // Two bytes, high first, 0 to 65535; DEOFException at the end.
    int readUnsignedShort();
    // Two bytes, high first, as a signed 16-bit value; no end test.
    int readShort();
    // The 32-bit form of DDataOutputStream::writeInt; no end test (a missing byte reads as 0xFF).
    std::int32_t readInt();
    // Two 32-bit values: the first is the high word, the second the low word, and a negative low
    // word sets every bit of the high word. No end test.
    std::int64_t readLong();
    // One byte through read(), so a held byte is seen: true when it is not 0. False at the end,
    // so that a record cut short never switches a flag on.
    bool readBoolean();
    // One byte as -128 to 127; no end test (the end reads as -1).
    int readByte();
    // One byte as 0 to 255; DEOFException at the end.
    int readUnsignedByte();
    // Fills the whole array, asking again after short reads; DEOFException at the end, with the
    // bytes read so far left in the array.
    void readFully(const lang::DbyteArrayPtr& b);
    // A 16-bit byte count as readUnsignedShort, then that many bytes decoded as UTF-8 up to the
    // first zero byte among them.
    lang::DStringPtr readUTF();
    // The bytes up to LF, CR, CR LF or the end, one character per byte (U+0000 to U+00FF, no
    // UTF-8 decoding); null at the end of the data. A byte after a lone CR is held back.
    lang::DStringPtr readLine();

    static void initStatics(int init, int priority);
    static lang::DClassPtr classRecord;

    std::int32_t pushBack; // the byte held back by readLine (0 to 255), or -1
    lang::DStringBufferPtr lineBuffer;

private:
    // Stores the held byte at b[off], then up to len - 1 more bytes from the wrapped stream.
    int readAfterHeldByte(const lang::DbyteArrayPtr& b, int off, int len);
};

} // namespace io
} // namespace qcl

#endif
