#ifndef QCL_LANG_DSTRING_H
#define QCL_LANG_DSTRING_H

#include "lang/DArrays.h"
#include "lang/DObject.h"

namespace qcl {
namespace lang {

class DString;

// Smart pointer to a string, with construction from UTF-8 text and concatenation.
class DStringPtr : public DPtr<DString, DObjectPtr> {
public:
    constexpr DStringPtr() noexcept = default;
    constexpr DStringPtr(std::nullptr_t) noexcept { }
    DStringPtr(DString* string) noexcept;
    DStringPtr(const DPtr<DString, DObjectPtr>& other) noexcept
        : DPtr<DString, DObjectPtr>(other)
    {
    }
    // A null text gives a null pointer.
    DStringPtr(const char* text);

    DStringPtr& operator=(const char* text);
    DStringPtr& operator=(DString* string) noexcept;
    DStringPtr& operator=(std::nullptr_t) noexcept;

    // Concatenations; a null operand reads "null".
    DStringPtr operator+(const char* text) const;
    DStringPtr operator+(const DStringPtr& other) const;
};

DStringPtr operator+(const char* text, const DStringPtr& string);

// Decodes UTF-8 bytes into 16-bit characters; returns the number written. The destination
// must hold at least byteCount characters.
int utf8Decode(wchar* destination, const unsigned char* source, int byteCount);

// Immutable text of 16-bit characters.
class DString : public DObject {
public:
    static constexpr const char* CLASS_NAME = "DString";

    DString();
    // Decodes UTF-8 text; a null pointer throws DNullPointerException.
    explicit DString(const char* text);
    // Copies 16-bit characters up to the first zero; a null pointer throws DNullPointerException.
    explicit DString(const wchar* text);
    explicit DString(const DStringPtr& other);
    ~DString() override;

    // A string from text of the system's ANSI code page (UTF-8 here): the inverse of toCString.
    static DString* fromAnsi(const char* text);

    static DString* concat(DString* first, DString* second);
    static DString* concat(const char* first, DString* second);
    static DString* concat(DString* first, const char* second);
    static DString* concat(const char* first, const char* second);

    int length() const { return charCount; }
    wchar charAt(int index) const;
    DStringPtr substring(int begin, int end);
    DStringPtr substring(int begin);

    int indexOf(wchar c, int fromIndex) const;
    int indexOf(wchar c) const { return indexOf(c, 0); }
    int indexOf(const DStringPtr& text, int fromIndex) const;
    int indexOf(const DStringPtr& text) const { return indexOf(text, 0); }
    int lastIndexOf(wchar c) const;
    int lastIndexOf(wchar c, int fromIndex) const;
    int lastIndexOf(const DStringPtr& text, int fromIndex) const;
    int lastIndexOf(const DStringPtr& text) const;

    bool startsWith(const DStringPtr& prefix, int offset) const;
    bool startsWith(const DStringPtr& prefix) const;
    bool endsWith(const DStringPtr& suffix) const;

    int compareTo(const DStringPtr& other) const;
    int compareTo(const char* text) const;
    int compareToIgnoreCase(const DStringPtr& other) const;
    bool equalsIgnoreCase(const DStringPtr& other) const;
    bool equals(const DStringPtr& other);
    bool equals(const char* text);

    std::int32_t hashCode() override;
    // Identity before the library is initialized; afterwards equal text of another string.
    bool equals(const DObjectPtr& other) override;
    DStringPtr toString() override;
    DClass* getClass() override;

    DStringPtr trim();
    // A new raw string with the same characters, for the caller to adopt.
    DString* copy() const;
    DStringPtr replace(wchar oldChar, wchar newChar);
    DStringPtr toLowerCase();
    DStringPtr toUpperCase();

    // The characters, low byte first, without terminator.
    DbyteArrayPtr getBytes() const;
    // UTF-8 form, valid until the next call on this string; null for an empty string.
    const char* toCString();

    static DStringPtr valueOf(wchar c);
    static DStringPtr valueOf(int value);
    static DStringPtr valueOf(std::int64_t value);
    static DStringPtr valueOf(float value);
    static DStringPtr valueOf(double value);

    // Reserves storage for at least `count` characters plus the terminator, in whole blocks.
    void allocate(int count);
    // Characters, terminated by a zero character at index charCount.
    const wchar* getChars() const { return chars; }

    static void initStatics(int init, int priority);
    static DClassPtr classRecord;

    std::int32_t charCount;
    wchar* chars;
    std::int32_t hashCache;
    DbyteArrayPtr cStringBytes;

private:
    // Length up to the first zero character.
    int visibleLength() const;
    DString* changeCase(wchar from, wchar to, int delta);
};

inline DStringPtr::DStringPtr(DString* string) noexcept
    : DPtr<DString, DObjectPtr>(string)
{
}

inline DStringPtr& DStringPtr::operator=(DString* string) noexcept
{
    assign(string);
    return *this;
}

inline DStringPtr& DStringPtr::operator=(std::nullptr_t) noexcept
{
    assign(nullptr);
    return *this;
}

} // namespace lang
} // namespace qcl

#endif
