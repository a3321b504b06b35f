// The player in a party of three for window 13's team panel: the party manager's members 0-2
// with the given flag bytes (the membership follows from the first member stored).
#pragma once

#include "game/features/party/PartyMgr.h"

#include <cstdint>

inline void JoinPartyOfThree(const uint8_t (&flags)[PartyMgr::kMemberCount])
{
    for (int32_t member = 0; member < PartyMgr::kMemberCount; ++member)
    {
        PartyMemberRecord record{};
        record.slotIndex = member;
        record.byteC = flags[member];
        PartyMgr::get_Instance()->SetMember(record, false);
    }
}
