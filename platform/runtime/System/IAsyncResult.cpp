/*
 * Registers the three getters under their C++ names.
 */
#include "platform/runtime/System/IAsyncResult.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"

namespace System
{
void IAsyncResult::RegisterClass(Runtime::ClassBuilder<IAsyncResult>& builder)
{
    // The methods are pure virtual in C++, so they are registered as abstract as well as virtual;
    // an implementing class supplies the bodies.
    const uint32_t flags = Runtime::kMethodPublic | Runtime::kMethodVirtual | Runtime::kMethodAbstract;
    builder.Method<&IAsyncResult::get_AsyncState>("get_AsyncState", flags);
    builder.Method<&IAsyncResult::get_IsCompleted>("get_IsCompleted", flags);
    builder.Method<&IAsyncResult::get_CompletedSynchronously>("get_CompletedSynchronously", flags);
}
} // namespace System
