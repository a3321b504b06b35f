// RewardListWindow: window 107, the reward steps RewardListMgr prepared for one reward id, the
// step the stored count has reached and the count itself. RewardListMgr shows it over the
// current screen (off the navigation stack) and it hides itself the same way. The step lines
// (RewardStepLine) fill themselves from the manager; the step panel (RewardStepPanel) shows the
// step the count has reached. Owned by the UI manager's registry; main thread.
// Block 10 of the game's windows.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/ui/IListItem.h"
#include "game/ui/WindowBase.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
namespace UI
{
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine

// One line of window 107's step list: step `line` of RewardListMgr, the count it is reached at
// (its threshold), the icon and name of the item it gives, and the mark shown on the step the
// stored count has reached (the manager's highlight index). A line past the steps shows nothing
// (its texts empty, icon and mark hidden). Its parts are set by the line's layout; a missing
// part is skipped.
class RewardStepLine final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    void Fill(int32_t line) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }

    NuvraEngine::UI::Text* threshold = nullptr;
    NuvraEngine::UI::Image* icon = nullptr;
    NuvraEngine::UI::Text* itemName = nullptr;
    NuvraEngine::GameObject* mark = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<RewardStepLine>& builder);
};

// Window 107's step panel: the step the stored count has reached (the manager's highlight index)
// with its text (the panel's text formatted with the step's threshold) and the icon of the item
// it gives. Without such a step (a count of 0, or past every step) the panel hides itself. The
// text's row is the layout's; a missing part is skipped.
class RewardStepPanel final : public NuvraEngine::MonoBehaviour
{
public:
    void Refresh();

    NuvraEngine::UI::Text* stepText = nullptr;
    NuvraEngine::UI::Image* rewardIcon = nullptr;
    uint32_t textId = 0;

    static void RegisterClass(Runtime::ClassBuilder<RewardStepPanel>& builder);
};

class LoopScrollList;

class RewardListWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 107;

    RewardListWindow() {}

    System::String* GetWindowName() override;
    void OnInit() override;
    void OnVisible(bool visible) override;

    // The step panel on the step the count reached (the manager's highlight index) and the count
    // text.
    void RefreshStepInfo();
    void OnClose();
    int32_t GetHighlightedStep() const { return highlightedStep; }

    LoopScrollList* stepList = nullptr;
    RewardStepPanel* stepPanel = nullptr;
    NuvraEngine::UI::Text* countText = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<RewardListWindow>& builder);

private:
    int32_t highlightedStep = -1;
};

void RegisterRewardListWindowClasses();
