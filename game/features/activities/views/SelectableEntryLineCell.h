// SelectableEntryLineCell: the line of a recycling list of SelectionListMgr's entries in window
// 88: the entry's name, the selected marker (shown on the selected entry's line), the marker of
// entries of kind 2 and the button, whose one click listener selects the line's entry. A line at
// or past the manager's count, or one whose id has no entry, is left as it is. Its parts are the
// prefab's fields; unset, they are taken at the first fill from the children "Name", "Selected",
// "Marked" and the line's own button. Main thread.
// Block 9 of the game's windows.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/ui/IListItem.h"

namespace NuvraEngine::UI
{
class Button;
class Image;
class Text;
} // namespace NuvraEngine::UI

class SelectableEntryLineCell final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    static constexpr const char* kNameChild = "Name";
    static constexpr const char* kSelectedChild = "Selected";
    static constexpr const char* kMarkedChild = "Marked";

    SelectableEntryLineCell() {}

    void Fill(int32_t line) override;
    NuvraEngine::GameObject* GetGameObject() override;

    NuvraEngine::UI::Text* nameText = nullptr;
    NuvraEngine::GameObject* selectedMarker = nullptr;
    NuvraEngine::UI::Image* kindMarker = nullptr;
    NuvraEngine::UI::Button* button = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<SelectableEntryLineCell>& builder);

private:
    void TakeParts();
};
