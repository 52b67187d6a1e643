#ifndef QCL_IO_DPRINTSTREAM_H
#define QCL_IO_DPRINTSTREAM_H

#include "io/DFilterOutputStream.h"

namespace qcl {
namespace io {

// Prints texts over another stream, one byte per character.
class DPrintStream : public DFilterOutputStream {
public:
    static constexpr const char* CLASS_NAME = "DPrintStream";

    explicit DPrintStream(const DOutputStreamPtr& output)
        : DFilterOutputStream(output)
    {
    }

    // The low 8 bits of each character, in one array write; no code-page conversion.
    void print(const lang::DStringPtr& s);
    // CR LF, one byte write each.
    void println();
    void println(const lang::DStringPtr& s);

    lang::DClass* getClass() override;
    static void initStatics(int init, int priority);
    static lang::DClassPtr classRecord;
};

using DPrintStreamPtr = lang::DPtr<DPrintStream, DFilterOutputStreamPtr>;

} // namespace io
} // namespace qcl

#endif
