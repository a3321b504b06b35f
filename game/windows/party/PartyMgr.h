// PartyMgr: the player's party, a plain singleton. Built so far: the party's state byte (1: the
// player is in a party) and its three member slots by id (0: empty), with the two questions the
// staged battle scripts ask: IsGrouped (state byte 1) and IsPlayerFirst (slot 0 holds the
// player's number). The party window, the invitations and the search list come with the party's
// messages. Main thread.
// Block 5 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

class PartyMgr final : public Singleton<PartyMgr>
{
public:
    static constexpr int32_t kMemberCount = 3;
    static constexpr uint8_t kGrouped = 1;

    PartyMgr() {}

    uint8_t GetState() const { return state; }
    void SetState(uint8_t value) { state = value; }
    bool IsGrouped() const { return state == kGrouped; }
    // The member id in the slot (0 outside 0-2 or when empty); ids outside the slots are ignored.
    uint32_t GetMemberId(int32_t slot) const;
    void SetMemberId(int32_t slot, uint32_t id);
    // The id in slot 0 while in a party, else 0.
    uint32_t FirstSlotId() const { return IsGrouped() ? members[0] : 0; }
    bool IsPlayerFirst() const;

    static void RegisterClass(Runtime::ClassBuilder<PartyMgr>& builder);

private:
    uint8_t state = 0;
    uint32_t members[kMemberCount] = {};
};

// Registers the party's classes in the game's assembly; later calls do nothing.
void RegisterPartyClasses();
