// TierGroupMgr: the four tier groups, one per tier type 4 to 7 (index type - 4). A group keeps
// the tier rows of its type by tier number (the first row of a number stays) and answers the tier
// windows: tier 1's name and description texts, the uses of tier 1 left, and each tier's
// required level and its done, open, within-level and enter rules; entering a tier above 1 needs
// the previous tier done, else the player is told (text 230195). Each group also carries its
// value-store index (8, 9, 10, 12), its schedule entry id (28, 29, 30, 53), its schedule text and
// open-now state (empty and closed until a schedule arrives; a schedule opens the group while it
// is always open or its time window holds the server's now, a failed one closes it, and a weekly
// schedule names its days in text 21423) and its progress kind (2 for type 7, else 1). At its
// creation the manager asks for every group's schedule (through the schedule request the start-up
// installs: the activity cache's entry of the schedule id; without one nothing is asked and the
// groups stay closed) and for the four groups' end times (the server's double values 8, 9, 10
// and 12). Not built yet: loading the rows at start (no tier row list or
// tier table is landed) and tier 1's members (their ids, names and pictures), so types 6 and 7
// show their name without member names. Plain singleton; main thread.
// Block 5 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "platform/runtime/System/DateTime.h"

#include <cstdint>

namespace System
{
class String;
template <class T>
class ArrayOf;
namespace Collections::Generic
{
template <class K, class V>
class Dictionary;
}
} // namespace System

// One tier row: the fields the tier groups read, in the row's order.
struct TierRecord
{
    uint8_t tierType;
    uint8_t tierNo;
    int32_t tierDescTextId;
    int32_t tierNameTextId;
    int32_t levelOffset;
    uint16_t requiredLevel;
    uint8_t useLimit;
    uint16_t counterIndex;
    // The player marks that open the tier (0: always open) and that tell it is done.
    uint16_t openMark;
    uint16_t doneMark;

    static void RegisterClass(Runtime::ClassBuilder<TierRecord>& builder);
};

// What a group reads of its schedule entry: the always-open value (0: open), the time window,
// the schedule kind (1: weekly days) and the day numbers 1 to 7.
struct TierSchedule
{
    int32_t alwaysOpen;
    System::DateTime startTime;
    System::DateTime endTime;
    int32_t scheduleKind;
    System::ArrayOf<uint8_t>* days;
};

class TierGroup final : public System::Object
{
public:
    static constexpr uint32_t kLockedText = 230195;
    static constexpr int32_t kMessageStyle = 7;
    static constexpr uint8_t kFirstTier = 1;
    static constexpr uint32_t kScheduleDaysText = 21423;
    static constexpr int32_t kWeeklySchedule = 1;
    static constexpr const char* kDaySeparator = ", ";

    TierGroup() {}
    // A group of type 4 to 7 with its value-store index and schedule entry id.
    static TierGroup* New(uint8_t type);

    uint8_t GetType() const { return type; }
    int32_t GetValueStoreIndex() const { return valueStoreIndex; }
    uint16_t GetScheduleEntryId() const { return scheduleEntryId; }
    System::String* GetScheduleText() const { return scheduleText; }
    bool IsOpenNow() const { return openNow; }
    int32_t GetProgressKind() const { return type == 7 ? 2 : 1; }
    // The server's double value at the group's value-store index as a date.
    System::DateTime GetEndTime() const;

    // Kept under its tier number unless that number is already held.
    void AddRecord(const TierRecord& record);
    bool TryGetRecord(uint8_t tier, TierRecord& record) const;
    // Tier 1's name (types 6 and 7: formatted with the member names, none yet) and description;
    // empty texts without tier 1.
    System::String* GetName() const;
    System::String* GetDescription() const;
    // Tier 1's use limit less the player's use counter of its counter index (8 bits); 0 without
    // tier 1.
    uint8_t GetRemainingUses() const;
    // 0 for a tier the group does not hold.
    uint16_t GetRequiredLevel(uint8_t tier) const;
    // True when the next tier is missing or needs a level below the player's.
    bool IsWithinLevel(uint8_t tier) const;
    bool IsDone(uint8_t tier) const;
    // True for a missing tier or one without an open mark.
    bool IsOpen(uint8_t tier) const;
    // Tiers below 2, a tier without a previous one, or one whose previous tier is done; otherwise
    // the locked message and false.
    bool CanEnter(int32_t tier) const;
    // The answer to the group's schedule request (never closes an open group unless it failed).
    void OnSchedule(bool ok, const TierSchedule& entry);
    // Asks for the group's schedule entry through the installed request, whose answer goes to
    // OnSchedule (the activity cache lies above the tier groups).
    void RequestSchedule();
    using ScheduleRequest = void (*)(uint16_t entryId, TierGroup* group);
    static void SetScheduleRequest(ScheduleRequest request) { s_ScheduleRequest = request; }

    static void RegisterClass(Runtime::ClassBuilder<TierGroup>& builder);

private:
    uint8_t type = 0;
    int32_t valueStoreIndex = 0;
    System::String* scheduleText = nullptr;
    System::Collections::Generic::Dictionary<uint8_t, TierRecord>* records = nullptr;
    bool openNow = false;
    uint16_t scheduleEntryId = 0;

    static inline ScheduleRequest s_ScheduleRequest = nullptr;
};

class TierGroupMgr final : public Singleton<TierGroupMgr>
{
public:
    static constexpr int32_t kGroupCount = 4;
    static constexpr uint8_t kFirstType = 4;

    TierGroupMgr() {}
    void OnInit()
    {
        CreateGroups();
        RequestSchedules();
        RequestValues();
    }

    // Four new empty groups of types 4, 5, 6 and 7.
    void CreateGroups();
    // The row goes to the group of its type; a row of another type is dropped.
    void AddRecord(const TierRecord& record);
    // The group of the type; null for any other type.
    TierGroup* GetGroup(int32_t type) const;
    // Every group asks for its schedule (also when the tier window opens).
    void RequestSchedules();
    // The groups' end times asked of the server's double values (4/130; known ones send nothing).
    static void RequestValues();

    static void RegisterClass(Runtime::ClassBuilder<TierGroupMgr>& builder);

private:
    System::ArrayOf<TierGroup*>* groups = nullptr;
};
