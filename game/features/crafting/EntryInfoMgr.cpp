/*
 * Remembers an entry and opens window 72 for it if its item has a parameter set. Both public ways
 * in store the entry first and then share Show, which reads it from the field and so relies on it
 * being set.
 */
#include "game/features/crafting/EntryInfoMgr.h"

#include "game/data/DataMgr.h"
#include "game/data/records/ParamSetRow.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/ui/WindowBase.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Cast.h"

WindowBase* EntryInfoMgr::GetWindow72()
{
    if (s_Window72Class == nullptr || !UIMgr::HasInstance())
        return nullptr;
    WindowBase* window = UIMgr::get_Instance()->GetWindowByEnum(static_cast<WindowId>(kWindowId));
    return Runtime::IsInstanceOf(window, s_Window72Class) ? window : nullptr;
}

bool EntryInfoMgr::ShowEntry(int32_t mode, TableEntryRecord* record)
{
    if (record == nullptr || record->get_Id() == 0)
        return false;
    entry = record;
    return Show(mode);
}

bool EntryInfoMgr::ShowEntryById(int32_t mode, uint16_t tableId)
{
    DataMgr* data = DataMgr::get_Instance();
    // Tested before the entry is replaced, so an unknown id keeps the previous entry.
    if (data->GetItemTable() == nullptr || !data->HasItem(tableId))
        return false;
    entry = TableEntryRecord::FromRow(tableId, 0);
    return Show(mode);
}

bool EntryInfoMgr::Show(int32_t mode)
{
    ParamSetRow set{};
    // The set is looked up only to learn whether it exists; the row read here is not passed on.
    if (!DataMgr::get_Instance()->TryGetParamSet(entry->get_ParamC(), set))
    {
        TextUtil::ShowTip(kTipStyle, TextUtil::GetText(kNoSetText));
        return false;
    }
    auto* args = System::ArrayOf<int32_t>::New(0);
    if (mode != 0)
        UIMgr::get_Instance()->ShowWindow(kWindowId, args);
    else
        UIMgr::get_Instance()->OpenWindow(kWindowId, args);
    // Written only after the window call, so code that runs inside that call still reads the
    // previous mode.
    openMode = mode;
    return true;
}

void EntryInfoMgr::RegisterClass(Runtime::ClassBuilder<EntryInfoMgr>& builder)
{
    builder.Field("entry", &EntryInfoMgr::entry);
    builder.Field("openMode", &EntryInfoMgr::openMode);
}
