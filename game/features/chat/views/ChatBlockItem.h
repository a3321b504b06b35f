// ChatBlockItem: the component on each pooled row of the chat window's block list (the settings
// panel's first page), and the row's parts (ChatBlockView). Its Fill hands the line index and
// the parts to window 103 (nothing while no chat window is registered). The parts come from the
// row's children by name (Gather, which Fill runs for a row that has none: the parts are not
// stored with a pooled clone). Main thread.
// Block 10 of the game's windows.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/ui/IListItem.h"

namespace NuvraEngine
{
class GameObject;
namespace UI
{
class Button;
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine

struct ChatBlockView
{
    NuvraEngine::GameObject* root;
    NuvraEngine::UI::Button* button;
    NuvraEngine::UI::Image* headIcon;
    NuvraEngine::UI::Text* name;
    NuvraEngine::UI::Text* level;
    NuvraEngine::UI::Text* status;

    static void RegisterClass(Runtime::ClassBuilder<ChatBlockView>& builder);
};

class ChatBlockItem final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    ChatBlockItem() : view{} {}

    // The parts from the row: its own button, "HeadIcon", "Name", "Level" and "Status".
    void Gather();
    void Fill(int32_t index) override;
    NuvraEngine::GameObject* GetGameObject() override;

    ChatBlockView view;

    static void RegisterClass(Runtime::ClassBuilder<ChatBlockItem>& builder);
};

// The line cell of window 103's block list (its six widgets: root, click target, icon, three texts).
using Window103SmallLineCell = ChatBlockItem;
