// TimedGiftMgr: the data of window 112 and its main-screen marks: five timed gifts, each
// claimable once its waiting time has passed (the server reports the seconds elapsed and which
// gifts were taken; once all five are, one of six final rewards is picked by the count of taken
// gifts whose mark bit is set), and the counter reward whose second counter climbs once a second
// up to its required time during a dated period. The gift and final tiers are tier rows whose
// entries are (threshold in minutes, parameter, reward row id, flag id). RequestState asks for
// both states (15/24 with mode 1, then mode 2); a gift's countdown reaching 0 asks once until
// the next gift state; the counter asks once when it reaches its goal. OnLogin makes the main
// and counter slots anew (items 1 and 5). Every event of the hub's channel 15 (the caches were
// reset) sets the manager up again. Each slot carries its reward row (the tier entry's, or the
// counter entry's first parameter for the counter slot). UpdateHud drives three marks on the
// main screen (window 2): the attention mark, the countdown text and the ready mark, looked up
// by name under the window while any is missing. Window 112 (TimedGiftWindow) is refreshed whole
// after each state answer and the counter entry while it is alive and shown, and line by line
// from the ticks. Plain singleton; main thread.
//
// Window 112 reads it as its timed-task manager: the gifts are its tasks (each mirrored into a
// TimedTaskEntry that lives as long as the manager, so a card remembers the state it last showed),
// the six final rewards its steps, the picked final its bonus task, the counter reward its current
// task, the counter's state its action state (0 hidden, 1 available, 2 done), the taken count its
// progress index and the current value the action the window's first model plays.
// Block 4 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "game/features/events/HubChannel.h"
#include "platform/runtime/System/DateTime.h"

#include <cstdint>
#include <string>

class ActivityEntry;
class FeatureConfigTable;
class TableFileLoad;
class RewardSlot;
class WindowBase;
class TimedTaskEntry;
struct Packet;
struct TemplateLevelRow;

namespace System
{
class String;
template <class T>
class ArrayOf;
} // namespace System
namespace NuvraEngine
{
class GameObject;
namespace UI
{
class Text;
}
} // namespace NuvraEngine

// What the timed gifts redraw on window 112: the whole window (while it is shown), one gift's
// slot with its card's timer, the counter reward. The window hears the changes from when it is
// made until it is destroyed and acts on them while the UI manager holds it under its id.
enum class TimedGiftStep : uint8_t
{
    Refresh,
    Slot,
    Counter,
};

struct TimedGiftChange
{
    TimedGiftStep step = TimedGiftStep::Refresh;
    int32_t index = 0;
};

class TimedGiftMgr final : public Singleton<TimedGiftMgr>, public IGameEventListener<CacheResetEvent>
{
public:
    static constexpr int32_t kGiftCount = 5;
    static constexpr int32_t kFinalCount = 6;
    static constexpr int32_t kDefaultValueIndex = 6;
    static constexpr uint8_t kGroup = 15;
    static constexpr uint8_t kClaimSubtype = 4;
    static constexpr uint8_t kStateSubtype = 24;
    static constexpr int16_t kClaimKind = 20;
    // The current name until every gift is taken.
    static constexpr uint32_t kPendingNameText = 220009;
    // Counter reward states.
    static constexpr int32_t kCounting = 0;
    static constexpr int32_t kReady = 1;
    static constexpr int32_t kClaimed = 2;

    TimedGiftMgr();
    // Registers on the hub's channel 15 / leaves it.
    void OnInit();
    void OnRelease();
    // Channel 15: Setup again. A set-up that fails (a tier row too short) ends there; the
    // channel's other listeners still hear the event.
    void OnGameEvent(CacheResetEvent event) override;

    // The main screen's children that UpdateHud drives.
    static constexpr const char* kHudMarkName = "GiftMark";
    static constexpr const char* kHudCountdownName = "GiftCountdown";
    static constexpr const char* kHudReadyName = "GiftReady";
    static constexpr int32_t kMainScreenWindow = 2;

    // The configuration row that names the tiers and the counter entry that dates the counter.
    static constexpr uint16_t kConfigRowId = 21;
    static constexpr uint16_t kCounterEntryId = 21;
    // The counter entry's kind whose period is its own start and end.
    static constexpr uint8_t kDatedKind = 4;

    // The main and counter slots anew, with items 1 and 5.
    void OnLogin();
    // The feature configuration table (null: none, every row zeroed).
    void SetConfigTable(FeatureConfigTable* table) { configTable = table; }
    // The start-up load of the feature configuration table from the table bundle
    // ("FeatureConfigTable", FeatureConfigTable::ReadTable's file), handed to the manager; a
    // refused file writes one error line naming the table and keeps the table held before.
    static constexpr const char* kConfigTableName = "FeatureConfigTable";
    static TableFileLoad* ConfigTableLoad();
    static bool ReadConfigTable(int32_t table, const uint8_t* bytes, size_t length);
    // The slots; configuration row 21 and the counter entry asked for; the gift tier of the row
    // and the final tier of its first parameter, the value table and the six final slots, then
    // RequestState.
    void Setup();
    // Asks the activity cache for the counter entry (21), answered to OnCounterEntry.
    static void RequestCounterEntry(TimedGiftMgr* mgr);
    // The entry cache forgets the counter entry: its next request asks the server again.
    static void ForgetCounterEntry();
    // The entry's parameters (its definition's amounts: [3] daily max, [4] required minutes,
    // [6] the claimed flag, [7] the day limit) and period. Kind 4 is active while the server
    // time lies inside the period (both ends included) and counting while it is no later than
    // the start plus the day limit; other kinds keep active and counting as they were.
    void OnCounterEntry(bool ok, ActivityEntry* entry);
    // Setup without the configuration row: the slots, the tiers of the two row ids, the value
    // table and the six final slots, then RequestState. A final tier of fewer than six entries
    // raises the index error.
    void SetupFromTiers(uint16_t giftTierId, uint16_t finalTierId);

    static void RequestState();
    static void RequestClaim(uint8_t giftIndex);
    // The counter reward's claim: 15/4 with the unsigned 16-bit 21 alone.
    static void RequestRefresh();
    // A gift's claim answered (15/4 value 20, its byte and flag): a debug line only.
    void OnClaimResult(uint8_t first, bool second);
    // The follow-ups of an accepted 15/4: value 20 (a gift) OnClaimResult, value 21 (the counter
    // reward) RequestCounterEntry; other values nothing.
    static void OnClaimAccepted(uint16_t value, uint8_t first, bool second);
    static constexpr uint16_t kCounterClaimValue = 21;
    void OnGiftState(uint32_t elapsed, uint8_t bits);
    void OnCounterState(uint32_t elapsed, uint16_t count);
    // The counter entry's period and values as the entry cache answers them (Params: [3] daily
    // max, [4] required minutes, [6] the claimed flag); active and counting as given.
    void SetCounterEntry(System::DateTime start, System::DateTime end, System::ArrayOf<int32_t>* params, bool active,
                         bool counting);

    // Once a frame: the gifts, the main screen's marks, then the counter. Window 112 and the main
    // screen both tick it; a second tick in the same frame (both shown) does nothing, so the
    // counter climbs once a second.
    void Tick(float deltaTime);
    // Tick for the given frame number (Tick passes the engine's).
    void TickFrame(int32_t frame, float deltaTime);
    void TickGifts();
    // The marks of window 2: while any is missing (or destroyed) they are looked up under the
    // main screen window when it is registered, and nothing is shown that tick; then the mark,
    // countdown and ready objects follow the gifts and the counter reward, and the countdown
    // shows the current gift's minutes and seconds ("mm:ss").
    void UpdateHud();
    NuvraEngine::GameObject* GetHudMark() const { return hudMark; }
    NuvraEngine::UI::Text* GetHudCountdown() const { return hudCountdown; }
    NuvraEngine::GameObject* GetHudReady() const { return hudReady; }
    void TickCounter(float deltaTime);
    // The format with the start's year, month and day and those of the end minus 3 days.
    System::String* FormatPeriod(System::String* format) const;
    // A gift is claimable or the counter reward is ready.
    bool ActivityFlagTest() const;
    // Seconds as "mm:ss" (minutes past the hour included; below 0 shown as 0).
    static std::string FormatMinutesSeconds(int32_t seconds);
    static constexpr int32_t kWindow112 = 112;
    // The change events window 112 hears.
    static HubChannel<TimedGiftChange>& Changes();

    // 15/24: a mode byte, then mode 1: u32 elapsed, byte bits; mode 2: u32 elapsed, u16 count.
    static void OnStateMessage(Packet& packet);
    static void RegisterHandlers();

    RewardSlot* GetGiftSlot(int32_t index) const;
    RewardSlot* GetFinalSlot(int32_t index) const;
    // The final slots made so far (six after the tiers are loaded, 0 before).
    int32_t GetStepCount() const;
    // The gifts as tasks, one per gift made by OnGiftState (null before the first gift state).
    System::ArrayOf<TimedTaskEntry*>* GetTasks() const { return tasks; }
    RewardSlot* GetMainSlot() const { return mainSlot; }
    RewardSlot* GetCounterSlot() const { return counterSlot; }
    int32_t GetCurrentValue() const { return currentValue; }
    System::String* GetCurrentName() const { return currentName; }
    bool IsAllTaken() const { return allTaken; }
    int32_t GetFinalIndex() const { return finalIndex; }
    bool IsClaimable() const { return claimable; }
    int32_t GetState() const { return state; }
    int32_t GetCountdownSeconds() const { return countdownSeconds; }

    static void RegisterClass(Runtime::ClassBuilder<TimedGiftMgr>& builder);

private:
    int32_t giftCount = kGiftCount;
    int32_t defaultValueIndex = kDefaultValueIndex;
    bool debugEnabled = false;
    void LoadTiers(uint16_t giftTier, uint16_t finalTier);
    // The full refresh of window 112 when it is alive and shown.
    void RefreshShownWindow();

    FeatureConfigTable* configTable = nullptr;
    uint16_t giftTierId = 0;
    uint16_t finalTierId = 0;
    int32_t state = kCounting;
    RewardSlot* mainSlot = nullptr;
    RewardSlot* counterSlot = nullptr;
    System::DateTime startTime{};
    System::DateTime endTime{};
    System::ArrayOf<int32_t>* counterParams = nullptr;
    System::ArrayOf<RewardSlot*>* giftSlots = nullptr;
    System::ArrayOf<RewardSlot*>* finalSlots = nullptr;
    System::ArrayOf<TimedTaskEntry*>* tasks = nullptr;
    // The task of gift i written from its slot (made on first use).
    void MirrorTask(int32_t index, const RewardSlot* slot);
    System::ArrayOf<int32_t>* valueTable = nullptr;
    int32_t currentValue = 0;
    System::String* currentName = nullptr;
    bool allTaken = false;
    int32_t finalIndex = 0;
    bool claimable = false;
    float tickAccumulator = 0.0f;
    int32_t lastTickFrame = -1;
    NuvraEngine::GameObject* hudMark = nullptr;
    NuvraEngine::UI::Text* hudCountdown = nullptr;
    NuvraEngine::GameObject* hudReady = nullptr;
    int32_t countdownSeconds = 0;
};

// Window 112's manager by the name of its tasks.
using TimedTaskMgr = TimedGiftMgr;

// Registers the timed gift classes in the game's assembly; later calls do nothing.
void RegisterTimedGiftClasses();
