// TimedActivityMgr: the time-limited event the player is in (message group 19), a plain
// singleton. The server's description (19/1) gives the event's id, its start and end, three
// values A (the objective states shown on the main screen) and two values B (the score counters
// whose sum it shows); indices past them are ignored. An id of 0 is no event: the times and
// values are kept, but IsInEvent and IsEventOver stay false. IsActive/Stop and
// IsActivityUnderway (the event scripts do not start while it holds) follow the description's
// start: active once a start is set, until Stop; the time since that start is what condition 141
// of the event scripts compares.
//
// Init sorts the ids of the event table (TimedEventTable) into five lists by the row's category
// (1, 2, 3, 4 to 7 together, 10; 8, 9 and others nowhere), skipping rows whose client filter
// does not match this client (0 every client, 4 none, else GameConst::PlatformId). The entry
// counts read the player's event counters (PlayerProgress::GetEventCounter). The requests are
// 19/1 (enter: the event id, or the stored re-entry id unless it is 0) and 19/2 (leave).
// CheckEventEnd runs every frame: the first frame past the end, while the battle result window
// (34) is not visible, marks the end handled and shows the event-ended dialog (15 s countdown),
// unless the event is of category 1 and the player is not the first member of the party. Reset
// (19/13, logout) forgets the event, its team selection and values, the two flags and the active
// mark, and empties the lineup manager's secondary members; the times, the team and the lists stay.
//
// Not built yet: the battle steps (a running battle ended before the dialog, the pending battle
// released before leaving) come through SetBattleHooks, which the battle feature installs;
// tabs 4 to 7 of HasNotice read the track entries through SetRewardReadyCheck (none: false);
// the battle roster, window 34's finish and window 60's refresh. Main thread.
// Block 2 of the game's features.
// With its message handlers' value listener (TimedActivityHandlers) and the auto-run
// (AutoRunMgr), the timed activity's face to other features.
#pragma once

#include "game/framework/Singleton.h"
#include "game/features/activities/AutoRunMgr.h"
#include "game/features/activities/TimedActivityHandlers.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/TimeSpan.h"

#include <cstdint>

namespace System
{
class String;
namespace Collections::Generic
{
template <class T>
class List;
}
} // namespace System

// One member of the event team: an empty slot has member id 0; the carried value goes into the
// secondary lineup member's value.
struct TimedEventTeamMember
{
    uint16_t memberId = 0;
    uint8_t carriedValue = 0;
};

// An allied player of the event: the name shown on the ally's units and two numbers.
struct TimedEventAlly
{
    System::String* name = nullptr;
    int32_t first = 0;
    int32_t second = 0;
};

class TimedActivityMgr final : public Singleton<TimedActivityMgr>
{
public:
    using IdList = System::Collections::Generic::List<uint32_t>;

    static constexpr int32_t kValueACount = 3;
    static constexpr int32_t kValueBCount = 2;
    static constexpr int32_t kAllyCount = 2;
    static constexpr int32_t kTeamSize = 6;
    static constexpr uint8_t kGroup = 19;
    static constexpr uint8_t kEnterSubtype = 1;
    static constexpr uint8_t kLeaveSubtype = 2;
    static constexpr uint8_t kUnsetSlot = 255;
    static constexpr uint8_t kEveryClient = 0;
    static constexpr uint8_t kNoClient = 4;
    static constexpr int32_t kResultWindowId = 34;
    static constexpr uint32_t kEndedTitle = 20637;
    static constexpr uint32_t kEndedText = 20621;
    static constexpr uint32_t kLeaveText = 20618;
    static constexpr uint32_t kLeaveLabel = 20699;
    static constexpr uint32_t kLeaveConfirmText = 21169;
    static constexpr int32_t kEndedCountdownSeconds = 15;
    static constexpr int32_t kDialogAlignment = 4;

    // The battle feature's part in leaving: whether a battle runs, ending it (the two arguments
    // of the event end) and releasing its pending battle object. Null members: no battle.
    struct BattleHooks
    {
        bool (*isBattleRunning)() = nullptr;
        void (*endBattle)(int32_t first, int32_t second) = nullptr;
        void (*releasePending)() = nullptr;
    };
    static void SetBattleHooks(const BattleHooks& hooks);
    // Whether the player is the party's first member (the start-up installs the party's answer;
    // null: the player counts as first).
    using FirstMemberCheck = bool (*)();
    static void SetFirstMemberCheck(FirstMemberCheck check);
    // Whether the track entry of a kind (4 to 7) is enabled and ready; null: never.
    using RewardReadyCheck = bool (*)(int32_t kind);
    static void SetRewardReadyCheck(RewardReadyCheck check);

    TimedActivityMgr();

    // The singleton's start: sorts the event table's ids into the category lists (the lists are
    // not emptied first).
    void OnInit();

    void SetActivityId(uint32_t id) { activityId = id; }
    uint32_t GetActivityId() const { return activityId; }
    void SetEventId(uint32_t id) { activityId = id; }
    uint32_t GetEventId() const { return activityId; }
    // Setting a start makes the activity active.
    void SetStartTime(System::DateTime value);
    void SetEndTime(System::DateTime value) { endTime = value; }
    System::DateTime GetStartTime() const { return startTime; }
    System::DateTime GetEndTime() const { return endTime; }
    // End time - server now; server now - start time.
    System::TimeSpan GetRemainingTime() const;
    System::TimeSpan GetElapsedTime() const;
    void SetValueA(int32_t index, uint8_t value);
    void SetValueB(int32_t index, uint8_t value);
    uint8_t GetValueA(int32_t index) const;
    uint8_t GetValueB(int32_t index) const;
    void ClearObjectiveStates();
    void ClearScores();
    uint32_t SumScores() const;

    bool IsActive() const { return active != 0; }
    void Stop() { active = 0; }
    bool IsActivityUnderway() const;
    // The seconds from the activity's start to the server's current time (negative before it).
    double GetSecondsSinceStart() const;

    bool IsInEvent() const { return activityId != 0; }
    // In an event and the server's now later than its end.
    bool IsEventOver() const;
    bool IsCategoryOneEvent() const;
    // The player's entries into the current event (counter type 1) below its limit.
    bool CanEnterCurrent() const;
    // Counter types 1 and 2 of the event's counter key, summed in 8 bits; 0 for an unknown id.
    static uint8_t GetUsedCount(uint32_t eventId);
    // The first id whose minimum level the player meets with entries left; false for none.
    static bool AnyEnterable(const IdList* ids);
    // Tabs 1 to 3: AnyEnterable over the category's ids; 4 to 7: a ready track entry of kind 4 to 7.
    bool HasNotice(int32_t tab) const;
    static bool IsRewardReady(int32_t kind);
    // Kind 0: every category-2 id; 1 to 3: those of that kind; other kinds leave the list alone.
    void GetCategoryTwoIdsOfKind(int32_t kind, IdList* ids) const;
    static bool MatchesClientFilter(uint8_t filter);

    // The stored lists themselves.
    IdList* GetCategoryOneIds() const { return categoryOne; }
    IdList* GetCategoryTwoIds() const { return categoryTwo; }
    IdList* GetCategoryThreeIds() const { return categoryThree; }
    IdList* GetCategoryFourToSevenIds() const { return categoryFourToSeven; }
    IdList* GetCategoryTenIds() const { return categoryTen; }

    // Team selection.
    void AddAllyId(uint32_t id);
    void ClearAllyIds();
    uint32_t GetAllyId(int32_t index) const;
    void ResetSlotBytes();
    void SetSlotByte(int32_t slot, uint8_t value);
    uint8_t GetSlotByte(int32_t slot) const;
    void SetAlly(int32_t index, const TimedEventAlly& ally);
    TimedEventAlly GetAlly(int32_t index) const;
    void ResetAllyEntries();
    void SetTeamMember(int32_t slot, const TimedEventTeamMember& member);
    TimedEventTeamMember GetTeamMember(int32_t slot) const;
    void SetReenterId(int32_t id) { reenterId = id; }
    int32_t GetReenterId() const { return reenterId; }
    void ClearReenterId() { reenterId = 0; }
    // The position of the last scene entry (2/1), its height 0.
    void SetStoredPosition(float x, float z)
    {
        storedX = x;
        storedZ = z;
    }
    float GetStoredX() const { return storedX; }
    float GetStoredZ() const { return storedZ; }
    void ClearTeamSelection();
    // The event team as the secondary lineup members, then window 13 in mode 1.
    void ApplyTeamToLineup();

    void RequestEnter() const;
    void RequestReenter() const;
    static void RequestLeave();
    // Releases the pending battle, then leaves: the callback of the three dialogs.
    static void LeaveEvent();
    void ShowEventEndedDialog();
    void ShowLeaveDialog();
    static void ShowLeaveConfirmDialog();
    void RequestLeaveConfirm();
    bool IsLeaveRequested() const { return leaveRequested; }
    void SetLeaveRequested(bool value) { leaveRequested = value; }
    bool IsEndHandled() const { return endHandled; }

    void CheckEventEnd();
    void Reset();

    static void RegisterClass(Runtime::ClassBuilder<TimedActivityMgr>& builder);

private:
    void ShowLeavingDialog(uint32_t textId);
    void OnLeaveChoice(System::Object* dialog, int32_t value);

    uint32_t activityId = 0;
    System::DateTime startTime{};
    System::DateTime endTime{};
    uint8_t valuesA[kValueACount] = {};
    uint8_t valuesB[kValueBCount] = {};
    uint8_t active = 0;
    bool leaveRequested = false;
    bool endHandled = false;
    IdList* categoryOne = nullptr;
    IdList* categoryTwo = nullptr;
    IdList* categoryThree = nullptr;
    IdList* categoryFourToSeven = nullptr;
    IdList* categoryTen = nullptr;
    uint32_t allyIds[kAllyCount] = {};
    uint8_t slotBytes[kTeamSize] = {};
    TimedEventAlly allies[kAllyCount] = {};
    TimedEventTeamMember team[kTeamSize] = {};
    int32_t reenterId = 0;
    float storedX = 0.0f;
    float storedZ = 0.0f;
};
