// Test host of the framework's scene-bound classes: the engine's classes, the scripting API's
// core classes with their internal calls, the game framework's classes, a filled script manager,
// a tag manager and a fake clock (game and real time) driving the time manager, the update pass
// and the delayed calls. Scenes are built in code; every game object left at the end of a test
// is destroyed. Main thread only.
#pragma once

#include "engine/core/Objects/DelayedCallManager.h"
#include "engine/core/Objects/TagManager.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/core/GameObject.h"
#include "platform/runtime/System/String.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Registers everything the host needs; once, before the tests run.
void RegisterSceneTestClasses();

inline System::String* SceneText(const char* text)
{
    return System::String::NewUtf8(text);
}
inline std::string Utf8Name(NuvraEngine::Object* object)
{
    return System::String::ToUtf8(object->get_name());
}

class SceneTest : public testing::Test
{
protected:
    SceneTest();
    ~SceneTest() override;

    NuvraEngine::GameObject* NewObject(const char* name);
    // Destroys the test's objects and the persistent root (their coroutines and downloads end):
    // a fixture that owns what they use (a file system) calls it before it tears that down.
    void DestroyTestObjects();
    // A game object made by the code under test, destroyed at the end of the test.
    NuvraEngine::GameObject* Track(NuvraEngine::GameObject* gameObject)
    {
        m_Objects.push_back(gameObject);
        return gameObject;
    }
    // One frame of the player loop as far as scripts see it: the clock advances, the update
    // pass runs, then coroutines and delayed calls.
    void Frame(double seconds = 0.02);
    // After a test registered script classes of its own.
    void RefreshClassTables() { m_Manager.RebuildClassTables(); }
public:
    // Real time passing inside a frame (work being done).
    static void SpendRealTimeForTests(double seconds) { s_Now += seconds; }

protected:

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
