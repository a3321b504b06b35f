// Window25Item: the row component of window 25's item list. It holds the row's widgets (set by
// the row's prefab) and, as a row of a recycling list, has window 25 fill them: Fill takes the
// window registered under 25 when it is an item-list window (ItemListWindow), keeps it, and hands
// it the data index and the widgets; without such a window the row is left as it is. Main thread.
#pragma once

#include "engine/ui/UIBehaviour.h"
#include "game/ui/IListItem.h"
#include "game/ui/ListRowWidgets.h"

#include <cstdint>

class WindowBase;

class Window25Item final : public NuvraEngine::UI::UIBehaviour, public IListItem
{
public:
    static constexpr int32_t kWindowId = 25;

    void Fill(int32_t index) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }

    ListRowWidgets row;
    // The window the last fill found (null when there was none).
    WindowBase* window = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<Window25Item>& builder);
};
