// CharacterNodeMgr: one of the player's characters loaded for inspection (window 131) with the
// nodes of its template's node table: the visible nodes (those it learned, in the order of its
// learned entries, then the ones it may learn: the table's first five always, the rest once the
// character's level reaches theirs), the selected node with its detail and alternatives, the
// per-slot levels the server sends (4/25: a count byte, then (slot, level) byte pairs; a slot
// past the 26 is skipped; a body cut inside its pairs keeps the pairs before the cut but does not
// mark the levels loaded) and the upgrades sent and not yet answered. The key queries read the
// visible nodes (the first node of the key). The character is the unit row of its slot (its
// learned entries are the row's skill pairs, the node key their key); its template's node table
// is CharacterNodeTable's. Window 131 installs its hooks (none: the window counts as closed).
// A plain singleton; main thread.
#pragma once

#include "game/data/player/PlayerRow.h"
#include "game/data/player/PlayerSlots.h"
#include "game/data/tables/CharacterNodeTable.h"
#include "game/framework/Singleton.h"

#include <cstdint>
#include <string>

struct Packet;

namespace System
{
class String;
}

namespace System::Collections::Generic
{
template <class T>
class List;
} // namespace System::Collections::Generic

// An upgrade sent and not answered: its tag and the hero detail taken when it was sent.
struct NodeUpgradeEntry
{
    uint8_t tag;
    UnitStats detail;

    // The tag and the detail's bytes, as the collections compare values.
    bool Equals(const NodeUpgradeEntry& other) const;

    static void RegisterClass(Runtime::ClassBuilder<NodeUpgradeEntry>& builder);
};

class CharacterNodeMgr final : public Singleton<CharacterNodeMgr>
{
public:
    static constexpr uint8_t kGroup = 4;
    static constexpr uint8_t kLevelsSubtype = 25;
    static constexpr int32_t kSlotCount = 26;
    static constexpr uint8_t kUpgradeSubtype = 23;
    static constexpr uint8_t kSwitchSubtype = 24;
    static constexpr uint8_t kSucceeded = 1;
    static constexpr uint32_t kLevelTooLowText = 21458;
    static constexpr uint32_t kMaxLevelText = 21453;
    static constexpr int32_t kAlwaysOffered = 5;
    static constexpr int32_t kCostResource = 26;

    CharacterNodeMgr();

    // Logout: both flags, the loaded and selected indices, the slot levels, the character, its
    // node table, the selected detail and the node lists start again; the pending upgrades stay.
    void Reset();

    // The character of the roster slot and its template's nodes; false (the character kept) when
    // the template has no node table.
    bool Load(int32_t rowIndex);
    // The visible node at the index with its detail and alternatives (the other slots of its
    // branch that the character's level allows and it has not learned; none while its own level
    // is too low); window 131 refreshed when notify and it is open.
    void Select(int32_t index, bool notify);
    uint16_t GetLoadedLevel() const;
    uint8_t GetLoadedRowIndex() const { return loadedRowIndex; }
    uint8_t GetSelectedIndex() const { return selectedIndex; }
    CharacterNodeDetail GetSelectedDetail() const { return selectedDetail; }
    // The selected node's slot level as sent (0 before any).
    uint8_t GetSelectedSlotLevel() const;
    bool HasSlot(int32_t slot) const;
    // Text 21453 at the node's maximum level, else the level in decimals.
    System::String* GetSelectedLevelText() const;
    int32_t GetVisibleCount() const;
    int32_t GetAlternativeCount() const;
    // The zeroed node outside the list.
    CharacterNode GetVisible(int32_t index) const;
    CharacterNode GetAlternative(int32_t index) const;
    bool IsLearned(uint16_t key) const;
    int32_t IndexOfSelectedInLearned() const;
    bool CanSwitch() const;

    // The key queries (the first visible node of the key; the defaults for an absent key).
    bool IsNodeUnlocked(uint16_t key) const;
    bool IsAtMaxLevel(uint16_t key, int32_t level) const;
    uint16_t GetRequiredLevel(uint16_t key) const;
    uint16_t GetRequiredLevelOrZero(uint16_t key) const;
    // The node's value at the level (levels 0 and 1 both the first); 0 past its table.
    uint16_t GetNodeValueAtLevel(uint16_t key, int32_t level) const;

    // 4/23 (slot byte, int16 1) for the selected node's slot; false (nothing sent) for another
    // slot, no selection, a level past the node's cost table or too little of resource 26 (its
    // shortage dialog). The slot level reads as the level lookup does (0 as 1).
    bool RequestUpgrade(int32_t slot);
    // 4/24 (learned index byte, slot byte); refused with the result messages 2 (no such learned
    // entry) and 4 (no visible node of the slot).
    bool RequestSwitch(int32_t learnedIndex, int32_t slot);

    void AddPending(uint16_t key, uint8_t tag, const UnitStats& detail);
    bool RemovePendingKey(uint16_t key);
    // The detail of the first entry of the tag, taken out; the zeroed detail when none.
    UnitStats TakePending(uint8_t tag);
    int32_t GetPendingCount() const;
    int32_t GetUpgradeFlag() const { return upgradeFlag; }

    // Window 131's hooks: whether it is loaded and active, and its refresh; the upgrade's success
    // also runs the refresh of the window's second class (secondRefresh: the window registered
    // as 131 is of that class and active).
    struct WindowHooks
    {
        bool (*isOpen)() = nullptr;
        void (*refresh)() = nullptr;
        void (*secondRefresh)() = nullptr;
    };
    static WindowHooks SetWindowHooks(WindowHooks hooks);

    // The larger of 1 and the slot's level; 1 for a slot outside the 26.
    uint8_t GetSlotLevel(int32_t slot) const;
    bool AreLevelsLoaded() const { return levelsLoaded; }
    bool AreLevelsRequested() const { return levelsRequested; }

    // Sends 4/25 (no body) until its reply has arrived; nothing once the levels are loaded.
    void RequestLevels();
    void OnLevelsReply(Packet& packet);
    // 4/23 and 4/24: a result byte; any result but 1 shows its message. 4/23's 1 refreshes window
    // 131 when open; 4/24's 1 loads the character and selects its node again, then refreshes.
    void OnUpgradeReply(Packet& packet);
    void OnSwitchReply(Packet& packet);
    // Style-7 messages: the upgrade's code 14 text 21458, any other code the fixed text with the
    // code; the switch's codes 2 and 4 fixed texts of their own, any other code the fixed text
    // with the code.
    static void ShowUpgradeError(uint8_t code);
    static void ShowResultMessage(uint8_t code);
    static const char* NoSuchNodeText() { return "That skill is not available."; }
    static const char* NoSuchSlotText() { return "That slot cannot take the skill."; }
    static std::string CodeText(uint8_t code) { return "The request failed (code " + std::to_string(code) + ")."; }

    static void RegisterHandlers();
    static void RegisterClass(Runtime::ClassBuilder<CharacterNodeMgr>& builder);

private:
    const CharacterNode* FindNode(uint16_t key) const;
    static void RefreshWindow();

    bool levelsLoaded = false;
    bool levelsRequested = false;
    uint8_t loadedRowIndex = 0;
    uint8_t selectedIndex = 0;
    uint8_t slotLevels[kSlotCount] = {};
    PlayerRow hero{};
    uint16_t nodeTable = 0;
    CharacterNodeDetail selectedDetail{};
    System::Collections::Generic::List<CharacterNode>* visible = nullptr;
    System::Collections::Generic::List<CharacterNode>* alternatives = nullptr;
    System::Collections::Generic::List<uint16_t>* pendingKeys = nullptr;
    System::Collections::Generic::List<NodeUpgradeEntry>* pendingUpgrades = nullptr;
    int32_t upgradeFlag = 0;
};

void RegisterCharacterNodeClasses();
