// ActivityOptionView: the component on each pooled row of window 88's option list: its button
// (whose image is tinted) and its label. Its Fill is the list's fill of the option
// (Window88Mgr::FillOption). Unset, both are taken at the first fill from the row's own object
// (its button) and its "Label" child. Main thread.
// Block 9 of the game's windows.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/ui/IListItem.h"

namespace NuvraEngine::UI
{
class Button;
class Text;
} // namespace NuvraEngine::UI

class ActivityOptionView final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    ActivityOptionView() {}

    void Fill(int32_t index) override;
    NuvraEngine::GameObject* GetGameObject() override;

    NuvraEngine::UI::Button* button = nullptr;
    NuvraEngine::UI::Text* label = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<ActivityOptionView>& builder);
};
