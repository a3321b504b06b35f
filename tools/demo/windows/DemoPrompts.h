// The prompts demo, with the player's -promptsDemo option (the screen of a 1136 x 640 device
// is what it is laid out for; every element is placed by anchors, so the window points below are
// fractions of that screen). Once the UI manager built its root and the start-up tables are in,
// the demo loads window 1 (the game's dialog window: a message panel with a title, a body and a
// row of three coloured buttons, red, green and blue, on the popup layer) and window 5 (the tip
// window with its two tip slots, on the notice layer) through the UI manager's window loads, and
// the drop-down of keys 5, 1 and 3 (in the top left corner, its header showing key 1) through the
// asset loads, all from the prefabs of the window-prefab writer that the application folder
// ships ("Data/Raw/prompts.assetbundle"; the asset loads are served from it while they run, then
// from the table bundle again). At frame 40 it stores the reward's item row and texts, then shows
// the three-button dialog, a tip and the reward prompt of 250 of item 2, which waits in the tip
// queue for the second slot. It logs "Demo prompts: shown at frame 40", or "Demo prompts: the
// prompt prefabs could not be loaded" when the loads did not bring them within 60 frames.
//
// Window points (x from the left, y from the top): the buttons' centres are (361, 416), (568,
// 416) and (775, 416); the drop-down's header (114, 64), its items once open one below another,
// key 1 at (114, 107), 3 at (114, 149), 5 at (114, 192). A tap on a button logs "Demo prompts:
// button left (value 10)" (middle 11, right 12) and shows the dialog again until each of the
// three was pressed once; the drop-down logs "Demo prompts: drop-down opened" and "Demo prompts:
// drop-down key 3 chosen" (GetSelectedKey after the choice).
//
// `RegisterDemoPromptScripts` registers the classes (with the other demo scripts);
// `StartDemoPrompts` is a scene-start hook. Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"

#include <cstdint>
#include <string>

namespace System
{
class String;
}
class DropdownList;
namespace NuvraEngine
{
class Font;
}

namespace Demo
{
// The dynamic font of the scene's 3D label (stored in the shared assets); null without it.
NuvraEngine::Font* LabelFontOfTheScene();

// Logs what the drop-down does: its list opening and each key chosen.
class DropdownWatch : public NuvraEngine::MonoBehaviour
{
public:
    void Update();
    DropdownList* list = nullptr;
    bool wasOpen = false;
    int32_t lastKey = -1;
    static void RegisterClass(Runtime::ClassBuilder<DropdownWatch>& builder);
};
} // namespace Demo

// The address of a file the application folder ships beside its table bundle ("Data/Raw").
System::String* DemoRawFileUrl(const char* name);
void RegisterDemoPromptScripts();
bool StartDemoPrompts(std::string& error);
