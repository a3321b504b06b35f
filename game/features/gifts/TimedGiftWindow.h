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
// task list are left as they were. Main thread.
// Block 10 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

namespace System
{
template <class T>
class ArrayOf;
}
namespace NuvraEngine
{
class Behaviour;
class GameObject;
namespace UI
{
class Button;
class RawImage;
class Text;
} // namespace UI
} // namespace NuvraEngine

class TimedTaskEntry;
class ItemCellView;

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

class TimedGiftWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 112;
    static constexpr float kTurnSeconds = 0.3f;
    static constexpr int32_t kSuccessSound = 1019;
    static constexpr int32_t kFailureSound = 1016;
    static constexpr const char* kEffectChildName = "Sparkle";
    static constexpr const char* kCardBackgroundName = "timed_task_card.png";
    static constexpr const char* kBackgroundName = "timed_task_back.png";

    TimedGiftWindow() {}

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
    // Shown: the full refresh, then kBackgroundName from the local image cache into every
    // background.
    void OnVisible(bool visible) override;

    // One text per gift line (five), the counter line and the current reward's name.
    System::ArrayOf<NuvraEngine::UI::Text*>* giftTimes = nullptr;
    NuvraEngine::UI::Text* counterTime = nullptr;
    NuvraEngine::UI::Text* currentName = nullptr;
    System::ArrayOf<TaskCardView>* cards = nullptr;
    System::ArrayOf<NuvraEngine::UI::RawImage*>* backgrounds = nullptr;
    float turnDuration = kTurnSeconds;
    // The tasks of the last fill.
    System::ArrayOf<TimedTaskEntry*>* cardTasks = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<TimedGiftWindow>& builder);

private:
    const TaskCardView* CardAt(int32_t card) const;
};

// Window 112 by the name of its tasks.
using TimedTaskWindow = TimedGiftWindow;

// Registers the window's classes (RegisterTimedGiftClasses calls it); later calls do nothing.
void RegisterTimedGiftWindowClasses();
