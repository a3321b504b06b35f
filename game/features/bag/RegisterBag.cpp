#include "game/features/bag/BagHandlers.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/framework/SessionResetList.h"

namespace
{
void ClearBag()
{
    if (BagMgr::HasInstance())
        BagMgr::get_Instance()->Clear();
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
}

// Its message handlers, stored when the network client builds its handler table.
void RegisterBagHandlers()
{
    BagHandlers::Register();
}
