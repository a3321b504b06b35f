// EnumOrderLookup<T>: the step that turns the name of one member of the enumeration T into the
// member's order number (EnumOrderAttribute). enumType is set by whoever creates the lookup,
// before the first call; failures are those of EnumMemberAttributes::OrderOf. Short-lived, one
// thread.
#pragma once

#include "game/lib/generic/EnumMemberAttributes.h"

#include <cstdint>

template <class T>
class EnumOrderLookup
{
public:
    const Runtime::Class* enumType = nullptr;

    int32_t OrderOf(const System::String* name) const { return EnumMemberAttributes::OrderOf(enumType, name); }
};
