// EventTaskWindow: the class of window 90, the window of a multi-day event with daily tasks over
// TaskGridMgr's grids (a day is a grid row, a page a column of ten tasks). A bar of day tabs (a
// day opens once the event has reached it; the last tab is the summary), for the selected day a
// bar of page tabs and a recycling list of the page's tasks (progress, rewards, a claim button),
// red dots on the days and pages that hold a claimable task, the summary page (the stage
// progress, the current and next stage rewards, the final reward and its claim) and a countdown
// to the event's end. Every request goes through the manager. Opened with one argument, the
// event kind (22 or 65: the grid).
//
// The manager reaches the window through TaskGridView's hooks, installed by OnInit: its
// preparation resets the indicators once, a claim's reply refreshes the day dots and the list.
// The widgets are found once after load under these names (kPath*); a missing one stays null
// and what needs it does nothing. The event state: the day number is the stage entry's key, the
// points are the high half of the player's counter under the stage's counter id, the final
// reward's claim day is the stage's second value, the event's length in days its third.
// Main thread.
// Block 9 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"
#include "game/features/tasks/TaskGridMgr.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

class LoopScrollList;
class TabGroup;
class TaskRowView;

namespace NuvraEngine
{
class GameObject;
namespace UI
{
class Button;
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine

namespace System
{
class String;
namespace Collections::Generic
{
template <class T>
class List;
}
} // namespace System

// A reward slot group of the summary page: the slot's parts, a name text, images and a button.
// The window declares one and never fills it.
struct RewardSlotGroup
{
    NuvraEngine::GameObject* slotRoot;
    NuvraEngine::UI::Text* name;
    System::ArrayOf<NuvraEngine::UI::Image*>* images;
    NuvraEngine::UI::Button* button;

    static void RegisterClass(Runtime::ClassBuilder<RewardSlotGroup>& builder);
};

class EventTaskWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = TaskGridMgr::kWindowId;
    static constexpr int32_t kDayCount = TaskGridMgr::kRowCount;
    static constexpr int32_t kSummaryDay = kDayCount;
    static constexpr int32_t kTasksPerPage = TaskGridMgr::kTasksPerColumn;
    static constexpr int32_t kTaskPage = 1;
    static constexpr int32_t kSummaryPage = 2;

    static constexpr const char* kName = "Wi090EventTask";
    static constexpr const char* kPathCountdown = "Header/Inner/Countdown";
    static constexpr const char* kPathDays = "Header/Inner/Days";
    static constexpr const char* kPathHeaderButton = "Header/Button";
    static constexpr const char* kPathDayTabs = "DayBar/Tabs";
    static constexpr const char* kPathDayButton = "DayBar/Button";
    static constexpr const char* kPathTaskPage = "Content/TaskPage";
    static constexpr const char* kPathPageTabs = "Content/TaskPage/PageTabs";
    static constexpr const char* kPathTaskList = "Content/TaskPage/TaskList";
    static constexpr const char* kPathSummaryPage = "Content/SummaryPage";
    static constexpr const char* kPathSummaryInner = "Content/SummaryPage/Inner";
    static constexpr const char* kPathSummaryButton = "Content/SummaryPage/Button";
    static constexpr const char* kPathClaimGroup = "Content/SummaryPage/ClaimGroup";
    static constexpr const char* kSummaryTextPrefix = "Summary";
    static constexpr const char* kFinalSlotName = "FinalReward";
    // Under each day tab, under each page tab.
    static constexpr const char* kHighlightName = "Highlight";
    static constexpr const char* kDotName = "Dot";
    static constexpr const char* kLockName = "Lock";
    static constexpr int32_t kSummaryTextCount = 7;

    // Texts.
    static constexpr int32_t kCountdownText = 38038;
    static constexpr int32_t kProgressText = 210201;
    static constexpr int32_t kOverallText = 210253;
    static constexpr int32_t kCurrentRewardText = 38043;
    static constexpr int32_t kNextRewardText = 38044;
    static constexpr int32_t kRewardAmountText = 38042;
    static constexpr int32_t kCurrentTargetText = 210260;
    static constexpr int32_t kNextTargetText = 210261;
    static constexpr int32_t kClaimTitleText = 38040;
    static constexpr int32_t kClaimText = 38046;
    static constexpr int32_t kClaimLabelText = 20006;
    static constexpr int32_t kDialogStyle = 4;
    // The progress of the tasks that are done or not (kinds 1, 10 and 14).
    static constexpr const char* kDoneText = "Done";
    static constexpr const char* kNotDoneText = "Not done";

    EventTaskWindow();

    System::String* GetWindowName() override;
    void OnInit() override;
    void OnShow(System::ArrayOf<int32_t>* args) override;
    void OnVisible(bool visible) override;
    void Update();

    void ResetIndicators();
    void RefreshTaskList(int32_t firstLine);
    void RefreshDayDots();
    void SelectDay(int32_t index);
    void SelectPage(int32_t index);
    void ShowPage(int32_t mode);
    // The task list's row fill: the task of the selected day and page at the row's index.
    void FillTaskRow(int32_t index, NuvraEngine::GameObject* row);
    // Fills the pooled row that shows the task's id.
    void RefreshTaskRow(const GridTask& task);
    void SyncRowViews();
    void OnFinalRewardTap();
    void OnFinalRewardClaim();
    void OnDialogAnswer(int32_t value);
    static void Back();

    int32_t GetPageMode() const { return pageMode; }
    int32_t GetSelectedDay() const { return selectedDay; }
    int32_t GetTaskCount() const { return taskCount; }
    uint16_t GetEventKind() const { return eventKind; }
    bool IsResetPending() const { return resetPending; }
    bool NeedsData() const { return needsData; }
    bool IsDirty() const { return dirty; }
    TabGroup* GetDayTabs() const { return dayTabs; }
    TabGroup* GetPageTabs() const { return pageTabs; }
    TabGroup* GetClaimGroup() const { return claimGroup; }
    LoopScrollList* GetTaskList() const { return taskList; }
    NuvraEngine::UI::Text* GetCountdownText() const { return countdownText; }
    NuvraEngine::UI::Text* GetDaysText() const { return daysText; }
    NuvraEngine::UI::Text* GetSummaryText(int32_t index) const;
    NuvraEngine::UI::Image* GetDayHighlight(int32_t day) const;
    NuvraEngine::UI::Image* GetDayDot(int32_t day) const;
    // The lock of day tab `day` (1 and up).
    NuvraEngine::UI::Image* GetDayLock(int32_t day) const;
    NuvraEngine::UI::Image* GetPageDot(int32_t page) const;
    NuvraEngine::GameObject* GetTaskPage() const { return taskPage; }
    NuvraEngine::GameObject* GetSummaryPage() const { return summaryPage; }

    // The loaded window 90 of this class (null when there is none or it is gone).
    static EventTaskWindow* GetLoaded();
    // TaskGridMgr's window hooks (the others kept).
    static void InstallView();

    static void RegisterClass(Runtime::ClassBuilder<EventTaskWindow>& builder);

private:
    void FindWidgets();
    void RefreshPageDots(int32_t day);
    void BuildSummary();
    void FillRow(TaskRowView* view, GridTask task);
    void UpdateCountdown();

    int32_t pageMode = 0;
    NuvraEngine::UI::Text* countdownText = nullptr;
    NuvraEngine::UI::Text* daysText = nullptr;
    NuvraEngine::UI::Button* headerButton = nullptr;
    int32_t selectedDay = 0;
    TabGroup* dayTabs = nullptr;
    System::ArrayOf<NuvraEngine::UI::Image*>* dayHighlights = nullptr;
    System::ArrayOf<NuvraEngine::UI::Image*>* dayDots = nullptr;
    System::ArrayOf<NuvraEngine::UI::Image*>* dayLocks = nullptr;
    NuvraEngine::UI::Button* secondButton = nullptr;
    NuvraEngine::GameObject* taskPage = nullptr;
    TabGroup* pageTabs = nullptr;
    System::ArrayOf<NuvraEngine::UI::Image*>* pageDots = nullptr;
    LoopScrollList* taskList = nullptr;
    System::Collections::Generic::List<TaskRowView*>* rowViews = nullptr;
    int32_t taskCount = 0;
    NuvraEngine::GameObject* summaryPage = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* summaryTexts = nullptr;
    NuvraEngine::UI::Button* summaryButton = nullptr;
    TabGroup* claimGroup = nullptr;
    RewardSlotGroup stageSlotGroup{};
    // The final reward's slot: its root, button, name and count texts, icon, frame and mark.
    NuvraEngine::GameObject* finalSlotRoot = nullptr;
    NuvraEngine::UI::Button* finalSlotButton = nullptr;
    NuvraEngine::UI::Text* finalSlotName = nullptr;
    NuvraEngine::UI::Text* finalSlotCount = nullptr;
    NuvraEngine::UI::Image* finalSlotIcon = nullptr;
    NuvraEngine::UI::Image* finalSlotFrame = nullptr;
    NuvraEngine::UI::Image* finalSlotMark = nullptr;
    bool resetPending = true;
    bool needsData = true;
    bool dirty = true;
    uint16_t eventKind = 0;
    // The selected day holds a claimable task (the last day-dot refresh).
    bool selectedDayClaimable = false;
};

// Registers window 90's classes (the tab group and the task rows with them); later calls do
// nothing.
void RegisterEventTaskWindowClasses();
