#include "io/ResourceRoot.h"

#include <unistd.h>
#include <vector>

#include "io/DFileInputStream.h"
#include "io/DIOException.h"

namespace qcl {
namespace io {

using lang::DString;
using lang::DStringPtr;
using lang::wchar;

namespace {

// Room of the path buffer for a name's encoded bytes, the terminator not counted.
constexpr int MAX_NAME_BYTES = 1023;

std::string& rootFolder()
{
    static std::string root;
    return root;
}

// The folder of the running executable, or "." when the system cannot tell.
std::string executableFolder()
{
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return ".";
        if (static_cast<std::size_t>(length) < buffer.size()) {
            const std::string path(buffer.data(), static_cast<std::size_t>(length));
            const std::size_t slash = path.rfind('/');
            if (slash == std::string::npos)
                return ".";
            return slash == 0 ? std::string("/") : path.substr(0, slash);
        }
        buffer.resize(buffer.size() * 2);
    }
}

// Bytes of a character in the encoding of resource names: U+0000 takes two.
int encodedSize(wchar c)
{
    if (c >= 0x0001 && c <= 0x007F)
        return 1;
    return c <= 0x07FF ? 2 : 3;
}

bool isParentPart(const wchar* chars, int begin, int end)
{
    return end - begin == 2 && chars[begin] == u'.' && chars[begin + 1] == u'.';
}

// Whether a name, its leading "/" dropped, stays inside the resource root.
bool staysInside(const DStringPtr& name)
{
    const int length = name->length();
    const wchar* chars = name->getChars();
    if (length == 0 || chars[0] == u'/')
        return false;
    int bytes = 0;
    for (int i = 0; i < length; ++i) {
        // A NUL would end the system's path early, so the name opened would not be the one checked.
        if (chars[i] == 0)
            return false;
        bytes += encodedSize(chars[i]);
    }
    if (bytes > MAX_NAME_BYTES)
        return false;
    int partBegin = 0;
    for (int i = 0; i <= length; ++i) {
        if (i == length || chars[i] == u'/') {
            if (isParentPart(chars, partBegin, i))
                return false;
            partBegin = i + 1;
        }
    }
    return true;
}

[[noreturn]] void throwNotFound(const DStringPtr& name)
{
    throw DFileNotFoundExceptionPtr(new DFileNotFoundException("File: " + name + " not found."));
}

} // namespace

const std::string& resourceRoot()
{
    std::string& root = rootFolder();
    if (root.empty())
        root = executableFolder();
    return root;
}

void setResourceRoot(const std::string& path)
{
    rootFolder() = path;
}

DInputStreamPtr openResource(const DStringPtr& name)
{
    const bool leadingSlash = name->length() > 0 && name->charAt(0) == u'/';
    const DStringPtr relative = leadingSlash ? name->substring(1) : name;
    if (!staysInside(relative))
        throwNotFound(relative);
    const DStringPtr path = DStringPtr(DString::fromAnsi(resourceRoot().c_str())) + "/" + relative;
    try {
        return DInputStreamPtr(new DFileInputStream(path));
    } catch (const DFileNotFoundExceptionPtr&) {
        // The caller named the resource, not the folder it lies in.
        throwNotFound(relative);
    }
}

} // namespace io
} // namespace qcl
