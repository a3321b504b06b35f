// The common-strings buffer: one block built into the program that holds the 99 built-in type and
// field names ("AABB" to "m_ScriptingClassIdentifier"), each followed by one NUL (1042 bytes),
// then an empty text. The contents and order are a stored format: type trees written by one
// program name fields by their byte offset in this buffer and another program resolves them.
//
// The buffer is constant for the whole process and owned by nobody; any thread may read it and
// call every function here. Membership is an address test, never a text comparison.
#pragma once

#include <cstdint>

// The 99 names with their NULs; the empty text sits at this offset.
constexpr int kCommonStringNamesSize = 1042;
constexpr int kCommonStringCount = 99;
// The whole buffer: the names and the empty text.
constexpr int kCommonStringBufferSize = kCommonStringNamesSize + 1;

extern const char gCommonStringBuffer[kCommonStringBufferSize];

// First byte and one past the last byte (the empty text's NUL is inside).
inline const char* GetCommonStringBufferBegin()
{
    return gCommonStringBuffer;
}
inline const char* GetCommonStringBufferEnd()
{
    return gCommonStringBuffer + kCommonStringBufferSize;
}

// Whether p points into the buffer, the empty text included.
inline bool IsCommonStringAddress(const void* p)
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(p);
    return address >= reinterpret_cast<uintptr_t>(GetCommonStringBufferBegin()) &&
           address < reinterpret_cast<uintptr_t>(GetCommonStringBufferEnd());
}

// The buffer's empty text: the empty value of interned names.
inline const char* GetCommonEmptyString()
{
    return gCommonStringBuffer + kCommonStringNamesSize;
}

// Null for null; the text itself when it already lies in the buffer; otherwise the buffer's copy
// of a text equal byte for byte (the empty text included, at 1042) through the global
// `CommonStringTable`, or null when the text is none of the buffer's texts.
const char* FindCommonString(const char* text);

// The byte offset in the buffer of the text `FindCommonString` gives (1042 for the empty text);
// -1 for null and for texts that are not common.
int GetCommonStringOffset(const char* text);
