// RewardListWindow: window 107, the reward steps RewardListMgr prepared for one reward id, the
// step the stored count has reached and the count itself. RewardListMgr shows it over the
// current screen (off the navigation stack) and it hides itself the same way. The step lines fill
// themselves from the manager. Owned by the UI manager's registry; main thread.
// Block 10 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

namespace NuvraEngine::UI
{
class Text;
}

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
