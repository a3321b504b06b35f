// Test host of the game's UI framework: the scripting API's test host with the canvas and UI
// classes, a screen whose size each test sets, window prefabs made in code and served by name
// through the asset loader's replaceable source (one frame per load, counted; its lookup answers
// from the same prefabs), the game-event hub's window reports recorded in order, and a test
// window that records its hooks. Main thread.
#pragma once

#include "game/ui/WindowBase.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class UIMgr;

// A window whose name is a stored field (so that clones keep it) and whose hooks are recorded.
class RecordingWindow : public WindowBase
{
public:
    System::String* GetWindowName() override { return windowName; }
    void OnVisible(bool visible) override;
    void OnShow(System::ArrayOf<int32_t>* args) override;
    void InitWidgets() override;
    void OnInit() override;

    System::String* windowName = nullptr;
    // OnShow parses this text as a number first (a FormatException or OverflowException for a
    // bad one); null: nothing.
    System::String* numberToParse = nullptr;
    // "visible 1", "show 7,8", "widgets 0" (the id at the time), "init 12".
    std::vector<std::string>* hooks = nullptr;
    std::vector<std::string>& Hooks();

    static void RegisterClass(Runtime::ClassBuilder<RecordingWindow>& builder);
};

// Registers the classes of these tests; called by the test main.
void RegisterUIFrameworkTestClasses();
void SetTestScreenSize(int32_t width, int32_t height);

// (window id, kind) of every report that reached the hub, in order.
using WindowReports = std::vector<std::pair<int32_t, int32_t>>;

class UIFrameworkTest : public ApiTest
{
protected:
    UIFrameworkTest();
    ~UIFrameworkTest() override;

    // A UI manager (the singleton's instance) with its root built, as Start builds it.
    UIMgr* StartManager();
    // A prefab served under the first five characters of windowName; withWindow false: a plain
    // object without a window.
    NuvraEngine::GameObject* AddPrefab(const char* windowName, bool withWindow = true);
    // A window registered by code under id, hidden.
    RecordingWindow* RegisterTestWindow(UIMgr* ui, int32_t id);
    void Frames(int count, double seconds = 0.02)
    {
        for (int i = 0; i < count; ++i)
            Frame(seconds);
    }
    static System::ArrayOf<int32_t>* Args(std::initializer_list<int32_t> values);
    // How many times the asset loader was asked for the prefab name.
    static int LoadCount(const std::string& prefabName);

public:
    static WindowReports& Reports();

private:
    UIMgr* m_UI = nullptr;
    int32_t m_WindowScript = 0;
};
