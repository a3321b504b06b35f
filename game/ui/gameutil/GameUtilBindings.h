// The closures of GameUtil's click bindings: a callback and the value it is called with, bound
// as the click listener. Registered by RegisterGameFrameworkUtilClasses. Main thread.
#pragma once

#include "engine/scripting/api/events/EngineEvent.h"

#include <cstdint>

class ClickBinding final : public System::Object
{
public:
    ClickBinding() {}
    explicit ClickBinding(NuvraEngine::Events::EngineAction* callback) : m_Callback(callback) {}
    void Call();

    static void RegisterClass(Runtime::ClassBuilder<ClickBinding>& builder);

private:
    NuvraEngine::Events::EngineAction* m_Callback = nullptr;
};

template <class T>
class ValueClickBinding final : public System::Object
{
public:
    ValueClickBinding() {}
    ValueClickBinding(NuvraEngine::Events::EngineAction1<T>* callback, T value) : m_Callback(callback), m_Value(value) {}
    void Call();

    static void RegisterClass(Runtime::ClassBuilder<ValueClickBinding>& builder);

private:
    NuvraEngine::Events::EngineAction1<T>* m_Callback = nullptr;
    T m_Value = 0;
};

// Registers the closures in the game's assembly; later calls do nothing.
void RegisterGameFrameworkUtilClasses();
