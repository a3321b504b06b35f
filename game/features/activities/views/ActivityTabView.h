// ActivityTabView: the component on each pooled row of window 88's tab list: line n shows the
// n-th tab kind of Window88Mgr (its entry's name on the "Label" child; for a page without a named
// entry, the title text of its page layout row), its plate (the row's own
// image) white for the current tab and grey for the others, and its button shows that tab
// (Window88Mgr::ShowWindowTab). The parts are taken from the row's own object at its first fill.
// Main thread.
// Block 9 of the game's windows.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/ui/IListItem.h"

#include <cstdint>

namespace NuvraEngine::UI
{
class Button;
class Image;
class Text;
} // namespace NuvraEngine::UI

class ActivityTabView final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    ActivityTabView() {}

    void Fill(int32_t line) override;
    NuvraEngine::GameObject* GetGameObject() override;
    // The kind the row shows (0: none).
    int32_t GetKind() const { return kind; }
    // The tab's click: that tab shown.
    void OnClick();

    NuvraEngine::UI::Button* button = nullptr;
    NuvraEngine::UI::Image* plate = nullptr;
    NuvraEngine::UI::Text* label = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<ActivityTabView>& builder);

private:
    int32_t kind = 0;
};
