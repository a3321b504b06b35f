// Listener calls, the runtime form of an event's listeners (namespace NuvraEngine.Events):
// `ListenerCall`, the abstract base with Invoke(argument array) and Matches(target, method);
// `ActionCall` over a parameterless `EngineAction`; `ActionCall1` .. `ActionCall4` (managed
// "ActionCall`1" ..) over the typed delegates, which check the argument count and each
// argument's type before unboxing; `CachedArgumentCall<T>` ("CachedArgumentCall`1"), which
// always invokes with its stored argument. A call whose delegate targets a destroyed engine
// object is skipped without error. `ListenerCallList` keeps the persistent and the runtime calls
// and invokes a snapshot: persistent calls first, then runtime calls, each in order of addition;
// the snapshot is rebuilt only after a change.
//
// Errors: ArgumentNullException for a missing target or method in a constructor,
// ArgumentException for a wrong argument count or type, NullReferenceException for a missing
// delegate, InvalidCastException for a mismatched value. Main thread; no locks.
#pragma once

#include "engine/scripting/api/events/EngineAction.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Object.h"
#include "platform/runtime/System/Type.h"

#include <cstdint>

namespace Runtime
{
class Method;
}

namespace NuvraEngine
{
class Object;
}

namespace NuvraEngine::Events
{
using ArgumentArray = System::ArrayOf<System::Object*>;

// A delegate of delegateClass bound to target and method.
System::Delegate* CreateDelegateFor(const Runtime::Method* method, Runtime::Class* delegateClass,
                                    System::Object* target);
// The method a delegate calls (of its last entry).
const Runtime::Method* GetDelegateMethod(System::Delegate* action);

class ListenerCall : public System::Object
{
public:
    virtual void Invoke(ArgumentArray* args) = 0;
    virtual bool Matches(System::Object* target, const Runtime::Method* method) = 0;

    // True without target, for a live engine object and for any other target.
    static bool TargetIsAlive(System::Delegate* action);
    // A null argument passes; one that is not a T raises ArgumentException.
    template <class T>
    static void CheckArgumentType(System::Object* argument)
    {
        CheckArgumentClass(argument, Runtime::ClassOf<T>());
    }
    static void CheckArgumentClass(System::Object* argument, Runtime::Class* expected);
    // ArgumentException unless the array holds exactly count elements.
    static void CheckArgumentCount(ArgumentArray* args, int32_t count);

protected:
    ListenerCall() {}
    ListenerCall(System::Object* target, const Runtime::Method* method);
    static bool DelegateMatches(System::Delegate* action, System::Object* target, const Runtime::Method* method);
    // The new delegate of delegateClass over method and target, checked to be of that class.
    static System::Delegate* NewDelegate(const Runtime::Method* method, Runtime::Class* delegateClass,
                                         System::Object* target);
};

class ActionCall : public ListenerCall
{
public:
    ActionCall(System::Object* target, const Runtime::Method* method);
    explicit ActionCall(EngineAction* action);
    void Invoke(ArgumentArray* args) override;
    bool Matches(System::Object* target, const Runtime::Method* method) override;
    static void RegisterClass(Runtime::ClassBuilder<ActionCall>& builder);

private:
    EngineAction* m_Delegate = nullptr;
};

template <class T0>
class ActionCall1 : public ListenerCall
{
public:
    ActionCall1(System::Object* target, const Runtime::Method* method) : ListenerCall(target, method)
    {
        m_Delegate = Runtime::Cast<EngineAction1<T0>>(
            System::Delegate::Combine(m_Delegate, NewDelegate(method, Runtime::ClassOf<EngineAction1<T0>>(), target)));
    }
    explicit ActionCall1(EngineAction1<T0>* action)
    {
        m_Delegate = Runtime::Cast<EngineAction1<T0>>(System::Delegate::Combine(m_Delegate, action));
    }
    void Invoke(ArgumentArray* args) override
    {
        CheckArgumentCount(args, 1);
        CheckArgumentType<T0>(args->At(0));
        if (TargetIsAlive(m_Delegate))
            m_Delegate->Invoke(internal::UnboxEventArgument<T0>(args->At(0)));
    }
    bool Matches(System::Object* target, const Runtime::Method* method) override
    {
        return DelegateMatches(m_Delegate, target, method);
    }
    static void RegisterGenericInstance(Runtime::ClassBuilder<ActionCall1>& builder)
    {
        builder.InstanceOf(internal::GetEventGeneric(internal::EventGeneric::Call1), {Runtime::ClassOf<T0>()});
        builder.Field("Delegate", &ActionCall1::m_Delegate);
    }

protected:
    ActionCall1() {}

private:
    EngineAction1<T0>* m_Delegate = nullptr;
};

template <class T0, class T1>
class ActionCall2 : public ListenerCall
{
public:
    ActionCall2(System::Object* target, const Runtime::Method* method) : ListenerCall(target, method)
    {
        m_Delegate = Runtime::Cast<EngineAction2<T0, T1>>(System::Delegate::Combine(
            m_Delegate, NewDelegate(method, Runtime::ClassOf<EngineAction2<T0, T1>>(), target)));
    }
    explicit ActionCall2(EngineAction2<T0, T1>* action)
    {
        m_Delegate = Runtime::Cast<EngineAction2<T0, T1>>(System::Delegate::Combine(m_Delegate, action));
    }
    void Invoke(ArgumentArray* args) override
    {
        CheckArgumentCount(args, 2);
        CheckArgumentType<T0>(args->At(0));
        CheckArgumentType<T1>(args->At(1));
        if (TargetIsAlive(m_Delegate))
            m_Delegate->Invoke(internal::UnboxEventArgument<T0>(args->At(0)),
                               internal::UnboxEventArgument<T1>(args->At(1)));
    }
    bool Matches(System::Object* target, const Runtime::Method* method) override
    {
        return DelegateMatches(m_Delegate, target, method);
    }
    static void RegisterGenericInstance(Runtime::ClassBuilder<ActionCall2>& builder)
    {
        builder.InstanceOf(internal::GetEventGeneric(internal::EventGeneric::Call2),
                           {Runtime::ClassOf<T0>(), Runtime::ClassOf<T1>()});
        builder.Field("Delegate", &ActionCall2::m_Delegate);
    }

private:
    EngineAction2<T0, T1>* m_Delegate = nullptr;
};

template <class T0, class T1, class T2>
class ActionCall3 : public ListenerCall
{
public:
    ActionCall3(System::Object* target, const Runtime::Method* method) : ListenerCall(target, method)
    {
        m_Delegate = Runtime::Cast<EngineAction3<T0, T1, T2>>(System::Delegate::Combine(
            m_Delegate, NewDelegate(method, Runtime::ClassOf<EngineAction3<T0, T1, T2>>(), target)));
    }
    void Invoke(ArgumentArray* args) override
    {
        CheckArgumentCount(args, 3);
        CheckArgumentType<T0>(args->At(0));
        CheckArgumentType<T1>(args->At(1));
        CheckArgumentType<T2>(args->At(2));
        if (TargetIsAlive(m_Delegate))
            m_Delegate->Invoke(internal::UnboxEventArgument<T0>(args->At(0)),
                               internal::UnboxEventArgument<T1>(args->At(1)),
                               internal::UnboxEventArgument<T2>(args->At(2)));
    }
    bool Matches(System::Object* target, const Runtime::Method* method) override
    {
        return DelegateMatches(m_Delegate, target, method);
    }
    static void RegisterGenericInstance(Runtime::ClassBuilder<ActionCall3>& builder)
    {
        builder.InstanceOf(internal::GetEventGeneric(internal::EventGeneric::Call3),
                           {Runtime::ClassOf<T0>(), Runtime::ClassOf<T1>(), Runtime::ClassOf<T2>()});
        builder.Field("Delegate", &ActionCall3::m_Delegate);
    }

private:
    EngineAction3<T0, T1, T2>* m_Delegate = nullptr;
};

template <class T0, class T1, class T2, class T3>
class ActionCall4 : public ListenerCall
{
public:
    ActionCall4(System::Object* target, const Runtime::Method* method) : ListenerCall(target, method)
    {
        m_Delegate = Runtime::Cast<EngineAction4<T0, T1, T2, T3>>(System::Delegate::Combine(
            m_Delegate, NewDelegate(method, Runtime::ClassOf<EngineAction4<T0, T1, T2, T3>>(), target)));
    }
    void Invoke(ArgumentArray* args) override
    {
        CheckArgumentCount(args, 4);
        CheckArgumentType<T0>(args->At(0));
        CheckArgumentType<T1>(args->At(1));
        CheckArgumentType<T2>(args->At(2));
        CheckArgumentType<T3>(args->At(3));
        if (TargetIsAlive(m_Delegate))
            m_Delegate->Invoke(
                internal::UnboxEventArgument<T0>(args->At(0)), internal::UnboxEventArgument<T1>(args->At(1)),
                internal::UnboxEventArgument<T2>(args->At(2)), internal::UnboxEventArgument<T3>(args->At(3)));
    }
    bool Matches(System::Object* target, const Runtime::Method* method) override
    {
        return DelegateMatches(m_Delegate, target, method);
    }
    static void RegisterGenericInstance(Runtime::ClassBuilder<ActionCall4>& builder)
    {
        builder.InstanceOf(internal::GetEventGeneric(internal::EventGeneric::Call4),
                           {Runtime::ClassOf<T0>(), Runtime::ClassOf<T1>(), Runtime::ClassOf<T2>(),
                            Runtime::ClassOf<T3>()});
        builder.Field("Delegate", &ActionCall4::m_Delegate);
    }

private:
    EngineAction4<T0, T1, T2, T3>* m_Delegate = nullptr;
};

// Invokes its listener with the argument given at construction, whatever the event passes.
// The instance for System.Object is the shared body of every reference type: persistent
// object-argument listeners get an instance for the stored object's type made at run time
// (System::Type::MakeGenericType), whose constructor is found by reflection.
template <class T>
class CachedArgumentCall final : public ActionCall1<T>
{
public:
    CachedArgumentCall(NuvraEngine::Object* target, const Runtime::Method* method, T argument)
        : ActionCall1<T>(reinterpret_cast<System::Object*>(target), method)
    {
        m_Arg = ArgumentArray::New(1);
        m_Arg->At(0) = internal::BoxEventArgument<T>(argument);
    }
    // The constructor reflection finds: (engine object, method as IntPtr, argument).
    CachedArgumentCall(NuvraEngine::Object* target, void* method, T argument)
        : CachedArgumentCall(target, static_cast<const Runtime::Method*>(method), argument)
    {
    }
    void Invoke(ArgumentArray*) override { ActionCall1<T>::Invoke(m_Arg); }

    static void RegisterGenericInstance(Runtime::ClassBuilder<CachedArgumentCall>& builder)
    {
        builder.SetParent(Runtime::ClassOf<ActionCall1<T>>());
        builder.InstanceOf(internal::GetEventGeneric(internal::EventGeneric::CachedArgumentCall),
                           {Runtime::ClassOf<T>()});
        builder.Field("m_Arg1", &CachedArgumentCall::m_Arg);
        builder.template Constructor<NuvraEngine::Object*, void*, T>();
    }

private:
    ArgumentArray* m_Arg = nullptr;
};

class ListenerCallList final : public System::Object
{
public:
    ListenerCallList();
    void AddPersistentCall(ListenerCall* call);
    void AddListener(ListenerCall* call);
    // Removes every runtime call that matches; persistent calls stay.
    void RemoveListener(System::Object* target, const Runtime::Method* method);
    // The runtime calls.
    void Clear();
    void ClearPersistent();
    void Invoke(ArgumentArray* args);
    int32_t GetPersistentCount() const { return m_PersistentCalls->GetCount(); }
    int32_t GetRuntimeCount() const { return m_RuntimeCalls->GetCount(); }
    static void RegisterClass(Runtime::ClassBuilder<ListenerCallList>& builder);

private:
    using CallList = System::Collections::Generic::List<ListenerCall*>;
    CallList* m_PersistentCalls = nullptr;
    CallList* m_RuntimeCalls = nullptr;
    CallList* m_ExecutingCalls = nullptr;
    bool m_NeedsUpdate = true;
};
} // namespace NuvraEngine::Events
