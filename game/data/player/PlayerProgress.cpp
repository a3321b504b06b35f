/*
 * Answers progress questions by number from two sources. Flags, counters and star records are
 * passed on to PlayerDataMgr at each call and never stored here, while owned amounts and done
 * quests live in two dictionaries of this class. The setters make a dictionary on first use, so
 * the getters must accept a null one and read it as 0 or false.
 */
#include "game/data/player/PlayerProgress.h"

#include "game/data/player/PlayerDataMgr.h"

#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"

using System::Collections::Generic::Dictionary;

namespace
{
// Takes the member by reference, so the new dictionary is stored in the object and the next call
// finds it.
template <class K, class V>
Dictionary<K, V>* Made(Dictionary<K, V>*& member)
{
    if (member == nullptr)
        member = Runtime::New<Dictionary<K, V>>();
    return member;
}
} // namespace

bool PlayerProgress::HasFlag(int32_t number) const { return PlayerDataMgr::get_Instance()->IsFlagSet(number); }
bool PlayerProgress::HasStageFlag(int32_t number) const { return PlayerDataMgr::get_Instance()->IsProgressFlagSet(number); }
bool PlayerProgress::HasRewardFlag(int32_t number) const { return PlayerDataMgr::get_Instance()->IsFlagSet(number); }

uint8_t PlayerProgress::GetUseCounter(int32_t number) const
{
    // Number 0 is stopped here because the nibble table reads key 0 as the first byte, as
    // GetEventCounter's keys do.
    return number < 1 ? kCounterBeyond : PlayerDataMgr::get_Instance()->GetNibble(number, 1);
}

uint8_t PlayerProgress::GetEventCounter(uint16_t key, int32_t type) const
{
    return PlayerDataMgr::get_Instance()->GetNibble(key, type);
}

void PlayerProgress::SetOwnedAmount(uint16_t itemId, uint32_t amount)
{
    Made(ownedAmounts)->Set(itemId, amount);
}

uint32_t PlayerProgress::GetOwnedAmount(uint16_t itemId) const
{
    uint32_t amount = 0;
    if (ownedAmounts != nullptr)
        ownedAmounts->TryGetValue(itemId, amount);
    return amount;
}

bool PlayerProgress::TryGetChapterStepRecord(uint32_t key, uint8_t& first, uint8_t& second) const
{
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    if (!player->HasStageStars(key))
        return false;
    // The low byte is the stars, the high byte the most stars: 0x0302 gives 2 and 3. Without a
    // record both outputs stay untouched.
    const uint16_t record = player->GetStageStars(key);
    first = static_cast<uint8_t>(record);
    second = static_cast<uint8_t>(record >> 8);
    return true;
}

void PlayerProgress::SetQuestDone(uint16_t questId, bool done)
{
    Made(doneQuests)->Set(questId, done);
}

bool PlayerProgress::IsQuestDone(uint16_t questId) const
{
    bool done = false;
    return doneQuests != nullptr && doneQuests->TryGetValue(questId, done) && done;
}

void PlayerProgress::Clear()
{
    // Drops only the two dictionaries; what PlayerDataMgr holds is not reset here.
    ownedAmounts = nullptr;
    doneQuests = nullptr;
}

void PlayerProgress::RegisterClass(Runtime::ClassBuilder<PlayerProgress>& builder)
{
    builder.Field("ownedAmounts", &PlayerProgress::ownedAmounts);
    builder.Field("doneQuests", &PlayerProgress::doneQuests);
}
