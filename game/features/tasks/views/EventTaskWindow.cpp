/*
 * Drives an event window with a tab per day, task pages within a day and a summary of point
 * stages. Showing the window only marks it dirty; Update waits until the grid manager is idle and
 * has stages, then unlocks the tabs and selects day 0. From there control runs SelectDay,
 * ShowPage, then SelectPage or BuildSummary, and the recycling list calls back to fill its rows.
 * The free functions given out as callbacks hold no window pointer and look the loaded window up
 * on every call. Day, page and task count are shared state that row filling reads, so they must be
 * stored before the list is refreshed.
 */
#include "game/features/tasks/views/EventTaskWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/RewardRecord.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/TabGroup.h"
#include "game/ui/TaskRowView.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/items/ItemTipMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/prompts/PromptMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <cstdio>
#include <string>

using NuvraEngine::GameObject;
using NuvraEngine::Object;
using NuvraEngine::Transform;
using NuvraEngine::UI::Button;
using NuvraEngine::UI::Image;
using NuvraEngine::UI::Text;

namespace
{
System::String* Utf8(const char* text)
{
    return System::String::NewUtf8(text);
}

// Asks the engine object's own conversion to bool. A pointer comparison would tell only whether
// the pointer is null, not whether the engine still counts the object as existing.
template <class T>
bool Alive(T* object)
{
    return Object::op_Implicit(object);
}

// The path is relative to the root. A dead root and a path that leads nowhere both answer null, so
// a lookup can be chained on the result without a test in between.
GameObject* PartAt(GameObject* root, const char* path)
{
    if (!Alive(root))
        return nullptr;
    Transform* part = root->get_transform()->Find(Utf8(path));
    return Alive(part) ? part->get_gameObject() : nullptr;
}

template <class T>
T* ComponentAt(GameObject* root, const char* path)
{
    GameObject* part = PartAt(root, path);
    return part == nullptr ? nullptr : part->GetComponent<T>();
}

// A field that is still alive is left alone, so running the lookups again fills only the gaps.
template <class T>
void Lookup(T*& field, GameObject* root, const char* path)
{
    if (!Alive(field))
        field = ComponentAt<T>(root, path);
}

// Takes indices that are out of range on purpose: callers pass a computed place such as day - 1,
// and for day 0 that is -1, which answers null. A dead item counts as null too.
template <class T>
T* At(System::ArrayOf<T*>* items, int32_t index)
{
    if (items == nullptr || index < 0 || index >= items->GetLength())
        return nullptr;
    T* item = items->At(index);
    return Alive(item) ? item : nullptr;
}

void ShowImage(Image* image, bool shown)
{
    if (Alive(image))
        image->get_gameObject()->SetActive(shown);
}

void SetText(Text* text, System::String* value)
{
    if (Alive(text))
        text->set_text(value);
}

// The formatter takes objects, so each number is boxed; the place in the array is the place of the
// argument in the text.
System::ArrayOf<System::Object*>* Args(uint32_t a)
{
    auto* args = System::ArrayOf<System::Object*>::New(1);
    args->At(0) = Runtime::Box(a);
    return args;
}

System::ArrayOf<System::Object*>* Args(uint32_t a, uint32_t b)
{
    auto* args = System::ArrayOf<System::Object*>::New(2);
    args->At(0) = Runtime::Box(a);
    args->At(1) = Runtime::Box(b);
    return args;
}

// The texts of two text ids one after the other, each formatted with the arguments.
System::String* JoinedText(uint32_t first, uint32_t second, System::ArrayOf<System::Object*>* args)
{
    return System::String::Concat(TextUtil::GetFormattedText(first, args),
                                  TextUtil::GetFormattedText(second, args));
}

// The first entry of a reward record (zeroed when there is none).
QuestRewardEntry FirstReward(uint16_t rewardId)
{
    // Starting from an empty record, a failed lookup, a null entry array and an empty one all end
    // in the zeroed entry, which callers recognise by a zero wordA or value.
    RewardRecord record{};
    if (!DataMgr::get_Instance()->GetRewardRecord(rewardId, record) || record.entries == nullptr ||
        record.entries->GetLength() == 0)
        return QuestRewardEntry{};
    return record.entries->At(0);
}

// The images of a tab bar: the child of the given name under every tab from `first` on.
System::ArrayOf<Image*>* TabImages(TabGroup* tabs, const char* name, int32_t first)
{
    // With 8 tabs and first 1 the array has 7 places, and place 0 belongs to tab 1. The clamp
    // keeps the length from going negative when there are fewer tabs than first. A tab without the
    // named child leaves null in its place, so the numbering does not shift.
    const int32_t count = Alive(tabs) ? std::max(tabs->GetTabCount() - first, 0) : 0;
    auto* images = System::ArrayOf<Image*>::New(count);
    for (int32_t i = 0; i < count; ++i)
        images->At(i) = ComponentAt<Image>(tabs->GetTabObject(i + first), name);
    return images;
}

// The row views take a plain function without a context pointer, so the window is looked up when
// the fill happens; with no window loaded the row is left as it is.
void FillTaskRowOfLoaded(int32_t index, GameObject* row)
{
    if (EventTaskWindow* window = EventTaskWindow::GetLoaded())
        window->FillTaskRow(index, row);
}

void OnTaskButton(int32_t value)
{
    if (TaskGridMgr::HasInstance())
        TaskGridMgr::get_Instance()->OnTaskButton(value);
}

bool IsLoadedAlive()
{
    return EventTaskWindow::GetLoaded() != nullptr;
}

bool IsLoadedVisible()
{
    // Being loaded is not enough: the window must count as shown and its object must also be
    // active together with its parents.
    EventTaskWindow* window = EventTaskWindow::GetLoaded();
    return window != nullptr && window->IsShown() && window->get_gameObject()->get_activeInHierarchy();
}

void ResetLoaded()
{
    if (EventTaskWindow* window = EventTaskWindow::GetLoaded())
        window->ResetIndicators();
}

void RefreshLoadedDots()
{
    if (EventTaskWindow* window = EventTaskWindow::GetLoaded())
        window->RefreshDayDots();
}

void RefreshLoadedList(int32_t firstLine)
{
    if (EventTaskWindow* window = EventTaskWindow::GetLoaded())
        window->RefreshTaskList(firstLine);
}

// The target object of the claim dialog's delegates. It stores no window, so an answer that
// arrives after the window is gone does nothing.
class EventTaskDialogAnswer final : public System::Object
{
public:
    void Answer(System::Object*, int32_t value)
    {
        if (EventTaskWindow* window = EventTaskWindow::GetLoaded())
            window->OnDialogAnswer(value);
    }
    static void RegisterClass(Runtime::ClassBuilder<EventTaskDialogAnswer>&) {}
};
} // namespace

void RewardSlotGroup::RegisterClass(Runtime::ClassBuilder<RewardSlotGroup>& builder)
{
    builder.Field("slotRoot", &RewardSlotGroup::slotRoot, Runtime::kFieldPublic);
    builder.Field("name", &RewardSlotGroup::name, Runtime::kFieldPublic);
    builder.Field("images", &RewardSlotGroup::images, Runtime::kFieldPublic);
    builder.Field("button", &RewardSlotGroup::button, Runtime::kFieldPublic);
}

EventTaskWindow::EventTaskWindow()
{
    // SyncRowViews asks this list for its count without a null test, so it has to exist from
    // construction on.
    rowViews = Runtime::New<System::Collections::Generic::List<TaskRowView*>>();
}

System::String* EventTaskWindow::GetWindowName()
{
    return Utf8(kName);
}

void EventTaskWindow::OnInit()
{
    // The order matters: ResetIndicators hides the images FindWidgets has just collected, and it
    // does so only while the reset is pending, so running it first would use up the reset on empty
    // arrays.
    FindWidgets();
    InstallView();
    ResetIndicators();
}

void EventTaskWindow::FindWidgets()
{
    GameObject* self = get_gameObject();
    Lookup(countdownText, self, kPathCountdown);
    Lookup(daysText, self, kPathDays);
    Lookup(headerButton, self, kPathHeaderButton);
    Lookup(dayTabs, self, kPathDayTabs);
    Lookup(secondButton, self, kPathDayButton);
    // An empty array counts as not found yet, because TabImages answers length 0 when the tab bar
    // is missing; the next call then tries again.
    if (dayHighlights == nullptr || dayHighlights->GetLength() == 0)
        dayHighlights = TabImages(dayTabs, kHighlightName, 0);
    if (dayDots == nullptr || dayDots->GetLength() == 0)
        dayDots = TabImages(dayTabs, kDotName, 0);
    // Tab 0 has no lock: lock i - 1 belongs to tab i.
    if (dayLocks == nullptr || dayLocks->GetLength() == 0)
        dayLocks = TabImages(dayTabs, kLockName, 1);
    if (!Alive(taskPage))
        taskPage = PartAt(self, kPathTaskPage);
    Lookup(pageTabs, self, kPathPageTabs);
    if (pageDots == nullptr || pageDots->GetLength() == 0)
        pageDots = TabImages(pageTabs, kDotName, 0);
    // The recycling list sits on the list node or on its scroll view's content below it.
    if (!Alive(taskList))
        if (GameObject* list = PartAt(self, kPathTaskList))
            taskList = list->GetComponentInChildren<LoopScrollList>();
    if (!Alive(summaryPage))
        summaryPage = PartAt(self, kPathSummaryPage);
    GameObject* inner = PartAt(self, kPathSummaryInner);
    // Place i holds the child whose name ends in i + 1, so GetSummaryText(2) is the child numbered
    // 3. The array is built a single time, and a text missing at that moment stays null.
    if (summaryTexts == nullptr)
    {
        summaryTexts = System::ArrayOf<Text*>::New(kSummaryTextCount);
        for (int32_t i = 0; i < kSummaryTextCount; ++i)
            summaryTexts->At(i) = ComponentAt<Text>(inner, (kSummaryTextPrefix + std::to_string(i + 1)).c_str());
    }
    Lookup(summaryButton, self, kPathSummaryButton);
    Lookup(claimGroup, self, kPathClaimGroup);
    if (!Alive(finalSlotRoot))
        finalSlotRoot = PartAt(inner, kFinalSlotName);
    // PartAt answers null or a live object, so after the lookup above a plain null test is enough
    // here.
    if (finalSlotRoot != nullptr)
    {
        if (!Alive(finalSlotButton))
            finalSlotButton = finalSlotRoot->GetComponent<Button>();
        Lookup(finalSlotName, finalSlotRoot, "Name");
        Lookup(finalSlotCount, finalSlotRoot, "Count");
        Lookup(finalSlotIcon, finalSlotRoot, "Icon");
        Lookup(finalSlotFrame, finalSlotRoot, "Frame");
        Lookup(finalSlotMark, finalSlotRoot, "Mark");
    }
}

void EventTaskWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    // The first argument is the event kind, cut to 16 bits; the array must hold at least one
    // value. It is stored before OnVisible, since the refresh that follows works with it.
    eventKind = static_cast<uint16_t>(args->At(0));
    OnVisible(true);
}

void EventTaskWindow::OnVisible(bool visible)
{
    TaskGridMgr* grids = TaskGridMgr::get_Instance();
    if (visible)
    {
        // The grid data is prepared only while needsData is set, and the flag is cleared here, so
        // a later show reuses what is there.
        if (needsData)
        {
            grids->PrepareWindow();
            needsData = false;
        }
        // Nothing is drawn yet: the flag makes Update fill the tabs once the grids are ready,
        // which may be some frames later.
        dirty = true;
        if (Alive(summaryPage))
            summaryPage->SetActive(false);
        return;
    }
    // The notice needs the kind of the event being left, so it is updated before the kind is
    // cleared.
    if (TaskGridMgr::IsMarkerAActive())
        grids->UpdateGridNotice(eventKind);
    eventKind = 0;
}

void EventTaskWindow::ResetIndicators()
{
    // Does its work once per pending reset. The grid manager can reach this through the installed
    // view as well, and a repeated call must not throw away the day the player has chosen.
    if (!resetPending)
        return;
    if (Alive(taskList))
        taskList->EnsureInit();
    SyncRowViews();
    // Every dot, lock and highlight starts hidden; Update and the refresh methods show those that
    // apply once data is there.
    for (auto* images : {dayHighlights, dayDots, dayLocks, pageDots})
        for (int32_t i = 0; images != nullptr && i < images->GetLength(); ++i)
            ShowImage(At(images, i), false);
    resetPending = false;
    selectedDay = 1;
}

void EventTaskWindow::RefreshTaskList(int32_t firstLine)
{
    if (!Alive(taskList))
        return;
    // The pooled rows need their fill handler before lines are placed, otherwise a row could
    // appear without its content.
    SyncRowViews();
    // When the list does not take the count, scrolling and refilling are skipped. A negative first
    // line is raised to 0 below.
    if (!taskList->SetLineCount(taskCount, false))
        return;
    taskList->ScrollToLine(std::max(firstLine, 0));
    // Scrolling places the pooled rows; their content comes from the fill of each.
    taskList->RefreshItems();
}

// Sets a dot on each day that has something to claim. Only the selected day also touches the page
// dots and selectedDayClaimable, which then decides the marker of the grid the event kind names;
// other kinds set no marker.
void EventTaskWindow::RefreshDayDots()
{
    TaskGridMgr* grids = TaskGridMgr::get_Instance();
    selectedDayClaimable = false;
    const int32_t days = dayDots == nullptr ? 0 : dayDots->GetLength();
    for (int32_t i = 0; i < days; ++i)
    {
        const bool claimable = grids->RowHasClaimable(eventKind, i);
        ShowImage(At(dayDots, i), claimable);
        if (i != selectedDay)
            continue;
        if (claimable)
        {
            RefreshPageDots(i);
            selectedDayClaimable = true;
        }
        else
            for (int32_t k = 0; pageDots != nullptr && k < pageDots->GetLength(); ++k)
                ShowImage(At(pageDots, k), false);
    }
    if (eventKind == TaskGridMgr::kFirstGrid)
        TaskGridMgr::SetMarkerA(selectedDayClaimable);
    else if (eventKind == TaskGridMgr::kSecondGrid)
        TaskGridMgr::SetMarkerB(selectedDayClaimable);
}

void EventTaskWindow::RefreshPageDots(int32_t day)
{
    System::ArrayOf<TaskStatus>* flags = TaskGridMgr::get_Instance()->GetRowStatuses(day);
    for (int32_t k = 0; pageDots != nullptr && k < pageDots->GetLength(); ++k)
    {
        bool claimable = false;
        // The statuses of a day lie in one flat array, page after page: page k covers places k *
        // kTasksPerPage up to, but not including, (k + 1) * kTasksPerPage. A short last page ends
        // at the array's length, and a null array leaves every dot off.
        for (int32_t j = k * kTasksPerPage; flags != nullptr && j < (k + 1) * kTasksPerPage && j < flags->GetLength(); ++j)
            claimable = claimable || flags->At(j).claimable != 0;
        ShowImage(At(pageDots, k), claimable);
    }
}

void EventTaskWindow::SelectDay(int32_t index)
{
    // The old highlight goes off before the new one comes on, so choosing the same day again still
    // ends with its highlight shown.
    ShowImage(At(dayHighlights, selectedDay), false);
    ShowImage(At(dayHighlights, index), true);
    selectedDay = index;
    // The tab bar is told only when it stands on another tab, as when Update picks day 0 from
    // code; a call that matches the bar does not select again.
    if (Alive(dayTabs) && dayTabs->GetSelected() != index)
        dayTabs->Select(index);
    // Indices below kDayCount open the task page with that day's page labels, and kSummaryDay
    // opens the summary. Any other index moves the highlight and leaves the current page showing.
    if (index >= 0 && index < kDayCount)
    {
        System::ArrayOf<uint32_t>* labels = TaskGridMgr::get_Instance()->GetRowTargets(index);
        for (int32_t k = 0; labels != nullptr && Alive(pageTabs) && k < labels->GetLength(); ++k)
            pageTabs->SetTabLabel(k, TextUtil::GetText(labels->At(k)));
        RefreshPageDots(index);
        ShowPage(kTaskPage);
    }
    else if (index == kSummaryDay)
        ShowPage(kSummaryPage);
}

void EventTaskWindow::SelectPage(int32_t index)
{
    if (Alive(pageTabs) && pageTabs->GetSelected() != index)
        pageTabs->Select(index);
    // The tab bar has the last word on the day; the stored day stands in only when the bar is
    // missing.
    const int32_t day = Alive(dayTabs) ? dayTabs->GetSelected() : selectedDay;
    // Must be stored before the refresh: RefreshTaskList passes it on as the line count, and
    // FillTaskRow rejects rows at or past it.
    taskCount = TaskGridMgr::get_Instance()->GetCellCount(day, index);
    RefreshTaskList(0);
}

void EventTaskWindow::ShowPage(int32_t mode)
{
    // The two pages exclude each other, and the chosen one is filled after it has been made
    // active. The task page opens on its first page each time.
    pageMode = mode;
    if (Alive(taskPage))
        taskPage->SetActive(mode == kTaskPage);
    if (Alive(summaryPage))
        summaryPage->SetActive(mode == kSummaryPage);
    if (mode == kTaskPage)
        SelectPage(0);
    else if (mode == kSummaryPage)
        BuildSummary();
}

void EventTaskWindow::Update()
{
    TaskGridMgr* grids = TaskGridMgr::get_Instance();
    System::ArrayOf<GridTask>* stages = grids->GetEntryTasks();
    // All three conditions are needed: something to redraw, no grid work still running, and at
    // least one stage. Until then the flag stays set and the test repeats on the next update.
    if (dirty && !grids->IsBusy() && stages->GetLength() > 0)
    {
        const int32_t day = TaskGridMgr::GetEntryKey(grids->GetStageInfo().entry);
        const int32_t tabs = Alive(dayTabs) ? dayTabs->GetTabCount() : 0;
        for (int32_t i = 0; i < tabs; ++i)
        {
            // The entry key counts the open days. With a key of 3, tabs 0 to 2 can be pressed and
            // tabs from 3 on are locked; tab 3's lock is place 2 in the lock array.
            dayTabs->SetTabInteractable(i, i < day);
            if (i >= 1)
                ShowImage(At(dayLocks, i - 1), i >= day);
        }
        // The dots come first because SelectDay then redraws the page dots for day 0, so the ones
        // left on screen belong to the day being shown.
        RefreshDayDots();
        SelectDay(0);
        dirty = false;
    }
    UpdateCountdown();
}

void EventTaskWindow::UpdateCountdown()
{
    const StageInfo& stage = TaskGridMgr::get_Instance()->GetStageInfo();
    if (stage.entry == nullptr)
        return;
    // The first day counts as day one, hence the minus 1: a value2 of 8 puts the end 7 days after
    // the start time.
    const System::DateTime end = stage.entry->GetStartTime().AddDays(static_cast<double>(stage.value2) - 1.0);
    const System::TimeSpan left = DataMgr::get_Instance()->GetServerNow().Subtract(end).Duration();
    // The whole days are not part of the test: a remainder of whole days ends the event too.
    if (left.GetHours() == 0 && left.GetMinutes() == 0 && left.GetSeconds() == 0)
    {
        Back();
        return;
    }
    char clock[32];
    // The hours here are the part below a whole day, and the days go to their own text. A
    // remainder of 2 days, 3 hours, 4 minutes and 5 seconds gives 03:04:05 and 2.
    std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", left.GetHours(), left.GetMinutes(), left.GetSeconds());
    SetText(countdownText, System::String::Concat(TextUtil::GetText(kCountdownText), Utf8(clock)));
    SetText(daysText, Utf8(std::to_string(left.GetDays()).c_str()));
}

void EventTaskWindow::BuildSummary()
{
    TaskGridMgr* grids = TaskGridMgr::get_Instance();
    System::ArrayOf<GridTask>* stages = grids->GetEntryTasks();
    const int32_t count = stages->GetLength();
    if (count == 0)
        return;
    const StageInfo& info = grids->GetStageInfo();
    // The points are the upper 16 bits of the counter: 0x00780003 gives 0x78, which is 120. The
    // cast to unsigned comes before the shift, so a set top bit cannot drag in ones, and the
    // result stays within 0 to 65535.
    const uint32_t points =
        static_cast<uint32_t>(PlayerDataMgr::get_Instance()->GetCounter(static_cast<int32_t>(info.counterId))) >> 16;
    // The run of reached stages from the first: the current stage is its last, the next the one after.
    int32_t current = -1;
    for (int32_t i = 0; i < count; ++i)
    {
        // A reference, so the points are written into the grid manager's own stage values; the
        // overall text below reads them back from the last stage.
        GridTask& stage = stages->At(i);
        stage.values->At(0) = static_cast<int32_t>(points);
        // A stage counts only when the one before it counted. With 120 points and targets 50, 100
        // and 200, current ends at 1; with targets 50, 150 and 100 it stays at 0, because the
        // second stage breaks the run.
        if (current == i - 1 && static_cast<int64_t>(points) >= stage.GetTarget())
            current = i;
    }
    // Zeros stand for no such stage: a and aTarget before the first stage is reached, b and
    // bTarget after the last one is.
    uint32_t a = 0, aTarget = 0, b = 0, bTarget = 0;
    if (current >= 0)
    {
        a = FirstReward(stages->At(current).rewardPackageId).value;
        aTarget = static_cast<uint32_t>(stages->At(current).GetTarget());
    }
    if (current + 1 < count)
    {
        b = FirstReward(stages->At(current + 1).rewardPackageId).value;
        bTarget = static_cast<uint32_t>(stages->At(current + 1).GetTarget());
    }
    const GridTask& last = stages->At(count - 1);
    SetText(GetSummaryText(2),
            TextUtil::GetFormattedText(kOverallText, Args(static_cast<uint32_t>(last.values->At(0)),
                                                          static_cast<uint32_t>(last.GetTarget()))));
    SetText(GetSummaryText(3), JoinedText(kCurrentRewardText, kRewardAmountText, Args(a)));
    SetText(GetSummaryText(4), TextUtil::GetFormattedText(kCurrentTargetText, Args(aTarget)));
    SetText(GetSummaryText(5), JoinedText(kNextRewardText, kRewardAmountText, Args(b)));
    SetText(GetSummaryText(6), TextUtil::GetFormattedText(kNextTargetText, Args(bTarget)));
    // With no next reward, as on the last stage, both lines about the next stage disappear instead
    // of showing zeros.
    for (int32_t i : {5, 6})
        if (Text* text = GetSummaryText(i))
            text->get_gameObject()->SetActive(b != 0);

    const int32_t day = TaskGridMgr::GetEntryKey(info.entry);
    // The claim opens only when the last stage's flag is not set, the current stage has a reward
    // value other than 0, and the day has come to value1.
    const bool claimable = !PlayerDataMgr::get_Instance()->IsFlagSet(last.claimId) && a != 0 &&
                           static_cast<int64_t>(day) >= static_cast<int64_t>(info.value1);
    if (Alive(claimGroup))
        claimGroup->SetTabInteractable(0, claimable);

    const QuestRewardEntry final = FirstReward(last.rewardPackageId);
    if (Alive(finalSlotRoot))
        finalSlotRoot->SetActive(final.wordA != 0);
    // An item id of 0 means there is no final reward: the slot was hidden above, and its icon and
    // count are left untouched.
    if (final.wordA != 0)
    {
        if (Alive(finalSlotIcon))
            finalSlotIcon->set_sprite(GameUtil::GetItemIconSprite(final.wordA));
        SetText(finalSlotCount, GameUtil::FormatTenThousands(final.value));
    }
}

// The list calls this for a pooled row and a line index. Each thing it depends on can be gone or
// out of range by then, so every miss leaves the row as it was.
void EventTaskWindow::FillTaskRow(int32_t index, GameObject* row)
{
    if (!TaskGridMgr::HasInstance() || index < 0 || index >= taskCount || !Alive(row))
        return;
    TaskRowView* view = row->GetComponent<TaskRowView>();
    if (!Alive(view))
        return;
    TaskGridMgr* grids = TaskGridMgr::get_Instance();
    const int32_t page = Alive(pageTabs) ? std::max(pageTabs->GetSelected(), 0) : 0;
    System::ArrayOf<TaskStatus>* flags = grids->GetRowStatuses(selectedDay);
    // The line index counts within the page, while the statuses cover the whole day: row 1 of page
    // 2 is place 2 * kTasksPerPage + 1.
    const int32_t entry = page * kTasksPerPage + index;
    if (flags == nullptr || entry >= flags->GetLength())
        return;
    const GridTask task = grids->GetTaskByKey(selectedDay, page, flags->At(entry).key);
    // A key of 0 marks an empty task, for which there is nothing to draw.
    if (task.key == 0)
        return;
    FillRow(view, task);
}

// Redraws a single task without moving the list. If no pooled row shows the task, nothing happens
// here; the row gets its content from the fill when it is scrolled into view.
void EventTaskWindow::RefreshTaskRow(const GridTask& task)
{
    SyncRowViews();
    for (TaskRowView* view : *rowViews)
        if (Alive(view) && view->taskId == task.key)
        {
            FillRow(view, task);
            return;
        }
}

void EventTaskWindow::FillRow(TaskRowView* view, GridTask task)
{
    view->Bind();
    // RefreshTaskRow finds the row by this id, so it has to follow the task each time the pooled
    // row is reused.
    view->taskId = task.key;
    SetText(view->description, task.description);
    // The evaluation comes before the state and values are used for the progress text and the
    // button state below. The task was passed by value, so the caller's struct keeps its own
    // fields.
    TaskGridMgr::get_Instance()->EvaluateTask(task, task.key % 10 == 0);
    System::String* progress = nullptr;
    // These kinds have no amount to show, only done or not done, decided by a state above 0. The
    // rest show value 0 against value 1.
    if (task.kind == 1 || task.kind == 10 || task.kind == 14)
        progress = Utf8(task.state > 0 ? kDoneText : kNotDoneText);
    else
        progress = TextUtil::GetFormattedText(kProgressText, Args(static_cast<uint32_t>(task.values->At(0)),
                                                                  static_cast<uint32_t>(task.values->At(1))));
    SetText(view->progress, progress);
    RewardRecord rewards{};
    const bool found = DataMgr::get_Instance()->GetRewardRecord(task.rewardPackageId, rewards) && rewards.entries != nullptr;
    const int32_t shown = found ? rewards.entries->GetLength() : 0;
    // The row's slots set the limit. With 2 rewards and 4 slots, the first two are filled and the
    // other two are hidden, which also clears what a reused row showed before; rewards beyond the
    // slots are not drawn.
    for (int32_t k = 0; view->rewardSlots != nullptr && k < view->rewardSlots->GetLength(); ++k)
    {
        GameObject* slot = At(view->rewardSlots, k);
        if (slot == nullptr)
            continue;
        slot->SetActive(k < shown);
        if (k >= shown)
            continue;
        const QuestRewardEntry& reward = rewards.entries->At(k);
        if (Image* icon = At(view->rewardIcons, k))
            icon->set_sprite(GameUtil::GetItemIconSprite(reward.wordA));
        SetText(At(view->rewardCounts, k), GameUtil::FormatTenThousands(reward.value));
    }
    view->SetCallback(&OnTaskButton);
    // A state other than 0, 1 or 2 is mapped to the hidden state instead of being passed on.
    const bool known = task.state == 0 || task.state == 1 || task.state == 2;
    view->SetState(known ? task.state : TaskRowView::kHiddenState);
}

void EventTaskWindow::SyncRowViews()
{
    if (!Alive(taskList))
        return;
    taskList->EnsureInit();
    const int32_t pooled = taskList->GetPoolSize();
    // The count is the sign that the pool has changed. A pooled row without the view component is
    // left out, so the counts then keep differing and the list is rebuilt on every call.
    if (rowViews->GetCount() == pooled)
        return;
    rowViews->Clear();
    for (int32_t p = 0; p < pooled; ++p)
    {
        GameObject* row = taskList->GetRow(p);
        TaskRowView* view = Alive(row) ? row->GetComponent<TaskRowView>() : nullptr;
        if (!Alive(view))
            continue;
        view->SetFillHandler(&FillTaskRowOfLoaded);
        rowViews->Add(view);
    }
}

void EventTaskWindow::OnFinalRewardTap()
{
    System::ArrayOf<GridTask>* stages = TaskGridMgr::get_Instance()->GetEntryTasks();
    if (stages->GetLength() == 0)
        return;
    // The final reward is the first entry of the last stage's package, the same one BuildSummary
    // puts in the slot, so the tip matches the icon.
    const QuestRewardEntry final = FirstReward(stages->At(stages->GetLength() - 1).rewardPackageId);
    if (final.wordA == 0)
        return;
    ItemTipMgr::get_Instance()->set_Record(TableEntryRecord::FromRow(final.wordA, static_cast<int32_t>(final.value)));
    ItemTipMgr::get_Instance()->Show(ItemTipMode::Normal);
}

void EventTaskWindow::OnFinalRewardClaim()
{
    // Both buttons lead to the same Answer method and differ only in the number handed over with
    // them: 0 for the left, 1 for the right.
    auto* answer = Runtime::New<EventTaskDialogAnswer>();
    auto* left = static_cast<DialogCallback*>(
        System::Delegate::Of<&EventTaskDialogAnswer::Answer>(Runtime::ClassOf<DialogCallback>(), answer));
    auto* right = static_cast<DialogCallback*>(
        System::Delegate::Of<&EventTaskDialogAnswer::Answer>(Runtime::ClassOf<DialogCallback>(), answer));
    PromptMgr::get_Instance()->ShowTwoButtonDialog(TextUtil::GetText(kClaimTitleText), TextUtil::GetText(kClaimText),
                                                   left, 0, right, 1, TextUtil::GetText(kClaimLabelText), kDialogStyle);
}

void EventTaskWindow::OnDialogAnswer(int32_t value)
{
    // Only the right button's 1 claims; the left button's 0 just ends the dialog.
    if (value >= 1)
        TaskGridMgr::get_Instance()->ClaimFinalReward();
}

void EventTaskWindow::Back()
{
    UIMgr::get_Instance()->GoBack();
}

Text* EventTaskWindow::GetSummaryText(int32_t index) const
{
    return At(summaryTexts, index);
}

Image* EventTaskWindow::GetDayHighlight(int32_t day) const { return At(dayHighlights, day); }
Image* EventTaskWindow::GetDayDot(int32_t day) const { return At(dayDots, day); }
Image* EventTaskWindow::GetDayLock(int32_t day) const { return At(dayLocks, day - 1); }
Image* EventTaskWindow::GetPageDot(int32_t page) const { return At(pageDots, page); }

// The one way the callbacks reach the window: null when there is no UI manager or when it has no
// window of this type under the id.
EventTaskWindow* EventTaskWindow::GetLoaded()
{
    UIMgr* ui = UIMgr::HasInstance() ? UIMgr::get_Instance() : nullptr;
    EventTaskWindow* window = nullptr;
    if (ui == nullptr || !ui->TryGetWindow<EventTaskWindow>(kWindowId, window))
        return nullptr;
    return window;
}

void EventTaskWindow::InstallView()
{
    // Starts from the view already installed and replaces five hooks, so whatever else the view
    // carries is put back unchanged.
    TaskGridView view = TaskGridMgr::GetView();
    view.isWindowAlive = &IsLoadedAlive;
    view.isWindowVisible = &IsLoadedVisible;
    view.prepareWindow = &ResetLoaded;
    view.refreshDots = &RefreshLoadedDots;
    view.refreshList = &RefreshLoadedList;
    TaskGridMgr::InstallView(view);
}

void EventTaskWindow::RegisterClass(Runtime::ClassBuilder<EventTaskWindow>& builder)
{
    builder.Field("pageMode", &EventTaskWindow::pageMode);
    builder.Field("countdownText", &EventTaskWindow::countdownText);
    builder.Field("daysText", &EventTaskWindow::daysText);
    builder.Field("headerButton", &EventTaskWindow::headerButton);
    builder.Field("selectedDay", &EventTaskWindow::selectedDay);
    builder.Field("dayTabs", &EventTaskWindow::dayTabs);
    builder.Field("dayHighlights", &EventTaskWindow::dayHighlights);
    builder.Field("dayDots", &EventTaskWindow::dayDots);
    builder.Field("dayLocks", &EventTaskWindow::dayLocks);
    builder.Field("secondButton", &EventTaskWindow::secondButton);
    builder.Field("taskPage", &EventTaskWindow::taskPage);
    builder.Field("pageTabs", &EventTaskWindow::pageTabs);
    builder.Field("pageDots", &EventTaskWindow::pageDots);
    builder.Field("taskList", &EventTaskWindow::taskList);
    builder.Field("rowViews", &EventTaskWindow::rowViews);
    builder.Field("taskCount", &EventTaskWindow::taskCount);
    builder.Field("summaryPage", &EventTaskWindow::summaryPage);
    builder.Field("summaryTexts", &EventTaskWindow::summaryTexts);
    builder.Field("summaryButton", &EventTaskWindow::summaryButton);
    builder.Field("claimGroup", &EventTaskWindow::claimGroup);
    builder.Field("stageSlotGroup", &EventTaskWindow::stageSlotGroup);
    builder.Field("finalSlotRoot", &EventTaskWindow::finalSlotRoot);
    builder.Field("finalSlotButton", &EventTaskWindow::finalSlotButton);
    builder.Field("finalSlotName", &EventTaskWindow::finalSlotName);
    builder.Field("finalSlotCount", &EventTaskWindow::finalSlotCount);
    builder.Field("finalSlotIcon", &EventTaskWindow::finalSlotIcon);
    builder.Field("finalSlotFrame", &EventTaskWindow::finalSlotFrame);
    builder.Field("finalSlotMark", &EventTaskWindow::finalSlotMark);
    builder.Field("resetPending", &EventTaskWindow::resetPending);
    builder.Field("needsData", &EventTaskWindow::needsData);
    builder.Field("dirty", &EventTaskWindow::dirty);
    builder.Field("eventKind", &EventTaskWindow::eventKind);
    builder.Field("selectedDayClaimable", &EventTaskWindow::selectedDayClaimable);
    // The compiler checks the method pointer but not the string beside it, so renaming a method
    // does not rename what bindings look for.
    builder.Method<&EventTaskWindow::Update>("Update");
    // The day and page tabs' presses, bound in the prefab with the tab's place.
    builder.Method<&EventTaskWindow::SelectDay>("SelectDay");
    builder.Method<&EventTaskWindow::SelectPage>("SelectPage");
    builder.Method<&EventTaskWindow::OnFinalRewardTap>("OnFinalRewardTap");
    builder.Method<&EventTaskWindow::OnFinalRewardClaim>("OnFinalRewardClaim");
}

void RegisterEventTaskWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work starts, so a call that comes back here during the registrations below
    // returns at once.
    s_Registered = true;
    RegisterTaskGridClasses();
    RegisterTabGroupClasses();
    RegisterTaskRowViewClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<RewardSlotGroup>(game, "", "RewardSlotGroup");
    Runtime::RegisterClass<EventTaskDialogAnswer, System::Object>(game, "", "EventTaskDialogAnswer");
    Runtime::RegisterClass<EventTaskWindow, WindowBase>(game, "", "EventTaskWindow");
}
