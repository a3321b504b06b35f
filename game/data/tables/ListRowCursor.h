// ListRowCursor: the reader of a table file whose rows hold lists and texts (an int32 row count,
// then per row its fields in order, little-endian; a list a byte count then its elements, a text
// a 16-bit byte count then UTF-16LE): a take past the end fails and leaves the cursor failed, and
// Done refuses the file (one error line naming the table) unless every byte was read. The bytes
// stay the caller's. Any thread (the managed arrays and texts it makes: the main thread's).
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

struct ListRowCursor
{
    const uint8_t* bytes;
    size_t length;
    size_t at = 0;
    bool sound = true;

    template <class Field>
    bool Take(Field& out)
    {
        sound = sound && bytes != nullptr && length - at >= sizeof(Field);
        if (sound)
        {
            std::memcpy(&out, bytes + at, sizeof(Field));
            at += sizeof(Field);
        }
        return sound;
    }
    // The row count, when the bytes left can hold that many rows of at least rowHead bytes.
    int32_t TakeCount(size_t rowHead)
    {
        int32_t count = 0;
        sound = Take(count) && count >= 0 && static_cast<size_t>(count) <= (length - at) / rowHead;
        return sound ? count : 0;
    }
    template <class Element>
    System::ArrayOf<Element>* TakeList()
    {
        uint8_t count = 0;
        if (!Take(count))
            return nullptr;
        auto* list = System::ArrayOf<Element>::New(count);
        for (int32_t i = 0; sound && i < count; ++i)
            Take(list->At(i));
        return list;
    }
    // A list whose elements read takes field by field.
    template <class Element, class Read>
    System::ArrayOf<Element>* TakeListOf(Read read)
    {
        uint8_t count = 0;
        if (!Take(count))
            return nullptr;
        auto* list = System::ArrayOf<Element>::New(count);
        for (int32_t i = 0; sound && i < count; ++i)
            read(list->At(i));
        return list;
    }
    // The file's rows: the int32 row count (each row at least rowHead bytes), then each row as
    // read takes it field by field; the rows after a failed take stay as made.
    template <class Row, class Read>
    System::ArrayOf<Row>* TakeRows(size_t rowHead, Read read)
    {
        const int32_t count = TakeCount(rowHead);
        auto* rows = System::ArrayOf<Row>::New(count);
        for (int32_t i = 0; sound && i < count; ++i)
            read(rows->At(i));
        return rows;
    }

    // A text: a 16-bit byte count (even) then its UTF-16LE units.
    System::String* TakeText()
    {
        uint16_t byteCount = 0;
        sound = Take(byteCount) && byteCount % 2 == 0 && length - at >= byteCount;
        if (!sound)
            return nullptr;
        std::u16string units(byteCount / 2, u'\0');
        std::memcpy(units.data(), bytes + at, byteCount);
        at += byteCount;
        return System::String::NewUtf16(units.data(), static_cast<int32_t>(units.size()));
    }
    // Every byte read, none failed; else the one error line naming the table.
    bool Done(const char* tableName);
};
