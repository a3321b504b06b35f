// Serializable events (namespace NuvraEngine.Events). `EngineEventBase` holds the serialized
// persistent listeners (bound to calls by reflection at the first invocation after a load or a
// state change) and the runtime listeners scripts add; invoking runs the persistent ones first,
// then the runtime ones, each in order. `EngineEvent` takes `EngineAction` listeners;
// `EngineEvent1` .. `EngineEvent4` (managed "EngineEvent`1" ..) pass one to four typed
// arguments, boxed into an argument array that every invocation reuses. Listener methods are
// instance methods, public or not, declared on the target's class or a base (binding flags
// 52); a static method never binds. Errors raised by a listener leave Invoke and stop the later
// listeners of that invocation. Main thread; no locks.
#pragma once

#include "engine/scripting/api/events/EngineAttributes.h"
#include "engine/scripting/api/events/ListenerCall.h"
#include "engine/scripting/api/events/PersistentListener.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Object.h"
#include "platform/runtime/System/Type.h"

#include <cstdint>

namespace NuvraEngine::Events
{
class EngineEventBase : public System::Object, public ISerializationCallbackReceiver
{
public:
    void AddCall(ListenerCall* call);
    void RemoveListener(System::Object* target, const Runtime::Method* method);
    // Runtime listeners only; persistent ones stay.
    void RemoveAllListeners();
    void Invoke(ArgumentArray* args);

    int32_t GetPersistentListenerCount();
    // "" when the group yields no listener at the index (the list's index error outside it).
    System::String* GetPersistentMethodName(int32_t index);
    void SetPersistentListenerState(int32_t index, ListenerCallState state);
    PersistentListenerGroup* GetPersistentListeners() const { return m_PersistentCalls; }

    const Runtime::Method* FindListenerMethod(PersistentListener* listener);
    const Runtime::Method* FindMethodByMode(System::String* name, System::Object* target, ListenerArgumentMode mode,
                                            System::Type* argumentType);
    // The instance method of that name on the target's class chain whose parameters accept the
    // types and agree with them on being primitive; null when none. A null target raises
    // NullReferenceException.
    static const Runtime::Method* FindValidMethod(System::Object* target, System::String* name,
                                                  System::Type* const* types, int32_t count);

    void OnBeforeSerialize() override {}
    void OnAfterDeserialize() override;
    // The default text, " ", the event type's full name.
    System::String* ToString() override;

    virtual const Runtime::Method* FindEventMethod(System::String* name, System::Object* target) = 0;
    virtual ListenerCall* GetDelegate(System::Object* target, const Runtime::Method* method) = 0;

    void MarkPersistentDirty();
    void RebuildPersistentIfDirty();
    ListenerCallList* GetCallList() const { return m_Calls; }

    static void RegisterClass(Runtime::ClassBuilder<EngineEventBase>& builder);

protected:
    EngineEventBase();

private:
    ListenerCallList* m_Calls = nullptr;
    PersistentListenerGroup* m_PersistentCalls = nullptr;
    System::String* m_TypeName = nullptr;
    bool m_CallsDirty = true;
};

class EngineEvent : public EngineEventBase
{
public:
    EngineEvent();
    void AddListener(EngineAction* call);
    void RemoveListener(EngineAction* call);
    void Invoke();
    const Runtime::Method* FindEventMethod(System::String* name, System::Object* target) override;
    ListenerCall* GetDelegate(System::Object* target, const Runtime::Method* method) override;
    static ListenerCall* GetDelegate(EngineAction* action);
    static void RegisterClass(Runtime::ClassBuilder<EngineEvent>& builder);

private:
    ArgumentArray* m_InvokeArray = nullptr;
};

template <class T0>
class EngineEvent1 : public EngineEventBase
{
public:
    EngineEvent1() { m_InvokeArray = ArgumentArray::New(1); }
    void AddListener(EngineAction1<T0>* call) { AddCall(GetDelegate(call)); }
    void RemoveListener(EngineAction1<T0>* call)
    {
        EngineEventBase::RemoveListener(call != nullptr ? call->GetTarget() : nullptr, GetDelegateMethod(call));
    }
    void Invoke(T0 arg0)
    {
        m_InvokeArray->At(0) = internal::BoxEventArgument<T0>(arg0);
        EngineEventBase::Invoke(m_InvokeArray);
    }
    const Runtime::Method* FindEventMethod(System::String* name, System::Object* target) override
    {
        System::Type* types[] = {System::Type::Of(Runtime::ClassOf<T0>())};
        return FindValidMethod(target, name, types, 1);
    }
    ListenerCall* GetDelegate(System::Object* target, const Runtime::Method* method) override
    {
        return Runtime::New<ActionCall1<T0>>(target, method);
    }
    static ListenerCall* GetDelegate(EngineAction1<T0>* action) { return Runtime::New<ActionCall1<T0>>(action); }
    static void RegisterGenericInstance(Runtime::ClassBuilder<EngineEvent1>& builder)
    {
        builder.InstanceOf(internal::GetEventGeneric(internal::EventGeneric::Event1), {Runtime::ClassOf<T0>()});
        builder.Field("m_InvokeArray", &EngineEvent1::m_InvokeArray, Runtime::kFieldPrivate | Runtime::kFieldNotSerialized);
    }

private:
    ArgumentArray* m_InvokeArray = nullptr;
};

template <class T0, class T1>
class EngineEvent2 : public EngineEventBase
{
public:
    EngineEvent2() { m_InvokeArray = ArgumentArray::New(2); }
    void AddListener(EngineAction2<T0, T1>* call) { AddCall(GetDelegate(call)); }
    void Invoke(T0 arg0, T1 arg1)
    {
        m_InvokeArray->At(0) = internal::BoxEventArgument<T0>(arg0);
        m_InvokeArray->At(1) = internal::BoxEventArgument<T1>(arg1);
        EngineEventBase::Invoke(m_InvokeArray);
    }
    const Runtime::Method* FindEventMethod(System::String* name, System::Object* target) override
    {
        System::Type* types[] = {System::Type::Of(Runtime::ClassOf<T0>()), System::Type::Of(Runtime::ClassOf<T1>())};
        return FindValidMethod(target, name, types, 2);
    }
    ListenerCall* GetDelegate(System::Object* target, const Runtime::Method* method) override
    {
        return Runtime::New<ActionCall2<T0, T1>>(target, method);
    }
    static ListenerCall* GetDelegate(EngineAction2<T0, T1>* action)
    {
        return Runtime::New<ActionCall2<T0, T1>>(action);
    }
    static void RegisterGenericInstance(Runtime::ClassBuilder<EngineEvent2>& builder)
    {
        builder.InstanceOf(internal::GetEventGeneric(internal::EventGeneric::Event2),
                           {Runtime::ClassOf<T0>(), Runtime::ClassOf<T1>()});
        builder.Field("m_InvokeArray", &EngineEvent2::m_InvokeArray, Runtime::kFieldPrivate | Runtime::kFieldNotSerialized);
    }

private:
    ArgumentArray* m_InvokeArray = nullptr;
};

// Filled from persistent data only.
template <class T0, class T1, class T2>
class EngineEvent3 : public EngineEventBase
{
public:
    EngineEvent3() { m_InvokeArray = ArgumentArray::New(3); }
    const Runtime::Method* FindEventMethod(System::String* name, System::Object* target) override
    {
        System::Type* types[] = {System::Type::Of(Runtime::ClassOf<T0>()), System::Type::Of(Runtime::ClassOf<T1>()),
                                 System::Type::Of(Runtime::ClassOf<T2>())};
        return FindValidMethod(target, name, types, 3);
    }
    ListenerCall* GetDelegate(System::Object* target, const Runtime::Method* method) override
    {
        return Runtime::New<ActionCall3<T0, T1, T2>>(target, method);
    }
    static void RegisterGenericInstance(Runtime::ClassBuilder<EngineEvent3>& builder)
    {
        builder.InstanceOf(internal::GetEventGeneric(internal::EventGeneric::Event3),
                           {Runtime::ClassOf<T0>(), Runtime::ClassOf<T1>(), Runtime::ClassOf<T2>()});
        builder.Field("m_InvokeArray", &EngineEvent3::m_InvokeArray, Runtime::kFieldPrivate | Runtime::kFieldNotSerialized);
    }

private:
    ArgumentArray* m_InvokeArray = nullptr;
};

template <class T0, class T1, class T2, class T3>
class EngineEvent4 : public EngineEventBase
{
public:
    EngineEvent4() { m_InvokeArray = ArgumentArray::New(4); }
    const Runtime::Method* FindEventMethod(System::String* name, System::Object* target) override
    {
        System::Type* types[] = {System::Type::Of(Runtime::ClassOf<T0>()), System::Type::Of(Runtime::ClassOf<T1>()),
                                 System::Type::Of(Runtime::ClassOf<T2>()), System::Type::Of(Runtime::ClassOf<T3>())};
        return FindValidMethod(target, name, types, 4);
    }
    ListenerCall* GetDelegate(System::Object* target, const Runtime::Method* method) override
    {
        return Runtime::New<ActionCall4<T0, T1, T2, T3>>(target, method);
    }
    static void RegisterGenericInstance(Runtime::ClassBuilder<EngineEvent4>& builder)
    {
        builder.InstanceOf(internal::GetEventGeneric(internal::EventGeneric::Event4),
                           {Runtime::ClassOf<T0>(), Runtime::ClassOf<T1>(), Runtime::ClassOf<T2>(),
                            Runtime::ClassOf<T3>()});
        builder.Field("m_InvokeArray", &EngineEvent4::m_InvokeArray, Runtime::kFieldPrivate | Runtime::kFieldNotSerialized);
    }

private:
    ArgumentArray* m_InvokeArray = nullptr;
};

// Registers the event classes, their generic definitions, the instances the system uses and
// the attribute classes, AttributeHelperEngine, SetupCoroutine and Resolution in
// "NuvraEngine.dll" (once; later calls do nothing).
void RegisterNuvraEngineEventClasses();
} // namespace NuvraEngine::Events
