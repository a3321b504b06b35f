// ItemLineCell: the line cell of the action list manager's item list. A line shows the item
// entry of its index (a zeroed entry past the list) through the cell's item display, which the
// cell creates and whose view and button the prefab sets. BuildRecord makes the display record:
// the item-table row of the id with the count as amount; for items 50 and 15 the count names a
// figure (a character-table row): a figure that exists is shown instead (its id, amount 1, its
// grade + 1, its name, the character flag), else the item keeps its record with the name text
// 21355. A count beyond 16 bits names no figure. Main thread.
// Block 1 of the game's features.
#pragma once

#include "engine/ui/UIBehaviour.h"
#include "game/ui/IListItem.h"
#include "game/features/actionlist/ActionListMgr.h"
#include "game/features/common/views/ItemDisplay.h"

#include <cstdint>

class ItemLineCell final : public NuvraEngine::UI::UIBehaviour, public IListItem
{
public:
    static constexpr uint16_t kFigureItem = 50;
    static constexpr uint16_t kSecondFigureItem = 15;
    static constexpr uint32_t kNoFigureText = 21355;

    ItemLineCell();

    void Fill(int32_t line) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }

    static ItemDisplayRecord BuildRecord(uint16_t itemId, int32_t count);

    ItemDisplay* GetDisplay() const { return display; }
    const ActionItemEntry& GetEntry() const { return entry; }

    static void RegisterClass(Runtime::ClassBuilder<ItemLineCell>& builder);

private:
    ItemDisplay* display;
    ActionItemEntry entry{};
};
