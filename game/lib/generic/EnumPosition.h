// Page and tab members from what a pressed button delivers. PositionToEnum<T> gives the member
// at a position of T's listing (EnumUtil::ValueAt: order-number order for an ordered
// enumeration, else the plain listing), NameToEnum<T> the member at the place of a button's name
// in the fixed row of eight button names (ButtonNameToPosition: "Button0" to "Button7"; any other
// name, and null, is place 0). A position past the last member gives value 0 and then the member
// of value 0, or the zero value of T when T has none (both reported to EnumUtil's log). Stateless.
#pragma once

#include "game/lib/generic/EnumUtilGeneric.h"

#include <cstdint>

namespace System
{
class String;
}

// The place (0 to 7) of name in the fixed row of button names; 0 for any other name and for null.
uint8_t ButtonNameToPosition(System::String* name);

template <class T>
T PositionToEnum(uint8_t position)
{
    return EnumUtil::ToEnum<T>(EnumUtil::ValueAt<T>(position));
}

template <class T>
T NameToEnum(System::String* name)
{
    return PositionToEnum<T>(ButtonNameToPosition(name));
}
