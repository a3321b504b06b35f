/*
 * Holds the state of the four tier groups and answers questions about a single tier by looking up
 * its row and comparing it with the player's marks, level and counters. TierGroupMgr creates the
 * groups, routes each row to the group of its type and starts the requests for schedules and end
 * times. A schedule answer comes back later through OnSchedule, which alone changes openNow and
 * rewrites scheduleText. CreateGroups has to run before rows are added or schedules requested,
 * because both walk the groups array and do nothing while it is null.
 */
#include "game/features/progress/TierGroupMgr.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/framework/TimeUtil.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

using System::Collections::Generic::Dictionary;

namespace
{
// By type 4 to 7: the index of the group's end time among the server's values and the id of its
// schedule entry.
constexpr int32_t kValueStoreIndices[TierGroupMgr::kGroupCount] = {8, 9, 10, 12};
// Both arrays are read with the same index, type - 4: type 6 (index 2) takes 10 and 30, type 7
// (index 3) takes 12 and 53. The last step is irregular in both, so a sum from the type cannot
// replace them.
constexpr uint16_t kScheduleEntryIds[TierGroupMgr::kGroupCount] = {28, 29, 30, 53};

// The player's mark (the second flag array, counted from 1).
bool HasTierMark(uint16_t mark)
{
    return PlayerDataMgr::get_Instance()->IsFlagSet2(mark);
}
} // namespace

TierGroup* TierGroup::New(uint8_t type)
{
    auto* group = Runtime::New<TierGroup>();
    group->type = type;
    const int32_t index = type - TierGroupMgr::kFirstType;
    // A type outside 4 to 7 still gives a group, but its value index and schedule id stay 0.
    if (index >= 0 && index < TierGroupMgr::kGroupCount)
    {
        group->valueStoreIndex = kValueStoreIndices[index];
        group->scheduleEntryId = kScheduleEntryIds[index];
    }
    group->scheduleText = System::String::GetEmpty();
    group->records = Runtime::New<Dictionary<uint8_t, TierRecord>>();
    return group;
}

System::DateTime TierGroup::GetEndTime() const
{
    // Read from the player values at each call, so a value that arrives after the group was built
    // needs no update here.
    return TimeUtil::ToDateTime(PlayerVarMgr::get_Instance()->GetDoubleVar(valueStoreIndex));
}

void TierGroup::AddRecord(const TierRecord& record)
{
    // The test comes first because Add on a held key is an error for a dictionary; a second row
    // for tier 2 is therefore ignored.
    if (!records->ContainsKey(record.tierNo))
        records->Add(record.tierNo, record);
}

bool TierGroup::TryGetRecord(uint8_t tier, TierRecord& record) const
{
    // Cleared before the lookup so the caller's record carries nothing over from an earlier use.
    record = TierRecord{};
    return records->TryGetValue(tier, record);
}

System::String* TierGroup::GetName() const
{
    TierRecord first{};
    if (!TryGetRecord(kFirstTier, first))
        return System::String::GetEmpty();
    System::String* name = TextUtil::GetText(static_cast<uint32_t>(first.tierNameTextId));
    // Formatting with an empty text keeps a {0} in these two names from showing on screen.
    if (type == 6 || type == 7)
        return System::StringFormatter::Format(name, {System::String::GetEmpty()});
    return name;
}

System::String* TierGroup::GetDescription() const
{
    TierRecord first{};
    if (!TryGetRecord(kFirstTier, first))
        return System::String::GetEmpty();
    return TextUtil::GetText(static_cast<uint32_t>(first.tierDescTextId));
}

uint8_t TierGroup::GetRemainingUses() const
{
    TierRecord first{};
    if (!TryGetRecord(kFirstTier, first))
        return 0;
    return static_cast<uint8_t>(first.useLimit - PlayerDataMgr::get_Instance()->GetNibble(first.counterIndex, 1));
}

uint16_t TierGroup::GetRequiredLevel(uint8_t tier) const
{
    TierRecord record{};
    return TryGetRecord(tier, record) ? record.requiredLevel : 0;
}

bool TierGroup::IsWithinLevel(uint8_t tier) const
{
    TierRecord next{};
    if (!TryGetRecord(static_cast<uint8_t>(tier + 1), next))
        return true;
    // The comparison is strict: with the next tier at level 60, a player at 60 gets false and one
    // at 61 gets true.
    return next.requiredLevel < PlayerDataMgr::get_Instance()->GetMainLevel();
}

bool TierGroup::IsDone(uint8_t tier) const
{
    TierRecord record{};
    return TryGetRecord(tier, record) && HasTierMark(record.doneMark);
}

bool TierGroup::IsOpen(uint8_t tier) const
{
    TierRecord record{};
    // The row's mark is read only after the lookup succeeded; mark 0 is answered here without
    // asking the player's flags.
    if (!TryGetRecord(tier, record) || record.openMark == 0)
        return true;
    return HasTierMark(record.openMark);
}

bool TierGroup::CanEnter(int32_t tier) const
{
    if (tier < 2)
        return true;
    TierRecord previous{};
    // The range test must stand before the cast: tier 300 would look for 299, which a byte turns
    // into 43. For tier 3 the row of tier 2 is read, and its done mark decides.
    if (tier - 1 > 255 || !TryGetRecord(static_cast<uint8_t>(tier - 1), previous) || HasTierMark(previous.doneMark))
        return true;
    TextUtil::ShowTip(kMessageStyle, TextUtil::GetText(kLockedText));
    return false;
}

void TierGroup::OnSchedule(bool ok, const TierSchedule& entry)
{
    // A failed answer leaves the schedule text as it was.
    if (!ok)
    {
        openNow = false;
        return;
    }
    if (entry.alwaysOpen == 0)
        openNow = true;
    const System::DateTime now = DataMgr::get_Instance()->GetServerNow();
    // The window includes its start and excludes its end: at exactly endTime this test no longer
    // opens the group.
    if (!(now < entry.startTime) && now < entry.endTime)
        openNow = true;
    // The open state is settled above this test, since kinds other than weekly leave here with an
    // empty text.
    if (entry.scheduleKind != kWeeklySchedule)
    {
        scheduleText = System::String::GetEmpty();
        return;
    }
    System::String* names = nullptr;
    // Days {1, 0, 3} give the names of days 1 and 3 with one separator between them; the 0 is
    // skipped. With a null or empty array names stays null and the text is formatted with an empty
    // string.
    for (int32_t i = 0; entry.days != nullptr && i < entry.days->GetLength(); ++i)
    {
        const uint8_t day = entry.days->At(i);
        if (day == 0)
            continue;
        System::String* name = TimeUtil::GetDayName(day);
        names = names == nullptr ? name : System::String::Concat(System::String::Concat(names, System::String::NewUtf8(kDaySeparator)), name);
    }
    scheduleText = System::StringFormatter::Format(TextUtil::GetText(kScheduleDaysText),
                                                   {names != nullptr ? names : System::String::GetEmpty()});
}

void TierGroup::RequestSchedule()
{
    if (s_ScheduleRequest != nullptr)
        s_ScheduleRequest(scheduleEntryId, this);
}

void TierGroupMgr::RequestSchedules()
{
    for (int32_t i = 0; groups != nullptr && i < groups->GetLength(); ++i)
        if (groups->At(i) != nullptr)
            groups->At(i)->RequestSchedule();
}

void TierGroupMgr::RequestValues()
{
    auto* ids = System::ArrayOf<uint8_t>::New(kGroupCount);
    // The ids go out as bytes, so an index added to the table must stay at or below 255.
    for (int32_t i = 0; i < kGroupCount; ++i)
        ids->At(i) = static_cast<uint8_t>(kValueStoreIndices[i]);
    PlayerVarMgr::get_Instance()->RequestManyOf4_130(ids, nullptr);
}

void TierGroupMgr::CreateGroups()
{
    groups = System::ArrayOf<TierGroup*>::New(kGroupCount);
    // Slot i holds type 4 + i, the order AddRecord counts on. A second call replaces the groups
    // together with the rows they held.
    for (int32_t i = 0; i < kGroupCount; ++i)
        groups->At(i) = TierGroup::New(static_cast<uint8_t>(kFirstType + i));
}

void TierGroupMgr::AddRecord(const TierRecord& record)
{
    // Computed as a signed number, so type 3 gives -1 and is dropped, while type 6 gives slot 2.
    const int32_t index = record.tierType - kFirstType;
    if (groups != nullptr && index >= 0 && index < groups->GetLength())
        groups->At(index)->AddRecord(record);
}

TierGroup* TierGroupMgr::GetGroup(int32_t type) const
{
    for (int32_t i = 0; groups != nullptr && i < groups->GetLength(); ++i)
        if (groups->At(i) != nullptr && groups->At(i)->GetType() == type)
            return groups->At(i);
    return nullptr;
}

void TierRecord::RegisterClass(Runtime::ClassBuilder<TierRecord>& builder)
{
    // Fields are listed one by one; a new member of the record needs its own line here to be
    // registered.
    builder.Field("tierType", &TierRecord::tierType, Runtime::kFieldPublic);
    builder.Field("tierNo", &TierRecord::tierNo, Runtime::kFieldPublic);
    builder.Field("tierDescTextId", &TierRecord::tierDescTextId, Runtime::kFieldPublic);
    builder.Field("tierNameTextId", &TierRecord::tierNameTextId, Runtime::kFieldPublic);
    builder.Field("levelOffset", &TierRecord::levelOffset, Runtime::kFieldPublic);
    builder.Field("requiredLevel", &TierRecord::requiredLevel, Runtime::kFieldPublic);
    builder.Field("useLimit", &TierRecord::useLimit, Runtime::kFieldPublic);
    builder.Field("counterIndex", &TierRecord::counterIndex, Runtime::kFieldPublic);
    builder.Field("openMark", &TierRecord::openMark, Runtime::kFieldPublic);
    builder.Field("doneMark", &TierRecord::doneMark, Runtime::kFieldPublic);
}

void TierGroup::RegisterClass(Runtime::ClassBuilder<TierGroup>& builder)
{
    builder.Field("type", &TierGroup::type);
    builder.Field("valueStoreIndex", &TierGroup::valueStoreIndex);
    builder.Field("scheduleText", &TierGroup::scheduleText);
    builder.Field("records", &TierGroup::records);
    builder.Field("openNow", &TierGroup::openNow);
    builder.Field("scheduleEntryId", &TierGroup::scheduleEntryId);
}

void TierGroupMgr::RegisterClass(Runtime::ClassBuilder<TierGroupMgr>& builder)
{
    builder.Field("groups", &TierGroupMgr::groups);
}
