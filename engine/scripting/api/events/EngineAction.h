// The engine's delegate types (namespace NuvraEngine.Events): `EngineAction` without arguments
// and `EngineAction1` to `EngineAction4` (managed "EngineAction`1" .. "EngineAction`4") with one
// to four typed arguments, no result. Plain multicast delegates: earlier members of a combined
// delegate run first. `BeginInvoke` runs the delegate on the runtime's asynchronous-call workers
// (value arguments, enumerations among them, boxed first) and `EndInvoke` waits for it, raising
// what it raised. The generic forms register on first use of their C++ type. Main thread, except
// the asynchronous calls themselves.
#pragma once

#include "engine/scripting/api/events/internal/EventGenerics.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/AsyncCallback.h"
#include "platform/runtime/System/AsyncResult.h"
#include "platform/runtime/System/MulticastDelegate.h"

namespace NuvraEngine::Events
{
// The form without arguments is an ordinary class, so it registers through RegisterClass; the
// templates below use RegisterGenericInstance, because each instantiation must be tied to a
// managed generic definition. It holds no state of its own.
class EngineAction : public System::MulticastDelegate
{
public:
    System::IAsyncResult* BeginInvoke(System::AsyncCallback* callback, System::Object* state)
    {
        // The returned result is the handle for this one call and has to be kept for EndInvoke.
        return System::AsyncResult::BeginTyped(this, callback, state);
    }
    // Expects a result that BeginInvoke of this same delegate returned; the delegate is passed
    // along so that End knows which one the result is being ended for.
    void EndInvoke(System::IAsyncResult* result) { System::AsyncResult::End(this, result); }

    static void RegisterClass(Runtime::ClassBuilder<EngineAction>& builder)
    {
        builder.Method<&EngineAction::BeginInvoke>("BeginInvoke");
        builder.Method<&EngineAction::EndInvoke>("EndInvoke");
    }
};

// One C++ instantiation stands for one closed managed type: EngineAction1<int32_t> registers as
// EngineAction`1 closed over the class of int32_t.
template <class T0>
class EngineAction1 : public System::MulticastDelegate
{
public:
    System::IAsyncResult* BeginInvoke(T0 arg0, System::AsyncCallback* callback, System::Object* state)
    {
        // The order changes here: callers pass the typed argument first and callback and state
        // last, while BeginTyped wants callback and state first so that the typed arguments can
        // trail in any number.
        return System::AsyncResult::BeginTyped(this, callback, state, arg0);
    }
    void EndInvoke(System::IAsyncResult* result) { System::AsyncResult::End(this, result); }

    static void RegisterGenericInstance(Runtime::ClassBuilder<EngineAction1>& builder)
    {
        // The generic definition and the class list must agree in arity: Action1 goes with exactly
        // one class.
        builder.InstanceOf(internal::GetEventGeneric(internal::EventGeneric::Action1), {Runtime::ClassOf<T0>()});
        // The builder's type depends on T0, so the template keyword is required for the compiler
        // to read the angle bracket as a template argument list.
        builder.template Method<&EngineAction1::BeginInvoke>("BeginInvoke");
        builder.template Method<&EngineAction1::EndInvoke>("EndInvoke");
    }
};

template <class T0, class T1>
class EngineAction2 : public System::MulticastDelegate
{
public:
    System::IAsyncResult* BeginInvoke(T0 arg0, T1 arg1, System::AsyncCallback* callback, System::Object* state)
    {
        return System::AsyncResult::BeginTyped(this, callback, state, arg0, arg1);
    }
    void EndInvoke(System::IAsyncResult* result) { System::AsyncResult::End(this, result); }

    static void RegisterGenericInstance(Runtime::ClassBuilder<EngineAction2>& builder)
    {
        // The classes are listed in parameter order, which is part of the type's identity:
        // <int32_t, float> and <float, int32_t> are two different closed types.
        builder.InstanceOf(internal::GetEventGeneric(internal::EventGeneric::Action2),
                           {Runtime::ClassOf<T0>(), Runtime::ClassOf<T1>()});
        builder.template Method<&EngineAction2::BeginInvoke>("BeginInvoke");
        builder.template Method<&EngineAction2::EndInvoke>("EndInvoke");
    }
};

template <class T0, class T1, class T2>
class EngineAction3 : public System::MulticastDelegate
{
public:
    System::IAsyncResult* BeginInvoke(T0 arg0, T1 arg1, T2 arg2, System::AsyncCallback* callback, System::Object* state)
    {
        // The typed arguments keep their declared order behind callback and state; swapping two of
        // the same type would still compile but deliver them to the wrong parameters.
        return System::AsyncResult::BeginTyped(this, callback, state, arg0, arg1, arg2);
    }
    void EndInvoke(System::IAsyncResult* result) { System::AsyncResult::End(this, result); }

    static void RegisterGenericInstance(Runtime::ClassBuilder<EngineAction3>& builder)
    {
        builder.InstanceOf(internal::GetEventGeneric(internal::EventGeneric::Action3),
                           {Runtime::ClassOf<T0>(), Runtime::ClassOf<T1>(), Runtime::ClassOf<T2>()});
        builder.template Method<&EngineAction3::BeginInvoke>("BeginInvoke");
        builder.template Method<&EngineAction3::EndInvoke>("EndInvoke");
    }
};

template <class T0, class T1, class T2, class T3>
class EngineAction4 : public System::MulticastDelegate
{
public:
    System::IAsyncResult* BeginInvoke(T0 arg0, T1 arg1, T2 arg2, T3 arg3, System::AsyncCallback* callback, System::Object* state)
    {
        return System::AsyncResult::BeginTyped(this, callback, state, arg0, arg1, arg2, arg3);
    }
    void EndInvoke(System::IAsyncResult* result) { System::AsyncResult::End(this, result); }

    static void RegisterGenericInstance(Runtime::ClassBuilder<EngineAction4>& builder)
    {
        // A form with another number of arguments needs its own EventGeneric entry, a class list
        // of that length and a matching BeginInvoke signature, changed together.
        builder.InstanceOf(internal::GetEventGeneric(internal::EventGeneric::Action4),
                           {Runtime::ClassOf<T0>(), Runtime::ClassOf<T1>(), Runtime::ClassOf<T2>(),
                            Runtime::ClassOf<T3>()});
        builder.template Method<&EngineAction4::BeginInvoke>("BeginInvoke");
        builder.template Method<&EngineAction4::EndInvoke>("EndInvoke");
    }
};
} // namespace NuvraEngine::Events
