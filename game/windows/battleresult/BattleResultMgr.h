// BattleResultMgr: what the battle result window (window 34) shows after a battle, a plain
// singleton (Singleton<BattleResultMgr>): the rewards, three running totals (kinds 6 and 12, 7
// and 13, 16 and 17), the grade, the two display values of the experience update and the
// caption. SetRewards routes a reward array in order: the totalled kinds add into their total
// (saturating at the largest total rather than wrapping), kind 0 and zero amounts are dropped,
// every other kind is listed; a listed kind the item table does not know (once the table is
// loaded) is skipped with a logged line. A grade of 0 takes the stage grade: 1 for a battle
// without a stage, else the stars the player holds for the stage (0 when none). The listed
// rewards, as the window shows them, are the reward list's grouped entries. Window 34's class is
// not built yet: GetWindow answers whatever is registered under 34 and RefreshWindow redraws
// nothing. Main thread.
#pragma once

#include "game/framework/Singleton.h"
#include "game/data/records/RewardEntry.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>
#include <string>

namespace System
{
class String;
namespace Collections::Generic
{
template <class T>
class List;
}
} // namespace System
class WindowBase;
struct ItemEntry;

class BattleResultMgr final : public Singleton<BattleResultMgr>
{
public:
    static constexpr int32_t kWindowId = 34;

    using Rewards = System::Collections::Generic::List<RewardEntry>;

    BattleResultMgr();

    void SetRewards(System::ArrayOf<RewardEntry>* entries, uint8_t gradeValue);
    uint8_t ComputeGrade() const;
    int32_t GetRewardCount() const;
    // A zeroed entry past the end.
    RewardEntry GetReward(int32_t index) const;
    // The listed rewards as reward-list entries: characters, ordinary items, equipment.
    System::ArrayOf<ItemEntry>* GetGroupedEntries() const;
    // "grade <g> rewards <id> x<amount>, ..." of the grouped entries ("none" without any).
    std::string Describe() const;

    // firstTotal when not 0, else secondTotal.
    int32_t GetShownAmount() const { return firstTotal != 0 ? firstTotal : secondTotal; }
    int32_t GetFirstTotal() const { return firstTotal; }
    int32_t GetSecondTotal() const { return secondTotal; }
    int32_t GetThirdTotal() const { return thirdTotal; }
    uint8_t GetGrade() const { return grade; }
    void SetGrade(uint8_t value) { grade = value; }
    // thirdTotal when third, else firstTotal.
    void SetTotal(bool third, int32_t value) { (third ? thirdTotal : firstTotal) = value; }
    int32_t GetGainValue() const { return gainValue; }
    void SetGainValue(int32_t value) { gainValue = value; }
    int32_t GetBaseValue() const { return baseValue; }
    void SetBaseValue(int32_t value) { baseValue = value; }
    System::String* GetCaption() const { return caption; }
    bool GetAdviceMode() const { return adviceMode; }
    void SetAdviceMode(bool value) { adviceMode = value; }

    WindowBase* GetWindow();
    // Nothing while window 34 is not visible.
    void RefreshWindow();
    int32_t GetRefreshCount() const { return refreshCount; }

    // Clears the rewards, the totals and display values, and the caption.
    void Reset();

    static void RegisterClass(Runtime::ClassBuilder<BattleResultMgr>& builder);

private:
    int32_t firstTotal = 0;
    int32_t secondTotal = 0;
    uint8_t grade = 0;
    WindowBase* window = nullptr;
    Rewards* rewards = nullptr;
    bool adviceMode = false;
    int32_t thirdTotal = 0;
    int32_t gainValue = 0;
    int32_t baseValue = 0;
    System::String* caption = nullptr;
    int32_t refreshCount = 0;
};

// Registers the battle result's classes in the game's assembly; later calls do nothing.
void RegisterBattleResultClasses();
