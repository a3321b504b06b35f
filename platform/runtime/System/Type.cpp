#include "platform/runtime/System/Type.h"

#include "platform/runtime/Class.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"

namespace System
{
String* Type::ToString()
{
    return String::NewUtf8(m_Class != nullptr ? m_Class->GetFullName().c_str() : "");
}

void Type::RegisterClass(Runtime::ClassBuilder<Type>& builder)
{
    builder.Method<&Type::ToString>("ToString", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}
} // namespace System
