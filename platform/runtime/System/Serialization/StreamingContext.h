// System::Serialization::StreamingContext ("System.Runtime.Serialization.StreamingContext"): the
// context a serialisation runs in, handed to serialisation callbacks and to self-serialising
// types: a state kind and an optional caller object. Plain value.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

namespace System
{
class Object;

namespace Serialization
{
struct StreamingContext
{
    int32_t state;
    Object* context;

    static void RegisterClass(::Runtime::ClassBuilder<StreamingContext>& builder)
    {
        builder.Field("state", &StreamingContext::state, ::Runtime::kFieldPublic);
        builder.Field("context", &StreamingContext::context, ::Runtime::kFieldPublic);
    }
};
} // namespace Serialization
} // namespace System
