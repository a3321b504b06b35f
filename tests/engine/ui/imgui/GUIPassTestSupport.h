// Shared by the GUI tests that run script behaviours through the GUI pass: the GUI module made
// and cleaned up around each test with an empty event queue and a 320 x 240 screen, queued input
// events, the frame's repaint, and the GUISkin script with skins made through it, destroyed with
// the test.
#pragma once

#include "engine/ui/imgui/GUIEventManager.h"
#include "engine/ui/imgui/IMGUIModule.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/PlayerLoopHooks.h"
#include "engine/gfx/ScreenManager.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/ScriptableObject.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/ui/imgui/GUISkin.h"
#include "platform/runtime/ClassOf.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <vector>

class GUIPassTestScreen : public ScreenManager
{
public:
    int GetWidth() const override { return 320; }
    int GetHeight() const override { return 240; }
};

class GUIPassTest : public ApiTest
{
protected:
    GUIPassTest() : m_SkinScript(Nuvra::MonoScript::CreateForClass(Runtime::ClassOf<NuvraEngine::GUISkin>()))
    {
        m_PreviousScreen = GetScreenManagerPtr();
        SetScreenManager(&m_Screen);
        InitializeIMGUIModule();
        GetGUIEventManager().Clear();
    }
    ~GUIPassTest() override
    {
        GetGUIEventManager().Clear();
        CleanupIMGUIModule();
        SetScreenManager(m_PreviousScreen);
        for (int32_t id : m_Skins)
            if (Nuvra::Object* object = Nuvra::Object::IDToPointer(id))
                DestroyObjectHighLevel(object);
        DestroySingleObject(m_SkinScript);
    }

    // One input event at (x, y) through the GUI input hook (the queue emptied first).
    static void SendInput(int64_t type, float x, float y)
    {
        GUIEventRecord event;
        event.type = type;
        event.position[0] = x;
        event.position[1] = y;
        GetGUIEventManager().Clear();
        GetGUIEventManager().QueueEvent(event);
        GetPlayerLoopHooks().imguiAfterFixedSteps();
    }
    static void Repaint() { GetPlayerLoopHooks().imguiRenderOverlay(); }

    // A skin made through the GUISkin script.
    NuvraEngine::GUISkin* NewSkin()
    {
        auto* skin = static_cast<NuvraEngine::GUISkin*>(Scripting::CreateScriptableObjectByName("GUISkin"));
        if (skin != nullptr)
            m_Skins.push_back(GetInstanceIDFromScriptingWrapper(skin));
        return skin;
    }

private:
    Nuvra::MonoScript* m_SkinScript;
    GUIPassTestScreen m_Screen;
    ScreenManager* m_PreviousScreen = nullptr;
    std::vector<int32_t> m_Skins;
};
