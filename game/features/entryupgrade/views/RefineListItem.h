// RefineListItem: one line of window 32's entry list. A line within the manager's entries shows
// the entry's icon, its grade's frame, the selection mark when it is the selected entry, its
// kind's level label when it has a level and the numbered badge of its stage (hidden for stage
// 0); a line past the entries shows the empty grade-0 frame alone. A click on a line within the
// entries selects it (ItemRefineWindow::SelectEntry). Its widgets are found by name under the
// line on its first fill. Main thread.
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

class RefineListItem final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    static constexpr const char* kFrameName = "Frame";
    static constexpr const char* kIconName = "Icon";
    static constexpr const char* kMarkName = "Selected";
    static constexpr const char* kStepName = "Step";
    static constexpr const char* kBadgeName = "Badge";
    static constexpr const char* kButtonName = "Button";

    void Fill(int32_t index) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }
    // The click on the line shown last.
    void OnClick();
    int32_t GetShownIndex() const { return shownIndex; }

    static void RegisterClass(Runtime::ClassBuilder<RefineListItem>& builder);

private:
    void Bind();

    bool bound = false;
    int32_t shownIndex = -1;
    NuvraEngine::UI::Image* frame = nullptr;
    NuvraEngine::UI::Image* icon = nullptr;
    NuvraEngine::GameObject* mark = nullptr;
    NuvraEngine::UI::Text* step = nullptr;
    NuvraEngine::UI::Image* badge = nullptr;
    NuvraEngine::UI::Button* button = nullptr;
};

// Window 32's entry cell.
using Window32EntryCell = RefineListItem;
