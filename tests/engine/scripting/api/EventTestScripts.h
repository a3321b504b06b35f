// Scripts of the event and attribute tests ("ApiTests.dll"): listeners that log their calls into
// the shared API call log, with base-class, static-only and primitive-mismatch methods, and the
// attribute-carrying behaviours. Registered once by RegisterEventTestScripts (idempotent), which
// also registers the engine's event classes.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/api/events/EngineEvent.h"
#include "platform/runtime/ClassBuilder.h"

class CountingBase : public NuvraEngine::MonoBehaviour
{
public:
    void OnCount(int32_t value);
    void OnAmount(int32_t value);
    static void RegisterClass(Runtime::ClassBuilder<CountingBase>& builder);
};

class EventListener : public CountingBase
{
public:
    void OnNone();
    void OnFloat(float value);
    void OnString(System::String* value);
    void OnBool(bool value);
    void OnGameObject(NuvraEngine::GameObject* value);
    void OnPair(int32_t number, System::Object* value);
    // Registered as "OnAmount" taking a reference: a request for an int32 binds the base's.
    void OnAmountObject(System::Object* value);
    static void OnStaticOnly();
    // Adds a runtime listener to the event while it is invoked.
    void OnAddAnother();
    NuvraEngine::Events::EngineEvent* m_Event = nullptr;
    static void RegisterClass(Runtime::ClassBuilder<EventListener>& builder);
};

// Holds one event in a serialized field.
class EventOwner : public NuvraEngine::MonoBehaviour
{
public:
    NuvraEngine::Events::EngineEvent* m_OnClick = nullptr;
    static void RegisterClass(Runtime::ClassBuilder<EventOwner>& builder);
};

// Attribute carriers: required components directly below the behaviour base and one level down,
// two single-component classes in one chain, an edit-mode class.
class DirectRequirer : public NuvraEngine::MonoBehaviour
{
public:
    static void RegisterClass(Runtime::ClassBuilder<DirectRequirer>& builder);
};
class PlainBase : public NuvraEngine::MonoBehaviour
{
};
class DeepRequirer : public PlainBase
{
public:
    static void RegisterClass(Runtime::ClassBuilder<DeepRequirer>& builder);
};
class SingleBase : public NuvraEngine::MonoBehaviour
{
public:
    static void RegisterClass(Runtime::ClassBuilder<SingleBase>& builder);
};
class SingleDerived : public SingleBase
{
public:
    static void RegisterClass(Runtime::ClassBuilder<SingleDerived>& builder);
};
class EditModeScript : public PlainBase
{
public:
    static void RegisterClass(Runtime::ClassBuilder<EditModeScript>& builder);
};

void RegisterEventTestScripts();
