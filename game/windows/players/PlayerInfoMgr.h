// PlayerInfoMgr: the other player that the player-info window (108) shows, a plain singleton.
// Built so far: SetPlayer keeps a copy of the player's summary for the window. Main thread.
// Block 3 of the game's features.
#pragma once

#include "game/data/records/PlayerSummary.h"
#include "game/framework/Singleton.h"

class PlayerInfoMgr final : public Singleton<PlayerInfoMgr>
{
public:
    PlayerInfoMgr() { player.Clear(); }

    void SetPlayer(const PlayerSummary& summary) { player = summary; }
    const PlayerSummary& GetPlayer() const { return player; }

    static void RegisterClass(Runtime::ClassBuilder<PlayerInfoMgr>& builder);

private:
    PlayerSummary player;
};

// Registers the player info's class in the game's assembly; later calls do nothing.
void RegisterPlayerInfoClasses();
