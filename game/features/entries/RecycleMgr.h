// RecycleMgr: window 18's plain singleton, the state its list screen, its pages and the pick
// manager of the shop (PickMgr, which reads and writes it) share: the selection (list keys in
// selection order, at most ten on the pages), the item list (the bag's pick list of all
// equipment), the started flag (set when another feature opens the window), the view kind (1 the
// list screen, 2 the page screen), the page mode (0 units, 1 items, 2 the mystery shop's goods),
// the last toggled key and the loaded flag (set: an opening keeps the lists as they are). It
// computes the refunds, tests the selection and sends the three requests of the pages: 4/2
// {count; the unit index of each selected entry-list position}, 3/16 {count; per selected item
// its slot id and table id; nothing when a key names no item} and 3/34 {0}. Main thread.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

class TableEntryRecord;

namespace System::Collections::Generic
{
template <class T>
class List;
}

class RecycleMgr final : public Singleton<RecycleMgr>
{
public:
    static constexpr uint8_t kGroup = 4;
    static constexpr uint8_t kUnitRecycleSubtype = 2;
    static constexpr uint8_t kItemGroup = 3;
    static constexpr uint8_t kItemRecycleSubtype = 16;
    static constexpr uint8_t kPageMode2Subtype = 34;
    static constexpr int32_t kPastEnd = INT32_MAX;
    static constexpr uint8_t kTopGrade = 3;
    static constexpr uint32_t kItemAskTitle = 21386;
    static constexpr uint32_t kItemAskText = 21387;
    static constexpr uint32_t kConfirmText = 20001;
    static constexpr int32_t kDialogStyle = 4;

    RecycleMgr();

    int32_t GetSelectionCount() const;
    // The key at the position; the largest 32-bit integer past the end.
    int32_t GetSelectionAt(int32_t position) const;
    bool Contains(int32_t key) const;
    // Removes a present key, else appends it.
    void Toggle(int32_t key);
    void Remove(int32_t key);
    void ClearSelection();

    int32_t GetItemCount() const;
    // False (and no record) for a negative or past-the-end index.
    bool TryGetItem(int32_t index, TableEntryRecord*& item) const;
    // A null list reads as an empty one.
    void SetItems(System::Collections::Generic::List<TableEntryRecord*>* list);
    // The bag's pick list of all equipment (the same list object).
    void ReloadItems();

    // floor(the amount A of the level's record x 0.7).
    static int32_t UnitLevelRefund(uint16_t level);
    // max(0, (star - grade) x table[grade] x 10); 0 for a grade outside 0..3.
    int32_t UnitStarRefund(int32_t grade, int32_t star) const;
    // 3 for kinds 110, 111, 113; 4 for 101..109; 5 for 112, 115; 6 for 114; else 0.
    static int32_t ItemKindFactor(int32_t kind);
    // (star x 10 + 10) x the kind's factor x the grade table at grade - 1; 0 for a grade outside 1..4.
    int32_t ItemGradeRefund(int32_t kind, int32_t grade, int32_t star) const;
    // The factor of the grade in the enhancement row of the level (0 outside the table).
    static int32_t ItemLevelRefund(uint16_t level, int32_t grade);
    // False when an ability of the unit from its third on is of the marked kind (2).
    static bool HasNoMarkedAbility(uint8_t unit);
    // The unit type's grade is below 3.
    static bool PassesGradeTest(uint8_t unit);
    // Every selected entry's unit passes both tests.
    bool AllSelectedUnitsPass() const;
    // A selected key names an item whose level is above 9 (keys without an item are skipped).
    bool AnySelectedItemAbove9() const;
    void SendUnitRecycle() const;
    void SendItemRecycle() const;
    // 3/16 at once, or after the confirming button of a two-button dialog when a selected item's
    // level is above 9.
    void SubmitItems();
    static void OnItemRecycleConfirmed(System::Object* sender, int32_t value);
    static void RequestPageMode2();

    bool started = false;
    int32_t viewKind = 0;
    int32_t pageMode = 0;
    int32_t lastToggledKey = 0;
    bool loaded = false;

    static void RegisterClass(Runtime::ClassBuilder<RecycleMgr>& builder);

private:
    uint8_t starRefunds[4] = {0, 5, 15, 60};
    uint8_t gradeRefunds[4] = {0, 2, 5, 10};
    // A managed list: the manager's own destructor never runs.
    System::Collections::Generic::List<int32_t>* selection = nullptr;
    System::Collections::Generic::List<TableEntryRecord*>* items = nullptr;
};
