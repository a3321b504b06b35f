// Window60Item: the row component of window 60's item list. It holds the row's three widgets
// (set by the row's prefab) and, as a row of a recycling list, hands the data index and the
// widgets to the window registered under 60 when that is an item-list window (ItemListWindow);
// without one the row is left as it is. Main thread.
#pragma once

#include "engine/ui/UIBehaviour.h"
#include "game/ui/IListItem.h"
#include "game/ui/ListRowWidgets.h"

#include <cstdint>

class Window60Item final : public NuvraEngine::UI::UIBehaviour, public IListItem
{
public:
    static constexpr int32_t kWindowId = 60;

    void Fill(int32_t index) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }

    ListRowWidgets row;

    static void RegisterClass(Runtime::ClassBuilder<Window60Item>& builder);
};
