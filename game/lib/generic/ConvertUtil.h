// ConvertUtil: the game's static conversions between enumerations and numbers, and its checks
// on bit positions, arrays and lists. Static and pure; any thread.
//
// Bit positions count from 1. Position p names byte (p - 1) / 8 of a little-endian byte
// sequence and, in that byte, the bit of BitMasks[(p - 1) % 8] (the server's bit order), so the
// tests of a byte, a 16-bit value, a 32-bit value and a byte array agree, and SetBit /
// SetFlagBit change exactly the bit the tests read. Out-of-range positions never fail: tests
// answer false, setters change nothing; a null array tests false.
//
// Number conversions (ToInt32, ToUInt16, ToByte, HasFlags) take a boxed enumeration member or
// number (the typed entries box their argument) and never truncate: an integer outside the
// target's range, and a floating value outside it before rounding, raise OverflowException;
// floating values in range round half to even. A null box raises InvalidCastException.
//
// Index checks: IsValidArrayIndex / TryGetArrayAt (typed arrays) and IsValidIndex / TryGetAt
// (lists) answer false for a negative index without looking at the container, raise
// NullReferenceException for a missing container otherwise, and compare with its length;
// IsValidElementIndex / TryGetElementAt (any array, any rank) and IsArrayIndexInRange answer
// false for a missing array. A failed read leaves the destination as it was. Append and
// AppendRange return a new, longer array and leave the one passed in unchanged.
//
// The typed entries are defined in ConvertUtilGeneric.h; include it where they are used.
#pragma once

#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class Array;
class Object;
}

namespace System::Collections::Generic
{
template <class T>
class List;
}

class ConvertUtil
{
public:
    // Entry k: the bit of position k + 1 within a byte.
    static constexpr uint16_t BitMasks[8] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80};
    // Entry k: every bit of a byte but the one of position k + 1.
    static constexpr uint8_t ClearMasks[8] = {0xFE, 0xFD, 0xFB, 0xF7, 0xEF, 0xDF, 0xBF, 0x7F};

    static bool IsBitSet(uint8_t value, int32_t pos);
    static bool IsBitSetInBytes(System::ArrayOf<uint8_t>* bytes, int32_t pos);
    static bool IsBitSet16(uint16_t value, int32_t pos);
    static bool IsBitSet32(int32_t value, int32_t pos);
    // Sets (on) or clears bit pos of the array in place and returns the same array.
    static System::ArrayOf<uint8_t>* SetFlagBit(System::ArrayOf<uint8_t>* bytes, int32_t pos, bool on);
    static uint8_t SetBit(uint8_t value, int32_t pos, bool on);

    // Number conversions of a boxed value (the shared form for object types).
    static int32_t ToInt32(System::Object* value);
    static uint16_t ToUInt16(System::Object* value);
    static uint8_t ToByte(System::Object* value);
    static uint32_t ToUInt32(System::Object* value);
    // True when every bit of flags is set in value; flags is converted first.
    static bool HasFlags(System::Object* value, System::Object* flags);

    template <class T>
    static int32_t ToInt32(const T& value);
    template <class T>
    static uint16_t ToUInt16(const T& value);
    template <class T>
    static uint8_t ToByte(const T& value);
    template <class T>
    static bool HasFlags(const T& value, const T& flags);

    // Index checks over any container: false for index < 0, NullReferenceException for a
    // missing container, else index < count (count is read only when the container is there).
    static bool IsIndexWithin(const void* container, int32_t count, int32_t index);
    // Any array of any rank: present, index >= 0 and below its total element count.
    static bool IsValidElementIndex(System::Array* array, int32_t index);

    template <class T>
    static System::ArrayOf<T>* Append(System::ArrayOf<T>* array, const T& value);
    template <class T>
    static System::ArrayOf<T>* AppendRange(System::ArrayOf<T>* array, System::ArrayOf<T>* items);
    template <class T>
    static bool Contains(System::ArrayOf<T>* array, const T& value);
    template <class T>
    static bool IsValidArrayIndex(System::ArrayOf<T>* array, int32_t index);
    template <class T>
    static bool TryGetArrayAt(System::ArrayOf<T>* array, int32_t index, T& destination);
    template <class T>
    static bool IsValidIndex(System::Collections::Generic::List<T>* list, int32_t index);
    template <class T>
    static bool TryGetAt(System::Collections::Generic::List<T>* list, int32_t index, T& destination);
    template <class T>
    static bool IsValidElementIndex(System::Array* array, int32_t index);
    template <class T>
    static bool TryGetElementAt(System::Array* array, int32_t index, T& destination);

    // The shared bodies of the typed entries.
    // A new array of the same element class, extra elements longer, holding array's elements
    // at its front; NullReferenceException for a missing array.
    static System::Array* Grow(System::Array* array, int32_t extra);
    // The first element equal to *value (value types bit for bit, references by their Equals;
    // a missing element before a match raises NullReferenceException).
    static bool ContainsElement(System::Array* array, const void* value);
    // The element at index boxed (a reference as it is), or false when the array is missing,
    // the index outside it; ArgumentException for an array of rank 2.
    static bool ReadElement(System::Array* array, int32_t index, System::Object** element);
};

// Whether index addresses an element of the array: false for a missing array.
template <class T>
bool IsArrayIndexInRange(System::ArrayOf<T>* array, int32_t index)
{
    return array != nullptr && index >= 0 && index < array->GetLength();
}
