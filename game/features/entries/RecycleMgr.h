// RecycleMgr: window 18's plain singleton for its pages, as far as the unit page uses it: the
// selection (list keys in selection order), the page mode, the last toggled key, the unit refunds
// and tests, and the unit recycle request 4/2 {count; the unit index of each selected entry-list
// position}. The item list, the item refunds and 3/16 are not built yet. Main thread.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>
#include <vector>

class RecycleMgr final : public Singleton<RecycleMgr>
{
public:
    static constexpr uint8_t kGroup = 4;
    static constexpr uint8_t kUnitRecycleSubtype = 2;
    static constexpr int32_t kPastEnd = INT32_MAX;
    static constexpr uint8_t kTopGrade = 3;

    RecycleMgr() {}

    int32_t GetSelectionCount() const { return static_cast<int32_t>(selection.size()); }
    // The key at the position; the largest 32-bit integer past the end.
    int32_t GetSelectionAt(int32_t position) const;
    bool Contains(int32_t key) const;
    // Removes a present key, else appends it.
    void Toggle(int32_t key);
    void Remove(int32_t key);
    void ClearSelection() { selection.clear(); }

    // floor(the amount A of the level's record x 0.7).
    static int32_t UnitLevelRefund(uint16_t level);
    // max(0, (star - grade) x table[grade] x 10); 0 for a grade outside 0..3.
    int32_t UnitStarRefund(int32_t grade, int32_t star) const;
    // False when an ability of the unit from its third on is of the marked kind (2).
    static bool HasNoMarkedAbility(uint8_t unit);
    // The unit type's grade is below 3.
    static bool PassesGradeTest(uint8_t unit);
    // Every selected entry's unit passes both tests.
    bool AllSelectedUnitsPass() const;
    void SendUnitRecycle() const;

    int32_t pageMode = 0;
    int32_t lastToggledKey = 0;

    static void RegisterClass(Runtime::ClassBuilder<RecycleMgr>& builder);

private:
    uint8_t starRefunds[4] = {0, 5, 15, 60};
    std::vector<int32_t> selection;
};
