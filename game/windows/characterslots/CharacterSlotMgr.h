// CharacterSlotMgr: the ten character slots the server sends in message group 3 (3/50) and the
// manager behind window 12 that shows them, a plain singleton. For a slot the player picks it
// sends a claim (3/52) or an exchange (3/53) request, one byte each.
//
// Built so far: the slots and the 3/50 list (an open count, n x (slot index, 4-byte slot info),
// a last byte; slot indices past the ten are skipped), the requests, the cost and tier tables
// and the slot queries. Window 12's list, the confirmation dialogs and the reward replies (3/100)
// come with window 12. Block 3 of the game's features. Main thread.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

struct Packet;

struct CharacterSlot
{
    uint8_t State = 0;
    uint16_t CharacterId = 0;
    uint8_t Claimed = 0;
    uint8_t InfoByte = 0;
};

class CharacterSlotMgr final : public Singleton<CharacterSlotMgr>
{
public:
    static constexpr int32_t kSlotCount = 10;
    static constexpr uint8_t kGroup = 3;
    static constexpr uint8_t kListSubtype = 50;
    static constexpr uint8_t kClaimSubtype = 52;
    static constexpr uint8_t kExchangeSubtype = 53;
    static constexpr uint8_t kClaimMode = 1;
    static constexpr uint8_t kExchangeMode = 2;

    CharacterSlotMgr() {}

    // The ten slots emptied, the selection -1 and the counters and mode 0 (the logout reset).
    void Reset();
    static bool IsZero(uint8_t value) { return value == 0; }
    // By tier 0..4; 0 for any other tier.
    static int32_t GetFirstCost(int32_t tier);
    static int32_t GetSecondCost(int32_t tier);
    // By position 0..5; positions above 5 take entry 5, negative ones entry 0.
    static uint8_t GetTierValue(int32_t position);
    // The slot; an empty record (logged) for a negative index; IndexOutOfRangeException above 9.
    CharacterSlot GetSlot(int32_t index) const;
    // A slot of state 2 with a character not yet claimed.
    bool AnyWaiting() const;
    // The first slot with a character, else 0.
    int32_t FirstFilledIndex() const;
    void RequestSlots();
    void RequestClaim(uint8_t index);
    void RequestExchange(uint8_t index);
    // The 3/50 list: states from the open count (2 below it, 1 at it when it is 9 or less, 0
    // past it), the slot infos by index.
    void ReadSlots(Packet& packet);

    uint8_t GetRequestMode() const { return RequestMode; }
    uint8_t GetFilledCount() const { return FilledCount; }
    uint8_t GetReopenFlag() const { return ReopenFlag; }
    static int32_t GetSelectedIndex() { return s_SelectedIndex; }
    static void SetSelectedIndex(int32_t index) { s_SelectedIndex = index; }

    // Stores the 3/50 handler in the network client's table.
    static void RegisterHandlers();

private:
    static inline int32_t s_SelectedIndex = -1;
    CharacterSlot Slots[kSlotCount] = {};
    uint8_t RequestMode = 0;
    uint8_t FilledCount = 0;
    uint8_t ReopenFlag = 0;
    uint8_t StatusA = 0;
    uint8_t StatusB = 0;
};
