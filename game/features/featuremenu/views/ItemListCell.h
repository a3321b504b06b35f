// ItemListCell: a line of window 134's item list, the reward items of the catalogue's current
// entry (FeatureMenuMgr, the entry catalogue's manager: its selected entry). A line zeroes its
// item record, shows the entry's item of the line (a zeroed record past them or without a
// current entry) through the cell's item display with the amount flag on, and keeps ShowInfo on
// the display's button once (removed, then added again; the button's other listeners stay).
// ShowInfo opens the tip of the record's item. The cell creates its display; the prefab sets its
// view and button. Main thread.
// Block 4 of the game's features.
#pragma once

#include "engine/ui/UIBehaviour.h"
#include "game/ui/IListItem.h"
#include "game/features/common/views/ItemRewardCells.h"

#include <cstdint>

class ItemListCell final : public NuvraEngine::UI::UIBehaviour, public IListItem
{
public:
    ItemListCell();

    void Fill(int32_t line) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }
    void ShowInfo();

    ItemDisplay* GetDisplay() const { return display; }
    const ItemDisplayRecord& GetRecord() const { return record; }

    static void RegisterClass(Runtime::ClassBuilder<ItemListCell>& builder);

private:
    ItemDisplay* display;
    ItemDisplayRecord record{};
};

// Registers the cell (after the item displays); later calls do nothing.
void RegisterItemListCellClasses();
