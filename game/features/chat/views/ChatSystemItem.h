// ChatSystemItem: the component on each pooled row of the chat window's system list (channel 6),
// and the row's parts (ChatSystemView: the row and its text between two parts the fill does not
// use). Its Fill hands the line index and the parts to window 103 (nothing while no chat window
// is registered), gathering them first for a row that has none. Main thread.
// Block 10 of the game's windows.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/ui/IListItem.h"

namespace NuvraEngine
{
class GameObject;
namespace UI
{
class Text;
}
} // namespace NuvraEngine

struct ChatSystemView
{
    NuvraEngine::Object* first;
    NuvraEngine::GameObject* root;
    NuvraEngine::UI::Text* text;
    NuvraEngine::Object* last;

    static void RegisterClass(Runtime::ClassBuilder<ChatSystemView>& builder);
};

class ChatSystemItem final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    ChatSystemItem() : view{} {}

    // The parts from the row: the row itself and its child "Text".
    void Gather();
    void Fill(int32_t index) override;
    NuvraEngine::GameObject* GetGameObject() override;

    ChatSystemView view;

    static void RegisterClass(Runtime::ClassBuilder<ChatSystemItem>& builder);
};
