// Window101: window 101, the login window. Built so far: its refresh after a server choice:
// Refresh shows the name of the player's selected server (the server-list row of that id; empty
// when there is none) in its server label; HidePanel deactivates its child panel (when it has
// one). Main thread.
// Block 10 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
}
namespace NuvraEngine::UI
{
class Text;
}

class Window101 final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 101;

    Window101() {}

    void Refresh();
    void HidePanel();

    NuvraEngine::UI::Text* serverLabel = nullptr;
    NuvraEngine::GameObject* childPanel = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<Window101>& builder);
};

// Registers window 101's class in the game's assembly; later calls do nothing.
void RegisterWindow101Classes();
