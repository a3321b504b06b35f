// TaskPointsWindow: the class of window 109, the daily tasks and their points: three tabs of task
// lists kept by TaskMgr (tab 0 the current tasks, tabs 1 and 2 the second and third lists, each
// of those two tabs shown only while its list holds a task; the selected tab shows its mark), the
// points of the done tasks with a bar of the progress above the page base ((points - base) / 100,
// at most full), and the four reward slots of the page of tiers the points reach. A reached, unclaimed slot is claimed at once (4/19 {slot index}); any
// other slot shows its rewards in window 89, with a buy button for a player of tier 7 or more
// while it is not claimed. A buy asks for the price (unless the player chose not to be asked
// again), refuses a slot whose previous slot is unclaimed (tip 110092), shows the currency
// shortage when the player's paid currency (resource kind 1) is below the price, else performs
// the slot's paid action (tier action 62 + index) and redraws the slots once it succeeded.
// The reply 4/19 with code 1 redraws the slots while the window is visible (TaskMgr).
// The widgets are found once after load under the names below; a missing one stays null and
// what needs it does nothing. The task list's lines (TaskRowView) are filled by the window from
// the list of the selected tab it took at the last tab change: the task's description, its
// progress "<progress>/<target>" (the progress shown while not done) and its done mark once done;
// a line past that list is left as it is. Main thread.
// Block 10 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"
#include "game/features/events/HubChannel.h"
#include "game/features/tasks/TaskMgr.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

class LoopScrollList;
class TabGroup;
class TierEntry;

namespace NuvraEngine
{
class Behaviour;
class GameObject;
namespace UI
{
class Button;
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine

class TaskPointsWindow final : public WindowBase, public IGameEventListener<TaskClaimChange>
{
public:
    static constexpr int32_t kWindowId = 109;
    static constexpr int32_t kSlotCount = 4;
    static constexpr int32_t kLabelCount = 6;
    static constexpr int32_t kTabCount = 3;

    static constexpr const char* kName = "Wi109TaskPoints";
    static constexpr const char* kTaskListName = "TaskList";
    static constexpr const char* kPointsTextName = "PointsText";
    static constexpr const char* kPointsBarName = "PointsBar";
    static constexpr const char* kTabsName = "Tabs";
    // A tab's mark of the selected tab (shown on the selected tab only).
    static constexpr const char* kTabSelectedName = "Selected";
    static constexpr const char* kHelpName = "HelpButton";
    static constexpr const char* kCloseName = "CloseButton";
    // "Slot1" to "Slot4", each with an "Icon" image (its button on the slot's object), a "Glow",
    // a "Required" text and a "Ready" object; "Label1" to "Label6".
    static constexpr const char* kSlotPrefix = "Slot";
    static constexpr const char* kSlotIconName = "Icon";
    static constexpr const char* kSlotGlowName = "Glow";
    static constexpr const char* kSlotRequiredName = "Required";
    static constexpr const char* kSlotReadyName = "Ready";
    static constexpr const char* kLabelPrefix = "Label";
    static constexpr const char* kOpenSlotSprite = "task_slot_open";
    static constexpr const char* kClaimedSlotSprite = "task_slot_claimed";

    static constexpr uint32_t kLabelTexts[kLabelCount] = {110072, 110073, 110080, 110077, 110078, 110079};
    static constexpr uint32_t kPointsText = 110074;
    static constexpr uint32_t kRequiredText = 110076;
    static constexpr uint32_t kSlotInfoText = 110095;
    static constexpr uint32_t kNoBuyText = 110096;
    static constexpr uint32_t kBuyPriceText = 21287;
    static constexpr uint32_t kPreviousUnclaimedText = 110092;
    static constexpr uint32_t kCostText = 110040;
    static constexpr uint32_t kCostConfirmLabel = 110093;
    static constexpr int32_t kMessageStyle = 7;
    static constexpr uint8_t kMinimumBuyTier = 7;
    static constexpr uint8_t kCurrencyKind = 1;
    static constexpr int32_t kHelpWindow = 80;
    static constexpr int32_t kHelpArgs[3] = {7, 21, 0};
    // The cost dialog's answer that stops it from asking again.
    static constexpr int32_t kSkipConfirmAnswer = 1000;

    static constexpr int32_t kOpenState = 0;
    static constexpr int32_t kClaimedState = 1;
    static constexpr int32_t kReadyState = 2;
    // A task line's states: its progress while open, its done mark once done.
    static constexpr int32_t kTaskOpenState = 0;
    static constexpr int32_t kTaskDoneState = 2;

    // A reward slot's parts.
    struct RewardSlot
    {
        NuvraEngine::UI::Image* image;
        NuvraEngine::Behaviour* glow;
        NuvraEngine::UI::Text* requiredText;
        NuvraEngine::GameObject* readyMark;

        void SetRequired(uint32_t value) const;
        // 0 open, 1 claimed, 2 claimable; other states change nothing.
        void SetState(int32_t state) const;

        static void RegisterClass(Runtime::ClassBuilder<RewardSlot>& builder);
    };

    TaskPointsWindow();

    System::String* GetWindowName() override;
    void InitWidgets() override;
    void OnInit() override;
    void OnVisible(bool visible) override;
    // Shown, the window hears the claims the server took (redrawing its slots); hidden or
    // destroyed, it does not.
    void OnShow(System::ArrayOf<int32_t>* args) override;
    void OnGameEvent(TaskClaimChange change) override;
    void OnDestroy();

    void RefreshTabs();
    // Window 109, while loaded and shown, rebuilds its list (RefreshTabs); otherwise nothing.
    static void Refresh();
    void OnTabChanged(int32_t index);
    void SelectTab(int32_t index);
    void ShowPoints(uint16_t shown);
    void RefreshSlots();
    void OnSlotClicked(int32_t index);
    void OnHelp();
    void OnClose();
    // Window 89's buy button.
    void OnBuyConfirmed();
    void OnPriceAnswer(int32_t value);
    void Buy();
    void OnBought(bool ok, int32_t action);

    // The task list of a tab (1 the second list, 2 the third, any other the current tasks).
    static TaskList* GetTaskList(int32_t tab);
    // The number of tasks of a tab's list.
    static int32_t GetTaskCount(int32_t tab);
    // Fills the task line `row` shows for line `index` of the shown list; nothing outside it.
    void FillTaskLine(int32_t index, NuvraEngine::GameObject* row);
    int32_t GetCurrentTab() const { return currentTab; }
    uint16_t GetPoints() const { return points; }
    // The state SetState was last given for slot j (-1 before any).
    int32_t GetSlotState(int32_t slot) const;
    TierEntry* GetSlotRecord(int32_t slot) const;
    const RewardSlot* GetSlot(int32_t slot) const;
    LoopScrollList* GetTaskList() const { return taskList; }
    NuvraEngine::UI::Text* GetPointsText() const { return pointsText; }
    NuvraEngine::UI::Image* GetPointsBar() const { return pointsBar; }
    TabGroup* GetTabs() const { return tabs; }
    NuvraEngine::UI::Text* GetLabel(int32_t index) const;

    static void RegisterClass(Runtime::ClassBuilder<TaskPointsWindow>& builder);

private:
    static bool IsVisibleNow();
    static void OnTasksReady();
    static void FillTaskLineOfLoaded(int32_t index, NuvraEngine::GameObject* row);
    // Hands the task list's pooled lines the window's fill.
    void BindTaskLines();
    void BindButtons();
    void BindButton(NuvraEngine::UI::Button* button, int32_t action);
    // The selected slot's position in slotRecords (-1 when it is not there).
    int32_t SelectedIndex() const;
    void ShowSlotInfo(const TierEntry* slot);

    LoopScrollList* taskList = nullptr;
    NuvraEngine::UI::Text* pointsText = nullptr;
    NuvraEngine::UI::Image* pointsBar = nullptr;
    System::ArrayOf<RewardSlot>* slots = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* labels = nullptr;
    uint16_t points = 0;
    System::ArrayOf<TierEntry*>* slotRecords = nullptr;
    TabGroup* tabs = nullptr;
    int32_t currentTab = 0;
    System::ArrayOf<int32_t>* slotStates = nullptr;
    // The list of the selected tab, as the last tab change took it.
    TaskList* shownTasks = nullptr;
};

// Registers the window's classes in the game's assembly; later calls do nothing.
void RegisterTaskPointsWindowClasses();
