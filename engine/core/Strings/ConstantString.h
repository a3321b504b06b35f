// An interned, immutable name text one pointer wide (object names, type and field names).
//
// The pointer addresses the first character of a zero-terminated text of one of two kinds:
// - common text inside the common-strings buffer: never counted, never freed; the empty value
//   is the buffer's empty text;
// - owned text: a block of length + 5 bytes allocated with 16-byte alignment, a 32-bit header
//   word (reference count in the low 16 bits, the block's memory label in the high 16 bits),
//   then the characters and their terminating zero. The last reference frees the block under
//   the label in its header.
// A null pointer is accepted everywhere and reads as the empty text.
//
// Copies of one text may be made and released on any thread (the count changes atomically with
// full barriers); one `ConstantString` object is not itself synchronised. One owned block holds
// at most 65,535 references: a copy made past that gets a fresh owned block with the same text
// and label, so the count never carries into the label bits. A label outside the built-in and
// custom ranges is recorded, and allocated, as "Default". A block the memory manager cannot serve
// (after its report) is std::bad_alloc, and the object keeps its old text.
#pragma once

#include "engine/core/Allocator/MemLabel.h"

class CommonStringTable;

class ConstantString
{
public:
    // The empty common text.
    ConstantString();
    ConstantString(const char* text, MemLabel label);
    ConstantString(const ConstantString& other);
    ConstantString& operator=(const ConstantString& other);
    ~ConstantString();

    // Points at the common copy when the text is a common name, else at a new owned block
    // (count 1) under the label. The old text is released after the new one is made, so a text
    // read from this very object is safe to pass. A null text gives the empty value.
    void AssignText(const char* text, MemLabel label);
    // Shares the other's text: one more reference for owned text.
    void AssignCopy(const ConstantString& other);
    // Drops this object's reference (owned text) and leaves the pointer null.
    void Release();
    // `Release`, then the empty common text.
    void Clear();

    const char* c_str() const;
    bool empty() const { return c_str()[0] == '\0'; }
    // True for owned text: a counted block of its own, outside the common buffer.
    bool IsOwned() const;

    // Texts equal byte for byte (pointer equality first).
    bool operator==(const ConstantString& other) const;
    bool operator==(const char* text) const;

    // See `FindCommonString` of the common-strings buffer.
    static const char* FindCommonString(const char* text);
    // The lookup through `table` (`CommonStringTable::Find`); a null table scans the buffer.
    static const char* FindCommonString(const CommonStringTable* table, const char* text);

private:
    const char* m_Buffer;
};
