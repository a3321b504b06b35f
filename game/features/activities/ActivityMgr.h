// ActivityMgr: the client's view of the timed activities of message group 15, a plain
// singleton. It caches one ActivityEntry per 16-bit activity id, fetches the server's record of
// a server-timed activity on request (15/2; requests for an id already in flight queue behind
// the first and send nothing), answers the waiting callers in request order when records arrive
// (15/1) or when the server reports the activity unavailable (15/2 result 2), sends the two
// requests that act on an activity (15/3 use, 15/4 claim) and turns their result codes into
// tips. A use is sent once per press: while a 15/3 is waiting for its reply a second one sends
// nothing. It also keeps the ranking rows of the current activity (10/28, 10/29) and their
// texts, and the map-type helpers of the special maps (ActivityMapHelpers.cpp).
//
// Outside data: 15/1 reads records only while the body holds a whole one (a count above the
// records given stops at the body's end) and a record whose times lie outside 1970-2100 closes
// its activity (ActivityEntry). The follow-ups of a successful use or claim go to the installed
// result listener (the activity hub installs one). Main thread only.
// Block 1 of the game's features.
// With the entries it keeps (ActivityEntry) and the manager of window 88 that shows them
// (Window88Mgr), the feature's face to other features.
#pragma once

#include "game/data/records/ActivityDef.h"
// With the activities' face, the automatic run's state machine the battle and the main screen
// move on.
#include "game/features/activities/AutoRunMgr.h"
#include "game/framework/Singleton.h"
#include "game/features/activities/ActivityEntry.h"
#include "game/features/activities/Window88Mgr.h"
#include "game/features/events/HubChannel.h"
#include "platform/runtime/System/TimeSpan.h"

#include <cstdint>

class ActivityEntry;
class SceneEventCallback;
struct ActivityData;
struct PacketReader;

namespace System
{
class String;
}

namespace NuvraEngine
{
class Sprite;
}

namespace System::Collections::Generic
{
template <class T>
class List;
}

// Called with (true, entry) when the entry is ready, (false, null) when the server reports the
// activity unavailable; target is the caller's object, kept alive while the call is waited for.
using ActivityCallback = void (*)(System::Object* target, bool found, ActivityEntry* entry);

// The change event of an accepted 15/3 use: its activity value (told after the result listener).
struct ActivityUseChange
{
    uint16_t value = 0;
};

class ActivityWaiter final : public System::Object
{
public:
    ActivityWaiter() {}

    void Clear()
    {
        id = 0;
        callback = nullptr;
        target = nullptr;
    }

    uint16_t id = 0;
    ActivityCallback callback = nullptr;
    System::Object* target = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<ActivityWaiter>& builder);
};

class ActivityRankRow final : public System::Object
{
public:
    ActivityRankRow() {}

    uint16_t id = 0;
    uint32_t value = 0;
    System::String* name = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<ActivityRankRow>& builder);
};

// The ranking rows were sorted inside a special scene (scene kinds 2 and 7): the main screen's
// activity area shows them again.
struct ActivityRanksChange
{
    int32_t part = 1;
};

struct PlayerSummary;

// The player summaries of kind 36 (1/5): the names and portraits of the other players whose
// tasks window 36's task slot panel lists.
struct TaskPlayersChange
{
    System::ArrayOf<PlayerSummary>* summaries = nullptr;
};

class ActivityMgr final : public Singleton<ActivityMgr>
{
public:
    static constexpr uint8_t kGroup = 15;
    static constexpr uint8_t kListSubtype = 1;
    static constexpr uint8_t kEntrySubtype = 2;
    static constexpr uint8_t kUseSubtype = 3;
    static constexpr uint8_t kClaimSubtype = 4;
    static constexpr uint8_t kUnavailableResult = 2;
    static constexpr int32_t kTipStyle = 7;
    static constexpr int32_t kMapNoticeKind = 12;
    // The text of a result code without a text of its own (followed by the code).
    static constexpr uint32_t kUnknownResultText = 980024;
    static constexpr uint32_t kLockedText = 20376;
    static constexpr uint32_t kRankText = 210551;
    // Played after an accepted use of activity 1 (15/3 value 1).
    static constexpr int32_t kUsedSound = 1019;
    // The 15/10 values that reset the territory map's state.
    static constexpr uint16_t kFirstResetValue = 47;
    static constexpr uint16_t kLastResetValue = 51;

    ActivityMgr();
    // Registers with / leaves the game-event hub's scene listeners.
    void OnInit();
    void OnRelease();
    // Scene event 4 on map 1998 or 1999: the notice of that map (tip kind 12, text 210560 or
    // 210561); anything else nothing.
    void OnSceneEvent(int32_t kind);

    // The entry of the id becomes current (made when absent); an activity that is not
    // server-timed is answered at once; else the caller waits for the server's record, and the
    // first request of an id not in flight marks the entry not loaded and sends 15/2.
    void RequestEntryById(uint16_t id, ActivityCallback callback = nullptr, System::Object* target = nullptr);
    // Drops the cached entry of the id (the current entry too, when it is that one), so that the
    // next request of the id asks the server again; an id not cached changes nothing.
    void ForgetEntryById(uint16_t id);
    // 15/3 with the id when the entry is cached and available; an id not cached shows result
    // message 2 and calls the failure action (target's). Returns whether 15/3 went out.
    bool UseEntry(uint16_t id, void (*failure)(System::Object* target) = nullptr, System::Object* target = nullptr);
    // The value, then bytes[start .. end) (nothing when end is 0 or no bytes). 15/3 is not sent
    // while one is waiting for its reply (returns false).
    bool SendMsg15_3(uint16_t value, System::ArrayOf<uint8_t>* bytes = nullptr, int32_t start = 0, int32_t end = 0);
    // A 15/3 that only asks for a feature's data (the same body): sent whatever use is waiting,
    // and it leaves the waiting use as it is.
    void SendQuery15_3(uint16_t value, System::ArrayOf<uint8_t>* bytes, int32_t start, int32_t end)
    {
        SendWithRange(kUseSubtype, value, bytes, start, end);
    }
    void SendMsg15_4(uint16_t value, System::ArrayOf<uint8_t>* bytes = nullptr, int32_t start = 0, int32_t end = 0);
    void SendMsg15_4Plain(uint16_t value) { SendMsg15_4(value); }
    // 15/4 with the value and the given bytes (the reward features' {byte, byte} payloads).
    void SendClaim(uint16_t value, uint8_t first, uint8_t second);
    void RequestAll();
    bool IsUsePending() const { return usePending; }

    // The handlers' entries.
    void OnEntryList(PacketReader& reader);
    void OnEntryUnavailable(uint16_t id);
    void OnUseResult(PacketReader& reader);
    void OnClaimResult(PacketReader& reader);
    void OnMsg15_10(uint16_t value);

    // The tip of a result code (style 7); second: the 15/4 reply's texts.
    static void ShowResultMessage(uint8_t code, bool second);
    static uint32_t ResultTextId(uint8_t code, bool second);
    // Locked for the player: a zeroed row, a level below minLevel or a privilege below
    // minPrivilege; with showMessage the failing test's tip (text 20376 and the number needed).
    static bool IsEntryLocked(const ActivityDef& def, bool showMessage);

    // The follow-up of a successful 15/3 (claim false) or 15/4 (claim true): the value and, for
    // the claims of values 19 and 20, the extra byte and bool the reply carries.
    using ResultListener = void (*)(bool claim, uint16_t value, uint8_t extra, bool flag);
    static void SetResultListener(ResultListener listener) { s_ResultListener = listener; }
    static ResultListener GetResultListener() { return s_ResultListener; }
    // The accepted uses, heard by the activity page's window 79 while it is loaded (a
    // function-local channel, so a window made before the manager's instance still hears).
    static HubChannel<ActivityUseChange>& UseChanges();
    // Called when a 15/4 claim is refused, before its tip.
    static void SetClaimRefusedListener(void (*listener)()) { s_ClaimRefusedListener = listener; }
    // Called with a 15/10 value of 47 to 51 (the territory map's reset).
    static void SetResetListener(void (*listener)(uint16_t value)) { s_ResetListener = listener; }

    ActivityEntry* GetCurrent() const { return current; }
    // The cached entry of the id, null when none.
    ActivityEntry* FindEntry(uint16_t id) const;
    int32_t GetEntryCount() const;
    int32_t GetWaiterCount() const;
    void Clear();

    // The time left of the activity the current map type names (38 on type 12); zero and a
    // request when its entry is not cached.
    System::TimeSpan GetSceneTimeLeft();
    static void SetTerritoryIdSource(uint16_t (*source)()) { s_TerritoryId = source; }

    // Ranking list: value descending, then id ascending; a sort inside a special scene is told to
    // RankChanges.
    void ClearRanks();
    void UpsertRank(uint16_t id, uint32_t value, System::String* name);
    void SetRankValue(uint16_t id, uint32_t value);
    void SortRanks();
    int32_t GetRankCount() const;
    ActivityRankRow* GetRank(int32_t index) const;
    // Text 210551 with (place, name, value) for a place 1..count whose value is not 0; else "".
    System::String* GetRankText(int32_t place) const;
    // Told after every sort inside a special scene (scene kinds 2 and 7; a function-local channel,
    // so the main screen made before the manager still hears).
    static HubChannel<ActivityRanksChange>& RankChanges();
    static int32_t CompareRanks(const ActivityRankRow* a, const ActivityRankRow* b);

    // Map-type helpers (ActivityMapHelpers.cpp): the current map type of SceneMgr.
    static uint32_t CurrentMapType();
    static bool IsRankedMap();
    static bool IsTimedMap();
    static bool IsEventMap();
    static bool IsTerritoryMap();
    static System::String* GetMapStatusText();
    static System::String* GetTerritoryTitle();
    // On a territory map (type 23) the cached UI sprite of the two numbers 0 and 231
    // (UIMgr::GetCachedAssetByIds); else, or when the cache lacks it, null.
    static NuvraEngine::Sprite* GetTerritoryIcon();
    // Opens window 58 with the map type's arguments; false when the type opens nothing.
    static bool OpenMapHelp();
    // The arguments window 58 opens with on the current map type; null when it opens nothing.
    static System::ArrayOf<int32_t>* MapHelpArguments();
    // The values of window 106 ([1, values...]) on the current map type; null when none.
    static System::ArrayOf<int32_t>* MapRewardValues();
    // The confirmation value of leaving the map (10027, 10037), 0 when the type has none.
    static int32_t LeaveMapValue();
    // Opens window 106 with MapRewardValues; false when the type opens nothing.
    static bool OpenMapRewards();
    static constexpr int32_t kMapRewardsWindow = 106;
    // The leave dialog of the map type's value: title 20699, text 220165 and one button labelled
    // 20699, which runs the installed leave action with the value (none installed: logged once,
    // nothing done); false, nothing shown, on a type without a value.
    static bool ConfirmLeaveMap();
    static void OnLeaveMapConfirmed(System::Object* dialog, int32_t value);
    static void SetLeaveMapAction(void (*action)(int32_t value)) { s_LeaveMapAction = action; }
    static constexpr uint32_t kLeaveMapTitle = 20699;
    static constexpr uint32_t kLeaveMapText = 220165;
    static constexpr int32_t kLeaveMapAlignment = 4;
    // On the territory map: the territory's paid extra (installed by the territory manager);
    // false on other maps.
    static bool BeginTerritoryExtra();
    static void SetTerritoryExtraAction(void (*action)()) { s_TerritoryExtra = action; }
    // On the territory map (type 23): the time left until player timer 13 (the double variable
    // of 4/130; 0 while unknown), kept in GetTimeLeft, and its seconds component. 0, the time
    // left unchanged, on other maps, without a time, or once the time has passed (or is no date).
    int32_t GetTerritoryTimer();
    System::TimeSpan GetTimeLeft() const { return timeLeft; }
    static constexpr uint8_t kTerritoryTimerVar = 13;
    // Six featured-role values and the claimed detail id of the territory map (installed by the
    // territory manager; 0 without one).
    static void SetTerritoryValueSource(uint32_t (*source)(int32_t index)) { s_TerritoryValue = source; }
    // The player's counters A to D (0-3) and mode byte (4); without a source counter A is the
    // player's counter 84 and the others read 0.
    static void SetPlayerCounterSource(uint32_t (*source)(int32_t counter)) { s_PlayerCounter = source; }
    // The id in the first slot of the player's party, 0 out of a party (installed by the game's
    // start; without one the player counts as not in a party).
    static void SetPartyLeaderSource(uint32_t (*source)()) { s_PartyLeader = source; }
    static uint32_t GetPartyLeaderId() { return s_PartyLeader != nullptr ? s_PartyLeader() : 0; }

    // Redraws window 51's status line while the window is loaded (installed with the tracker
    // manager); nothing without it.
    static void RefreshWindow51();

    // Heard by window 36's task slot panel while it is shown.
    HubChannel<TaskPlayersChange>& TaskPlayersChanges() { return taskPlayersChanges; }

    static void RegisterClass(Runtime::ClassBuilder<ActivityMgr>& builder);

private:
    void SendWithRange(uint8_t subtype, uint16_t value, System::ArrayOf<uint8_t>* bytes, int32_t start, int32_t end);
    void StoreRecord(const ActivityData& data);
    void AnswerWaiters();

    ActivityEntry* current = nullptr;
    System::Collections::Generic::List<ActivityWaiter*>* waiters = nullptr;
    System::Collections::Generic::List<ActivityEntry*>* entries = nullptr;
    System::Collections::Generic::List<ActivityRankRow*>* ranks = nullptr;
    System::TimeSpan timeLeft{};
    bool usePending = false;
    SceneEventCallback* sceneListener = nullptr;
    HubChannel<TaskPlayersChange> taskPlayersChanges;

    static inline ResultListener s_ResultListener = nullptr;
    static inline void (*s_ClaimRefusedListener)() = nullptr;
    static inline void (*s_ResetListener)(uint16_t) = nullptr;
    static inline uint16_t (*s_TerritoryId)() = nullptr;
    static inline uint32_t (*s_TerritoryValue)(int32_t) = nullptr;
    static inline uint32_t (*s_PlayerCounter)(int32_t) = nullptr;
    static inline uint32_t (*s_PartyLeader)() = nullptr;
    static inline void (*s_LeaveMapAction)(int32_t) = nullptr;
    static inline void (*s_TerritoryExtra)() = nullptr;
};

// Registers the activity manager's classes and its records in the game's assembly; later calls do
// nothing.
void RegisterActivityMgrClasses();
