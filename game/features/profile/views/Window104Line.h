// Window104Line: the line adapter of window 104's lists (the mail rows, the attachment slots and
// the recipient rows). It holds the line's widgets, set by the line's layout, and has window 104
// (the window registered under 104 when it is a MailWindow) fill them for the line
// (MailWindow::FillItem, which tells the kind of line by its root's name); while no such window
// is registered a fill leaves the line as it is. Main thread.
// Block 10 of the game's windows.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/ui/IListItem.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
namespace UI
{
class Button;
class Text;
class Toggle;
} // namespace UI
} // namespace NuvraEngine

class Window104Line final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    void Fill(int32_t index) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }

    NuvraEngine::GameObject* root = nullptr;
    NuvraEngine::UI::Text* title = nullptr;
    NuvraEngine::UI::Text* time = nullptr;
    NuvraEngine::UI::Button* iconButton = nullptr;
    NuvraEngine::GameObject* highlight = nullptr;
    NuvraEngine::GameObject* marker = nullptr;
    NuvraEngine::UI::Toggle* toggle = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<Window104Line>& builder);
};
