// System::Collections::Hashtable ("System.Collections.Hashtable"): the class library's
// non-generic table of object keys and values. The engine's script manager looks the class up by
// name at start and nothing calls a member of it yet, so the class has its name, its base
// (Object) and its default constructor only; scripts keep tables in Dictionary`2. Registered
// with the class library.
#pragma once

#include "platform/runtime/System/Object.h"

namespace System::Collections
{
class Hashtable : public Object
{
};
} // namespace System::Collections
