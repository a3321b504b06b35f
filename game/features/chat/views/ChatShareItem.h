// ChatShareItem: the component on each pooled line of the chat window's share list, and the
// line's cells (ChatShareCell: the cell's object, its button, icon, grade frame, badge, label
// and kind badge; five to a line). Its Fill hands the line index and the cells to window 103
// (nothing while no chat window is registered). The cells come from the prefab, or from the
// line's children in their order (Gather): each child with a button is a cell, its parts the
// child's children "Icon", "Frame", "Badge", "Label" and "KindBadge". Main thread.
// Block 10 of the game's windows.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/ui/IListItem.h"
#include "platform/runtime/System/ArrayOf.h"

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

struct ChatShareCell
{
    NuvraEngine::GameObject* root;
    NuvraEngine::UI::Button* button;
    NuvraEngine::UI::Image* icon;
    NuvraEngine::UI::Image* frame;
    NuvraEngine::UI::Image* badge;
    NuvraEngine::UI::Text* label;
    NuvraEngine::UI::Image* kindBadge;

    // Hides (or shows) the objects of the six parts from the button on.
    void Show(bool shown) const;

    static void RegisterClass(Runtime::ClassBuilder<ChatShareCell>& builder);
};

class ChatShareItem final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    static constexpr int32_t kCellsPerLine = 5;

    void Gather();
    void Fill(int32_t index) override;
    NuvraEngine::GameObject* GetGameObject() override;

    System::ArrayOf<ChatShareCell>* cells = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<ChatShareItem>& builder);
};

// The line adapter of window 103's share grid (five cells a line).
using Window103LineB = ChatShareItem;
