// BattleResultMgr: what the battle result window (window 34, BattleResultWindow) shows after a
// battle, a plain singleton (Singleton<BattleResultMgr>): the rewards, three running totals
// (kinds 6 and 12, 7 and 13, 16 and 17), the grade (the window's stars), the two display values
// of the experience update and the caption. SetRewards routes a reward array in order: the
// totalled kinds add into their total (saturating at the largest total rather than wrapping),
// kind 0 and zero amounts are dropped, every other kind is listed; a listed kind the item table
// does not know (once the table is loaded) is skipped with a logged line. A grade of 0 takes the
// stage grade: 1 for a battle without a stage, else the stars the player holds for the stage (0
// when none). The listed rewards, as the window shows them, are the reward list's grouped
// entries, one line each. A defeated player gets two lists of advice buttons (BuildAdviceList,
// BuildExtraList) that lead to the pages where the roles grow stronger; OnBattleEnd decides
// whether the advice page opens or the game goes back to the world, and CloseResult leaves the
// result window. The battle resets the manager when a new battle is set up, calls OnBattleEnd
// when a battle has finished, and closes a result still shown when the next battle starts
// (LeaveResultWindow: window 34 loaded, then its leave). GetWindow answers window 34 only when it
// is of the result window's class (it hears the result's redraws); RefreshWindow has a visible
// one redraw its reward lines, its texts and its stars (BattleResultRedraw, heard while shown). Advice 1 and the two extra entries open their pages; the advice that jumps
// through the guide (0, 2 to 5) checks the role list where it must, then logs that the guide
// jump is not built yet and leaves the window open. Main thread.
#pragma once

#include "game/features/events/HubChannel.h"
#include "game/framework/Singleton.h"
#include "game/data/records/RewardEntry.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>
#include <initializer_list>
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

// Window 34's redraw while it is shown: the reward list's lines (the grouped entries), the
// result texts and the stars.
struct BattleResultRedraw
{
    int32_t victoryLines;
};

// The action of an advice button, run by BattleResultMgr::RunAction.
enum class AdviceAction : int32_t
{
    None,
    Advice0,
    Advice1,
    Advice2,
    Advice3,
    Advice4,
    Advice5,
    Extra0,
    Extra1,
};

// One advice button: its caption's text id, the name of its icon in the UI asset cache and its
// action. A plain value; a zeroed entry has no action.
struct AdviceEntry
{
    int32_t textId;
    System::String* iconName;
    AdviceAction action;

    // Field by field, the icon name by reference.
    bool operator==(const AdviceEntry&) const = default;
    bool Equals(const AdviceEntry& other) const { return *this == other; }
    static void RegisterClass(Runtime::ClassBuilder<AdviceEntry>& builder);
};

class BattleResultMgr final : public Singleton<BattleResultMgr>
{
public:
    static constexpr int32_t kWindowId = 34;

    using Rewards = System::Collections::Generic::List<RewardEntry>;
    using AdviceList = System::Collections::Generic::List<AdviceEntry>;
    // The battle's scene kind (SceneMgr's battle view) and the scene event of a finished result.
    static constexpr int32_t kBattleViewKind = 3;
    static constexpr int32_t kResultDoneEvent = 7;
    // The window a battle is prepared in: it goes when the game returns to the world.
    static constexpr int32_t kBattlePrepWindowId = 11;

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

    // Window 34 when it is loaded and of the result window's class, else null.
    WindowBase* GetWindow();
    HubChannel<BattleResultRedraw>& Redraws() { return redraws; }
    // The lines of the window's reward list: the grouped entries of the listed rewards.
    int32_t GetVictoryListCount() const;
    // Nothing while window 34 is not visible; else its reward lines, result texts and stars.
    void RefreshWindow();
    int32_t GetRefreshCount() const { return refreshCount; }

    // Clears the rewards, the totals and display values, and the caption.
    void Reset();
    // A battle has finished: the advice page after a won battle of type 1 to 3 or a result of 1;
    // else (the group-19 prompt for results 2 and 3 first) back to the scene kind before the
    // battle, window 11 closed when shown, scene event 7.
    void OnBattleEnd();
    // Reset; while window 34 is shown: the model slots hidden, back one window, 19/2 sent while
    // the group-19 state is set, scene event 7.
    void CloseResult();
    // The 3/100 rewards of reason 2 (a group-19 battle; only while its state is set): the battle
    // counts as won, window 34 opens in advice mode and the grade is the number of nonzero values
    // among the first three of the group's results.
    void ShowGroup19Result(System::ArrayOf<RewardEntry>* entries);

    // The first advice list: the candidates whose condition holds, in their order (a second
    // role, always, level 10, a main role whose class is not 9, a second role at level 19,
    // level 25); the second: entry A always, entry B from level 5.
    void BuildAdviceList();
    void BuildExtraList();
    int32_t GetAdviceCount() const;
    int32_t GetExtraCount() const;
    // A zeroed entry past the end.
    AdviceEntry GetAdvice(int32_t index) const;
    AdviceEntry GetExtra(int32_t index) const;
    // Both lists built, window 34 in place of the top window, advice mode off.
    void ShowAdvice();
    void RunAction(AdviceAction action);
    // Advice 0 and 4 need a role besides the main one (nothing happens without); 4 selects the
    // first of them. Advice 1 leaves window 34 and opens window 15 on the main role.
    void OnAdvice0();
    void OnAdvice1();
    void OnAdvice2();
    void OnAdvice3();
    void OnAdvice4();
    void OnAdvice5();
    // Leave window 34, then window 126 with the argument 0 / window 13 with {1}.
    void OnExtra0();
    void OnExtra1();

    // What the world does when the result closes (the model slots hidden); null: nothing.
    static void SetHideModelSlots(void (*action)()) { s_HideModelSlots = action; }
    // Told "Battle result: " and Describe's text each time a result's rewards are set (the
    // player logs it); null: nothing.
    static void SetResultSink(void (*sink)(System::String* line)) { s_ResultSink = sink; }

    // Window 34's leave (the grade cleared, the scene kind before the battle view restored when
    // the battle view is on show, CloseResult) when window 34 is loaded; false (nothing done) when
    // it is not.
    bool LeaveResultWindow();

    static void RegisterClass(Runtime::ClassBuilder<BattleResultMgr>& builder);

private:
    void OpenAfterLeaving(int32_t windowId, std::initializer_list<int32_t> args);
    // The role list over every kind without the main role's row; false when it is empty.
    static bool RebuildOtherRoles();
    void LogGuideJumpMissing(int32_t advice);

    static inline void (*s_HideModelSlots)() = nullptr;
    static inline void (*s_ResultSink)(System::String*) = nullptr;

    int32_t firstTotal = 0;
    int32_t secondTotal = 0;
    uint8_t grade = 0;
    WindowBase* window = nullptr;
    Rewards* rewards = nullptr;
    AdviceList* adviceList = nullptr;
    AdviceList* extraList = nullptr;
    bool adviceMode = false;
    int32_t thirdTotal = 0;
    int32_t gainValue = 0;
    int32_t baseValue = 0;
    System::String* caption = nullptr;
    int32_t refreshCount = 0;
    HubChannel<BattleResultRedraw> redraws;
};

// Registers the battle result's classes in the game's assembly; later calls do nothing.
void RegisterBattleResultClasses();
