// The serialized form of an event's listeners (namespace NuvraEngine.Events): a
// `PersistentListener` names a target engine object, a method and how it is called
// (`ListenerArgumentMode`) with its stored argument (`ListenerArguments`) and call state;
// `PersistentListenerGroup` holds them in order and binds the valid ones to listener calls when
// an event rebuilds. A listener whose target is gone, whose method is empty or not found, whose
// state is off or whose mode is unknown binds nothing. Every field carries its former serialized
// names. Main thread.
#pragma once

#include "engine/scripting/api/events/EngineAttributes.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace Runtime
{
class Method;
}

namespace System
{
class String;
class Type;
} // namespace System

namespace NuvraEngine
{
class Object;
}

namespace NuvraEngine::Events
{
class EngineEventBase;
class ListenerCall;
class ListenerCallList;

enum class ListenerArgumentMode : int32_t
{
    EventArguments = 0,
    NoArgument = 1,
    ObjectArgument = 2,
    IntArgument = 3,
    FloatArgument = 4,
    StringArgument = 5,
    BoolArgument = 6,
};

// 0 switches the listener off; 1 and 2 both bind and call it (2 for a new listener).
enum class ListenerCallState : int32_t
{
    Off = 0,
    EditorAndRuntime = 1,
    RuntimeOnly = 2,
};

class ListenerArguments final : public System::Object, public ISerializationCallbackReceiver
{
public:
    NuvraEngine::Object* get_objectArgument() const { return m_ObjectArgument; }
    System::String* get_objectArgumentAssemblyTypeName() const { return m_ObjectArgumentAssemblyTypeName; }
    int32_t get_intArgument() const { return m_IntArgument; }
    float get_floatArgument() const { return m_FloatArgument; }
    System::String* get_stringArgument() const { return m_StringArgument; }
    bool get_boolArgument() const { return m_BoolArgument; }
    void set_objectArgument(NuvraEngine::Object* value) { m_ObjectArgument = value; }
    void set_objectArgumentAssemblyTypeName(System::String* value) { m_ObjectArgumentAssemblyTypeName = value; }
    void set_intArgument(int32_t value) { m_IntArgument = value; }
    void set_floatArgument(float value) { m_FloatArgument = value; }
    void set_stringArgument(System::String* value) { m_StringArgument = value; }
    void set_boolArgument(bool value) { m_BoolArgument = value; }

    // Removes the version, culture and key parts from the stored type name.
    void TidyTypeName();
    void OnBeforeSerialize() override { TidyTypeName(); }
    void OnAfterDeserialize() override { TidyTypeName(); }
    static void RegisterClass(Runtime::ClassBuilder<ListenerArguments>& builder);

private:
    NuvraEngine::Object* m_ObjectArgument = nullptr;
    System::String* m_ObjectArgumentAssemblyTypeName = nullptr;
    int32_t m_IntArgument = 0;
    float m_FloatArgument = 0.0f;
    System::String* m_StringArgument = nullptr;
    bool m_BoolArgument = false;
};

class PersistentListener final : public System::Object
{
public:
    PersistentListener();
    NuvraEngine::Object* get_target() const { return m_Target; }
    System::String* get_methodName() const { return m_MethodName; }
    ListenerArgumentMode get_mode() const { return m_Mode; }
    ListenerArguments* get_arguments() const { return m_Arguments; }
    ListenerCallState get_callState() const { return m_CallState; }
    void set_callState(ListenerCallState state) { m_CallState = state; }
    // Filling a listener in code (the serialized data does it otherwise).
    void Set(NuvraEngine::Object* target, System::String* methodName, ListenerArgumentMode mode);

    // The target is a live engine object and the method name is not empty.
    bool IsValid() const;
    // The bound call, or null when nothing binds.
    ListenerCall* CreateRuntimeCall(EngineEventBase* event);
    static ListenerCall* CreateObjectCall(NuvraEngine::Object* target, const Runtime::Method* method,
                                          ListenerArguments* arguments);
    static void RegisterClass(Runtime::ClassBuilder<PersistentListener>& builder);

private:
    NuvraEngine::Object* m_Target = nullptr;
    System::String* m_MethodName = nullptr;
    ListenerArgumentMode m_Mode = ListenerArgumentMode::EventArguments;
    ListenerArguments* m_Arguments = nullptr;
    ListenerCallState m_CallState = ListenerCallState::RuntimeOnly;
};

class PersistentListenerGroup final : public System::Object
{
public:
    using ListenerList = System::Collections::Generic::List<PersistentListener*>;
    PersistentListenerGroup();
    int32_t get_Count() const { return m_Calls->GetCount(); }
    // The platform list's indexing: ArgumentOutOfRangeException outside the list.
    PersistentListener* GetListener(int32_t index) const { return m_Calls->Get(index); }
    ListenerList* GetListeners() const { return m_Calls; }
    void AddListener(PersistentListener* listener) { m_Calls->Add(listener); }
    void BuildCalls(ListenerCallList* calls, EngineEventBase* event);
    static void RegisterClass(Runtime::ClassBuilder<PersistentListenerGroup>& builder);

private:
    ListenerList* m_Calls = nullptr;
};

// The type named by a stored argument type name: with the engine assembly's name appended
// unless the name names an assembly, then the bare name; null when neither resolves.
System::Type* ResolveArgumentType(System::String* typeName);
} // namespace NuvraEngine::Events
