/*
 * Builds and registers the non-generic stack, whose storage and element handling come from the
 * StackCore base. The sized constructor puts its capacity through a check before the base sees it,
 * and registration publishes the fields, constructors and methods by name.
 */
#include "platform/runtime/System/Collections/Stack.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"

namespace System::Collections
{
namespace
{
// Rejects negatives, then raises small requests to the default: 0 and 3 both give 10, while 25
// stays 25.
int32_t CheckedCapacity(int32_t initialCapacity)
{
    if (initialCapacity < 0)
        internal::ThrowArgumentOutOfRange("initialCapacity", "Non-negative number required.");
    return initialCapacity < Stack::kDefaultCapacity ? Stack::kDefaultCapacity : initialCapacity;
}
} // namespace

Stack::Stack(int32_t initialCapacity) : StackCore(CheckedCapacity(initialCapacity)) {}

void Stack::RegisterClass(Runtime::ClassBuilder<Stack>& builder)
{
    builder.Field("_array", &Stack::m_Array);
    builder.Field("_size", &Stack::m_Size);
    builder.Field("_version", &Stack::m_Version);
    builder.Constructor<>();
    builder.Constructor<int32_t>();
    builder.Method<&Stack::GetCount>("get_Count", Runtime::kMethodPublic | Runtime::kMethodSpecialName);
    builder.Method<&Stack::Push>("Push");
    builder.Method<&Stack::Pop>("Pop");
    builder.Method<&Stack::Peek>("Peek");
    builder.Method<&Stack::Contains>("Contains");
    builder.Method<&Stack::Clear>("Clear");
    builder.Method<&Stack::ToArray>("ToArray");
}

// The lookup comes first so that a repeated call leaves the registered class as it is.
void Stack::Register(Runtime::Image* core)
{
    if (Runtime::MetadataRegistry::FindClass(core, "System.Collections", "Stack") == nullptr)
        Runtime::RegisterClass<Stack, Object>(core, "System.Collections", "Stack",
                                              Runtime::kClassPublic | Runtime::kClassSerializable);
}
} // namespace System::Collections
