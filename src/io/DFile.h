#ifndef QCL_IO_DFILE_H
#define QCL_IO_DFILE_H

#include <cstdint>

#include "lang/DArrays.h"
#include "lang/DString.h"

namespace qcl {
namespace io {

class DFile;
using DFilePtr = lang::DPtr<DFile, lang::DObjectPtr>;

// The entries of a folder as files.
class DFileArray : public lang::DObjectArray {
public:
    explicit DFileArray(std::int32_t count)
        : DObjectArray(count)
    {
    }
};
using DFileArrayPtr = lang::DPtr<DFileArray, lang::DObjectArrayPtr>;

// A file or folder named by its full path. Holds nothing open: every question asks the system
// again. Full paths are made lexically ("." and ".." are resolved without following links).
class DFile : public lang::DObject {
public:
    static constexpr const char* CLASS_NAME = "DFile";

    explicit DFile(const lang::DStringPtr& path);
    // The parent's full path, the separator and the child; the child alone when that is empty.
    DFile(const DFilePtr& parent, const lang::DStringPtr& child);
    // The same with a parent path; a null or empty parent gives the child alone.
    DFile(const lang::DStringPtr& parent, const lang::DStringPtr& child);
    ~DFile() override;

    bool exists();
    bool isFile();
    bool isDirectory();
    // Existing, not a folder, and writable by this process.
    bool canWrite();
    // Size in bytes; 0 for a missing file or a folder.
    std::int64_t length();
    // Time of the last change in whole seconds, as milliseconds since 1970 UTC; 0 when missing.
    std::int64_t lastModified();

    // The full path up to its last separator; "/" for an entry of the root; null for the root.
    lang::DStringPtr getParent();
    DFilePtr getParentFile();
    // The folder's entries without "." and "..", in the system's order; null when there are
    // none or this is not a readable folder.
    lang::DStringArrayPtr list();
    DFileArrayPtr listFiles();

    // Makes the file, empty, when no entry of that name exists; false when one does.
    bool createNewFile();
    // Removes a file (never a folder).
    bool deleteFile();
    bool mkdir();
    // Makes the missing folders, outermost first; false when the last one exists already.
    bool mkdirs();

    // A new empty file prefix + number + suffix (".tmp" when null) in the folder, or in the
    // temporary folder when that is null. The number counts up through the run.
    static DFilePtr createTempFile(
        const lang::DStringPtr& prefix, const lang::DStringPtr& suffix, const DFilePtr& folder);
    static DFilePtr createTempFile(const lang::DStringPtr& prefix, const lang::DStringPtr& suffix);
    // $TMPDIR when set, "/tmp" otherwise; taken once per run.
    static lang::DStringPtr getTempDirectory();

    lang::DClass* getClass() override;
    static void initStatics(int init, int priority);
    static lang::DClassPtr classRecord;

    static lang::DStringPtr separator;
    static lang::DStringPtr tempDirectory;
    static constexpr lang::wchar separatorChar = u'/';
    static std::int32_t tempCounter;

    lang::DStringPtr fullPath;
    lang::DStringPtr name;

private:
    void setPath(const lang::DStringPtr& path);
    // Creates the file with O_EXCL; false when an entry of that name exists.
    bool createExclusive(int permissions);
    // The naming loop of createTempFile; the caller holds the naming lock.
    static DFilePtr createNumberedFile(
        const lang::DStringPtr& prefix, const lang::DStringPtr& suffix, const DFilePtr& folder);
};

} // namespace io
} // namespace qcl

#endif
