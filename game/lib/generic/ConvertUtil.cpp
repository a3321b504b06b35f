/*
 * Tests and changes single bits, converts boxed values to integers within a range, and handles
 * arrays through their run-time element class. The 16-bit and 32-bit tests split the value into
 * bytes, lowest first, and end in IsBitSetInSequence as the byte-array test does; SetBit goes
 * through SetFlagBit. The number conversions hand their target's limits to ChangeType, which reads
 * the box through ReadNumber and narrows only after the range test. Nothing is kept between calls.
 */
#include "game/lib/generic/ConvertUtil.h"

#include "platform/runtime/Boxing.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/System/Array.h"
#include "platform/runtime/System/Convert.h"
#include "platform/runtime/Throw.h"

#include <cmath>
#include <cstring>
#include <string>

namespace
{
// Position 10 gives k = 9, so byte 1 is tested with mask 0x02. The range test comes first because
// bytes is then read without another check.
bool IsBitSetInSequence(const uint8_t* bytes, int32_t length, int32_t pos)
{
    if (pos < 1 || pos > 8 * length)
        return false;
    const int32_t k = pos - 1;
    const uint16_t mask = ConvertUtil::BitMasks[k % 8];
    return (bytes[k / 8] & mask) == mask;
}

// A number read from a box: an integer (signed or not) or a floating value.
struct BoxedNumber
{
    bool isFloating = false;
    bool isUnsigned = false;
    int64_t signedValue = 0;
    uint64_t unsignedValue = 0;
    double floatingValue = 0.0;
};

// Fills both views of the same bytes: 0xFF of size 1 gives signedValue -1 and unsignedValue 255,
// and isUnsigned tells ChangeType which one to use. A size other than 1, 2 or 4 reads eight bytes.
BoxedNumber ReadInteger(const void* data, int32_t size, bool isSigned)
{
    BoxedNumber number;
    number.isUnsigned = !isSigned;
    switch (size)
    {
    case 1:
        number.signedValue = *static_cast<const int8_t*>(data);
        number.unsignedValue = *static_cast<const uint8_t*>(data);
        break;
    case 2:
        number.signedValue = *static_cast<const int16_t*>(data);
        number.unsignedValue = *static_cast<const uint16_t*>(data);
        break;
    case 4:
        number.signedValue = *static_cast<const int32_t*>(data);
        number.unsignedValue = *static_cast<const uint32_t*>(data);
        break;
    default:
        number.signedValue = *static_cast<const int64_t*>(data);
        number.unsignedValue = *static_cast<const uint64_t*>(data);
        break;
    }
    return number;
}

BoxedNumber ReadNumber(System::Object* value)
{
    // Must come first, since the class is read from the object itself.
    if (value == nullptr)
        Runtime::ThrowInvalidCast("Null object cannot be converted to a value type.");
    Runtime::Class* klass = value->GetClass();
    const void* data = Runtime::Unbox(value);
    // An enumeration is read as its underlying integer type, whose signedness decides how the
    // range is tested.
    Runtime::Class* scalar = klass->IsEnum() ? klass->GetElementClass() : klass;
    if (scalar == Runtime::ClassOf<int8_t>() || scalar == Runtime::ClassOf<int16_t>() ||
        scalar == Runtime::ClassOf<int32_t>() || scalar == Runtime::ClassOf<int64_t>())
        return ReadInteger(data, scalar->GetValueSize(), true);
    if (scalar == Runtime::ClassOf<uint8_t>() || scalar == Runtime::ClassOf<uint16_t>() ||
        scalar == Runtime::ClassOf<uint32_t>() || scalar == Runtime::ClassOf<uint64_t>() ||
        scalar == Runtime::ClassOf<char16_t>())
        return ReadInteger(data, scalar->GetValueSize(), false);
    if (scalar == Runtime::ClassOf<bool>())
        return ReadInteger(data, 1, false);
    // isUnsigned stays false from here on, so a result of Convert::ToInt64 is range-tested as
    // signed.
    BoxedNumber number;
    if (scalar == Runtime::ClassOf<float>() || scalar == Runtime::ClassOf<double>())
    {
        number.isFloating = true;
        number.floatingValue = scalar == Runtime::ClassOf<float>() ? *static_cast<const float*>(data)
                                                                     : *static_cast<const double*>(data);
        return number;
    }
    // Other convertible values (texts, decimals) take the class library's conversion.
    number.signedValue = System::Convert::ToInt64(value);
    return number;
}

// Ties go to the even neighbour: 2.5 has floor 2 and gives 2, 3.5 has floor 3 and gives 4. This
// holds below zero too: -2.5 has floor -3, fmod gives -1, and the result is -2.
double RoundHalfToEven(double value)
{
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0))
        return floor + 1.0;
    return floor;
}

// The number within [minimum, maximum]; OverflowException outside it. A floating value is
// tested before it is rounded.
int64_t ChangeType(System::Object* value, int64_t minimum, int64_t maximum, const char* targetName)
{
    const BoxedNumber number = ReadNumber(value);
    bool fits;
    int64_t result = 0;
    if (number.isFloating)
    {
        const double f = number.floatingValue;
        // An out-of-range double must not reach the cast to int64_t, which would be undefined
        // behaviour. 255.4 fails for a byte although it would round to 255, and NaN fails both
        // comparisons, so it raises the overflow as well.
        fits = f >= static_cast<double>(minimum) && f <= static_cast<double>(maximum);
        if (fits)
            result = static_cast<int64_t>(RoundHalfToEven(f));
    }
    else if (number.isUnsigned)
    {
        // The lower limit needs no test, since the callers here pass a minimum of zero or less.
        // Comparing as unsigned keeps values above INT64_MAX from passing as negative ones.
        fits = number.unsignedValue <= static_cast<uint64_t>(maximum);
        result = static_cast<int64_t>(number.unsignedValue);
    }
    else
    {
        fits = number.signedValue >= minimum && number.signedValue <= maximum;
        result = number.signedValue;
    }
    if (!fits)
    {
        const std::string message = std::string("Value was either too large or too small for ") + targetName + ".";
        Runtime::ThrowOverflow(message.c_str());
    }
    return result;
}
} // namespace

bool ConvertUtil::IsBitSet(uint8_t value, int32_t pos)
{
    if (pos < 1 || pos > 8)
        return false;
    const uint16_t mask = BitMasks[pos - 1];
    return (value & mask) == mask;
}

bool ConvertUtil::IsBitSetInBytes(System::ArrayOf<uint8_t>* bytes, int32_t pos)
{
    if (bytes == nullptr)
        return false;
    return IsBitSetInSequence(bytes->Data(), bytes->GetLength(), pos);
}

bool ConvertUtil::IsBitSet16(uint16_t value, int32_t pos)
{
    const uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    return IsBitSetInSequence(bytes, 2, pos);
}

bool ConvertUtil::IsBitSet32(int32_t value, int32_t pos)
{
    // The shifts work on the unsigned form; position 32 reaches byte 3 with mask 0x80, the sign
    // bit.
    const uint32_t bits = static_cast<uint32_t>(value);
    const uint8_t bytes[4] = {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
                              static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 24)};
    return IsBitSetInSequence(bytes, 4, pos);
}

System::ArrayOf<uint8_t>* ConvertUtil::SetFlagBit(System::ArrayOf<uint8_t>* bytes, int32_t pos, bool on)
{
    if (bytes == nullptr || pos < 1 || pos > 8 * bytes->GetLength())
        return bytes;
    const int32_t k = pos - 1;
    uint8_t& byte = bytes->Data()[k / 8];
    byte = on ? static_cast<uint8_t>(byte | BitMasks[k % 8]) : static_cast<uint8_t>(byte & ClearMasks[k % 8]);
    return bytes;
}

// Uses a one-element array so that SetFlagBit's rules apply: setting position 3 turns 0x01 into
// 0x05, and position 9 returns the value unchanged.
uint8_t ConvertUtil::SetBit(uint8_t value, int32_t pos, bool on)
{
    auto* bytes = System::ArrayOf<uint8_t>::New(1);
    bytes->Data()[0] = value;
    return SetFlagBit(bytes, pos, on)->Data()[0];
}

int32_t ConvertUtil::ToInt32(System::Object* value)
{
    return static_cast<int32_t>(ChangeType(value, INT32_MIN, INT32_MAX, "an Int32"));
}

uint16_t ConvertUtil::ToUInt16(System::Object* value)
{
    return static_cast<uint16_t>(ChangeType(value, 0, UINT16_MAX, "a UInt16"));
}

uint8_t ConvertUtil::ToByte(System::Object* value)
{
    return static_cast<uint8_t>(ChangeType(value, 0, UINT8_MAX, "an unsigned byte"));
}

uint32_t ConvertUtil::ToUInt32(System::Object* value)
{
    return static_cast<uint32_t>(ChangeType(value, 0, UINT32_MAX, "a UInt32"));
}

// Both sides must fit a UInt32, so a negative member raises OverflowException. Flags of 0 are held
// by any value that converts.
bool ConvertUtil::HasFlags(System::Object* value, System::Object* flags)
{
    const uint32_t wanted = ToUInt32(flags);
    const uint32_t held = ToUInt32(value);
    return (wanted & held) == wanted;
}

bool ConvertUtil::IsIndexWithin(const void* container, int32_t count, int32_t index)
{
    if (index < 0)
        return false;
    if (container == nullptr)
        Runtime::ThrowNullReference();
    return index < count;
}

bool ConvertUtil::IsValidElementIndex(System::Array* array, int32_t index)
{
    return array != nullptr && index >= 0 && index < array->GetLength();
}

System::Array* ConvertUtil::Grow(System::Array* array, int32_t extra)
{
    if (array == nullptr)
        Runtime::ThrowNullReference();
    const int32_t length = array->GetLength();
    System::Array* grown = System::Array::New(array->GetElementClass(), length + extra);
    // For reference types only the references are copied, so both arrays then share the same
    // objects.
    if (length > 0)
        System::Array::Copy(array, 0, grown, 0, length);
    return grown;
}

bool ConvertUtil::ContainsElement(System::Array* array, const void* value)
{
    if (array == nullptr)
        Runtime::ThrowNullReference();
    Runtime::Class* elementClass = array->GetElementClass();
    const int32_t size = array->GetElementSize();
    for (int32_t i = 0; i < array->GetLength(); ++i)
    {
        const void* element = array->GetElementAddress(i, size);
        // Value types are compared byte by byte, so 0.0 does not match -0.0, while a NaN matches
        // one with the same bits.
        if (elementClass->IsValueType())
        {
            if (std::memcmp(element, value, static_cast<size_t>(size)) == 0)
                return true;
            continue;
        }
        // Here element and value each point to a reference, hence the extra dereference. The
        // search ends at the first match, so a null element after it is not reached.
        System::Object* item = *static_cast<System::Object* const*>(element);
        if (item == nullptr)
            Runtime::ThrowNullReference();
        if (item->Equals(*static_cast<System::Object* const*>(value)))
            return true;
    }
    return false;
}

bool ConvertUtil::ReadElement(System::Array* array, int32_t index, System::Object** element)
{
    // Comes before the rank test, so an index outside a multidimensional array answers false
    // instead of raising.
    if (!IsValidElementIndex(array, index))
        return false;
    if (array->GetRank() != 1)
        Runtime::ThrowArgument("Only single dimension arrays are supported here.");
    *element = Runtime::Box(array->GetElementClass(), array->GetElementAddress(index, array->GetElementSize()));
    return true;
}
