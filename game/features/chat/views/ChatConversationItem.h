// ChatConversationItem: the component on each pooled row of the chat window's conversation list,
// and the row's parts (ChatConversationView), kept as one value that the window fills. Its Fill
// hands the line index and the parts to window 103 (nothing while no chat window is registered).
// The parts come from the row's children by name (Gather, which Fill runs for a row that has
// none: the parts are not stored with a pooled clone). Main thread.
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

// A conversation row's parts, in the order the prefab stores them (the last is not filled).
struct ChatConversationView
{
    NuvraEngine::GameObject* root;
    NuvraEngine::UI::Button* selectButton;
    NuvraEngine::GameObject* selectedMark;
    NuvraEngine::UI::Image* headIcon;
    NuvraEngine::UI::Text* tierText;
    NuvraEngine::GameObject* unreadMark;
    NuvraEngine::GameObject* deleteRoot;
    NuvraEngine::UI::Button* deleteItemButton;
    NuvraEngine::Object* last;

    static void RegisterClass(Runtime::ClassBuilder<ChatConversationView>& builder);
};

class ChatConversationItem final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    ChatConversationItem() : view{} {}

    // The parts from the row: the row's own button, "Selected", "HeadIcon", "Tier", "Unread" and
    // "Delete" (with the button "DeleteButton" under it).
    void Gather();
    void Fill(int32_t index) override;
    NuvraEngine::GameObject* GetGameObject() override;

    ChatConversationView view;

    static void RegisterClass(Runtime::ClassBuilder<ChatConversationItem>& builder);
};
