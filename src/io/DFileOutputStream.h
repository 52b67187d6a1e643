#ifndef QCL_IO_DFILEOUTPUTSTREAM_H
#define QCL_IO_DFILEOUTPUTSTREAM_H

#include "io/DFile.h"
#include "io/DFileDescriptor.h"
#include "io/DOutputStream.h"

namespace qcl {
namespace io {

// Writes a file through a system handle, one system write per call; nothing is buffered.
class DFileOutputStream : public DOutputStream {
public:
    static constexpr const char* CLASS_NAME = "DFileOutputStream";
    static constexpr int INVALID_HANDLE = -1;

    // Creates the file, or empties an existing one.
    explicit DFileOutputStream(const lang::DStringPtr& fileName);
    // With append, opens the file (creating it when missing) and writes after its bytes.
    DFileOutputStream(const lang::DStringPtr& fileName, bool append);
    explicit DFileOutputStream(const DFilePtr& file);
    DFileOutputStream(const DFilePtr& file, bool append);
    // Writes to the descriptor's handle, opening nothing; the name stays null.
    explicit DFileOutputStream(const DFileDescriptorPtr& descriptor);
    ~DFileOutputStream() override;

    using DOutputStream::write;
    void write(int b) override;
    // One system write of len bytes from b[off].
    void write(const lang::DbyteArrayPtr& b, int off, int len) override;
    // Releases the handle unless it is the standard output's. A failed release still leaves
    // the stream closed: the handle is never released twice.
    void close() override;
    // Dropping the last reference closes the file; a failure of that close is dropped.
    void finalize() override;

    lang::DClass* getClass() override;
    static void initStatics(int init, int priority);
    static lang::DClassPtr classRecord;

    int handle;
    lang::DStringPtr name;
    // Built on the standard output's descriptor: close leaves the handle open.
    bool standardHandle;

private:
    void open(const lang::DStringPtr& fileName, bool append);
};

using DFileOutputStreamPtr = lang::DPtr<DFileOutputStream, DOutputStreamPtr>;

} // namespace io
} // namespace qcl

#endif
