// System::Type: the reflection object of a class (typeof in managed code). There is exactly one
// per class, created on first use by Runtime::Class::GetTypeObject and kept alive by the
// class; GetClassFromTypeObject maps it back. Any attached thread.
#pragma once

#include "platform/runtime/System/Object.h"

namespace Runtime
{
class Class;
}

namespace System
{
class Type final : public Object
{
public:
    Runtime::Class* GetRuntimeClass() const { return m_Class; }
    // The class of a reflection object; null for null.
    static Runtime::Class* GetClassFromTypeObject(const Type* type) { return type ? type->m_Class : nullptr; }

    // The class's full name.
    String* ToString() override;
    static void RegisterClass(Runtime::ClassBuilder<Type>& builder);

private:
    friend class Runtime::Class;
    Runtime::Class* m_Class;
};
} // namespace System
