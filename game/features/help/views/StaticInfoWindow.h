// StaticInfoWindow: window 20, an information page whose content is all the prefab's. The class
// adds one switchable object (bound by the prefab, for example to a toggle) and the two
// navigation buttons: home goes back to the main screen (window 2), back goes one step back. The
// opening arguments are not read. Owned by the UI manager's registry; main thread.
// Block 6 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
}

class StaticInfoWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 20;

    StaticInfoWindow() {}

    System::String* GetWindowName() override;

    // The extra object is active exactly while visible is true.
    void SetExtraVisible(bool visible);
    void OnHomeClick();
    void OnBackClick();

    NuvraEngine::GameObject* extraObject = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<StaticInfoWindow>& builder);
};
