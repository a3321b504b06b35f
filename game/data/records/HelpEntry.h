// HelpEntry: one help topic of the help page (window 58): its id and its text. Plain value.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

namespace System
{
class String;
}

struct HelpEntry
{
    int32_t id;
    System::String* text;

    // Field by field (texts by reference), as the collections compare values.
    bool operator==(const HelpEntry&) const = default;
    bool Equals(const HelpEntry& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<HelpEntry>& builder);
};
