// ItemPageCell: a line cell of window 89's item list: one page of item displays (the cell's
// ItemDisplays, stored with the prefab, as many as it gives: the page size n) over the item
// dialog's display entries (Window89Mgr). Fill (line) keeps the line and shows entry line * n + i
// in display i, hiding a display past the list or whose entry names item 0. Clicking display
// `slot` (bound in the prefab) takes the entry that display shows: a character grant opens window
// 17 on it, any other item its tip. Close (bound in the prefab) hides window 84 with
// notification. Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/features/rewards/ItemDialogMgr.h"
#include "game/ui/IListItem.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

class ItemDisplay;

// The manager that holds what window 89 pages through.
using Window89Mgr = ItemDialogMgr;

class ItemPageCell final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    static constexpr int32_t kTipWindowId = 84;

    ItemPageCell() {}

    void Fill(int32_t line) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }
    void OnClick(int32_t slot);
    void OnClose();

    void SetDisplays(System::ArrayOf<ItemDisplay*>* views) { displays = views; }
    int32_t GetLine() const { return line; }
    System::ArrayOf<ItemDisplay*>* GetDisplays() const { return displays; }

    static void RegisterClass(Runtime::ClassBuilder<ItemPageCell>& builder);

private:
    System::ArrayOf<ItemDisplay*>* displays = nullptr;
    int32_t line = 0;
};

// Registers the cell in the game's assembly; later calls do nothing.
void RegisterItemPageCellClasses();
