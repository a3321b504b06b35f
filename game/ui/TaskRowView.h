// TaskRowView: the component on each row of a task list. It holds the row's task id and its
// widgets, gathered once from the row's children by name: the "Description" and "Progress"
// texts, the reward slots "Reward1" to "Reward<kMaxRewards>" (each with an "Icon" image and a
// "Count" text), the "Claim" button and the "Claimable" and "Claimed" objects; a missing part
// stays null and what needs it does nothing. A press of the claim button calls the row's
// callback with task id * 10 + kClaimButton. As a row of a recycling list, Fill hands the data
// index and the row's object to the fill handler its list's owner installed (nothing without
// one). SetState shows the progress text for states 0 and 1, the claimable object for 1, the
// claimed object for 2 and nothing for 255. Main thread.
// Panels and scroll lists of the game.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/ui/IListItem.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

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

class TaskRowView : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    static constexpr int32_t kMaxRewards = 4;
    static constexpr int32_t kClaimButton = 1;
    static constexpr int32_t kHiddenState = 255;

    using Callback = void (*)(int32_t value);
    using FillHandler = void (*)(int32_t index, NuvraEngine::GameObject* row);

    void Fill(int32_t index) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }

    // The widgets from the row's children; later calls do nothing.
    void Bind();
    void SetFillHandler(FillHandler handler) { fillHandler = handler; }
    void SetCallback(Callback value) { callback = value; }
    // The claim button's press (bound once by Bind).
    void OnClaimPressed() { Press(kClaimButton); }
    void Press(int32_t buttonIndex);
    void SetState(int32_t state);

    uint16_t taskId = 0;
    NuvraEngine::UI::Text* description = nullptr;
    NuvraEngine::UI::Text* progress = nullptr;
    System::ArrayOf<NuvraEngine::GameObject*>* rewardSlots = nullptr;
    System::ArrayOf<NuvraEngine::UI::Image*>* rewardIcons = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* rewardCounts = nullptr;
    NuvraEngine::UI::Button* claimButton = nullptr;
    NuvraEngine::GameObject* claimable = nullptr;
    NuvraEngine::GameObject* claimed = nullptr;
    int32_t state = kHiddenState;

    static void RegisterClass(Runtime::ClassBuilder<TaskRowView>& builder);

private:
    bool bound = false;
    Callback callback = nullptr;
    FillHandler fillHandler = nullptr;
};

// Registers the row view (and the list's classes) in the game's assembly; later calls do nothing.
void RegisterTaskRowViewClasses();
