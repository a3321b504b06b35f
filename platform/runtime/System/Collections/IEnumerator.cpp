/*
 * Gives IEnumerator its fallback Reset, which raises NotSupportedException, and describes its
 * three methods to the runtime's metadata.
 */
#include "platform/runtime/System/Collections/IEnumerator.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Throw.h"

namespace System::Collections
{
void IEnumerator::Reset()
{
    Runtime::ThrowNotSupported();
}

void IEnumerator::RegisterClass(Runtime::ClassBuilder<IEnumerator>& builder)
{
    // Reset is flagged abstract like the other two, although C++ implementers inherit the body
    // above.
    const uint16_t flags = Runtime::kMethodPublic | Runtime::kMethodVirtual | Runtime::kMethodAbstract;
    builder.Method<&IEnumerator::MoveNext>("MoveNext", flags);
    builder.Method<&IEnumerator::get_Current>("get_Current", flags);
    builder.Method<&IEnumerator::Reset>("Reset", flags);
}
} // namespace System::Collections
