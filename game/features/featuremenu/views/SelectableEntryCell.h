// SelectableEntryCell: a line of window 134's entry list over the catalogue (EntryCatalogMgr).
// Line i shows the catalogue's entry at position i of its current category: the UI asset named
// from the row's icon group and icon id (UIMgr::GetCachedAssetByIds; none: the icon image has no
// sprite), the name text of the entry's row, its badge object active exactly while the entry carries a badge, and the selection
// look: the line of the catalogue's current entry has its name in palette colour 23 and its icon
// and badge in colour 0, every other line all three in colour 45 (each colour through its 8-bit
// form). Its button's listeners are replaced by Select, which has the catalogue select the line's
// entry. A line without an entry (past the category) is deactivated. The widgets are the line's
// children kIconName, kNameName and kBadgeName and the button on the line or its child
// kButtonName, found at the first fill when the prefab left them null; a missing one is skipped.
// Main thread.
// Block 4 of the game's features.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/ui/IListItem.h"

#include <cstdint>

namespace NuvraEngine::UI
{
class Button;
class Graphic;
class Image;
class Text;
} // namespace NuvraEngine::UI

class SelectableEntryCell final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    static constexpr int32_t kSelectedNameColour = 23;
    static constexpr int32_t kSelectedMarkColour = 0;
    static constexpr int32_t kPlainColour = 45;
    static constexpr const char* kIconName = "Icon";
    static constexpr const char* kNameName = "Name";
    static constexpr const char* kBadgeName = "Badge";
    static constexpr const char* kButtonName = "Button";

    void Fill(int32_t line) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }
    void Select();

    int32_t GetIndex() const { return index; }
    NuvraEngine::UI::Text* GetNameText() const { return nameText; }
    NuvraEngine::UI::Graphic* GetBadge() const { return badge; }
    NuvraEngine::UI::Image* GetIcon() const { return icon; }

    static void RegisterClass(Runtime::ClassBuilder<SelectableEntryCell>& builder);

private:
    void FindWidgets();

    NuvraEngine::UI::Image* icon = nullptr;
    NuvraEngine::UI::Text* nameText = nullptr;
    NuvraEngine::UI::Graphic* badge = nullptr;
    NuvraEngine::UI::Button* button = nullptr;
    int32_t index = -1;
    bool found = false;
};
