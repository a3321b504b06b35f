// OptionRowA: a line of the ranking window's option list (the ranking manager's options,
// RankingMgr::GetOption). A line keeps its index and the option of it (kind 0 past the list) and
// shows it in the option line look (OptionLineLook): kind 0 hides the root and leaves the rest as
// it was, kind 1 the first marker, kind 2 the second marker coloured by the flag, other kinds
// leave the markers; the label and the button's one listener then follow the option: a press
// runs the callback of the option the row was bound with (a hidden row keeps the earlier one),
// with the row's object, the option's value and flag. GetIndex is -1 until the first fill. A missing widget is skipped. Main thread.
// Block 3 of the game's features.
#pragma once

#include "engine/ui/UIBehaviour.h"
#include "game/ui/IListItem.h"
#include "game/features/optionmenu/OptionMenuMgr.h"

#include <cstdint>

namespace NuvraEngine::UI
{
class Button;
class Image;
class Text;
} // namespace NuvraEngine::UI

class OptionRowA final : public NuvraEngine::UI::UIBehaviour, public IListItem
{
public:
    void Fill(int32_t line) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }
    int32_t GetIndex() const { return index; }

    NuvraEngine::GameObject* root = nullptr;
    NuvraEngine::GameObject* firstMarker = nullptr;
    NuvraEngine::UI::Image* secondMarker = nullptr;
    NuvraEngine::UI::Text* label = nullptr;
    NuvraEngine::UI::Button* button = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<OptionRowA>& builder);

private:
    MenuOption option{};
    int32_t index = -1;
};

// Registers the row (after the option menu's classes); later calls do nothing.
void RegisterOptionRowAClasses();
