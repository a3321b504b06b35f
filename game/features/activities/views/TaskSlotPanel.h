// TaskSlotPanel: window 36's panel of mode 1, a plain object the window makes on the first mode-1
// show and keeps (feature 36 of the group-15 messages). Sub-tab 0: the player's five task slots,
// locked past the slots unlocked, idle, running (a countdown to the end time, redrawn every frame)
// or finished (15/4 claims the reward); a running task that ends asks for the slots again once.
// An idle slot's task row opens window 16 to pick the entry that carries it (by the offer's kind)
// and the pick starts it (15/3); the idle slot's paid action (133) and unlocking a slot (135, with
// its cost dialog; a dialog instead once every slot is open) go through the paid actions.
// Sub-tab 1: the other players' running tasks (the player's own left out), on which the player
// acts a limited number of times a day (a full count or an ended task is refused with a tip and
// the row leaves the list), and a milestone track over that daily count (4/14 claims a reached
// one). The 15/26 handler hands the server's slot records to the panel while window 36 shows it.
// Every widget is window 36's; a missing one is left alone. Main thread.
// Block 7 of the game's windows.
#pragma once

#include "game/data/records/AchievementRow.h"
#include "game/features/achievements/views/IWindowPanel.h"
#include "game/features/activities/ActivityMgr.h"
#include "platform/runtime/System/DateTime.h"

#include <cstdint>

class Window36;
struct Packet;
struct PlayerSummary;

namespace NuvraEngine::UI
{
class Button;
class Slider;
class Text;
} // namespace NuvraEngine::UI
namespace System::Collections::Generic
{
template <class T>
class List;
}

struct TaskOffer
{
    uint8_t grade;
    uint8_t kind;
    uint8_t nameIndex;
    uint8_t minutes;
    uint8_t sideIcon;
    static void RegisterClass(Runtime::ClassBuilder<TaskOffer>& builder);
};

struct TaskSlotRecord
{
    static constexpr int32_t kOfferCount = 3;
    // 1..3; 0 none chosen.
    uint8_t chosenTask;
    System::ArrayOf<TaskOffer>* offers;
    uint16_t assignedEntry;
    System::DateTime endTime;
    static void RegisterClass(Runtime::ClassBuilder<TaskSlotRecord>& builder);
};

struct OtherTaskEntry
{
    uint32_t playerId;
    uint8_t taskByte;
    uint8_t grade;
    uint8_t nameIndex;
    System::DateTime endTime;
    // From the player-details reply (empty until it arrives).
    System::String* name;
    uint16_t portrait;
    bool operator==(const OtherTaskEntry&) const = default;
    bool Equals(const OtherTaskEntry& other) const { return *this == other; }
    static void RegisterClass(Runtime::ClassBuilder<OtherTaskEntry>& builder);
};

class TaskSlotPanel final : public IWindowPanel,
                            public IPanelListFiller,
                            public IPanelTabs,
                            public IGameEventListener<TaskPlayersChange>
{
public:
    static constexpr uint16_t kFeatureId = 36;
    // The most other players' tasks kept: the player-details request counts them in one byte.
    static constexpr int32_t kMaxOtherTasks = 255;
    static constexpr int32_t kSlotCount = 5;
    static constexpr int32_t kRowCount = 3;
    static constexpr uint8_t kStartCommand = 1;
    static constexpr uint8_t kSlotsCommand = 2;
    static constexpr uint8_t kOtherTasksCommand = 3;
    static constexpr int32_t kIdleAction = 133;
    static constexpr int32_t kOtherAction = 134;
    static constexpr int32_t kUnlockAction = 135;
    static constexpr int32_t kPickWindow = 16;
    static constexpr int32_t kPickMode = 7;
    static constexpr int32_t kShopWindow = 83;
    static constexpr uint32_t kIdleActionText = 210433;
    static constexpr uint32_t kUnlockTitleText = 210465;
    static constexpr uint32_t kUnlockText = 210466;
    static constexpr uint32_t kUnlockCostText = 20328;
    static constexpr uint32_t kConfirmText = 20001;
    static constexpr uint32_t kNoMoreSlotsTitleText = 210503;
    static constexpr uint32_t kNoMoreSlotsText = 210504;
    static constexpr uint32_t kShopText = 20802;
    static constexpr int32_t kDialogKind = 4;
    static constexpr uint8_t kSlotCounter = 136;
    static constexpr uint8_t kActionCounter = 40;
    static constexpr uint8_t kLocked = 0;
    static constexpr uint8_t kIdle = 1;
    static constexpr uint8_t kRunning = 2;
    static constexpr uint8_t kFinished = 3;
    static constexpr uint32_t kFirstTabText = 210425;
    static constexpr uint32_t kSecondTabText = 210426;
    static constexpr uint32_t kStateTexts[4] = {210430, 210429, 210428, 210427};
    static constexpr uint32_t kClaimText = 210361;
    static constexpr uint32_t kStartText = 210034;
    static constexpr uint32_t kTimeText = 210431;
    static constexpr uint32_t kCaptionText = 210438;
    static constexpr uint32_t kOtherTaskText = 210436;
    static constexpr uint32_t kOtherActionText = 210437;
    static constexpr uint32_t kPreviewText = 210440;
    static constexpr uint32_t kCountFullText = 210505;
    static constexpr uint32_t kTaskEndedText = 210495;
    static constexpr int32_t kTipStyle = 7;
    static constexpr uint8_t kAchievementGroup = 4;
    static constexpr uint8_t kMilestoneClaimSubtype = 14;
    // The fixed names of the items and children the panel tells apart.
    static constexpr const char* kSlotItemName = "SlotItem";
    static constexpr const char* kRowItemName = "RowItem";
    static constexpr const char* kMilestoneItemName = "MilestoneItem";
    static constexpr const char* kProgressBarName = "MilestoneBar";
    static constexpr const char* kEmptyMarkName = "EmptyMark";
    static constexpr const char* kIdleActionName = "IdleAction";
    // The buttons' backgrounds (UI assets): normal, grey (not available now) and the idle row's
    // start button.
    static constexpr const char* kNormalButtonSprite = "TaskButtonNormal";
    static constexpr const char* kGreyButtonSprite = "TaskButtonGrey";
    static constexpr const char* kStartButtonSprite = "TaskButtonStart";

    explicit TaskSlotPanel(Window36* window);

    void Open() override;
    void Close() override;
    void SelectTab(bool second) override;
    void FillItem(int32_t index, PanelListItemView& view) override;
    void Tick() override;
    IPanelListFiller* AsListFiller() override { return this; }
    IPanelTabs* AsTabs() override { return this; }

    void Refresh();
    void SendSlotRequest(uint8_t command);

    // Server updates.
    void OnSlots(System::ArrayOf<TaskSlotRecord>* records);
    void OnSlotUpdate(uint8_t number, uint8_t chosen, uint16_t entry, System::DateTime end);
    void OnSlotCounter(uint8_t open, uint8_t max);
    void OnOtherTasks(System::Collections::Generic::List<OtherTaskEntry>* records);
    void OnOtherPlayers(System::ArrayOf<PlayerSummary>* players);
    // The other players' summaries (heard from the panel's making on, joined again on Open, as
    // window 36 keeps its panel): OnOtherPlayers while window 36 shows this panel.
    void OnGameEvent(TaskPlayersChange change) override;
    void OnActionCost(int32_t cost);
    void OnActionCounter(uint8_t used, uint8_t max);

    // Item buttons.
    void OnSelectSlot(int32_t slot);
    void OnSlotAction(int32_t row);
    void OnOtherAction(int32_t row);
    void OnClaimMilestone(int32_t index);
    void OnRewardPreview(int32_t index);
    // The idle slot's paid action (133): its cost on the button, performed for an idle slot.
    void RequestIdleActionCost();
    void OnIdleActionCost(int32_t cost);
    void OnIdleActionClick();
    // Unlocking one more slot (135): the cost dialog, then the action unless every slot is open.
    void OnUnlockPrice(bool ok, int32_t cost);
    void OnConfirmUnlock();
    bool CanUnlockMore();
    // Window 16's pick for the idle slot's task row: the start request.
    void OnTaskEntryPicked(int32_t row, int32_t entry);

    // The milestone rows of the ids (missing rows left out; null: none).
    void RebuildMilestones(System::ArrayOf<uint16_t>* ids);
    void UpdateProgress();

    uint8_t GetSubTab() const { return subTab; }
    NuvraEngine::UI::Button* GetIdleActionButton() const { return idleActionButton; }
    uint8_t GetSelectedSlot() const { return selectedSlot; }
    uint8_t GetSelectedState() const { return selectedState; }
    uint8_t GetSlotState(int32_t slot) const;
    bool IsWaitingForSlots() const { return waitingForSlots; }
    System::Collections::Generic::List<OtherTaskEntry>* GetOtherTasks() const { return otherTasks; }
    NuvraEngine::UI::Slider* GetProgressBar() const { return progressBar; }

    // 15/26: kind 1 one slot, 2 the five slots, 3 the other players' tasks; only while window 36
    // shows this panel. A body short of what its kind names is dropped.
    static void OnTaskSlotsMessage(Packet& packet);
    static TaskSlotPanel* GetShown();

    static void RegisterClass(Runtime::ClassBuilder<TaskSlotPanel>& builder);

private:
    void FillSlotItem(int32_t slot, PanelListItemView& view);
    void FillTaskRow(int32_t row, PanelListItemView& view);
    void FillOtherRow(int32_t row, PanelListItemView& view);
    void FillMilestoneItem(int32_t index, PanelListItemView& view);
    void RedrawSlots();
    void RedrawOtherRows();
    void ShowEmptyMark();
    uint8_t StateOf(const TaskSlotRecord& record) const;

    Window36* window = nullptr;
    int32_t otherActionCost = 0;
    uint8_t subTab = 0;
    NuvraEngine::UI::Slider* progressBar = nullptr;
    NuvraEngine::UI::Button* idleActionButton = nullptr;
    NuvraEngine::UI::Text* countdownText = nullptr;
    uint8_t selectedSlot = 0;
    uint8_t selectedState = 0;
    uint8_t chosenTask = 0;
    System::ArrayOf<uint8_t>* slotStates = nullptr;
    System::ArrayOf<TaskSlotRecord>* slotRecords = nullptr;
    System::Collections::Generic::List<AchievementRow>* milestones = nullptr;
    System::Collections::Generic::List<OtherTaskEntry>* otherTasks = nullptr;
    uint8_t openSlots = 0;
    uint8_t maxSlots = 0;
    uint8_t actionsUsed = 0;
    uint8_t actionsMax = 0;
    bool waitingForSlots = false;
};

// Installs window 36's mode-1 panel factory (in any order with the other mode's panel) and the
// 15/26 handler.
void InstallTaskSlotPanel();
