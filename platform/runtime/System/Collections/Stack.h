// System::Collections::Stack ("System.Collections.Stack"): the class library's non-generic
// last-in first-out stack of object references (null allowed), laid out as the class library
// lays it out: _array (Object[]), _size, _version. It starts with room for 10 references (a
// smaller requested capacity is raised to 10) and doubles when full. Every change bumps
// _version; an enumeration (top to bottom) that sees another version raises
// InvalidOperationException; Pop / Peek on an empty stack raise it with "Stack empty.".
// Contains compares by Object::Equals, null matching null. Not sealed: script classes derive
// from it. Registered with the class library; one thread at a time.
#pragma once

#include "platform/runtime/System/Collections/internal/StackCore.h"

#include <cstdint>

namespace Runtime
{
class Image;
template <class T>
class ClassBuilder;
} // namespace Runtime

namespace System::Collections
{
class Stack : public internal::StackCore<Object*>
{
public:
    static constexpr int32_t kDefaultCapacity = 10;

    Stack() : StackCore(kDefaultCapacity) {}
    // Raises ArgumentOutOfRangeException for a negative capacity.
    explicit Stack(int32_t initialCapacity);

    static void RegisterClass(Runtime::ClassBuilder<Stack>& builder);
    // Registers the class in the class library's image (once).
    static void Register(Runtime::Image* core);
};
} // namespace System::Collections
