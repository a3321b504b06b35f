#include "game/data/player/PlayerDataMgr.h"
#include "game/features/bag/BagHandlers.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/framework/SessionResetList.h"

#include <cstdint>

namespace
{
void ClearBag()
{
    if (BagMgr::HasInstance())
        BagMgr::get_Instance()->Clear();
}

// A unit leaving the player's rows: every item it wears comes off (the item's own index as the
// slot item takes it off), then the layouts start again from the player data.
void TakeOffLeavingUnit(int32_t unit)
{
    if (unit < 0 || unit > UINT8_MAX)
        return;
    BagMgr* bag = BagMgr::get_Instance();
    const UnitStats stats = PlayerDataMgr::get_Instance()->GetUnitStats(unit);
    for (int32_t i = 0; i < BagMgr::kLayoutSlots && i < UnitStats::kEquipSlotCount; ++i)
        if (const int16_t item = stats.equipSlots[i]; item >= 0)
            bag->EquipAt(static_cast<uint16_t>(item), static_cast<uint8_t>(unit), static_cast<uint8_t>(i),
                         bag->GetItem(static_cast<uint16_t>(item)));
    bag->ResetLayout();
}

// Short variable 73 updated: the result of an opened item.
void ShowOpenedItemTip()
{
    BagMgr::get_Instance()->OnOpenedResult();
}
} // namespace

// The bag managers' classes.
void RegisterBag()
{
    RegisterBagClasses();
    AddSessionResetStep({"BagMgr::Clear", &ClearBag, 20});
    PlayerVarMgr::SetOpenedItemHandler(&ShowOpenedItemTip);
    PlayerDataMgr::SetUnitLeaveStep(&TakeOffLeavingUnit);
    BagMgr::SetAmountPicker(&BagMgr::ShowAmountDialog);
}

// Its message handlers, stored when the network client builds its handler table.
void RegisterBagHandlers()
{
    BagHandlers::Register();
}
