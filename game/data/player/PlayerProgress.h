// PlayerProgress: the parts of the player's data that the game rules over the static tables read
// by number, a plain singleton (Singleton<PlayerProgress>). Built so far: the player's flags and
// the rewards' claim flags (PlayerDataMgr's flag table) and the stage flags (its progress bits),
// flag numbers from 1 (flag 0 and flags past the bytes read as not set); the counters (counter
// numbers from 1; a use counter is the low four bits of its byte; a number past the bytes reads
// 255) read from the player's progress bytes (PlayerDataMgr's nibble table, which messages 6/2 and
// 6/3 fill); the chapter-step records (two bytes keyed by mode x 100000 + chapter x 1000 + step:
// the stars and the most stars PlayerDataMgr keeps for that stage or chapter key, which the
// progress bits fill); the owned amount of each item (the bag's held count, which the bag tells
// at every change) and the quests the player's quest state marks done. The network handlers fill
// it as their messages are built; the rules only read. Main thread.
#pragma once

#include "game/framework/Singleton.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
}

class PlayerProgress final : public Singleton<PlayerProgress>
{
public:
    static constexpr uint8_t kCounterBeyond = 255;

    PlayerProgress() {}

    // The player's flag (PlayerDataMgr's flag table, which the server's flag messages fill).
    bool HasFlag(int32_t number) const;
    // The stage flag: PlayerDataMgr's progress bits (the second flag set, which 6/1 and 6/2 fill
    // and the stage stars count).
    bool HasStageFlag(int32_t number) const;
    // A reward's claim flag, one of the player's flags (PlayerDataMgr's flag table).
    bool HasRewardFlag(int32_t number) const;
    // The low four bits of counter byte number (from 1); 255 for 0 and past the bytes.
    uint8_t GetUseCounter(int32_t number) const;
    // An event counter: byte key - 1 (keys 0 and 1 both read the first byte), type 1 its low four
    // bits, type 2 its high four bits; 255 for another type or a key past the bytes.
    uint8_t GetEventCounter(uint16_t key, int32_t type) const;

    void SetOwnedAmount(uint16_t itemId, uint32_t amount);
    // 0 for an item never set.
    uint32_t GetOwnedAmount(uint16_t itemId) const;

    // The stars (first) and the most stars (second) of the key's entry; false when it has none.
    bool TryGetChapterStepRecord(uint32_t key, uint8_t& first, uint8_t& second) const;

    void SetQuestDone(uint16_t questId, bool done);
    bool IsQuestDone(uint16_t questId) const;

    // Forgets everything (a new login).
    void Clear();

    static void RegisterClass(Runtime::ClassBuilder<PlayerProgress>& builder);

private:
    System::Collections::Generic::Dictionary<uint16_t, uint32_t>* ownedAmounts = nullptr;
    System::Collections::Generic::Dictionary<uint16_t, bool>* doneQuests = nullptr;
};
