#include "game/data/player/PlayerDataMgr.h"
#include "game/features/collection/CollectionMgr.h"

// The role collection.
void RegisterCollection()
{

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
