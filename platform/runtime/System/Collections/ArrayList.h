// System::Collections::ArrayList ("System.Collections.ArrayList"): the class library's
// non-generic list of object references. The engine's script manager looks the class up by name
// at start and nothing calls a member of it yet, so the class has its name, its base (Object)
// and its default constructor only; scripts keep lists in List`1. Registered with the class
// library.
#pragma once

#include "platform/runtime/System/Object.h"

namespace System::Collections
{
class ArrayList : public Object
{
};
} // namespace System::Collections
