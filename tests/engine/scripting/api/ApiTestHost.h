// Test host of the scripting API: the engine's classes, the real NuvraEngine.dll core classes
// with their internal calls, the test scripts of "ApiTests.dll", a filled script manager with its
// class tables, a tag manager, and a fake clock driving the time and delayed-call managers. Scenes
// are built in code and destroyed at the end of each test. Main thread only.
#pragma once

#include "engine/core/Objects/DelayedCallManager.h"
#include "engine/core/Objects/TagManager.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/api/core/Transform.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Type.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Nuvra
{
class MonoBehaviour;
}

// A script that counts its "OnPing" messages into the shared log and, when asked, destroys its
// own game object in the call.
class PingReceiver : public NuvraEngine::MonoBehaviour
{
public:
    void OnPing(System::Object* value);
    bool m_DestroyOnPing = false;
    static void RegisterClass(Runtime::ClassBuilder<PingReceiver>& builder);
};

// A script without methods, the component the searches look for.
class Marker : public NuvraEngine::MonoBehaviour
{
};

// An interface the searches look for, implemented by a script beside its script base: the
// interface's pointer differs from the object's.
class IProbe
{
public:
    virtual ~IProbe() = default;
    virtual int32_t Probe() = 0;
};

class Prober : public NuvraEngine::MonoBehaviour, public IProbe
{
public:
    int32_t Probe() override { return m_Answer; }
    int32_t m_Answer = 0;
    static void RegisterClass(Runtime::ClassBuilder<Prober>& builder);
};

std::vector<std::string>& ApiCallLog();
void RegisterApiTestClasses();

inline System::String* Text(const char* text)
{
    return System::String::NewUtf8(text);
}
inline std::string Utf8(System::String* text)
{
    return System::String::ToUtf8(text);
}

class ApiTest : public testing::Test
{
protected:
    ApiTest();
    ~ApiTest() override;

    // A game object made by script code (the managed constructor), kept for clean-up.
    NuvraEngine::GameObject* NewObject(const char* name, NuvraEngine::GameObject* parent = nullptr);
    template <class T>
    T* Add(NuvraEngine::GameObject* gameObject)
    {
        return gameObject->AddComponent<T>();
    }
    // One frame: the clock advances, then the frame's delayed calls run.
    void Frame(double seconds = 0.02);

    static inline double s_Now = 0.0;
    static double FakeNow() { return s_Now; }

private:
    void AdvanceClock(double seconds);

    ScriptingManager m_Manager;
    Nuvra::TimeManager m_Time;
    Nuvra::DelayedCallManager m_Calls;
    Nuvra::TagManager m_Tags;
    std::vector<NuvraEngine::GameObject*> m_Objects;
};
