// System::Collections::Generic::Stack<T> ("Stack`1"): last-in first-out stack laid out as the
// class library lays it out: _array (T[]), _size, _version. The array starts empty, takes 4
// elements on the first Push and doubles when full. Every change bumps _version; an
// enumeration (top to bottom) that sees another version raises InvalidOperationException;
// Pop / Peek on an empty stack raise it with "Stack empty.". Registers on first use. One
// thread at a time.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/System/Collections/internal/StackCore.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class Stack final : public internal::StackCore<T>
{
public:
    static constexpr int32_t kDefaultCapacity = internal::StackCore<T>::kFirstGrowth;

    Stack() : internal::StackCore<T>(0) {}
    // Raises ArgumentOutOfRangeException for a negative capacity.
    explicit Stack(int32_t capacity) : internal::StackCore<T>(CheckedCapacity(capacity)) {}

    static void RegisterGenericInstance(Runtime::ClassBuilder<Stack>& builder)
    {
        builder.InstanceOf(internal::GetGenericDefinition(internal::GenericCollection::Stack), {Runtime::ClassOf<T>()});
        builder.Field("_array", &Stack::m_Array);
        builder.Field("_size", &Stack::m_Size);
        builder.Field("_version", &Stack::m_Version);
        builder.template Method<&Stack::GetCount>("get_Count", Runtime::kMethodPublic | Runtime::kMethodSpecialName);
        builder.template Method<&Stack::Push>("Push");
        builder.template Method<&Stack::Pop>("Pop");
        builder.template Method<&Stack::Peek>("Peek");
        builder.template Method<&Stack::Contains>("Contains");
        builder.template Method<&Stack::Clear>("Clear");
    }

private:
    static int32_t CheckedCapacity(int32_t capacity)
    {
        if (capacity < 0)
            internal::ThrowArgumentOutOfRange("capacity", "Non-negative number required.");
        return capacity;
    }
};
} // namespace System::Collections::Generic
