// System::Attribute: the base of attribute classes. Attribute objects are created during
// registration (Runtime::New<SomeAttribute>(arguments...)) and attached to classes, fields,
// methods and properties through the class builder; the registry keeps them alive. Tests
// match an attribute class and its subclasses. Read-only after registration; any thread.
#pragma once

#include "platform/runtime/System/Object.h"

namespace System
{
class Attribute : public Object
{
public:
    static void RegisterClass(Runtime::ClassBuilder<Attribute>& builder);
};
} // namespace System
