/*
 * Holds UTF-16 text either in a block the object allocated or as a view of someone else's, with
 * the owned flag deciding whether it is freed. Replacing the text releases the old data first and
 * passes through the empty value. Copying non-empty text makes an owned block even when the source
 * only borrows.
 */
#include "engine/core/Strings/Utf16String.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Strings/UnicodeConversion.h"

#include <cstring>
#include <new>

Utf16String::Utf16String() : m_Data(nullptr), m_Length(0), m_Owned(false)
{
}

Utf16String::Utf16String(const char* utf8) : Utf16String(utf8, utf8 != nullptr ? static_cast<int>(strlen(utf8)) : 0)
{
}

Utf16String::Utf16String(const char* utf8, int byteLength) : Utf16String()
{
    if (utf8 == nullptr || byteLength <= 0)
        return;
    // One unit per input byte is enough: sequences of one to three bytes give one unit, four bytes
    // give two.
    uint16_t* units = static_cast<uint16_t*>(AllocateMemory(2 * static_cast<size_t>(byteLength), 16, kMemUTF16String));
    if (units == nullptr)
        throw std::bad_alloc();
    int count = 0;
    ConvertUTF8toUTF16(utf8, byteLength, units, &count);
    m_Data = units;
    m_Length = count;
    m_Owned = true;
}

Utf16String::Utf16String(const Utf16String& other) : Utf16String()
{
    CopyFrom(other);
}

Utf16String& Utf16String::operator=(const Utf16String& other)
{
    // Self-assignment would otherwise free the very units about to be copied.
    if (&other == this)
        return *this;
    FreeOwned();
    CopyFrom(other);
    return *this;
}

Utf16String::~Utf16String()
{
    FreeOwned();
}

void Utf16String::AssignBorrowed(const uint16_t* chars, int length)
{
    FreeOwned();
    if (chars == nullptr || length <= 0)
        return;
    m_Data = chars;
    m_Length = length;
}

void Utf16String::FreeOwned()
{
    if (m_Owned)
        FreeMemory(const_cast<uint16_t*>(m_Data), kMemUTF16String);
    SetEmpty();
}

void Utf16String::SetEmpty()
{
    m_Data = nullptr;
    m_Length = 0;
    m_Owned = false;
}

// Expects this object to be empty already: an empty source returns without touching the fields,
// and a failed allocation leaves the empty value behind.
void Utf16String::CopyFrom(const Utf16String& other)
{
    if (other.m_Length <= 0)
        return;
    const size_t bytes = static_cast<size_t>(other.m_Length) * sizeof(uint16_t);
    uint16_t* units = static_cast<uint16_t*>(AllocateMemory(bytes, 16, kMemUTF16String));
    if (units == nullptr)
        throw std::bad_alloc();
    memcpy(units, other.m_Data, bytes);
    m_Data = units;
    m_Length = other.m_Length;
    m_Owned = true;
}
