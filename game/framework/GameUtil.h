// GameUtil: the game's static helper class; no instances, no state of its own.
//
// Bit, byte and encoding helpers. A flag array keeps position p (counted from 1) in byte
// (p - 1) / 8 under the mask of slot (p - 1) mod 8 of GameConst's eight flag masks; position 0 or
// a position past 8 x length changes nothing (a null array is the caller's error). A flag byte
// keeps position k (0 to 7) under the mask of slot k; larger positions change nothing. Md5Hex is
// the lower-case hexadecimal MD5 of the text's ASCII bytes (other characters as '?'). Plain-data
// records (trivially copyable structs) go to and from their sequential marshalled bytes through
// a temporary unmanaged block. The flag helpers read the data layer's constants and are defined
// beside them (game/data). Main thread.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/InteropServices/Marshal.h"

#include <cstdint>

namespace System
{
class String;
}

class GameUtil
{
public:
    static void SetFlag(System::ArrayOf<uint8_t>*& flags, int32_t position);
    static void ClearFlag(System::ArrayOf<uint8_t>*& flags, int32_t position);
    static void SetByteFlag(uint8_t& flag, int32_t position);
    static void ClearByteFlag(uint8_t& flag, int32_t position);
    static bool HasAllBits(int32_t value, int32_t mask) { return (value & mask) == mask; }

    static System::ArrayOf<uint8_t>* TextToUtf8(System::String* text);
    static System::String* Utf8ToText(System::ArrayOf<uint8_t>* bytes);
    static System::String* Md5Hex(System::String* text);

    template <class T>
    static System::ArrayOf<uint8_t>* RecordToBytes(const T& record)
    {
        using System::InteropServices::Marshal;
        constexpr int32_t size = Marshal::SizeOf<T>();
        void* block = Marshal::AllocHGlobal(size);
        Marshal::StructureToPtr(record, block);
        System::ArrayOf<uint8_t>* bytes = System::ArrayOf<uint8_t>::New(size);
        Marshal::Copy(block, bytes, 0, size);
        Marshal::FreeHGlobal(block);
        return bytes;
    }
    // Fewer bytes than the record's size raise ArgumentOutOfRangeException.
    template <class T>
    static T BytesToRecord(System::ArrayOf<uint8_t>* bytes, const T&)
    {
        using System::InteropServices::Marshal;
        constexpr int32_t size = Marshal::SizeOf<T>();
        void* block = Marshal::AllocHGlobal(size);
        try
        {
            Marshal::Copy(bytes, 0, block, size);
        }
        catch (...)
        {
            Marshal::FreeHGlobal(block);
            throw;
        }
        T record = Marshal::PtrToStructure<T>(block);
        Marshal::FreeHGlobal(block);
        return record;
    }
};
