/*
 * Registers Dispose as a public abstract method, matching the pure virtual declaration, so the
 * body comes from the implementing class.
 */
#include "platform/runtime/System/IDisposable.h"

#include "platform/runtime/ClassBuilder.h"

namespace System
{
void IDisposable::RegisterClass(Runtime::ClassBuilder<IDisposable>& builder)
{
    builder.Method<&IDisposable::Dispose>("Dispose",
                                          Runtime::kMethodPublic | Runtime::kMethodVirtual | Runtime::kMethodAbstract);
}
} // namespace System
