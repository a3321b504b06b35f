// The generic definitions of the event classes in "NuvraEngine.dll" (registered by
// RegisterNuvraEngineEventClasses), and the argument helpers the generic bodies share.
#pragma once

#include "platform/runtime/Boxing.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/Invoker.h"
#include "platform/runtime/Throw.h"

#include <type_traits>

namespace Runtime
{
class Class;
}

namespace NuvraEngine::Events::internal
{
enum class EventGeneric
{
    Action1,
    Action2,
    Action3,
    Action4,
    // The advertisement bindings' two-argument action ("NuvraEngine.Advertisements").
    AdvertisementAction2,
    Call1,
    Call2,
    Call3,
    Call4,
    CachedArgumentCall,
    Event1,
    Event2,
    Event3,
    Event4,
};

// Null before registration.
Runtime::Class* GetEventGeneric(EventGeneric which);

// An argument as the invoke array holds it: value types boxed with their own type, references
// as they are.
template <class T>
System::Object* BoxEventArgument(const T& value)
{
    if constexpr (std::is_pointer_v<T>)
        return Runtime::detail::ObjectFromReference(value);
    else
        return Runtime::Box(value);
}

// An element of the invoke array as the listener's parameter: references cast (invalid cast
// for another class, null stays null), values unboxed (null: null-reference error; another
// type: invalid cast).
template <class T>
T UnboxEventArgument(System::Object* element)
{
    if constexpr (std::is_pointer_v<T>)
        return Runtime::Unbox<T>(element);
    else
    {
        if (element == nullptr)
            Runtime::ThrowNullReference();
        return Runtime::Unbox<T>(element);
    }
}
} // namespace NuvraEngine::Events::internal
