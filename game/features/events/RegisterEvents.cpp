#include "game/data/player/PlayerDataMgr.h"
#include "game/features/events/GameEventHub.h"

namespace
{
// A counter entry set or cleared in the player data goes out on the hub's counter channel (the
// tracker slots listen there): the entry's value and id, and its change kind as the state.
void FireCounterChange(uint64_t change)
{
    GameEventHub::get_Instance()->Fire(CounterEvent{static_cast<int32_t>(change & 0xFFFFFFFFu), static_cast<uint16_t>(change >> 32)});
}
} // namespace

// The game-event hub: the player data's counter changes on its counter channel.
void RegisterEvents()
{
    PlayerDataMgr::SetCounterChangeListener(&FireCounterChange);
}
