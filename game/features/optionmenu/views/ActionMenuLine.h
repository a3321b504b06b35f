// ActionMenuLine: the line cell of window 126's menu list (the share window's actions). The
// actions are the entries of the window's current source (OptionMenuWindow::Find; none
// while the window is not loaded or has no source yet). A line below their count keeps the
// entry's label and action, shows its root and the label, and its button's one listener (the
// earlier ones removed) runs the action (nothing for an entry without one); any other line hides
// its root. A missing widget is skipped. Main thread.
// Block 10 of the game's windows.
#pragma once

#include "engine/ui/UIBehaviour.h"
#include "game/ui/IListItem.h"

#include <cstdint>

namespace NuvraEngine::UI
{
class Button;
class Text;
} // namespace NuvraEngine::UI
namespace System
{
class String;
}
class MenuAction;
class OptionMenuMgr;

// The share window's manager is the option menu's (OptionMenuWindow::Find finds its window).
using ShareWindowMgr = OptionMenuMgr;

class ActionMenuLine final : public NuvraEngine::UI::UIBehaviour, public IListItem
{
public:
    void Fill(int32_t line) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }

    NuvraEngine::GameObject* root = nullptr;
    NuvraEngine::UI::Button* button = nullptr;
    NuvraEngine::UI::Text* label = nullptr;

    System::String* GetLabel() const { return shownLabel; }

    static void RegisterClass(Runtime::ClassBuilder<ActionMenuLine>& builder);

private:
    System::String* shownLabel = nullptr;
    MenuAction* action = nullptr;
};

// Registers the line (after the menu list's classes); later calls do nothing.
void RegisterActionMenuLineClasses();
