/*
 * Loads the two task grids, works out the state of their tasks and sends the claims. RequestGrid
 * asks ActivityMgr for a grid's entry, and OnGridEntry turns the answer into stageInfo, the
 * entry's own tasks and the cells, then opens the window or updates the grid's marker. BuildRow
 * measures the cells against the condition cache and keeps sorted statuses per row. Lookups,
 * buttons and claim packets all work from one key, rule id * 100 + column * 10 + index.
 * pendingClaimKey ties a task claim to its reply. The window's callbacks sit in s_GridView, and
 * each is tested for null before its call.
 */
#include "game/features/tasks/TaskGridMgr.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ActivityTables.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/tasks/TaskMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

namespace
{
TaskGridView s_GridView;

// A row's tier table has 30 tiers in its columns (tier 30 only names the row's last target).
constexpr int32_t kRowTiers = 30;
// The tier whose caption names each column's target, indexed by column, so there must be an entry
// for every column.
constexpr int32_t kTargetTiers[3] = {9, 19, 30};

// The task filled from a tier: its target, its description (the tier's text with {target,
// parameter} when the text is not empty), its reward package and its claim flag.
void FillFromTier(GridTask& task, const LinkItem& tier)
{
    // Writes into the values array, so the task has to come from GridTask::Empty, which allocates
    // it.
    task.values->At(1) = static_cast<int32_t>(tier.value);
    // The plain text is read first only to see whether there is anything to format; a null or
    // empty text becomes the description as it is.
    System::String* text = TextUtil::GetText(tier.captionText);
    if (text != nullptr && text->GetLength() > 0)
    {
        auto* args = System::ArrayOf<System::Object*>::New(2);
        args->At(0) = Runtime::Box(static_cast<int32_t>(tier.value));
        args->At(1) = Runtime::Box(static_cast<int32_t>(task.parameter));
        text = TextUtil::GetFormattedText(tier.captionText, args);
    }
    task.description = text;
    task.rewardPackageId = tier.tableId;
    task.claimId = tier.flagId;
}

LinkItem TierAt(const LinkRow& row, int32_t index)
{
    // A tier beyond the end of a short table reads as a blank item, so callers need no length
    // check.
    return index >= 0 && index < row.GetItemCount() ? row.items->At(index) : LinkItem{};
}

bool IsNoticeActive(TaskGridNotice notice)
{
    return s_GridView.isNoticeActive != nullptr && s_GridView.isNoticeActive(notice);
}

void SetNotice(TaskGridNotice notice, bool active)
{
    if (s_GridView.setNoticeActive != nullptr)
        s_GridView.setNoticeActive(notice, active);
}

bool IsButtonEnabled(int32_t buttonId)
{
    return s_GridView.isButtonEnabled != nullptr && s_GridView.isButtonEnabled(buttonId);
}
} // namespace

void StageInfo::Reset()
{
    // The rule id array outlives the reset and is zeroed in place, so it is allocated only on the
    // first call and is never null afterwards. Assigning a blank StageInfo without saving the
    // pointer would lose it.
    System::ArrayOf<uint32_t>* kept = ruleIds;
    *this = StageInfo{};
    ruleIds = kept != nullptr ? kept : System::ArrayOf<uint32_t>::New(kRowCount);
    for (int32_t i = 0; i < ruleIds->GetLength(); ++i)
        ruleIds->At(i) = 0;
}

void StageInfo::RegisterClass(Runtime::ClassBuilder<StageInfo>& builder)
{
    builder.Field("entry", &StageInfo::entry, Runtime::kFieldPublic);
    builder.Field("entryId", &StageInfo::entryId, Runtime::kFieldPublic);
    builder.Field("tierRowId", &StageInfo::tierRowId, Runtime::kFieldPublic);
    builder.Field("counterId", &StageInfo::counterId, Runtime::kFieldPublic);
    builder.Field("value1", &StageInfo::value1, Runtime::kFieldPublic);
    builder.Field("value2", &StageInfo::value2, Runtime::kFieldPublic);
    builder.Field("value9", &StageInfo::value9, Runtime::kFieldPublic);
    builder.Field("ruleIds", &StageInfo::ruleIds, Runtime::kFieldPublic);
}

// A blank task with its own two values: slot 0 is the progress, slot 1 the target. Copies of a
// GridTask share that array through the pointer, so a progress written through one copy shows in
// the others.
GridTask GridTask::Empty()
{
    GridTask task{};
    task.description = System::String::GetEmpty();
    task.values = System::ArrayOf<int32_t>::New(2);
    return task;
}

// Tasks returned for a failed lookup have no values array and report a target of 0.
int32_t GridTask::GetTarget() const { return values == nullptr ? 0 : values->At(1); }

void GridTask::RegisterClass(Runtime::ClassBuilder<GridTask>& builder)
{
    builder.Field("kind", &GridTask::kind, Runtime::kFieldPublic);
    builder.Field("parameter", &GridTask::parameter, Runtime::kFieldPublic);
    builder.Field("subId", &GridTask::subId, Runtime::kFieldPublic);
    builder.Field("key", &GridTask::key, Runtime::kFieldPublic);
    builder.Field("description", &GridTask::description, Runtime::kFieldPublic);
    builder.Field("rewardPackageId", &GridTask::rewardPackageId, Runtime::kFieldPublic);
    builder.Field("values", &GridTask::values, Runtime::kFieldPublic);
    builder.Field("claimId", &GridTask::claimId, Runtime::kFieldPublic);
    builder.Field("state", &GridTask::state, Runtime::kFieldPublic);
}

void TaskStatus::RegisterClass(Runtime::ClassBuilder<TaskStatus>& builder)
{
    builder.Field("key", &TaskStatus::key, Runtime::kFieldPublic);
    builder.Field("claimable", &TaskStatus::claimable, Runtime::kFieldPublic);
}

TaskGridMgr::TaskGridMgr()
{
    constexpr int32_t cells = kRowCount * kColumnCount;
    grid22 = System::ArrayOf<TaskCell*>::New(cells);
    grid65 = System::ArrayOf<TaskCell*>::New(cells);
    // Every slot gets a cell, as BuildRow uses the cells without a null test.
    for (int32_t i = 0; i < cells; ++i)
    {
        grid22->At(i) = Runtime::New<TaskCell>();
        grid65->At(i) = Runtime::New<TaskCell>();
    }
    conditionCache = Runtime::New<ConditionValueCache>();
    rowTargets = Runtime::New<System::Collections::Generic::Dictionary<int32_t, System::ArrayOf<uint32_t>*>>();
    rowStatuses = Runtime::New<System::Collections::Generic::Dictionary<int32_t, System::ArrayOf<TaskStatus>*>>();
    // Allocates the rule id array that GetTask, FindTask and OnGridEntry index directly.
    stageInfo.Reset();
    entryTasks = Runtime::New<TaskCell>();
}

void TaskGridMgr::RequestGrid(bool other)
{
    // Without an installed view, with the grid closed, or while a load or condition fetch is still
    // running, the call is dropped and not queued.
    if (s_GridView.isGridOpen == nullptr || !s_GridView.isGridOpen() || IsBusy())
        return;
    // With other set, the first grid is loaded now and OnGridEntry asks for the second one
    // afterwards. When a window is to open after the load, OpenGrid has already chosen the grid
    // and the choice is kept.
    loadOther = other;
    if (!openWhenLoaded)
        currentGrid = other ? kFirstGrid : kSecondGrid;
    // Busy before the request: an entry the cache answers at once ends the load inside it.
    loading = true;
    ActivityMgr::get_Instance()->RequestEntryById(currentGrid, &TaskGridMgr::OnGridEntryAnswer, this);
}

void TaskGridMgr::OpenGrid(uint16_t gridId)
{
    RequestWaitMgr* waits = RequestWaitMgr::get_Instance();
    waits->Add(0, 2, 0, true, nullptr);
    // The flag and the grid id must be set before RequestGrid, which would otherwise pick a grid
    // by itself and may deliver the answer before it returns.
    openWhenLoaded = true;
    currentGrid = gridId;
    RequestGrid(false);
    waits->Remove(0, 2, 0);
}

bool TaskGridMgr::IsBusy() const
{
    // Pending condition fetches count as busy too, so a new grid load waits for both to be over.
    return conditionCache->HasPending() || loading;
}

void TaskGridMgr::OnGridEntryAnswer(System::Object* target, bool found, ActivityEntry* entry)
{
    // The target comes back as a plain object; the cast drops the answer when it is null or of
    // another class.
    if (auto* grids = dynamic_cast<TaskGridMgr*>(target))
        grids->OnGridEntry(found, entry);
}

void TaskGridMgr::OnGridEntry(bool success, ActivityEntry* entry)
{
    // A failed load clears the stage data, so no rule id or entry of an earlier grid is left
    // behind. The notice and the loading flag below are still updated.
    if (!success || entry == nullptr)
        stageInfo.Reset();
    else
    {
        const ActivityDef& rule = entry->GetDef();
        stageInfo.entry = entry;
        stageInfo.entryId = rule.id;
        stageInfo.tierRowId = entry->GetLinkRow().key;
        stageInfo.counterId = rule.AmountAt(0);
        stageInfo.value1 = rule.AmountAt(1);
        stageInfo.value2 = rule.AmountAt(2);
        stageInfo.value9 = rule.AmountAt(9);
        // Amounts 3 and up name the rule of each row: row 0 takes amount 3, row 1 amount 4. The
        // stage data has to be complete before the two fill steps, which read the entry id,
        // counter id and rule ids from it.
        for (int32_t i = 0; i < kRowCount; ++i)
            stageInfo.ruleIds->At(i) = rule.AmountAt(i + 3);
        FillEntryTasks(entry);
        for (int32_t row = 0; row < kRowCount; ++row)
            FillRow(row);
        if (openWhenLoaded)
        {
            auto* args = System::ArrayOf<int32_t>::New(1);
            args->At(0) = currentGrid;
            UIMgr::get_Instance()->OpenWindow(kWindowId, args);
            openWhenLoaded = false;
        }
        else
            UpdateGridNotice(currentGrid);
    }
    if (currentGrid == kFirstGrid)
        SetButtonNotice22(success);
    else if (currentGrid == kSecondGrid)
        SetButtonNotice65(success);
    // Cleared before the follow-up request, which RequestGrid would otherwise refuse as busy. The
    // follow-up passes false, so the chain ends after the second grid.
    loading = false;
    if (loadOther)
        RequestGrid(false);
}

void TaskGridMgr::FillEntryTasks(const ActivityEntry* entry)
{
    entryTasks->Clear();
    // The progress is the upper half of the packed counter: 0x00050003 gives 5. The shift is done
    // unsigned so that a set top bit does not turn the result negative.
    const int32_t counter =
        static_cast<int32_t>(static_cast<uint32_t>(PlayerDataMgr::get_Instance()->GetCounter(static_cast<int32_t>(stageInfo.counterId))) >> 16);
    const LinkRow& tiers = entry->GetLinkRow();
    for (int32_t i = 0; i < tiers.GetItemCount(); ++i)
    {
        const LinkItem tier = tiers.items->At(i);
        // Tiers without a reward package are left out, but i still counts them, so the remaining
        // keys keep their tier number: entry 22 with tier 3 has key 2203.
        if (tier.tableId == 0)
            continue;
        GridTask task = GridTask::Empty();
        task.key = static_cast<uint16_t>(stageInfo.entryId * 100 + i);
        task.values->At(0) = counter;
        FillFromTier(task, tier);
        entryTasks->Set(task.key, task);
    }
}

void TaskGridMgr::FillRow(int32_t row)
{
    const ActivityTables* tables = ActivityTables::get_Instance();
    const ActivityDef rule = tables->GetActivityDefById(static_cast<uint16_t>(stageInfo.ruleIds->At(row)));
    const LinkRow tiers = tables->GetLinkRow(rule.linkId);
    if (!rowTargets->ContainsKey(row))
    {
        auto* targets = System::ArrayOf<uint32_t>::New(kColumnCount);
        // The stored values are text ids, not amounts. Columns 0, 1 and 2 take the captions of
        // tiers 9, 19 and 30.
        for (int32_t c = 0; c < kColumnCount; ++c)
            targets->At(c) = TierAt(tiers, kTargetTiers[c]).captionText;
        rowTargets->Set(row, targets);
    }
    for (int32_t j = 0; j < kRowTiers && j < tiers.GetItemCount(); ++j)
    {
        const LinkItem tier = tiers.items->At(j);
        if (tier.tableId == 0)
            continue;
        // The tiers run through the columns in tens: tier 17 is column 1, index 7, and under rule
        // 23 its key is 2317.
        const int32_t column = j / kTasksPerColumn;
        const int32_t index = j % kTasksPerColumn;
        if (row == 0 && j == 0)
            CellOf(stageInfo.entryId, 0, 0)->Clear();
        GridTask task = GridTask::Empty();
        const uint16_t key = static_cast<uint16_t>(rule.id * 100 + column * kTasksPerColumn + index);
        task.key = key;
        // The rule holds three amounts per column, shared by all tasks of that column: column 1
        // reads kind, parameter and sub id from amounts 3, 4 and 5.
        task.kind = static_cast<uint8_t>(rule.AmountAt(column * 3));
        task.parameter = static_cast<uint8_t>(rule.AmountAt(column * 3 + 1));
        task.subId = static_cast<uint8_t>(rule.AmountAt(column * 3 + 2));
        // Asked for at the first task of a column only, since the others are measured against the
        // same value. The result of GetFetched is ignored here; the call is made to queue the
        // fetch, and BuildRow reads the value later.
        if (index == 0 && task.kind == 10)
            RequestRemoteValue(kRemoteValueId, kRemoteValueKind);
        else if (index == 0 && task.kind == 16)
            conditionCache->GetFetched(16, task.parameter, task.subId, true);
        FillFromTier(task, tier);
        StoreTask(row, column, key, task);
    }
}

void TaskGridMgr::PrepareWindow()
{
    if (s_GridView.isWindowAlive != nullptr && s_GridView.isWindowAlive() && s_GridView.prepareWindow != nullptr)
        s_GridView.prepareWindow();
    // Fills any empty slot again, because the cells must never be null when a row is built.
    for (System::ArrayOf<TaskCell*>* grid : {grid22, grid65})
        for (int32_t i = 0; i < grid->GetLength(); ++i)
            if (grid->At(i) == nullptr)
                grid->At(i) = Runtime::New<TaskCell>();
    // A claim whose answer never came would otherwise keep OnTaskButton blocked.
    pendingClaimKey = 0;
}

void TaskGridMgr::Reset()
{
    loading = false;
    openWhenLoaded = false;
    currentGrid = 0;
    pendingClaimKey = 0;
    // Targets and statuses are keyed by row number alone, so they must go with the player;
    // GetRowTargets and GetRowStatuses return null until the rows are filled and built again.
    rowTargets->Clear();
    rowStatuses->Clear();
    entryTasks->Clear();
    stageInfo.Reset();
}

uint16_t TaskGridMgr::GetEntryKey(const ActivityEntry* entry)
{
    // The low 16 bits of the entry's value, which BuildRow takes as the number of rows open to the
    // player. Without an entry it is 0 and no row is open.
    return entry == nullptr ? 0 : static_cast<uint16_t>(entry->GetData().value);
}

System::ArrayOf<GridTask>* TaskGridMgr::GetEntryTasks() const
{
    // A new array at each call, in the dictionary's own order; the tasks in it still share their
    // values arrays with the stored ones.
    auto* tasks = System::ArrayOf<GridTask>::New(entryTasks->GetCount());
    int32_t at = 0;
    for (auto& pair : *entryTasks)
        tasks->At(at++) = pair.value;
    return tasks;
}

TaskCell* TaskGridMgr::CellOf(uint16_t gridId, int32_t row, int32_t column) const
{
    if (row < 0 || row >= kRowCount || column < 0 || column >= kColumnCount)
        return nullptr;
    // Cells lie row after row. Any id other than the first grid's selects the second grid, so an
    // unknown id does not fail here.
    return (gridId == kFirstGrid ? grid22 : grid65)->At(row * kColumnCount + column);
}

int32_t TaskGridMgr::GetCellCount(int32_t row, int32_t column) const
{
    const TaskCell* cell = CurrentCell(row, column);
    return cell == nullptr ? 0 : cell->GetCount();
}

GridTask TaskGridMgr::GetTask(int32_t row, int32_t column, int32_t index) const
{
    if (row < 0 || row >= kRowCount)
        return GridTask{};
    // Only the row is checked, as it indexes the rule ids. An index outside the column forms a key
    // that this cell does not hold, and the lookup returns a blank task.
    const uint32_t key = static_cast<uint32_t>(index + column * kTasksPerColumn) + stageInfo.ruleIds->At(row) * 100;
    return GetTaskByKey(row, column, static_cast<uint16_t>(key));
}

GridTask TaskGridMgr::GetTaskByKey(int32_t row, int32_t column, uint16_t key) const
{
    GridTask task{};
    const TaskCell* cell = CurrentCell(row, column);
    // A miss returns a blank task with key 0, which EvaluateTask reports as no task.
    if (cell == nullptr || !cell->TryGetValue(key, task))
        return GridTask{};
    return task;
}

GridTask TaskGridMgr::FindTask(uint16_t key) const
{
    // Splits the key back into its place: 2317 is rule 23, column 1. A rule id that no row has
    // falls back to row 0, so the key should come from the loaded grid.
    int32_t row = 0;
    for (int32_t i = 0; i < kRowCount; ++i)
        if (stageInfo.ruleIds->At(i) == static_cast<uint32_t>(key / 100))
        {
            row = i;
            break;
        }
    return GetTaskByKey(row, (key % 100) / kTasksPerColumn, key);
}

void TaskGridMgr::UpdateTask(uint16_t key, const GridTask& task)
{
    // Finds the row as FindTask does, so a task that was found, changed and passed back lands in
    // the same cell.
    int32_t row = 0;
    for (int32_t i = 0; i < kRowCount; ++i)
        if (stageInfo.ruleIds->At(i) == static_cast<uint32_t>(key / 100))
        {
            row = i;
            break;
        }
    StoreTask(row, (key % 100) / kTasksPerColumn, key, task);
}

void TaskGridMgr::StoreTask(int32_t row, int32_t column, uint16_t key, const GridTask& task)
{
    if (TaskCell* cell = CurrentCell(row, column))
        cell->Set(key, task);
}

System::ArrayOf<uint32_t>* TaskGridMgr::GetRowTargets(int32_t row) const
{
    System::ArrayOf<uint32_t>* targets = nullptr;
    rowTargets->TryGetValue(row, targets);
    return targets;
}

System::ArrayOf<TaskStatus>* TaskGridMgr::GetRowStatuses(int32_t row) const
{
    System::ArrayOf<TaskStatus>* statuses = nullptr;
    rowStatuses->TryGetValue(row, statuses);
    return statuses;
}

void TaskGridMgr::BuildRow(uint16_t gridId, int32_t row)
{
    if (row < 0 || row >= kRowCount)
        return;
    // Built even for a row that is not open yet: its statuses stay blank and replace those of an
    // earlier build.
    auto* statuses = System::ArrayOf<TaskStatus>::New(kStatusCount);
    if (row < GetEntryKey(stageInfo.entry))
    {
        // Assumes that the rows' rule ids follow the grid id directly: grid 22 has 2300 as the
        // base of row 0 and 2400 for row 1. FillRow stores under the real rule id, so a rule
        // numbered otherwise would not be found here.
        const int32_t base = (gridId + row) * 100 + 100;
        for (int32_t c = 0; c < kColumnCount; ++c)
        {
            TaskCell* cell = CurrentCell(row, c);
            const int32_t count = cell->GetCount();
            GridTask column[kTasksPerColumn];
            int32_t states[kTasksPerColumn];
            int32_t met = 0;
            // A column holds ten keys at most: the walk stops there or at the first missing key.
            for (; met < kTasksPerColumn; ++met)
            {
                const uint16_t key = static_cast<uint16_t>(base + c * kTasksPerColumn + met);
                GridTask task{};
                if (!cell->TryGetValue(key, task))
                    break;
                // Only the first task of a column refreshes the condition. The rest share its kind
                // and parameter and read the value just stored, which saves up to nine
                // measurements.
                EvaluateTask(task, met == 0);
                // Stored back so that GetTask and FindTask return the new state as well.
                cell->Set(key, task);
                column[met] = task;
                states[met] = task.state;
            }
            int32_t order[kTasksPerColumn];
            OrderStatuses(states, met, order);
            for (int32_t k = 0; k < met && k < count; ++k)
            {
                const GridTask& task = column[order[k]];
                // Each column owns ten slots, filled from the front in display order; the unused
                // ones keep key 0 and are not claimable.
                statuses->At(c * kTasksPerColumn + k) =
                    TaskStatus{task.key, static_cast<uint8_t>(task.state == GridTask::kClaimable ? 1 : 0)};
            }
        }
    }
    rowStatuses->Set(row, statuses);
}

bool TaskGridMgr::RowHasClaimable(uint16_t gridId, int32_t row)
{
    // Rebuilds the row first, so this is no plain query: it replaces the stored statuses and can
    // send condition requests.
    BuildRow(gridId, row);
    System::ArrayOf<TaskStatus>* statuses = GetRowStatuses(row);
    for (int32_t i = 0; statuses != nullptr && i < statuses->GetLength(); ++i)
        if (statuses->At(i).claimable != 0)
            return true;
    return false;
}

void TaskGridMgr::UpdateGridNotice(uint16_t gridId)
{
    bool found = false;
    // Stops at the first row with something to claim, so the statuses of later rows may be older
    // or not built at all.
    for (int32_t row = 0; row < kRowCount && !found; ++row)
        found = RowHasClaimable(currentGrid, row);
    if (gridId == kFirstGrid)
        SetMarkerA(found);
    else if (gridId == kSecondGrid)
        SetMarkerB(found);
}

bool TaskGridMgr::IsMarkerAActive() { return IsNoticeActive(TaskGridNotice::MarkerA); }
void TaskGridMgr::SetMarkerA(bool active) { SetNotice(TaskGridNotice::MarkerA, active); }
bool TaskGridMgr::IsMarkerBActive() { return IsNoticeActive(TaskGridNotice::MarkerB); }
void TaskGridMgr::SetMarkerB(bool active) { SetNotice(TaskGridNotice::MarkerB, active); }
bool TaskGridMgr::IsButtonNoticeActive22() { return IsNoticeActive(TaskGridNotice::Button11); }
// Shown only while button 12 is enabled; without an installed view the button counts as disabled.
// Switching the notice off needs no such test.
void TaskGridMgr::SetButtonNotice22(bool active) { SetNotice(TaskGridNotice::Button11, active && IsButtonEnabled(12)); }
bool TaskGridMgr::IsButtonNoticeActive65() { return IsNoticeActive(TaskGridNotice::Button33); }
// The same rule as for the other grid, with button 34.
void TaskGridMgr::SetButtonNotice65(bool active) { SetNotice(TaskGridNotice::Button33, active && IsButtonEnabled(34)); }

// Replaces all callbacks at once, so a callback missing from the new view is gone. The view is
// static and is not touched by Reset.
void TaskGridMgr::InstallView(const TaskGridView& view) { s_GridView = view; }
void TaskGridMgr::ClearView() { s_GridView = TaskGridView{}; }
TaskGridView TaskGridMgr::GetView() { return s_GridView; }

void TaskGridMgr::EvaluateTask(GridTask& task, bool refresh)
{
    // Key 0 marks a blank task, which has no condition to measure.
    if (task.key == 0)
    {
        task.state = GridTask::kNoTask;
        return;
    }
    if (task.values == nullptr)
        task.values = System::ArrayOf<int32_t>::New(2);
    const int32_t target = task.values->At(1);
    ConditionValue value{};
    // Kind 16 comes from the server, a parameter selects a count, and everything else is a direct
    // value. In that last case the target is passed as the parameter, so for kinds 1 and 14 it
    // names the flag to test and is no threshold.
    if (task.kind == 16)
        value = conditionCache->GetFetched(16, task.parameter, task.subId, refresh);
    else if (task.parameter != 0)
        value = conditionCache->GetCount(task.kind, task.parameter, refresh);
    else
        value = conditionCache->GetValue(task.kind, target);
    task.values->At(0) = value.value;
    // Tested before the claim flag, so a task whose value has not arrived reads as not loaded even
    // when its reward was already taken.
    if (value.status == ConditionValue::kNotLoaded)
    {
        task.state = GridTask::kNotLoaded;
        return;
    }
    // The claim flag outranks the condition, so a taken reward is not offered again. Kind 10
    // counts downwards: with target 10 a value of 3 is claimable, 11 is not, and 0 means no value
    // yet. The remaining kinds need at least the target.
    if (PlayerDataMgr::get_Instance()->IsFlagSet(task.claimId))
        task.state = GridTask::kClaimed;
    else if (task.kind == 1 || task.kind == 14)
        task.state = value.value == 1 ? GridTask::kClaimable : GridTask::kInProgress;
    else if (task.kind == 10)
        task.state = value.value != 0 && target >= value.value ? GridTask::kClaimable : GridTask::kInProgress;
    else
        task.state = value.value >= target ? GridTask::kClaimable : GridTask::kInProgress;
}

void TaskGridMgr::OrderStatuses(const int32_t* states, int32_t count, int32_t* order)
{
    // Sorts in one pass into claimable, open and claimed, keeping the given order inside each
    // group. States claimed, open, claimable, open give the order 2, 1, 3, 0. The order array must
    // have room for count entries.
    int32_t claimable = 0;
    int32_t open = 0;
    int32_t placed = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        // Insert at: after the claimable ones (state 1), after claimable and open ones (state
        // <= 0), or at the end (claimed).
        const int32_t at = states[i] == GridTask::kClaimable ? claimable : states[i] <= 0 ? claimable + open : placed;
        // Moves from the back, so no index is overwritten before it has been copied.
        for (int32_t j = placed; j > at; --j)
            order[j] = order[j - 1];
        order[at] = i;
        ++placed;
        if (states[i] == GridTask::kClaimable)
            ++claimable;
        else if (states[i] <= 0)
            ++open;
    }
}

void TaskGridMgr::RequestRemoteValue(uint16_t valueId, uint8_t kind)
{
    // The bytes are written before Send and in the order the server reads them, kind first.
    PacketCodec::WriteByte(kind);
    PacketCodec::WriteUInt16(valueId);
    NetClient::Send(kGroup, kRemoteSubtype, false);
}

void TaskGridMgr::StoreRemoteValue(uint16_t valueId, uint16_t value)
{
    // The key follows the cache's scheme: value id 18 gives 18 * 100 + 10 = 1810, the key under
    // which GetValue looks for kind 10.
    conditionCache->Set(valueId * 100 + 10, ConditionValue{10, value});
}

void TaskGridMgr::ClaimTask(uint16_t key)
{
    // Remembered because OnClaimReply gets no key with the answer. Key 2317 is sent as rule 23,
    // column 1, the constant 1 and index 7.
    pendingClaimKey = key;
    PacketCodec::WriteUInt16(static_cast<uint16_t>(key / 100));
    PacketCodec::WriteByte(static_cast<uint8_t>((key % 100) / 10));
    PacketCodec::WriteByte(1);
    PacketCodec::WriteByte(static_cast<uint8_t>(key % 10));
    NetClient::Send(kGroup, kClaimSubtype, false);
}

void TaskGridMgr::OnTaskButton(int32_t code)
{
    // The last digit of the code tells the buttons apart and the rest is the key: 23171 claims
    // task 2317, 23170 does nothing. While a claim is pending further presses are ignored, as they
    // would overwrite the key its reply belongs to.
    if (code % 2 != 0 && pendingClaimKey == 0)
        ClaimTask(static_cast<uint16_t>(code / 10));
}

void TaskGridMgr::ClaimFinalReward()
{
    // Uses the claim message with the entry id alone and leaves pendingClaimKey as it is; the
    // acceptance is recognised by the grid id.
    PacketCodec::WriteUInt16(stageInfo.entryId);
    NetClient::Send(kGroup, kClaimSubtype, false);
}

void TaskGridMgr::OnClaimReply(bool success)
{
    if (!success)
        return;
    // Key 0 names no task: marking it would store an empty task in the first cell.
    if (pendingClaimKey != 0)
    {
        // Marks the task at once, ahead of the next BuildRow, which works the state out again from
        // the player's claim flag.
        GridTask task = FindTask(pendingClaimKey);
        task.state = GridTask::kClaimed;
        UpdateTask(pendingClaimKey, task);
    }
    if (s_GridView.refreshDots != nullptr)
        s_GridView.refreshDots();
    if (s_GridView.refreshList != nullptr)
        s_GridView.refreshList(0);
    // Cleared after the refreshes, so a button press raised from inside them is still ignored.
    pendingClaimKey = 0;
}

void TaskGridMgr::RefreshWindowList(bool refresh)
{
    if (refresh && s_GridView.refreshList != nullptr)
        s_GridView.refreshList(0);
}

void TaskGridMgr::OnClaimAccepted(uint16_t value)
{
    // The grid id itself stands for the stage reward, and the kRowCount ids after it for the rows'
    // tasks. A stage reward only redraws the list, a row id completes the pending task claim, and
    // any other value is ignored.
    const bool stage = value == kFirstGrid || value == kSecondGrid;
    const bool task = (value > kFirstGrid && value <= kFirstGrid + kRowCount) ||
                      (value > kSecondGrid && value <= kSecondGrid + kRowCount);
    if (stage)
        get_Instance()->RefreshWindowList(true);
    else if (task)
        get_Instance()->OnClaimReply(true);
}

void TaskGridMgr::OnClaimRefused()
{
    // With the window hidden the pending key stays, and the next PrepareWindow clears it.
    if (s_GridView.isWindowVisible != nullptr && s_GridView.isWindowVisible())
        get_Instance()->ClearPending();
}

void TaskGridMgr::RegisterClass(Runtime::ClassBuilder<TaskGridMgr>& builder)
{
    builder.Field("grid22", &TaskGridMgr::grid22);
    builder.Field("grid65", &TaskGridMgr::grid65);
    builder.Field("conditionCache", &TaskGridMgr::conditionCache);
    builder.Field("rowTargets", &TaskGridMgr::rowTargets);
    builder.Field("rowStatuses", &TaskGridMgr::rowStatuses);
    builder.Field("pendingClaimKey", &TaskGridMgr::pendingClaimKey);
    builder.Field("stageInfo", &TaskGridMgr::stageInfo);
    builder.Field("entryTasks", &TaskGridMgr::entryTasks);
    builder.Field("loading", &TaskGridMgr::loading);
    builder.Field("openWhenLoaded", &TaskGridMgr::openWhenLoaded);
    builder.Field("currentGrid", &TaskGridMgr::currentGrid);
    builder.Field("loadOther", &TaskGridMgr::loadOther);
}

void RegisterTaskGridClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the nested registrations, so a call that comes back here returns at once.
    s_Registered = true;
    RegisterConditionValueCacheClasses();
    RegisterTaskClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // The value types are registered before TaskGridMgr, whose stageInfo field is one of them.
    Runtime::RegisterValueType<GridTask>(game, "", "GridTask");
    Runtime::RegisterValueType<TaskStatus>(game, "", "TaskStatus");
    Runtime::RegisterValueType<StageInfo>(game, "", "StageInfo");
    Runtime::RegisterClass<TaskGridMgr, System::Object>(game, "", "TaskGridMgr");
}
