// The window demo: once the scene is loaded the game's UI manager is made (it builds its root
// when it starts) and, a frame after its root exists, two windows (`Demo::DemoWindow`, a window
// base with its name in a field) are made in code on the main layer and registered: window 20 ("UI020DemoFirst") with a
// 120 x 40 button centred at (70, 320) window points of a 320 x 480 screen that opens window 21
// ("UI021DemoSecond"), whose button at the same place goes back. Window 20 is opened. Every report of the game-event hub is logged through the
// engine's log, one line each: "Demo windows: window 20 shown", "... window 21 hidden"; the texts
// of a shown window that have no font (a window loaded from its prefab) take the scene's.
//
// `RegisterDemoWindowScripts` registers the classes (call it with the other demo scripts);
// `StartDemoWindows` starts the demo once, on the main thread after the scene loaded; without
// `withDemoWindows` (the game session's run) only the UI manager and the window log. Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/ui/events/EventInterfaces.h"
#include "game/ui/WindowBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Demo
{
// A window whose name is a field, so that the demo's two windows need no class each.
class DemoWindow : public WindowBase
{
public:
    System::String* GetWindowName() override { return m_WindowName; }
    void SetWindowName(System::String* name) { m_WindowName = name; }
    static void RegisterClass(Runtime::ClassBuilder<DemoWindow>& builder);

private:
    System::String* m_WindowName = nullptr;
};

// Opens its target window through the UI manager on a click; a target of 0 goes back.
class WindowButton : public NuvraEngine::MonoBehaviour, public NuvraEngine::UI::IPointerClickHandler
{
public:
    void OnPointerClick(NuvraEngine::UI::PointerEventData*) override;
    int32_t target = 0;
    static void RegisterClass(Runtime::ClassBuilder<WindowButton>& builder);
};
} // namespace Demo

constexpr int32_t kDemoFirstWindowId = 20;
constexpr int32_t kDemoSecondWindowId = 21;

// Whether the run asks for the window: the -window option, or a "<tick> window <id>[:<args>]"
// line of the -scenario file, names its id (the id before any arguments).
bool DemoAsksForWindow(int32_t id);
// The first word after the event of each "<tick> <event> ..." line of the -scenario file, in
// order (none without a scenario).
std::vector<std::string> DemoScenarioArguments(const char* event);

void RegisterDemoWindowScripts();
void StartDemoWindows(bool withDemoWindows);
