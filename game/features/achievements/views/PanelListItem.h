// PanelListItem: the row component of window 36's four lists. It holds the row's widgets (the
// prefab sets them) and, as a row of a recycling list, has window 36's current panel fill them
// (Window36::FillListItem). Main thread.
// Block 7 of the game's windows.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/ui/IListItem.h"
#include "game/features/achievements/views/IWindowPanel.h"

#include <cstdint>

class PanelListItem final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    void Fill(int32_t index) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }

    PanelListItemView view;

    static void RegisterClass(Runtime::ClassBuilder<PanelListItem>& builder);
};

// The line cell of window 36's lists (the window's current panel fills the line).
using Window36LineCell = PanelListItem;
