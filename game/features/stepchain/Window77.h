// Window77: the class of window 77, the step chain's window beside window 78. Of the chain it
// shows the start marker, on while the player stands at the chain's first step. Showing it loads
// the chain (for a player holding the chain's flag) and refreshes it; while it is shown the
// chain's grants refresh it, and a finished chain goes back from it. Buttons open window 78 and go
// back. Its parts are found by name below the window when it is set up (the k...Name constants);
// a missing part is skipped. Owned by the UI manager's registry; main thread.
// Block 8 of the game's features.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
}

class Window77 final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 77;
    static constexpr const char* kStartMarkerName = "StartMarker";

    Window77() {}

    System::String* GetWindowName() override;
    void InitWidgets() override;
    void OnVisible(bool visible) override;

    // Everything again from the chain (its data changed).
    void Refresh();

    void OnWindow78Button();
    void OnBackButton();

    // Window 77 of the UI manager while it is shown and of this class, else null.
    static Window77* GetShown();

    static void RegisterClass(Runtime::ClassBuilder<Window77>& builder);

private:
    NuvraEngine::GameObject* startMarker = nullptr;
};
