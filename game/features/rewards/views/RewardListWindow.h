// RewardListWindow: window 107, the reward steps RewardListMgr prepared for one reward id, the
// step the stored count has reached and the count itself. RewardListMgr shows it over the
// current screen (off the navigation stack) and it hides itself the same way. The step lines
// (RewardStepLine) fill themselves from the manager. Owned by the UI manager's registry; main
// thread.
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

class LoopScrollList;

class RewardListWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 107;

    RewardListWindow() {}

    System::String* GetWindowName() override;
    void OnInit() override;
    void OnVisible(bool visible) override;

    // The count text; the step the count reached is the manager's highlight index.
    void RefreshStepInfo();
    void OnClose();
    int32_t GetHighlightedStep() const { return highlightedStep; }

    LoopScrollList* stepList = nullptr;
    NuvraEngine::UI::Text* countText = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<RewardListWindow>& builder);

private:
    int32_t highlightedStep = -1;
};

void RegisterRewardListWindowClasses();
