#include "game/data/player/PlayerDataMgr.h"
#include "game/features/collection/CollectionMgr.h"
#include "game/framework/SessionResetList.h"

namespace
{
// The collection of the player who left: its lists, the members' experience and the loaded mark
// (the experience is kept outside the manager, so the reset runs whether or not one exists).
void ResetCollection()
{
    CollectionMgr::get_Instance()->Reset();
}
} // namespace

// The role collection.
void RegisterCollection()
{
    AddSessionResetStep({"CollectionMgr::Reset", &ResetCollection});

    // The units' progress and unit bonuses follow the role collection.
    PlayerDataMgr::SetCollectionSource({[] { return CollectionMgr::get_Instance()->GetTotalPoints(); },
                                        [](uint8_t entry) { return CollectionMgr::get_Instance()->IsOwned(entry); },
                                        [](uint8_t entry) { return static_cast<int32_t>(CollectionMgr::GetStage(entry)); },
                                        [] { return CollectionMgr::get_Instance()->GetOwnedCount(); },
                                        [](int32_t index) { return CollectionMgr::get_Instance()->GetOwnedAt(index); }});
}

// Its message handlers, stored when the network client builds its handler table.
void RegisterCollectionHandlers()
{
    CollectionMgr::RegisterHandlers();
}
