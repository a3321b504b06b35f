#include "game/features/bag/BagMgr.h"
#include "game/features/crafting/CraftMgr.h"
#include "game/features/crafting/EntryInfoMgr.h"
#include "game/features/progress/ProgressListMgr.h"

namespace
{
// Every 3/26 result: the crafting list rebuilt while window 91 is visible, then window 133
// refreshed while it is visible.
void FollowMakeResult()
{
    CraftMgr::get_Instance()->OnMakeReply();
    EntryDetailMgr::OnMakeResult();
}
} // namespace

// The crafting.
void RegisterCrafting()
{
    BagMgr::SetWindow91ListBuilder(&CraftMgr::HeldEntriesOf);
    Window91Mgr::SetRefreshListener(&FollowMakeResult);
}
