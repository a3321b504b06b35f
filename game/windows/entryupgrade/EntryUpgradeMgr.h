// EntryUpgradeMgr: the plain singleton behind window 32, in which the player raises the level of
// one held entry. It keeps the entries the window shows (one category of the bag's records at a
// time: after every filtering Entries is the bag's current list itself) and the selected entry,
// looked up again by its slot on every question; answers the level questions; sends the upgrade
// request (3/15) and keeps the result codes of its reply.
//
// The categories are the bag's equipment parts (EquipPart): 0 for the kinds 101-109, which are
// also accepted as categories and filtered as 0, and the kinds 110-115; category 115 opens
// nothing. A grade outside 1..5 (a row of another kind, or the empty record) has no level cap:
// such an entry cannot level up.
//
// Block 3 of the game's features. Main thread.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

class TableEntryRecord;
struct ItemRow;

using EntryList = System::Collections::Generic::List<TableEntryRecord*>;

// Indices into the material ids: value 1 selects action 20 and material 6521, value 0 action 21
// and material 6522.
enum class UpgradeMaterial : int32_t
{
    Second = 0,
    First = 1,
};

class EntryUpgradeMgr final : public Singleton<EntryUpgradeMgr>
{
public:
    static constexpr int32_t kWindowId = 32;
    static constexpr int32_t kGradeCount = 5;
    // The highest level an entry of each grade (1 to 5) reaches.
    static constexpr uint8_t kLevelCaps[kGradeCount] = {10, 15, 20, 25, 30};
    static constexpr uint16_t kMaterialIds[2] = {6522, 6521};
    static constexpr uint16_t kMaterialTextIds[2] = {30062, 30071};
    static constexpr int32_t kActionIds[4] = {20, 21, 22, 23};
    static constexpr int32_t kClosedCategory = 115;
    static constexpr uint32_t kEmptyCategoryText = 21165;
    static constexpr uint32_t kMixedResultText = 20850;
    static constexpr int32_t kTipStyle = 7;
    static constexpr uint8_t kGroup = 3;
    static constexpr uint8_t kUpgradeSubtype = 15;
    static constexpr int32_t kEffectSuccess = 21;
    static constexpr int32_t kEffectOther = 22;

    EntryUpgradeMgr();

    // ---- Queries.
    // The first entry whose slot is the selected slot; the empty record when none is.
    TableEntryRecord* GetSelected() const;
    int32_t GetCount() const;
    bool TryGetAt(int32_t index, TableEntryRecord*& record) const;
    // Level + 1, kept below the cap of the grade (the cap itself from one below it on); level + 1
    // for a grade outside 1..5.
    static uint8_t NextLevel(uint8_t level, uint8_t grade);
    // Grade - 1 in 8 bits (0 gives 255).
    static uint8_t GradeIndex(uint8_t grade);
    // The selected entry's level is below its grade's cap.
    bool CanLevelUp() const;
    // The item row of material 0 or 1; another material raises IndexOutOfRangeException.
    ItemRow GetMaterialRow(int32_t material) const;
    // 20 with material 1, else 21.
    int32_t GetActionId() const { return material == static_cast<int32_t>(UpgradeMaterial::First) ? kActionIds[0] : kActionIds[1]; }
    int32_t GetMaterial() const { return material; }
    int32_t GetCategory() const { return category; }
    uint16_t GetSelectedSlot() const { return selectedSlot; }
    void SetSelectedSlot(uint16_t slot) { selectedSlot = slot; }
    bool GetOpenedForEntry() const { return openedForEntry; }
    uint32_t GetRequestedId() const { return requestedId; }
    EntryList* GetEntries() const { return entries; }
    bool GetSendFlag() const { return sendFlag; }
    void SetSendFlag(bool value) { sendFlag = value; }

    // ---- Opening window 32 on a category. A category outside 0 and 101..115 raises
    // ArgumentException; 115 does nothing; an empty category shows text 21165 and stops.
    void OpenCategory(int32_t category);
    void OpenCategoryWithMaterial(int32_t category, int32_t material);
    // For one held entry (its slot): an entry of another category opens the category alone;
    // else its record comes first and is selected.
    void OpenForEntry(int32_t category, uint32_t id);
    // The entries of the category again, the requested entry first when opened for it.
    EntryList* Refilter();
    void ResetMaterial() { material = static_cast<int32_t>(UpgradeMaterial::First); }

    // ---- The request and its results.
    // 3/15: the selected entry's id and slot, the material, the send flag, then 1.
    void SendUpgrade();
    // The codes of a 3/15 reply, in order (replacing the previous ones).
    void SetResults(System::Collections::Generic::List<uint8_t>* codes);
    System::Collections::Generic::List<uint8_t>* GetResults() const { return results; }
    // 1 when the results hold only codes 1 (at least one), else 0.
    uint8_t ResultCode() const;
    // The effect the results end with: 21 when they hold only codes 1, 22 when only codes 2 or
    // only other codes (these also show text 20850 with their number); 0 for a mixture.
    int32_t FinishResults();

    static void RegisterClass(Runtime::ClassBuilder<EntryUpgradeMgr>& builder);

private:
    void Open(int32_t category, int32_t material, bool forEntry, uint32_t id);
    EntryList* Filter(int32_t category);

    int32_t material = static_cast<int32_t>(UpgradeMaterial::First);
    bool sendFlag = false;
    bool openedForEntry = false;
    uint16_t selectedSlot = 0;
    int32_t category = 0;
    uint32_t requestedId = 0;
    System::Collections::Generic::List<uint8_t>* results = nullptr;
    EntryList* entries = nullptr;
};

// Registers the manager's class in the game's assembly; later calls do nothing.
void RegisterEntryUpgradeClasses();
