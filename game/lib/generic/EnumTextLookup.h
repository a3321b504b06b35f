// EnumTextLookup<T>: the step that turns the name of one member of the enumeration T into the
// member's display text (EnumLabelAttribute). enumType is set by whoever creates the lookup,
// before the first call; failures are those of EnumMemberAttributes::TextOf. Short-lived, one
// thread.
#pragma once

#include "game/lib/generic/EnumMemberAttributes.h"

template <class T>
class EnumTextLookup
{
public:
    const Runtime::Class* enumType = nullptr;

    System::String* TextOf(const System::String* name) const { return EnumMemberAttributes::TextOf(enumType, name); }
};
