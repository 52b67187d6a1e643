#ifndef QCL_IO_DRANDOMACCESSFILE_H
#define QCL_IO_DRANDOMACCESSFILE_H

#include <cstdint>

#include "io/DFile.h"

namespace qcl {
namespace nio {
namespace channels {
class DFileChannel;
using DFileChannelPtr = lang::DPtr<DFileChannel, lang::DObjectPtr>;
} // namespace channels
} // namespace nio

namespace io {

// A file opened for reading ("r") or for reading and writing (a mode beginning with "rw"),
// read and written at any position. Nothing is buffered.
class DRandomAccessFile : public lang::DObject {
public:
    static constexpr const char* CLASS_NAME = "DRandomAccessFile";
    static constexpr int INVALID_HANDLE = -1;

    // Mode "r" needs an existing file; "rw" creates a missing one, empty.
    DRandomAccessFile(const DFilePtr& file, const lang::DStringPtr& mode);
    DRandomAccessFile(const lang::DStringPtr& fileName, const lang::DStringPtr& mode);
    ~DRandomAccessFile() override;

    // One byte 0 to 255, or -1 at the end of the file.
    int read();
    // Up to len bytes into b from off; the number read, 0 for len 0, or -1 at the end.
    int read(const lang::DbyteArrayPtr& b, int off, int len);
    int read(const lang::DbyteArrayPtr& b);
    // Writes the low 8 bits of v.
    void write(int v);
    void write(const lang::DbyteArrayPtr& b, int off, int len);
    void write(const lang::DbyteArrayPtr& b);

    void seek(std::int64_t position);
    std::int64_t length();
    // The file is exactly n bytes long afterwards; a file pointer beyond n moves to n.
    void setLength(std::int64_t n);
    // Releases the handle; a second call does nothing.
    void close();

    // A new channel on this file at every call.
    nio::channels::DFileChannelPtr getChannel();
    // Locks a region exclusively (the shared flag is not honoured); false when this or another
    // process holds an overlapping region, or the file is closed.
    bool lockRegion(std::int64_t position, std::int64_t size, bool shared);
    // Unlocks a region locked before with the same position and size; otherwise nothing.
    void unlockRegion(std::int64_t position, std::int64_t size);

    // Dropping the last reference closes the file; a failure of that close is dropped.
    void finalize() override;
    lang::DClass* getClass() override;
    static void initStatics(int init, int priority);
    static lang::DClassPtr classRecord;

    bool readWrite;
    int handle;

private:
    void open(const lang::DStringPtr& fileName, const lang::DStringPtr& mode);
    void requireOpen() const;
    [[noreturn]] static void throwSystemError(int code);
};

using DRandomAccessFilePtr = lang::DPtr<DRandomAccessFile, lang::DObjectPtr>;

} // namespace io
} // namespace qcl

#endif
