/*
 * Gathers the player's tasks, loads the counters that measure them, reports finished ones to the
 * server and lays out the reward tiers that the points open. RequestTaskData either asks the
 * server or goes straight to LoadCounters; the server's answer passes through OnTaskData, which
 * replaces serverTasks and rebuilds counterKeys before it loads the counters. Counters arrive in
 * three groups by width, and once all three are marked loaded OnCountersReady reports done tasks
 * and calls the stored callback. Task lists are built anew on request, so points, keys and reports
 * follow the player's current level and tier. Tiers hold no progress of their own: they read it
 * back from the manager by index.
 */
#include "game/features/tasks/TaskMgr.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/GameConst.h"
#include "game/data/records/LinkRow.h"
#include "game/data/records/RewardRecord.h"
#include "game/data/tables/ActivityTables.h"
#include "game/framework/TextUtil.h"
#include "game/data/tables/TaskTables.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/tasks/TaskEntry.h"
#include "game/features/tasks/TierEntry.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"

#include <algorithm>
#include <iterator>
#include <vector>

using TierList = System::Collections::Generic::List<TierEntry*>;

// Counts the rewards with a nonzero wordA first, because the array's length is fixed when it is
// made, then copies them in a second pass. Entries with wordA 5, 0, 7 give an array of two. A
// package without entries gives an empty array, not null.
TierEntry* TierEntry::New(int32_t index, uint32_t target, uint32_t textId, uint16_t rewardPackageId, uint16_t claimFlag)
{
    auto* entry = Runtime::New<TierEntry>();
    entry->index = index;
    entry->target = target;
    entry->textId = textId;
    entry->rewardPackageId = rewardPackageId;
    entry->claimFlag = claimFlag;
    RewardRecord package{};
    int32_t kept = 0;
    if (DataMgr::get_Instance()->GetRewardRecord(rewardPackageId, package) && package.entries != nullptr)
        for (int32_t i = 0; i < package.entries->GetLength(); ++i)
            kept += package.entries->At(i).wordA != 0 ? 1 : 0;
    entry->rewards = System::ArrayOf<RewardEntry>::New(kept);
    // From here kept is the next write position, no longer the count.
    kept = 0;
    for (int32_t i = 0; package.entries != nullptr && i < package.entries->GetLength(); ++i)
        if (package.entries->At(i).wordA != 0)
            entry->rewards->At(kept++) = RewardEntry{package.entries->At(i).wordA, package.entries->At(i).value};
    return entry;
}

// Looked up by index on every call, so a price that arrives after the entry was built still shows.
uint32_t TierEntry::GetProgressValue() const
{
    return TaskMgr::get_Instance()->GetTierValue(index);
}

// The claim lives in the player's flags, not in the entry, so rebuilding the tiers loses nothing.
bool TierEntry::IsClaimed() const
{
    return PlayerDataMgr::get_Instance()->IsFlagSet(claimFlag);
}

// Titles are consecutive texts: index 3 reads kFirstTitleText + 3. The tier's own textId plays no
// part here.
System::String* TierEntry::GetTitle() const
{
    return TextUtil::GetText(kFirstTitleText + static_cast<uint32_t>(index));
}

void TierEntry::RegisterClass(Runtime::ClassBuilder<TierEntry>& builder)
{
    builder.Field("index", &TierEntry::index);
    builder.Field("target", &TierEntry::target);
    builder.Field("textId", &TierEntry::textId);
    builder.Field("rewardPackageId", &TierEntry::rewardPackageId);
    builder.Field("claimFlag", &TierEntry::claimFlag);
    builder.Field("rewards", &TierEntry::rewards);
}

TaskMgr::TaskMgr()
{
    tiers = Runtime::New<TierList>();
    // One slot for each paid action; tier, action and value share the same index.
    tierValues = System::ArrayOf<uint32_t>::New(GameConst::PaidActionIds()->GetLength());
    serverTasks = Runtime::New<TaskList>();
    // Empty arrays rather than null, since LoadCounters reads their lengths even before any task
    // data has arrived.
    for (auto*& keys : counterKeys)
        keys = System::ArrayOf<uint8_t>::New(0);
}

// The first item with value 0 ends the table, even when more follow: values 100, 200, 0, 400 give
// two tiers. Stopping instead of skipping keeps each tier's index equal to its place in the list.
void TaskMgr::RebuildTiers()
{
    tiers->Clear();
    const LinkRow table = ActivityTables::get_Instance()->GetLinkRow(kTierTable);
    for (int32_t i = 0; i < table.GetItemCount(); ++i)
    {
        const LinkItem tier = table.items->At(i);
        if (tier.value == 0)
            break;
        tiers->Add(TierEntry::New(i, tier.value, tier.captionText, tier.tableId, tier.flagId));
    }
}

int32_t TaskMgr::GetTierCount() const
{
    return tiers->GetCount();
}

// Null outside the list; GetTierPageFor counts on this to fill the places after the last tier.
TierEntry* TaskMgr::GetTier(int32_t index) const
{
    return index >= 0 && index < tiers->GetCount() ? (*tiers)[index] : nullptr;
}

// Picks the page in three steps: from the points, then back until it lies inside the list, then
// back to the page of the first unclaimed tier before it. The result has kTiersPerPage places,
// with null where no tier exists.
System::ArrayOf<TierEntry*>* TaskMgr::GetTierPageFor(uint16_t points)
{
    RebuildTiers();
    const int32_t count = tiers->GetCount();
    // 200 points give page 1 and 350 give page 2. The separate case below 200 keeps a total under
    // 100 from giving page -1.
    int32_t page = points < 200 ? 0 : points / 100 - 1;
    while (page > 0 && count < page * kTiersPerPage)
        --page;
    // A page that starts at the list's end (four tiers a page exactly) would show nothing: the
    // last page with a tier is shown instead.
    while (page > 0 && page * kTiersPerPage >= count)
        --page;
    // A page above 0 starts before the list's end at this point, so each position tested here
    // exists. The first unclaimed tier found decides: one at position 0 leads to page 0 whatever
    // the points.
    if (page > 0)
        for (int32_t i = 0; i < page * kTiersPerPage; ++i)
            if (!(*tiers)[i]->IsClaimed())
            {
                page = i / kTiersPerPage;
                break;
            }
    tierPage = page;
    auto* shown = System::ArrayOf<TierEntry*>::New(kTiersPerPage);
    for (int32_t place = 0; place < kTiersPerPage; ++place)
        shown->At(place) = GetTier(page * kTiersPerPage + place);
    return shown;
}

uint32_t TaskMgr::GetTierValue(int32_t index) const
{
    return index >= 0 && index < tierValues->GetLength() ? tierValues->At(index) : 0;
}

void TaskMgr::SetTierValue(int32_t index, uint32_t value)
{
    if (index >= 0 && index < tierValues->GetLength())
        tierValues->At(index) = value;
}

// Day 0 makes the next RequestTaskData ask the server again. Clearing the present marks is enough
// to hide old counters, since TryGetCounter tests the mark before it reads a value.
void TaskMgr::Reset()
{
    lastRequestDay = 0;
    tierPage = 0;
    serverTasks->Clear();
    tiers->Clear();
    for (auto& present : counterPresent)
        std::fill(std::begin(present), std::end(present), false);
}

namespace
{
// Turns a width in bits into a row, -1 for any other width. The rows have the same order as the
// groups of counterKeys.
int32_t CounterRow(int32_t width)
{
    return width == 8 ? 0 : width == 16 ? 1 : width == 32 ? 2 : -1;
}
} // namespace

void TaskMgr::StoreCounter(int32_t width, uint8_t key, uint32_t value)
{
    const int32_t at = CounterRow(width);
    if (at < 0)
        return;
    counters[at][key] = value;
    counterPresent[at][key] = true;
}

// False means the counter was not stored since the last Reset, which a stored 0 must not be
// confused with; value is 0 in that case.
bool TaskMgr::TryGetCounter(int32_t width, uint8_t key, uint32_t& value) const
{
    const int32_t at = CounterRow(width);
    value = 0;
    if (at < 0 || !counterPresent[at][key])
        return false;
    value = counters[at][key];
    return true;
}

// Puts the table's tasks first, adds the server's, keeps the visible ones and sorts them. The list
// and the table's entries are new on each call, while the server's entries are the same objects
// that serverTasks holds.
TaskList* TaskMgr::BuildCurrentTasks() const
{
    std::vector<TaskEntry*> all;
    System::ArrayOf<TaskTableRow>* rows = TaskTables::get_Instance()->GetTaskRowsA();
    for (int32_t i = 0; i < rows->GetLength(); ++i)
        all.push_back(TaskEntry::New(rows->At(i)));
    // A task the table lists already is not listed twice (nor are its points counted twice).
    const size_t tableTasks = all.size();
    for (int32_t i = 0; i < serverTasks->GetCount(); ++i)
    {
        TaskEntry* task = serverTasks->Get(i);
        // Taken anew each round, because push_back may move the vector's storage and invalidate
        // earlier iterators. The range covers the table's part only.
        const auto listed = all.begin() + static_cast<std::ptrdiff_t>(tableTasks);
        if (std::none_of(all.begin(), listed, [task](const TaskEntry* held) { return held->GetId() == task->GetId(); }))
            all.push_back(task);
    }
    std::vector<TaskEntry*> visible;
    std::copy_if(all.begin(), all.end(), std::back_inserter(visible), &IsTaskVisible);
    std::sort(visible.begin(), visible.end(), [](const TaskEntry* a, const TaskEntry* b) { return CompareTasks(a, b) < 0; });
    auto* list = Runtime::New<TaskList>();
    for (TaskEntry* task : visible)
        list->Add(task);
    return list;
}

namespace
{
// Keeps the table's order and takes every row, without the visibility test and sorting of
// BuildCurrentTasks.
TaskList* EntriesOf(System::ArrayOf<TaskTableRow>* rows)
{
    auto* list = Runtime::New<TaskList>();
    for (int32_t i = 0; i < rows->GetLength(); ++i)
        list->Add(TaskEntry::New(rows->At(i)));
    return list;
}
} // namespace

TaskList* TaskMgr::BuildTasksB() const
{
    return EntriesOf(TaskTables::get_Instance()->GetTaskRowsB());
}

TaskList* TaskMgr::BuildTasksC() const
{
    return EntriesOf(TaskTables::get_Instance()->GetTaskRowsC());
}

// Adds value 9 of the tasks that are both visible and done; whether the done flag is set already
// makes no difference. The sum is kept in 16 bits, the type GetTierPageFor takes.
uint16_t TaskMgr::GetTotalPoints() const
{
    TaskList* tasks = BuildCurrentTasks();
    uint16_t points = 0;
    for (int32_t i = 0; i < tasks->GetCount(); ++i)
        if (tasks->Get(i)->IsDone())
            points = static_cast<uint16_t>(points + tasks->Get(i)->GetValue9());
    return points;
}

// Both limits are inclusive: a task with value 6 of 30 shows from level 30 on.
bool TaskMgr::IsTaskVisible(const TaskEntry* task)
{
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    return player->GetTier() >= task->GetValue8() && player->GetLevel() >= task->GetValue6();
}

// Gives the sorting rank of a schedule kind, lowest first: kinds come in the order 3, 2, 5, 6, 4,
// 1, and any other kind ranks last with 7.
int32_t TaskMgr::GetTierWeight(uint8_t scheduleKind)
{
    constexpr int32_t kWeights[] = {6, 2, 1, 5, 3, 4};
    return scheduleKind >= 1 && scheduleKind <= 6 ? kWeights[scheduleKind - 1] : 7;
}

// Negative puts a first. The tests run from strongest to weakest, and each later one decides only
// when all before it tie: windows remaining, not done, limited hours, open now, window time,
// schedule kind, then the higher id.
int32_t TaskMgr::CompareTasks(const TaskEntry* a, const TaskEntry* b)
{
    // false before true.
    const auto order = [](bool x, bool y) { return x == y ? 0 : x ? 1 : -1; };
    if (const int32_t passed = order(a->AllWindowsPassed(), b->AllWindowsPassed()))
        return passed;
    if (const int32_t done = order(a->IsDone(), b->IsDone()))
        return done;
    if (const int32_t open = order(a->IsAlwaysOpen(), b->IsAlwaysOpen()))
        return open;
    // Both tasks agree on IsAlwaysOpen here, so testing a is enough.
    if (!a->IsAlwaysOpen())
    {
        // Negated because order puts false first: the task that is open now must lead.
        if (const int32_t now = order(!a->IsOpenNow(), !b->IsOpenNow()))
            return now;
        // The low byte is the window's hour and the next byte its minute: 0x1E0C is 12:30.
        const uint32_t wa = a->GetCurrentWindow();
        const uint32_t wb = b->GetCurrentWindow();
        const int32_t hourA = static_cast<int32_t>(wa & 0xFF);
        const int32_t hourB = static_cast<int32_t>(wb & 0xFF);
        if (a->AllWindowsPassed() && b->AllWindowsPassed())
        {
            if (hourA != hourB)
                return hourA < hourB ? -1 : 1;
            const int32_t minuteA = static_cast<int32_t>((wa >> 8) & 0xFF);
            const int32_t minuteB = static_cast<int32_t>((wb >> 8) & 0xFF);
            if (minuteA != minuteB)
                return minuteA < minuteB ? -1 : 1;
        }
        else
        {
            // Only hours count here. At 14 o'clock a window of hour 18 goes before one of hour 12;
            // two windows on the same side of the current hour tie and fall to the schedule kind.
            const int32_t hour = DataMgr::get_Instance()->GetServerNow().GetHour();
            if (const int32_t later = order(hourA < hour, hourB < hour))
                return later;
        }
    }
    const int32_t weightA = GetTierWeight(a->GetScheduleKind());
    const int32_t weightB = GetTierWeight(b->GetScheduleKind());
    if (weightA != weightB)
        return weightA < weightB ? -1 : 1;
    // Higher ids first, so 20 goes before 7; only equal ids compare as 0.
    return a->GetId() == b->GetId() ? 0 : a->GetId() > b->GetId() ? -1 : 1;
}

int32_t TaskMgr::GetServerTaskCount() const
{
    return serverTasks->GetCount();
}

// Asks the server when nothing was requested yet, or when the day has changed and kDayStartHour is
// reached; before that hour the previous day's tasks stay in use and only the counters are loaded.
void TaskMgr::RequestTaskData(void (*ready)())
{
    // Stored first, because LoadCounters may call it before this method returns. A later request
    // replaces it.
    readyCallback = ready;
    const System::DateTime now = DataMgr::get_Instance()->GetServerNow();
    if (lastRequestDay == 0 || (lastRequestDay != now.GetDay() && now.GetHour() >= kDayStartHour))
    {
        NetClient::Send(kGroup, kTaskDataSubtype, false);
        lastRequestDay = now.GetDay();
        // The counters wait for OnTaskData, since the keys to load depend on the tasks that
        // arrive.
        return;
    }
    LoadCounters();
}

void TaskMgr::OnTaskData(const TaskTableRow* rows, int32_t count)
{
    serverTasks->Clear();
    for (int32_t i = 0; i < count; ++i)
        serverTasks->Add(TaskEntry::New(rows[i]));
    // Must come before LoadCounters, which requests exactly the keys found here.
    RebuildCounterKeys();
    LoadCounters();
}

// The body is a count byte followed by 16-bit task ids. Each id is looked up in the task table,
// and an id without a row there is dropped.
void TaskMgr::OnTaskDataMessage(Packet& packet)
{
    int32_t count = PacketCodec::ReadByte(packet.body);
    // Limits the count to the whole ids still in the body: a count of 10 with 6 bytes left reads
    // 3.
    count = std::min(count, std::max(0, packet.body.Remaining()) / 2);
    std::vector<TaskTableRow> rows;
    System::ArrayOf<TaskTableRow>* table = TaskTables::get_Instance()->GetTasks();
    for (int32_t i = 0; i < count; ++i)
    {
        const uint16_t id = PacketCodec::ReadUInt16(packet.body);
        for (int32_t r = 0; table != nullptr && r < table->GetLength(); ++r)
            if (table->At(r).taskId == id)
            {
                rows.push_back(table->At(r));
                break;
            }
    }
    get_Instance()->OnTaskData(rows.data(), static_cast<int32_t>(rows.size()));
}

// Listeners are told only of a reply whose first byte is 1; an empty body, another value or an
// absent manager ends here quietly.
void TaskMgr::OnClaimMessage(Packet& packet)
{
    if (packet.body.Remaining() < 1)
        return;
    if (PacketCodec::ReadByte(packet.body) != 1 || !HasInstance())
        return;
    get_Instance()->claimChanges.Fire(TaskClaimChange{});
}

void TaskMgr::RegisterHandlers()
{
    NetClient::RegisterHandler(kGroup, kTaskDataSubtype, &OnTaskDataMessage);
    NetClient::RegisterHandler(kGroup, kClaimSubtype, &OnClaimMessage);
}

// Keys come from visible tasks, so pass true when level, tier or the task list may have changed;
// false reloads the counters already known.
void TaskMgr::Refresh(bool rebuildKeys)
{
    if (rebuildKeys)
        RebuildCounterKeys();
    LoadCounters();
}

// Sorts the keys of the visible counter tasks into three groups by parameter 0. A task with
// parameters 2 and 40 puts key 40 into counterKeys[1]; tasks that share a key add it once. Tasks
// with a parameter 0 outside 1 to 3 are passed over.
void TaskMgr::RebuildCounterKeys()
{
    std::vector<uint8_t> groups[3];
    TaskList* tasks = BuildCurrentTasks();
    for (int32_t i = 0; i < tasks->GetCount(); ++i)
    {
        const TaskEntry* task = tasks->Get(i);
        const uint32_t width = task->GetParam0();
        if (!task->IsCounterTask() || width < 1 || width > 3)
            continue;
        std::vector<uint8_t>& group = groups[width - 1];
        const uint8_t key = static_cast<uint8_t>(task->GetParam1());
        if (std::find(group.begin(), group.end(), key) == group.end())
            group.push_back(key);
    }
    for (int32_t g = 0; g < 3; ++g)
    {
        counterKeys[g] = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(groups[g].size()));
        for (size_t k = 0; k < groups[g].size(); ++k)
            counterKeys[g]->At(static_cast<int32_t>(k)) = groups[g][k];
    }
}

void TaskMgr::LoadCounters()
{
    // All three flags are set before the first request, so an answer that comes at once does not
    // meet flags from an earlier load. A group without keys counts as loaded, as no answer will
    // come for it.
    for (int32_t g = 0; g < 3; ++g)
        keysLoaded[g] = counterKeys[g]->GetLength() == 0;
    PlayerVarMgr* vars = PlayerVarMgr::get_Instance();
    if (counterKeys[0]->GetLength() > 0)
        vars->RequestManyOf4_106(counterKeys[0], static_cast<PairVarCallback*>(System::Delegate::Of<&TaskMgr::OnByteCounters>(
                                                     Runtime::ClassOf<PairVarCallback>(), this)));
    if (counterKeys[1]->GetLength() > 0)
        vars->RequestManyOf4_114(counterKeys[1], static_cast<ShortVarCallback*>(System::Delegate::Of<&TaskMgr::OnShortCounters>(
                                                     Runtime::ClassOf<ShortVarCallback>(), this)));
    if (counterKeys[2]->GetLength() > 0)
        vars->RequestManyOf4_119(counterKeys[2], static_cast<IntVarCallback*>(System::Delegate::Of<&TaskMgr::OnLongCounters>(
                                                     Runtime::ClassOf<IntVarCallback>(), this)));
    // Without a counter to wait for, nothing would ever answer: the tasks are ready now.
    if (AllKeysLoaded())
        OnCountersReady();
}

System::ArrayOf<uint8_t>* TaskMgr::GetCounterKeys(int32_t group) const
{
    return group >= 0 && group < 3 ? counterKeys[group] : nullptr;
}

// A failed answer stores nothing and leaves the group unloaded, so the tasks are not declared
// ready by it. Only the first value of each pair is kept; the width given to StoreCounter and the
// group number must name the same row.
void TaskMgr::OnByteCounters(bool ok, System::Collections::Generic::Dictionary<uint8_t, PairVarEntry>* values)
{
    if (!ok || values == nullptr)
        return;
    for (auto& pair : *values)
        StoreCounter(8, pair.key, pair.value.first);
    CounterGroupLoaded(0);
}

void TaskMgr::OnShortCounters(bool ok, System::Collections::Generic::Dictionary<uint8_t, ShortVarEntry>* values)
{
    if (!ok || values == nullptr)
        return;
    for (auto& pair : *values)
        StoreCounter(16, pair.key, pair.value.value);
    CounterGroupLoaded(1);
}

void TaskMgr::OnLongCounters(bool ok, System::Collections::Generic::Dictionary<uint8_t, IntVarEntry>* values)
{
    if (!ok || values == nullptr)
        return;
    for (auto& pair : *values)
        StoreCounter(32, pair.key, pair.value.value);
    CounterGroupLoaded(2);
}

// The answers may come in any order; whichever completes the set starts OnCountersReady.
void TaskMgr::CounterGroupLoaded(int32_t group)
{
    keysLoaded[group] = true;
    if (AllKeysLoaded())
        OnCountersReady();
}

// Reports go out whether or not the window shows; only the callback needs it visible. The callback
// stays stored, so a later Refresh calls it again.
void TaskMgr::OnCountersReady()
{
    ReportDoneTasks();
    if (s_WindowVisible != nullptr && s_WindowVisible() && readyCallback != nullptr)
        readyCallback();
}

// Sends one message for each visible task that is done but whose done flag the player lacks. Until
// that flag is set, each further load of the counters reports the task again.
void TaskMgr::ReportDoneTasks()
{
    TaskList* tasks = BuildCurrentTasks();
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    for (int32_t i = 0; i < tasks->GetCount(); ++i)
    {
        const TaskEntry* task = tasks->Get(i);
        if (!task->IsDone() || player->IsFlagSet(task->GetDoneFlag()))
            continue;
        // The id has to be written before Send, which carries it.
        PacketCodec::WriteUInt16(task->GetId());
        NetClient::Send(kGroup, kDoneSubtype, false);
    }
}

// The page need not wait for the prices: OnTierPrices puts them into tierValues, where the
// returned tiers look them up when asked.
System::ArrayOf<TierEntry*>* TaskMgr::GetTierPageTiers()
{
    RequestTierPrices();
    return GetTierPageFor(GetTotalPoints());
}

int32_t TaskMgr::TierActionId(int32_t index)
{
    System::ArrayOf<int32_t>* ids = GameConst::PaidActionIds();
    return index >= 0 && index < ids->GetLength() ? ids->At(index) : 0;
}

void TaskMgr::RequestTierPrices()
{
    System::ArrayOf<int32_t>* actions = GameConst::PaidActionIds();
    // The ids are copied into an ActionId array, the element type RequestMany is given.
    auto* ids = System::ArrayOf<ActionId>::New(actions->GetLength());
    for (int32_t i = 0; i < actions->GetLength(); ++i)
        ids->At(i) = actions->At(i);
    PaidActionMgr::get_Instance()->RequestMany(
        ids, static_cast<IdsCallback*>(System::Delegate::Of<&TaskMgr::OnTierPrices>(Runtime::ClassOf<IdsCallback>(), this)),
        false, System::ArrayOf<uint16_t>::New(0));
}

// The answer's own array is ignored; each cost is read from PaidActionMgr and stored under the
// action's index. A failed answer keeps the earlier values.
void TaskMgr::OnTierPrices(bool ok, System::ArrayOf<int32_t>*)
{
    if (!ok)
        return;
    const PaidActionMgr* paid = PaidActionMgr::get_Instance();
    System::ArrayOf<int32_t>* actions = GameConst::PaidActionIds();
    for (int32_t i = 0; i < actions->GetLength(); ++i)
        SetTierValue(i, static_cast<uint32_t>(paid->GetCostAmount(actions->At(i))));
}

void TaskMgr::RegisterClass(Runtime::ClassBuilder<TaskMgr>& builder)
{
    builder.Field("serverTasks", &TaskMgr::serverTasks);
    builder.Field("lastRequestDay", &TaskMgr::lastRequestDay);
    builder.Field("tiers", &TaskMgr::tiers);
    builder.Field("tierValues", &TaskMgr::tierValues);
    builder.Field("tierPage", &TaskMgr::tierPage);
    builder.Field("selectedTier", &TaskMgr::selectedTier);
    builder.Field("skipConfirm", &TaskMgr::skipConfirm);
}

void RegisterTaskClasses()
{
    // Makes repeated calls harmless: the classes are registered once per process.
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<TierEntry, System::Object>(game, "", "TierEntry");
    Runtime::RegisterClass<TaskEntry, System::Object>(game, "", "TaskEntry");
    RegisterTaskTableClasses();
    Runtime::RegisterClass<TaskMgr, System::Object>(game, "", "TaskMgr");
}
