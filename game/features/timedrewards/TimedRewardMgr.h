// TimedRewardMgr: the timed reward process the server runs for the player (window 19), a plain
// singleton (Singleton<TimedRewardMgr>). From a start time in player variable 11 (a double),
// every 10 seconds is a tick; at each tick Update asks the server to settle the gains (4/40 mode
// 2), and the reply's gains are summed by kind into four totals (kind 6; kinds 3 and 11; 16 and
// 17; 42; each stopping at the largest 32-bit value rather than wrapping) and a list of items,
// one per reported id. The process is switched on and off with 4/40 mode 1 (stopped without a
// boost value: a system line in the chat with the server's time). Every reply reads
// player variables 73 (the boost value) and 74 again, then the start time, which recomputes the
// schedule (a start in 1899 means none and resets everything).
// The boost (action 95 up to the daily limit of pair variable 22, or an owned boost item first)
// is bought through StartBoost. The boost item's id is a setting of the game's fixed values (0:
// no boost item). What a view of the process hears: ScheduleChanges once the timer data is
// reloaded, BoostChanges after a new boost value (window 19, TimedRewardWindow, listens to the
// first while it is shown and to the second while it is loaded). Main thread; Update once a
// frame.
#pragma once

#include "game/framework/Singleton.h"
#include "game/features/events/HubChannel.h"
#include "platform/runtime/System/ArrayOf.h"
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
template <class K, class V>
class Dictionary;
} // namespace Collections::Generic
} // namespace System
struct PacketReader;
struct Packet;
struct ShortVarEntry;
struct PairVarEntry;
struct DoubleVarEntry;

// One gained item: the bag slot id the server reports, its kind and the amount so far.
class TimedRewardItem final : public System::Object
{
public:
    uint16_t Id = 0;
    int16_t Kind = 0;
    int32_t Amount = 0;

    static void RegisterClass(Runtime::ClassBuilder<TimedRewardItem>& builder);
};

// The change events of the process: the timer data reloaded (the schedule recomputed), and a new
// boost value.
struct TimedRewardScheduleChange
{
};
struct TimedRewardBoostChange
{
    int32_t boostValue = 0;
};

class TimedRewardMgr final : public Singleton<TimedRewardMgr>
{
public:
    static constexpr uint8_t kGroup = 4;
    static constexpr uint8_t kSubtype = 40;
    static constexpr int32_t kTickSeconds = 10;
    static constexpr uint8_t kBoostAction = 95;
    static constexpr uint8_t kStartVariable = 11;
    static constexpr uint8_t kDailyVariable = 22;
    static constexpr uint8_t kBoostVariable = 73;
    static constexpr uint8_t kSecondVariable = 74;
    static constexpr int32_t kMessageStyle = 7;
    static constexpr uint32_t kLimitReachedText = 21376;
    static constexpr uint32_t kBagFullText = 28008;
    // The chat's system line when the process stops without a boost: the server's hour, minute
    // and second.
    static constexpr uint32_t kStoppedText = 21372;
    static constexpr uint32_t kIdleText = 21364;
    static constexpr uint32_t kTotalText = 20555;

    using Items = System::Collections::Generic::List<TimedRewardItem*>;

    TimedRewardMgr();

    void RequestToggle();
    void RequestCollect();
    void RequestVariables();
    void Update();
    // The 4/40 reply body (after the frame header).
    void OnReply(PacketReader& body);
    static void OnReplyPacket(Packet& packet);
    static void RegisterHandlers();

    void AddItem(uint16_t id, int16_t kind, int32_t amount);
    // Drops the items whose slot id the bag does not hold or holds another item at.
    void PruneItems();
    void ComputeSchedule();
    void Reset();

    void OnVariables(bool ok, System::Collections::Generic::Dictionary<uint8_t, ShortVarEntry>* values);
    void OnStartTime(bool ok, System::Collections::Generic::Dictionary<uint8_t, DoubleVarEntry>* values);

    bool IsActive() const { return active; }
    bool IsWaiting() const { return waiting; }
    int32_t GetBoostValue() const { return boostValue; }
    void SetBoostValue(int32_t value) { boostValue = value; }
    uint16_t GetSecondValue() const { return secondValue; }
    int32_t GetTickCount() const { return tickCount; }
    System::DateTime GetStart() const { return start; }
    void SetStart(System::DateTime value) { start = value; }
    System::DateTime GetNextTick() const { return nextTick; }
    uint32_t GetTotalA() const { return totalA; }
    uint32_t GetTotalB() const { return totalB; }
    uint32_t GetTotalC() const { return totalC; }
    uint32_t GetTotalD() const { return totalD; }
    // Active: the time since the start ("hh:mm:ss" as the remaining-time format writes it); else
    // text 21364 with "--" in its three places.
    System::String* GetElapsedText() const;
    System::String* GetTotalAText() const;
    System::String* GetTotalBText() const;
    System::String* GetTotalCText() const;
    System::String* GetTotalDText() const;
    int32_t GetItemCount() const;
    // Null for an index outside the list.
    TimedRewardItem* GetItem(int32_t index) const;

    // The boost purchase.
    static void SetBoostItemId(uint16_t id) { s_BoostItemId = id; }
    void StartBoost();
    void OnBoostPaid(bool ok, System::ArrayOf<int32_t>* ids);
    void RequestDailyCounts();
    void OnDailyCounts(bool ok, System::Collections::Generic::Dictionary<uint8_t, PairVarEntry>* values);
    bool ReadDailyCounts(const PairVarEntry& entry);
    void PerformBoost();
    void OnBoostPerformed(bool ok, int32_t action);
    void OnBoostValue(bool ok, System::Collections::Generic::Dictionary<uint8_t, ShortVarEntry>* values);
    void UseBoostItem();
    void OpenShop();
    bool IsBoostPaid() const { return boostPaid; }
    uint8_t GetUsedToday() const { return usedToday; }
    uint8_t GetDailyLimit() const { return dailyLimit; }
    int32_t GetBoostPrice() const { return boostPrice; }

    HubChannel<TimedRewardScheduleChange>& ScheduleChanges() { return scheduleChanges; }
    HubChannel<TimedRewardBoostChange>& BoostChanges() { return boostChanges; }

    static void RegisterClass(Runtime::ClassBuilder<TimedRewardMgr>& builder);

private:
    static System::DateTime NoStart();
    void ShowReplyMessage(uint8_t mode) const;
    System::String* TotalText(uint32_t total) const;

    static inline uint16_t s_BoostItemId = 0;

    bool active = false;
    bool boostPaid = false;
    bool waiting = false;
    uint16_t secondValue = 0;
    int32_t boostValue = 0;
    int32_t tickCount = 0;
    System::DateTime start;
    uint32_t totalA = 0;
    uint32_t totalB = 0;
    uint32_t totalC = 0;
    uint32_t totalD = 0;
    int32_t boostBefore = 0;
    uint8_t usedToday = 0;
    uint8_t dailyLimit = 0;
    int32_t boostPrice = 0;
    System::DateTime nextTick;
    System::TimeSpan elapsed;
    Items* items = nullptr;
    HubChannel<TimedRewardScheduleChange> scheduleChanges;
    HubChannel<TimedRewardBoostChange> boostChanges;
};

// Registers the timed reward classes in the game's assembly; later calls do nothing.
void RegisterTimedRewardClasses();
