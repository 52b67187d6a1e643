#ifndef QCL_IO_DDATAOUTPUTSTREAM_H
#define QCL_IO_DDATAOUTPUTSTREAM_H

#include <cstdint>

#include "io/DFilterOutputStream.h"

namespace qcl {
namespace io {

class DDataOutputStream;
using DDataOutputStreamPtr = lang::DPtr<DDataOutputStream, DFilterOutputStreamPtr>;

// Writes typed values in the byte format of the saved record and the language packs. The
// layout is not plain big-endian: a 32-bit value is its low 16-bit half first, and a 64-bit
// value is its low 32 bits twice. Records on users' machines depend on these bytes.
class DDataOutputStream : public DFilterOutputStream {
public:
    static constexpr const char* CLASS_NAME = "DDataOutputStream";
    // The largest text byte count the 16-bit count field holds.
    static constexpr int MAX_UTF_BYTES = 65535;

    explicit DDataOutputStream(const DOutputStreamPtr& output)
        : DFilterOutputStream(output)
    {
    }

    lang::DClass* getClass() override;

    // The low 16 bits, high byte first.
    void writeShort(int v);
    // writeShort of the low half, then of the high half: 0x01020304 gives 03 04 01 02.
    void writeInt(std::int32_t v);
    // writeInt of the low 32 bits, twice; the high 32 bits are not stored.
    void writeLong(std::int64_t v);
    // One byte, 1 or 0.
    void writeBoolean(bool flag);
    // The byte count as writeShort, then the text's bytes in the ANSI code page in one array
    // write. A text of more than MAX_UTF_BYTES bytes throws DIOException before anything is
    // written, since its count would not fit.
    void writeUTF(const lang::DStringPtr& s);
    // Two bytes per character, low byte first, no count, in one array write.
    void writeChars(const lang::DStringPtr& s);

    static void initStatics(int init, int priority);
    static lang::DClassPtr classRecord;
};

} // namespace io
} // namespace qcl

#endif
