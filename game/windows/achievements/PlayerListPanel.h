// PlayerListPanel: the player-list panel of window 36. Built so far: the records it lists, one
// item per record as the server's player summaries fill it (the items' look comes with the
// panel's prefab). Main thread.
// Block 7 of the game's windows.
#pragma once

#include "game/data/records/PlayerSummary.h"
#include "game/framework/CachedBehaviour.h"

namespace System
{
template <class T>
class ArrayOf;
}

class PlayerListPanel final : public CachedBehaviour
{
public:
    PlayerListPanel() {}

    // The panel lists the records (null: none).
    void Fill(System::ArrayOf<PlayerSummary>* list);
    System::ArrayOf<PlayerSummary>* GetPlayers() const { return players; }

    static void RegisterClass(Runtime::ClassBuilder<PlayerListPanel>& builder);

private:
    System::ArrayOf<PlayerSummary>* players = nullptr;
};
