// AttributeDrawWindow: window 25, the attribute draw. The server offers three options for one of
// the player's entries (slots 1-3, option id 0 = empty slot); the player draws new ones, picks
// one by touching its model and applies it. Built so far: the offered options as reply 4/31
// sets them (OnOptionIds): a selected slot whose new id is 0 loses its selection and its
// highlight, and the option models are marked for reloading. The models, the draw and apply
// actions, the free-use timer and the widgets come with the window's layout. Main thread.
// Block 7 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

class AttributeDrawWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 25;
    static constexpr int32_t kOptionCount = 3;

    AttributeDrawWindow() {}

    // The handler of reply 4/31 with its three option ids.
    void OnOptionIds(const uint16_t (&ids)[kOptionCount]);

    // slot 1..3 selects that option and switches its highlight on; 0 selects none.
    void SelectSlot(uint8_t slot);

    uint16_t GetOfferedId(int32_t index) const { return offeredIds[index]; }
    uint8_t GetSelectedSlot() const { return selectedSlot; }
    bool IsHighlighted() const { return highlighted; }
    bool GetReloadModels() const { return reloadModels; }
    void ClearReloadModels() { reloadModels = false; }

    static void RegisterClass(Runtime::ClassBuilder<AttributeDrawWindow>& builder);

private:
    uint16_t offeredIds[kOptionCount] = {};
    uint8_t selectedSlot = 0;
    bool reloadModels = false;
    bool highlighted = false;
};
