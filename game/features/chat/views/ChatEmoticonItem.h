// ChatEmoticonItem: the component on each pooled line of the chat window's emoticon grid, and the
// line's cells (ChatEmoticonCell: a button and its image; seven to a line). Its Fill hands the
// line index and the cells to window 103 (nothing while no chat window is registered). The cells
// come from the prefab, or from the line's children in their order (Gather): each child with a
// button is a cell, its image on the same object. Main thread.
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
} // namespace UI
} // namespace NuvraEngine

struct ChatEmoticonCell
{
    NuvraEngine::UI::Button* button;
    NuvraEngine::UI::Image* image;

    static void RegisterClass(Runtime::ClassBuilder<ChatEmoticonCell>& builder);
};

class ChatEmoticonItem final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    static constexpr int32_t kCellsPerLine = 7;

    void Gather();
    void Fill(int32_t index) override;
    NuvraEngine::GameObject* GetGameObject() override;

    System::ArrayOf<ChatEmoticonCell>* cells = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<ChatEmoticonItem>& builder);
};

// The line adapter of window 103's emoticon grid (seven cells a line).
using Window103LineA = ChatEmoticonItem;
