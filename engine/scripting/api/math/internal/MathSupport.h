// Helpers of the math value types' managed code: the boxed value behind an `Equals` argument.
#pragma once

#include "platform/runtime/Boxing.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassOf.h"

namespace NuvraEngine
{
// The value inside a box of exactly T, or null for null or any other object.
template <class T>
const T* BoxedValueOf(System::Object* box)
{
    if (box == nullptr || !Runtime::IsInstanceOf(box, Runtime::ClassOf<T>()))
        return nullptr;
    return static_cast<const T*>(Runtime::Unbox(box));
}
} // namespace NuvraEngine
