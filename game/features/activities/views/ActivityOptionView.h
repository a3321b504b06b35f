// ActivityOptionView: the component on each pooled row of window 88's option list: its button
// (whose image is tinted) and its label. Its Fill is the list's fill of the option
// (FillOption). Unset, both are taken at the first fill from the row's own object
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
    // The fill of Window88Mgr's option `index`: the button tinted by its look (1 dark grey; 0
    // white when selected, else grey), its label, one click listener calling
    // Window88Mgr::OnRowClicked.
    void FillOption(int32_t index);
    NuvraEngine::GameObject* GetGameObject() override;

    NuvraEngine::UI::Button* button = nullptr;
    NuvraEngine::UI::Text* label = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<ActivityOptionView>& builder);
};
