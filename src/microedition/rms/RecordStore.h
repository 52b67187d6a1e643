#ifndef MIDP_RMS_RECORDSTORE_H
#define MIDP_RMS_RECORDSTORE_H

#include <cstdint>

#include "lang/DArrays.h"
#include "lang/DClass.h"

namespace javax {
namespace microedition {
namespace rms {

class RecordStore;
using RecordStorePtr = qcl::lang::DPtr<RecordStore, qcl::lang::DObjectPtr>;

// A record store kept as one file in the per-user data folder, holding exactly the bytes of
// the record added last. Every store object works on the file of the store opened last.
class RecordStore : public qcl::lang::DObject {
public:
    static constexpr const char* CLASS_NAME = "RecordStore";

    qcl::lang::DClass* getClass() override;
    virtual void closeRecordStore();
    // Replaces the file with count bytes of data from offset on; returns record number 0.
    virtual int addRecord(const qcl::lang::DbyteArrayPtr& data, int offset, int count);
    virtual void setRecord(int recordId, const qcl::lang::DbyteArrayPtr& data, int offset, int count);
    // The whole file; the record number is not used. A file that is not there throws
    // DFileNotFoundException; one that is there but cannot be read throws DIOException.
    virtual qcl::lang::DbyteArrayPtr getRecord(int recordId);

    // A store whose file is `name` in the data folder; a name that is empty or would leave the
    // folder throws DIllegalArgumentException. Nothing is created on the disc but the folders;
    // temporary files an interrupted save of this store left behind are removed.
    static RecordStorePtr openRecordStore(const qcl::lang::DStringPtr& name, bool createIfNecessary);
    static void deleteRecordStore(const qcl::lang::DStringPtr& name);
    static qcl::lang::DObject* newInstance();

    static void initStatics(int init, int priority);
    static qcl::lang::DClassPtr classRecord;
    // The file of the store opened last; null before the first open.
    static qcl::lang::DStringPtr currentPath;
};

} // namespace rms
} // namespace microedition
} // namespace javax

#endif
