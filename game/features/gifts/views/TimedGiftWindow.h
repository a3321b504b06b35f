// TimedGiftWindow: window 112, the timed gifts and the counter reward, as far as the timed gift
// manager drives it: the full refresh (every gift line, the counter line and the current reward's
// name), the counter refresh and the refresh of one gift line by index. A gift line shows its
// remaining time ("mm:ss", minutes past the hour included) while it waits and nothing once it is
// claimable or taken; the counter line shows its elapsed and required times ("mm:ss/mm:ss").
// The widgets are the window's own (set by its prefab); a missing one is skipped. The manager's
// slots are read as they stand; a slot not made yet leaves its line as it was. While shown it
// ticks the manager once a frame (Update).
//
// The task cards: each shows a task's duration and remaining minutes and seconds, and a face by
// the task's state (0 running: the front, its wait marks while the task is the one counted down;
// 1 ready: the front and the claim button, which claims the task by its list index; 2 success,
// 3 failure: their face). A task that moves from ready to a result turns its card once: a quarter
// turn about y, the result face with its sound (1019 success, 1016 failure), the turn back; the
// previous state is written after each state applied, so a later fill in the same state shows the
// face without turning. A fill also shows each task's reward in its card's cell (the cell's
// button opens the reward item's tip) and loads the card's picture. Cards past the end of the
// task list are left as they were.
//
// The full refresh also writes the rest of the window from the manager: the fixed labels from
// their text ids, the reward row (one cell per final reward, its button the reward's tip) with its
// step markers (all reached once every gift is taken, the taken count's step current; a count of
// 0 marks the sixth step current), the bonus cell (the picked final once every gift is taken,
// else the empty grade-4 look), the title, and the current-task panel over the counter reward:
// shown only once the counter entry is answered; its cell, the caption split after its fifth
// character, the period line, the progress (at most the target) with its reached mark, the
// accumulated time ("hh:mm:ss") with its reached mark, the item look (grade frame, icon, name in
// the grade's colour, amount) or, for a character, the named panel, and the action button by the
// counter's state (2 done: disabled with text 220036; 1 available: enabled with text 20006, the
// hint shown unless an information pop-up is open; 0: hidden with the hint). The pop-ups: the
// bonus cell and its information button open the first, the current cell and its button the
// second (each hides the hint); closing the
// second shows the hint again exactly while the action is available; closing the first closes
// both. Main thread.
// Block 10 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"
#include "game/features/gifts/TimedGiftMgr.h"

#include <cstdint>

namespace System
{
class String;
template <class T>
class ArrayOf;
namespace Collections
{
class IEnumerator;
}
} // namespace System
namespace NuvraEngine
{
class Behaviour;
class GameObject;
class Transform;
namespace UI
{
class Button;
class Image;
class RawImage;
class Text;
} // namespace UI
} // namespace NuvraEngine

class TimedTaskEntry;
class ItemCellView;
class RewardSlot;

// One task card of the window, set by its prefab.
struct TaskCardView
{
    NuvraEngine::GameObject* root;
    NuvraEngine::GameObject* front;
    NuvraEngine::GameObject* failFace;
    NuvraEngine::GameObject* successFace;
    System::ArrayOf<NuvraEngine::GameObject*>* waitMarks;
    NuvraEngine::UI::Button* actionButton;
    NuvraEngine::UI::Text* durationText;
    NuvraEngine::UI::Text* remainingText;
    // Enabled with the success face; its child kEffectChildName is hidden at every fill.
    NuvraEngine::Behaviour* resultEffect;
    // The card's picture (kCardBackgroundName from the local image cache), the cell of the task's
    // reward and the cell's button (the reward item's tip).
    NuvraEngine::UI::RawImage* background;
    ItemCellView* rewardCell;
    NuvraEngine::UI::Button* rewardButton;

    static void RegisterClass(Runtime::ClassBuilder<TaskCardView>& builder);
};

class TimedGiftWindow;

// What the world's start-up installs for the window's model: the routine that loads a model into
// a numbered model slot under the parent and tells the window (OnModelLoaded) once it is there,
// and an animator state played on a slot. Unset: no model loads.
struct TimedGiftModelHooks
{
    System::Collections::IEnumerator* (*load)(int32_t slot, NuvraEngine::Transform* parent, uint16_t modelId,
                                              TimedGiftWindow* window) = nullptr;
    void (*playState)(int32_t slot, int32_t kind) = nullptr;
};

class TimedGiftWindow final : public WindowBase, public IGameEventListener<TimedGiftChange>
{
public:
    static constexpr int32_t kWindowId = 112;
    static constexpr float kTurnSeconds = 0.3f;
    static constexpr int32_t kSuccessSound = 1019;
    static constexpr int32_t kFailureSound = 1016;
    static constexpr const char* kEffectChildName = "Sparkle";
    static constexpr const char* kCardBackgroundName = "timed_task_card.png";
    static constexpr const char* kBackgroundName = "timed_task_back.png";
    // The item cells: the reward row, the bonus task and the current task.
    static constexpr int32_t kRewardCells = 6;
    static constexpr int32_t kBonusCell = 6;
    static constexpr int32_t kCurrentCell = 7;
    static constexpr int32_t kEmptyBonusGrade = 4;
    static constexpr int32_t kCaptionSplit = 5;
    static constexpr uint32_t kDoneText = 220036;
    static constexpr uint32_t kAvailableText = 20006;
    // The action states.
    static constexpr int32_t kActionHidden = 0;
    static constexpr int32_t kActionAvailable = 1;
    static constexpr int32_t kActionDone = 2;
    // Cached UI assets: the empty bonus cell's frame, the action button's two looks.
    static constexpr const char* kEmptyBonusFrame = "timed_task_bonus_frame";
    // The bonus and current cells' own information buttons (children of the cells' roots).
    static constexpr const char* kInfoButtonName = "InfoButton";
    static constexpr const char* kDoneButtonSprite = "timed_task_button_done";
    static constexpr const char* kAvailableButtonSprite = "timed_task_button_ready";
    // The first model: model 50001 in model slot 0 under the window's child kModelParentName,
    // placed by OnModelLoaded (scale 140, at (-28, -50, -50), turned 180 degrees about y); it
    // plays the manager's current value as its state.
    static constexpr int32_t kModelSlot = 0;
    static constexpr uint16_t kModelId = 50001;
    static constexpr const char* kModelParentName = "ModelParent";
    static constexpr float kModelScale = 140.0f;
    static constexpr float kModelPosition[3] = {-28.0f, -50.0f, -50.0f};
    static constexpr float kModelYaw = 180.0f;

    TimedGiftWindow();
    // The window's name is its object's (the prefab's): the UI manager reads the id from it.
    System::String* GetWindowName() override;
    // The timed-gift window the UI manager holds under window 112 while it is alive (null without a
    // kept UI manager).
    static TimedGiftWindow* Registered();
    // A change of the timed gifts, acted on while the window is the registered one (the whole
    // refresh only while it is shown).
    void OnGameEvent(TimedGiftChange change) override;
    // Leaves the timed gifts' changes (joined when the window is made).
    void OnDestroy();

    void Refresh();
    void RefreshCounter();
    void RefreshSlot(int32_t index);
    // The cards from the tasks, card i from task i.
    void FillCards(System::ArrayOf<TimedTaskEntry*>* tasks);
    void ApplyCardState(int32_t card, TimedTaskEntry* task);
    void HideCard(int32_t card);
    void TurnCard(int32_t card, bool success);
    // The card's remaining minutes (within the hour) and seconds to its task's end on the server
    // clock ("m:ss"), 0:00 once the end has passed.
    void UpdateCardTimer(int32_t index);
    void OnCardTurnStarted(int32_t card);
    void OnCardTurned(int32_t card, bool success);
    // Lifecycle: the manager's frame tick.
    void Update();
    // Shown: the first model's load (through the installed hooks), the full refresh, then
    // kBackgroundName from the local image cache into every background.
    void OnVisible(bool visible) override;
    // The first model is in its slot (slot, the slot's object): placed under its parent, the
    // parent's picture placeholder disabled, its state played.
    void OnModelLoaded(int32_t slot, NuvraEngine::GameObject* model);
    static void SetModelHooks(const TimedGiftModelHooks& hooks);
    static const TimedGiftModelHooks& GetModelHooks();
    // Opened with arguments (the main screen's button passes an empty list): the window reads
    // none, so it shows as OnVisible (true) shows it.
    void OnShow(System::ArrayOf<int32_t>* args) override;
    // The buttons' listeners: the close button, the pop-ups, the bonus and current cells, the
    // action button.
    void OnInit() override;
    // The current-task panel from the manager's counter reward.
    void RefreshCurrentTask();
    void OpenBonusInfo();
    void OpenCurrentInfo();
    void CloseBonusInfo();
    void CloseCurrentInfo();

    // One text per gift line (five), the counter line and the current reward's name.
    System::ArrayOf<NuvraEngine::UI::Text*>* giftTimes = nullptr;
    NuvraEngine::UI::Text* counterTime = nullptr;
    NuvraEngine::UI::Text* currentName = nullptr;
    System::ArrayOf<TaskCardView>* cards = nullptr;
    System::ArrayOf<NuvraEngine::UI::RawImage*>* backgrounds = nullptr;
    float turnDuration = kTurnSeconds;
    // The tasks of the last fill.
    System::ArrayOf<TimedTaskEntry*>* cardTasks = nullptr;

    // Item cells 0..5 the reward row, 6 the bonus task, 7 the current task; each with its button.
    System::ArrayOf<ItemCellView*>* cells = nullptr;
    System::ArrayOf<NuvraEngine::UI::Button*>* cellButtons = nullptr;
    // One per reward step.
    System::ArrayOf<NuvraEngine::GameObject*>* progressDone = nullptr;
    System::ArrayOf<NuvraEngine::GameObject*>* progressCurrent = nullptr;
    // The fixed labels and their text ids.
    System::ArrayOf<NuvraEngine::UI::Text*>* labels = nullptr;
    System::ArrayOf<uint32_t>* labelTextIds = nullptr;
    // The current-task panel.
    NuvraEngine::GameObject* currentPanel = nullptr;
    NuvraEngine::UI::Text* dateText = nullptr;
    NuvraEngine::UI::Text* captionHead = nullptr;
    NuvraEngine::UI::Text* captionTail = nullptr;
    NuvraEngine::UI::Text* progressText = nullptr;
    NuvraEngine::UI::Text* countdownText = nullptr;
    NuvraEngine::GameObject* progressReachedMark = nullptr;
    NuvraEngine::GameObject* countReachedMark = nullptr;
    // A character's panel and name; the item's panel with its grade frame, icon, name and amount.
    NuvraEngine::GameObject* filledPanel = nullptr;
    NuvraEngine::UI::Text* filledNameText = nullptr;
    NuvraEngine::GameObject* plainPanel = nullptr;
    NuvraEngine::UI::Image* gradeImage = nullptr;
    NuvraEngine::UI::Image* iconImage = nullptr;
    NuvraEngine::UI::Text* nameText = nullptr;
    NuvraEngine::UI::Text* countText = nullptr;
    // The action button (its image, button and label with a shadow) and the hint beside it.
    NuvraEngine::GameObject* actionButtonObject = nullptr;
    NuvraEngine::UI::Text* actionLabel = nullptr;
    NuvraEngine::GameObject* hintObject = nullptr;
    // The window's close button (back to the window before it).
    NuvraEngine::UI::Button* closeButton = nullptr;
    // The information pop-ups of the bonus and the current task, and their close buttons.
    NuvraEngine::GameObject* bonusInfo = nullptr;
    NuvraEngine::GameObject* currentInfo = nullptr;
    NuvraEngine::UI::Button* bonusInfoClose = nullptr;
    NuvraEngine::UI::Button* currentInfoClose = nullptr;
    // The accumulated time last shown.
    uint32_t hours = 0;
    uint32_t minutes = 0;
    uint32_t seconds = 0;
    // The first model has been placed in its slot (its state follows the manager's value).
    bool modelShown = false;

    static void RegisterClass(Runtime::ClassBuilder<TimedGiftWindow>& builder);

private:
    void StartModel();
    const TaskCardView* CardAt(int32_t card) const;
    ItemCellView* CellAt(int32_t index) const;
    NuvraEngine::UI::Button* CellButtonAt(int32_t index) const;
    void RefreshBonusCell();
    void RefreshRewardRow();
    void RefreshProgress();
    void RefreshAction();
    bool InfoOpen() const;
};

// Window 112 by the name of its tasks.
using TimedTaskWindow = TimedGiftWindow;

// Registers the window's classes (the gifts views' entry calls it); later calls do nothing.
void RegisterTimedGiftWindowClasses();
