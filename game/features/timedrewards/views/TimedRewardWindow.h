// TimedRewardWindow: window 19, the timed reward process of TimedRewardMgr: whether it runs, the
// time since its start, the boost value, the stage the rewards come from, the four totals and the
// list of gained items. The window holds no data of its own: every text is the manager's or the
// data manager's, and it follows the manager's change events: while shown it hears the timer
// data reloaded (RefreshAll), while loaded (from OnInit until its object is destroyed) a new
// boost value (RefreshTexts); listening twice is listening once. Showing asks for the values
// (4/114); becoming visible first drops the items the bag no longer holds. The buttons switch the process on or off (4/40), buy the boost (action 95) and go
// back. The opening arguments are not read. Owned by the UI manager's registry; main thread.
// Block 6 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"
#include "game/features/events/HubChannel.h"
#include "game/features/timedrewards/TimedRewardMgr.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
}

namespace NuvraEngine::UI
{
class Text;
}

class LoopScrollList;

class TimedRewardWindow final : public WindowBase,
                                public IGameEventListener<TimedRewardScheduleChange>,
                                public IGameEventListener<TimedRewardBoostChange>
{
public:
    static constexpr int32_t kWindowId = 19;
    static constexpr uint32_t kRunningText = 21362;
    static constexpr uint32_t kStoppedText = 21361;
    static constexpr uint32_t kStageText = 21487;

    TimedRewardWindow() {}

    System::String* GetWindowName() override;
    void OnInit() override;
    void OnVisible(bool visible) override;
    void OnShow(System::ArrayOf<int32_t>* args) override;
    void OnGameEvent(TimedRewardScheduleChange change) override;
    void OnGameEvent(TimedRewardBoostChange change) override;
    // Leaves the manager's events.
    void OnDestroy();

    void OnCloseClick();
    void OnActionClick();
    void OnToggleClick();

    void RefreshAll();
    void RefreshTexts();
    void RefreshTimeText();
    void RefreshRewardList();
    // Bound by the prefab to its clock.
    void OnTick() { RefreshTimeText(); }

    // Window 19 while it is registered and of this class, else null.
    static TimedRewardWindow* Find();

    NuvraEngine::UI::Text* levelText = nullptr;
    NuvraEngine::UI::Text* amountText1 = nullptr;
    NuvraEngine::UI::Text* amountText2 = nullptr;
    NuvraEngine::UI::Text* amountText3 = nullptr;
    NuvraEngine::UI::Text* amountText4 = nullptr;
    NuvraEngine::UI::Text* timeText = nullptr;
    NuvraEngine::UI::Text* stateText = nullptr;
    NuvraEngine::UI::Text* stageText = nullptr;
    NuvraEngine::GameObject* emptyListObject = nullptr;
    NuvraEngine::GameObject* runningObject = nullptr;
    LoopScrollList* rewardList = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<TimedRewardWindow>& builder);
};

// Registers window 19's class in the game's assembly; later calls do nothing.
void RegisterTimedRewardWindowClasses();
