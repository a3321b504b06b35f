// The demo's immediate-mode GUI, made by script code once the scene is loaded: a game object with
// `Demo::IMGUIPanel`, whose OnGUI shows in the upper right corner of the screen a button "IMGUI"
// and below it a text field, both in the engine's default skin. A tap on the button logs, through
// the engine's log, "Demo IMGUI: button clicked"; a tap on the field opens the on-screen keyboard,
// and what is typed there shows in the field in the next frames.
//
// `RegisterDemoIMGUIScripts` registers the panel in the demo assembly (with the other demo
// scripts); `StartDemoIMGUI` makes the object once on the main thread after the scene loaded.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"

#include <string>

extern const char* const kDemoIMGUIPanelClassName;

namespace Demo
{
class IMGUIPanel : public NuvraEngine::MonoBehaviour
{
public:
    void OnGUI();
    static void RegisterClass(Runtime::ClassBuilder<IMGUIPanel>& builder);

private:
    System::String* m_Text = nullptr;
};
} // namespace Demo

void RegisterDemoIMGUIScripts();
bool StartDemoIMGUI(std::string& error);
