// The engine's delegate types (namespace NuvraEngine.Events): `EngineAction` without arguments
// and `EngineAction1` to `EngineAction4` (managed "EngineAction`1" .. "EngineAction`4") with one
// to four typed arguments, no result. Plain multicast delegates: earlier members of a combined
// delegate run first. The generic forms register on first use of their C++ type. Main thread.
#pragma once

#include "engine/scripting/api/events/internal/EventGenerics.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/MulticastDelegate.h"

namespace NuvraEngine::Events
{
class EngineAction : public System::MulticastDelegate
{
};

template <class T0>
class EngineAction1 : public System::MulticastDelegate
{
public:
    static void RegisterGenericInstance(Runtime::ClassBuilder<EngineAction1>& builder)
    {
        builder.InstanceOf(internal::GetEventGeneric(internal::EventGeneric::Action1), {Runtime::ClassOf<T0>()});
    }
};

template <class T0, class T1>
class EngineAction2 : public System::MulticastDelegate
{
public:
    static void RegisterGenericInstance(Runtime::ClassBuilder<EngineAction2>& builder)
    {
        builder.InstanceOf(internal::GetEventGeneric(internal::EventGeneric::Action2),
                           {Runtime::ClassOf<T0>(), Runtime::ClassOf<T1>()});
    }
};

template <class T0, class T1, class T2>
class EngineAction3 : public System::MulticastDelegate
{
public:
    static void RegisterGenericInstance(Runtime::ClassBuilder<EngineAction3>& builder)
    {
        builder.InstanceOf(internal::GetEventGeneric(internal::EventGeneric::Action3),
                           {Runtime::ClassOf<T0>(), Runtime::ClassOf<T1>(), Runtime::ClassOf<T2>()});
    }
};

template <class T0, class T1, class T2, class T3>
class EngineAction4 : public System::MulticastDelegate
{
public:
    static void RegisterGenericInstance(Runtime::ClassBuilder<EngineAction4>& builder)
    {
        builder.InstanceOf(internal::GetEventGeneric(internal::EventGeneric::Action4),
                           {Runtime::ClassOf<T0>(), Runtime::ClassOf<T1>(), Runtime::ClassOf<T2>(),
                            Runtime::ClassOf<T3>()});
    }
};
} // namespace NuvraEngine::Events
