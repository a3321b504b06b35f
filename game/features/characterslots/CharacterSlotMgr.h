// CharacterSlotMgr: the ten character slots the server sends in message group 3 (3/50) and the
// manager behind window 12 that shows them, a plain singleton. For a slot the player picks it
// sends a claim (3/52) or an exchange (3/53) request, one byte each.
//
// The slots and the 3/50 list (an open count, n x (slot index, 4-byte slot info), a last byte;
// slot indices past the ten are skipped), the requests, the cost and tier tables, the slot
// queries, window 12's refresh after every slot message (3/50, 3/52, 3/53), the claim and
// exchange confirmations and the rewards of the claims and exchanges (the 3/100 decoder hands
// them over). The player's room for characters is the unit roster's (occupied slots against its
// capacity); a character's linked item is its row's linked item id. Block 3 of the game's
// features. Main thread.
#pragma once

#include "game/features/events/HubChannel.h"
#include "game/framework/Singleton.h"

#include <cstdint>

struct Packet;
struct RewardItem;
class WindowBase;

namespace System
{
class String;
template <class T>
class ArrayOf;
}

// Window 12's redraw after a slot message: reopened says the manager has just opened it again
// (its mode goes back to the slots' and it is filled anew). The window listens while shown, fills
// itself while the manager's WindowFilled is unset, and refreshes its list (setting WindowFilled)
// while its content is active.
struct CharacterSlotsChange
{
    bool reopened;
};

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
    static constexpr int32_t kWindowId = 12;
    static constexpr int32_t kMainWindowId = 2;
    static constexpr int32_t kTipStyle = 7;
    static constexpr uint32_t kCaptionText = 28030;
    static constexpr uint32_t kNoSlotsText = 21397;
    static constexpr uint16_t kCharacterReward = 15;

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

    // After a slot message: window 12 refreshed (reopened when the last byte is 0) while slots
    // are filled; else back to the main screen, with tip 21397 unless a request was answered.
    void OnSlotsReceived();
    // The outcome of a claim (3/52, which also clears status B) or an exchange (3/53).
    void OnOutcome(uint8_t subtype);
    // Window 12 with the slots: opened with [2, 9999] on first use (or when inactive) when
    // reopen is set and slots are filled; hidden for window 2 when none is; its panels and list
    // filled once, the list refreshed while its content is active.
    void RefreshWindow(bool reopen);
    // The claim's cost dialog (title 20168; texts 28023 and 28024 with the linked item and how
    // many the player owns), or, without room for a character, the two-button dialog 28010/21566
    // whose button (21383) opens window 18. Nothing for a slot without a character row.
    void ConfirmClaim(int32_t index);
    // The bag-full dialog (28097, 38144; 38142 opens window 18, 38143 window 71), or the
    // exchange dialog (title 20169; texts 28025 with the character's name and 28026).
    void ConfirmExchange(int32_t index);
    static void OpenWindow18();
    static void OpenWindow71();
    // The rewards of a claim or an exchange: a character grant (first 15) shows the whole list
    // in the reward list (title 20109) and, without filled slots, goes back to the main screen;
    // after an exchange any other entry shows tip 28029 with the exchanged character's and the
    // item's names.
    void OnRewards(System::ArrayOf<RewardItem>* rewards);
    System::String* GetLinkedItemName() const { return LinkedItemName; }
    uint16_t GetOwnedLinkedItems() const { return OwnedLinkedItems; }
    System::String* GetExchangeName() const { return ExchangeName; }
    bool GetWindowFilled() const { return WindowFilled; }
    void SetWindowFilled(bool filled) { WindowFilled = filled; }
    HubChannel<CharacterSlotsChange>& Changes() { return changes; }
    uint8_t GetStatusB() const { return StatusB; }

    // Window 12's own slot view, installed by the window's feature (it lies above this one): it
    // takes the refresh when it answers true (window 12 is of its class); null: none.
    using SlotViewRefresh = bool (*)(bool reopen);
    static void SetSlotViewRefresh(SlotViewRefresh refresh) { s_SlotViewRefresh = refresh; }

    // Stores the 3/50, 3/52 and 3/53 handlers in the network client's table.
    static void RegisterHandlers();

private:
    static inline int32_t s_SelectedIndex = -1;
    static inline SlotViewRefresh s_SlotViewRefresh = nullptr;
    CharacterSlot Slots[kSlotCount] = {};
    uint8_t RequestMode = 0;
    uint8_t FilledCount = 0;
    uint8_t ReopenFlag = 0;
    uint8_t StatusA = 0;
    uint8_t StatusB = 0;
    bool WindowFilled = false;
    System::String* LinkedItemName = nullptr;
    uint16_t OwnedLinkedItems = 0;
    System::String* ExchangeName = nullptr;
    // Window 12 while it is loaded and listens to the slots' changes (it is of the slot window's
    // class then).
    WindowBase* Window12 = nullptr;
    HubChannel<CharacterSlotsChange> changes;
};

// Registers the classes the manager's dialogs need; later calls do nothing.
void RegisterCharacterSlotClasses();
