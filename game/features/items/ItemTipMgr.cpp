/*
 * Hands one item record to window 84 through the shared singleton. ShowItem does the whole path:
 * it makes the record, stores it, picks the mode from the record's kind and calls Show. Other
 * callers must store a record before Show, which reads it from the singleton. The registration
 * function at the end covers the three classes of the items feature.
 */
#include "game/features/items/ItemTipMgr.h"

#include "game/ui/UILayer.h"
#include "game/ui/UIMgr.h"
#include "game/features/items/QualityLevelMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"

void ItemTipMgr::Show(ItemTipMode mode)
{
    // Tested before the argument array is made, so a refused show allocates nothing.
    if (Record == nullptr || Record->get_Id() == 0 || !UIMgr::HasInstance())
        return;
    System::ArrayOf<int32_t>* args = System::ArrayOf<int32_t>::New(1);
    args->At(0) = static_cast<int32_t>(mode);
    UIMgr::get_Instance()->ShowWindowByEnum(static_cast<WindowId>(kWindowId), args);
}

void ItemTipMgr::ShowItem(uint16_t id, int32_t count)
{
    TableEntryRecord* record = TableEntryRecord::FromRow(id, count);
    ItemTipMgr* tips = get_Instance();
    tips->set_Record(record);
    // The record must be stored by now, since Show tests the stored one. Kind 116 sends 2 to the
    // window, other kinds send 0.
    tips->Show(record->get_Kind() == kContainedKind ? ItemTipMode::Contained : ItemTipMode::Normal);
}

WindowBase* ItemTipMgr::GetWindow84()
{
    if (!UIMgr::HasInstance())
        return nullptr;
    return UIMgr::get_Instance()->GetWindowByEnum(static_cast<WindowId>(kWindowId));
}

void ItemTipMgr::RegisterClass(Runtime::ClassBuilder<ItemTipMgr>& builder)
{
    builder.Field("Record", &ItemTipMgr::Record);
    builder.Field("LayoutKind", &ItemTipMgr::LayoutKind);
}

void RegisterItemClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<TableEntryRecord, System::Object>(game, "", "TableEntryRecord");
    Runtime::RegisterClass<QualityLevelMgr, System::Object>(game, "", "QualityLevelMgr");
    Runtime::RegisterClass<ItemTipMgr, System::Object>(game, "", "ItemTipMgr");
}
