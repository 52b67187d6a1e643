#ifndef QCL_LANG_DCLASSLOADER_H
#define QCL_LANG_DCLASSLOADER_H

#include "lang/DClass.h"
#include "util/DHashtable.h"

namespace qcl {
namespace lang {

class DClassLoader;
using DClassLoaderPtr = DPtr<DClassLoader, DObjectPtr>;

// The registry of class records by dotted name. Its one instance is made by the first record
// and never released, so every registered record lives to the end of the process.
class DClassLoader : public DObject {
public:
    static constexpr const char* CLASS_NAME = "DClassLoader";

    DClassLoader();
    ~DClassLoader() override;

    // The one instance, made with an empty registry on the first call.
    static DClassLoaderPtr getSystemClassLoader();

    // Stores the record under its name; a record registered before under that name is dropped.
    void registerClass(const DClassPtr& record);
    // The record registered under name, or null.
    DClassPtr findClass(const DStringPtr& className);
    // The record registered under name; throws DClassNotFoundException when there is none.
    DClassPtr loadClass(const DStringPtr& className);

    DClass* getClass() override;

    static void initStatics(int init, int priority);
    static DClassPtr classRecord;
    // Holds one reference that is never given back.
    static DClassLoader* systemClassLoader;

    qcl::util::DHashtablePtr classes;
};

} // namespace lang
} // namespace qcl

#endif
