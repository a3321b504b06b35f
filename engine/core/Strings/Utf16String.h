// A text of UTF-16 code units for text and GUI code: data pointer, length in code units and an
// owned flag. Owned data was allocated under label 62 "UTF16String" with 16-byte alignment and is
// freed here; borrowed data belongs to someone else (a managed string) and is never freed here.
// The empty value is null data, length 0, not owned.
//
// Not synchronised: an object belongs to one thread at a time. Borrowed data must outlive the
// object or be replaced before it goes away. A block the memory manager cannot serve (after its
// report) is std::bad_alloc.
#pragma once

#include <cstdint>

class Utf16String
{
public:
    Utf16String();
    // From zero-terminated UTF-8. Non-empty text is converted into an owned block of 2 x (byte
    // length) bytes; malformed text gives length 0 and the block stays owned. Null or empty
    // text gives the empty value.
    explicit Utf16String(const char* utf8);
    Utf16String(const char* utf8, int byteLength);
    // An owned copy of the other's code units; an empty source gives the empty value.
    Utf16String(const Utf16String& other);
    Utf16String& operator=(const Utf16String& other);
    ~Utf16String();

    // Frees owned data, then borrows `length` units at `chars` (not owned). Null or a length
    // of 0 or less gives the empty value.
    void AssignBorrowed(const uint16_t* chars, int length);

    const uint16_t* GetData() const { return m_Data; }
    int GetLength() const { return m_Length; }
    bool IsOwned() const { return m_Owned; }

private:
    void FreeOwned();
    void SetEmpty();
    void CopyFrom(const Utf16String& other);

    const uint16_t* m_Data;
    int32_t m_Length;
    bool m_Owned;
};
