#include "game/data/player/PlayerDataMgr.h"
#include "game/features/lineup/LineupMgr.h"

// The lineup managers' classes.
void RegisterLineup()
{
    RegisterLineupClasses();
    // The units' support bonus follows the lineup's assist list.
    PlayerDataMgr::SetSupportLinkSource([] { return LineupMgr::kMemberCount; },
                                        [](int32_t index)
                                        {
                                            const AssistEntry entry = LineupMgr::get_Instance()->GetAssistEntry(index);
                                            return PlayerDataMgr::SupportLink{entry.effectId, entry.value, entry.slot};
                                        });
}
