// OwnedWindowItem: a list row component that its own window fills. It holds the row's widgets
// and its owning window (both set by the window's prefab) and, as a row of a recycling list,
// hands the data index and the widgets to that window when it is alive and an item-list window
// (ItemListWindow); otherwise the row is left as it is. Main thread.
#pragma once

#include "engine/ui/UIBehaviour.h"
#include "game/ui/IListItem.h"
#include "game/ui/ListRowWidgets.h"

#include <cstdint>

class WindowBase;

class OwnedWindowItem final : public NuvraEngine::UI::UIBehaviour, public IListItem
{
public:
    void Fill(int32_t index) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }

    ListRowWidgets row;
    WindowBase* owner = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<OwnedWindowItem>& builder);
};
