#include "game/features/dialogs/views/ItemPageCell.h"

#include "game/features/common/views/ItemRewardCells.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/items/ItemTipMgr.h"
#include "game/features/rewards/RewardListMgr.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"

void ItemPageCell::Fill(int32_t index)
{
    line = index;
    const int32_t n = displays != nullptr ? displays->GetLength() : 0;
    const System::ArrayOf<ItemEntry>* entries = Window89Mgr::get_Instance()->GetDisplayEntries();
    const int32_t count = entries != nullptr ? entries->GetLength() : 0;
    for (int32_t i = 0; i < n; ++i)
    {
        ItemDisplay* display = displays->At(i);
        if (display == nullptr)
            continue;
        const int64_t at = static_cast<int64_t>(line) * n + i;
        if (at >= 0 && at < count && entries->At(static_cast<int32_t>(at)).itemId != 0)
            display->Show(entries->At(static_cast<int32_t>(at)), false, false);
        else
            display->Hide();
    }
}

void ItemPageCell::OnClick(int32_t slot)
{
    const int32_t n = displays != nullptr ? displays->GetLength() : 0;
    const System::ArrayOf<ItemEntry>* entries = Window89Mgr::get_Instance()->GetDisplayEntries();
    const int64_t at = static_cast<int64_t>(slot) + static_cast<int64_t>(n) * line;
    if (entries == nullptr || slot < 0 || slot >= n || at >= entries->GetLength())
        return;
    const ItemEntry& entry = entries->At(static_cast<int32_t>(at));
    if (entry.isCharacter)
        EntryListMgr::get_Instance()->OpenWindow17WithTarget(entry.itemId, nullptr);
    else
        ItemTipMgr::ShowItem(entry.itemId, entry.amount);
}

void ItemPageCell::OnClose()
{
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->HideWindow(kTipWindowId, true);
}

void ItemPageCell::RegisterClass(Runtime::ClassBuilder<ItemPageCell>& builder)
{
    builder.Field("displays", &ItemPageCell::displays, Runtime::kFieldPublic);
    builder.Field("line", &ItemPageCell::line);
    builder.Implements<IListItem>();
    builder.Method<&ItemPageCell::OnClick>("OnClick");
    builder.Method<&ItemPageCell::OnClose>("OnClose");
}

void RegisterItemPageCellClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterItemDisplayClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<ItemPageCell, NuvraEngine::MonoBehaviour>(game, "", "ItemPageCell");
}
