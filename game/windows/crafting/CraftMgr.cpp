/*
 * Answers whether the player holds enough of an item, taking the amount from the bag or from the
 * player's resources depending on the type in the item's row. Also registers the crafting classes
 * once.
 */
#include "game/windows/crafting/CraftMgr.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/CraftTables.h"
#include "game/data/tables/ItemRow.h"
#include "game/windows/bag/BagMgr.h"
#include "game/windows/crafting/EntryDetailMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

uint32_t CraftMgr::CountHeld(uint16_t itemId)
{
    return BagMgr::get_Instance()->CountOfId(itemId);
}

bool CraftMgr::HasAtLeast(uint16_t itemId, uint32_t count)
{
    ItemRow row{};
    DataMgr* data = DataMgr::get_Instance();
    // The table is tested before the row lookup. An unknown item fails even when count is 0.
    if (itemId == 0 || data->GetItemTable() == nullptr || !data->TryGetItem(itemId, row))
        return false;
    if (row.type > kHeldKindAbove)
        return CountHeld(itemId) >= count;
    // The id is checked before the cast to one byte, since 300 would otherwise wrap to resource
    // 44.
    const uint32_t amount = itemId > 0xFF ? 0 : PlayerDataMgr::get_Instance()->GetResourceAmount(static_cast<uint8_t>(itemId));
    return amount >= count;
}

void RegisterCraftClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    RegisterCraftTableClasses();
    Runtime::RegisterClass<CraftMgr, System::Object>(game, "", "CraftMgr");
    Runtime::RegisterClass<EntryDetailMgr, System::Object>(game, "", "EntryDetailMgr");
}
