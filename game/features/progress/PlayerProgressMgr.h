// PlayerProgressMgr: the player's current progress record, a plain singleton. The guide reads it
// to choose where a started group begins while the player's flag 1996 is set: its 16-bit key and
// 32-bit value select the start step. Built so far: holding, reading and clearing the record (the
// message that sets it comes with its feature). Main thread.
// Block 4 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

struct PlayerProgressRecord
{
    uint16_t key = 0;
    int32_t value = 0;
};

class PlayerProgressMgr final : public Singleton<PlayerProgressMgr>
{
public:
    PlayerProgressMgr() {}

    void SetRecord(PlayerProgressRecord record)
    {
        current = record;
        held = true;
    }
    void Clear()
    {
        current = PlayerProgressRecord{};
        held = false;
    }
    // False, with a zeroed record, while none is held.
    bool TryGetRecord(PlayerProgressRecord& record) const
    {
        record = current;
        return held;
    }

    static void RegisterClass(Runtime::ClassBuilder<PlayerProgressMgr>& builder);

private:
    PlayerProgressRecord current{};
    bool held = false;
};
