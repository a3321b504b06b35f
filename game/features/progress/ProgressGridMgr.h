// ProgressGridMgr: the manager of window 87's progress grid, a plain singleton: the grid's
// entries with the current index, the progress value against its maximum (75 at start), the
// level value and limit, the count value and caption, the window's mode, selection, upgrade and
// trace flags with the upgrade cost. RequestRefresh sends 15/3 {int16 1}, SendChoice 15/4
// {int16 1, byte choice}; PerformUpgrade performs paid action 9 (which shows the not-enough
// message when the player's amount is short) while the upgrade is allowed. The feature code of
// group 15 fills the entries and values. Main thread. Block 2 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

class ProgressGridEntry final : public System::Object
{
public:
    int32_t index = 0;
    uint16_t itemId = 0;
    uint8_t requiredTier = 0;
    // The flag whose holding makes the entry done (with the flag-condition flag).
    int32_t flagNumber = 0;
    bool choiceFlag = false;
    uint8_t choiceByte = 0;
    uint8_t typeByte = 0;
    bool requestFlag = false;
    bool flagCondition = false;
    bool linkFlag = false;
    uint16_t linkValue = 0;
    uint32_t nameText = 0;
    uint32_t linkNameText = 0;
    uint8_t grade = 0;
    uint16_t value = 0;

    uint32_t GetNameText() const { return linkFlag ? linkNameText : nameText; }

    static void RegisterClass(Runtime::ClassBuilder<ProgressGridEntry>& builder);
};

class ProgressGridMgr final : public Singleton<ProgressGridMgr>
{
public:
    static constexpr uint8_t kGroup = 15;
    static constexpr uint8_t kRefreshSubtype = 3;
    static constexpr uint8_t kChoiceSubtype = 4;
    static constexpr int32_t kUpgradeAction = 9;
    static constexpr int32_t kFixedEntryIndex = 27;
    static constexpr uint32_t kProgressText = 21283;

    ProgressGridMgr();

    int32_t GetCount() const;
    // The entry at the current index (the one before when the index is the count); null when none.
    ProgressGridEntry* GetCurrentEntry() const;
    // Entry 27; null while fewer entries are held.
    ProgressGridEntry* GetFixedEntry() const;
    ProgressGridEntry* GetEntry(int32_t index) const;
    float GetProgressFill() const;
    System::String* GetProgressText() const;
    // Done when the entry has no flag condition, else when the player holds its flag.
    static bool IsEntryDone(const ProgressGridEntry* entry);
    void PerformUpgrade();
    void RequestRefresh();
    void SendChoice(uint8_t choice);
    void OnUpgradePerformed(bool ok, int32_t id);
    int32_t GetUpgradeCount() const { return upgrades; }

    static void RegisterClass(Runtime::ClassBuilder<ProgressGridMgr>& builder);

    System::Collections::Generic::List<ProgressGridEntry*>* entries = nullptr;
    int32_t currentIndex = 0;
    int32_t progressValue = 0;
    int32_t progressMax = 75;
    int32_t levelValue = 0;
    int32_t levelLimit = 0;
    int32_t countValue = 0;
    System::String* caption = nullptr;
    bool modeFlag = false;
    bool keepSelection = false;
    bool deselectAtLimit = false;
    bool upgradeAllowed = false;
    int32_t upgradeCost = 0;
    bool skipConfirmation = false;
    bool secondConfirmation = false;
    bool trace = false;

private:
    int32_t upgrades = 0;
};
