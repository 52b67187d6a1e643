#ifndef QCL_IO_DFILEINPUTSTREAM_H
#define QCL_IO_DFILEINPUTSTREAM_H

#include "io/DFile.h"
#include "io/DFileDescriptor.h"
#include "io/DInputStream.h"

namespace qcl {
namespace io {

// Reads a file through a system handle, one system read per call; nothing is buffered.
class DFileInputStream : public DInputStream {
public:
    static constexpr const char* CLASS_NAME = "DFileInputStream";
    static constexpr int INVALID_HANDLE = -1;

    // Opens an existing file. A missing one fails with DFileNotFoundException "File: " + name +
    // " not found."; any other failure (a folder, no permission) with DIOException "Can't open
    // file: " + name + ". " + the error code and the system's text.
    explicit DFileInputStream(const lang::DStringPtr& fileName);
    // The same on the file's full path.
    explicit DFileInputStream(const DFilePtr& file);
    // Reads the descriptor's handle, opening nothing.
    explicit DFileInputStream(const DFileDescriptorPtr& descriptor);

    using DInputStream::read;
    // The next byte, or -1 at the end (a pipe whose writer has gone ends so too).
    int read() override;
    // One system read of up to len bytes; the count, 0 for len 0, or -1 at the end.
    int read(const lang::DbyteArrayPtr& b, int off, int len) override;
    // Releases the handle unless it is the standard input's; the stream is closed afterwards.
    void close() override;
    // Back to the start of the file.
    void reset() override;
    // Dropping the last reference closes the file.
    void finalize() override;

    lang::DClass* getClass() override;
    static void initStatics(int init, int priority);
    static lang::DClassPtr classRecord;

    int handle;
    // Built on the standard input's descriptor: close leaves the handle open.
    bool standardHandle;

private:
    void open(const lang::DStringPtr& fileName);
    void requireOpen() const;
    [[noreturn]] static void throwReadError(int code);
};

using DFileInputStreamPtr = lang::DPtr<DFileInputStream, DInputStreamPtr>;

} // namespace io
} // namespace qcl

#endif
