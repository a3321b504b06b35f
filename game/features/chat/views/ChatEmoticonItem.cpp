/*
 * Collects the clickable cells of one emoticon line and passes them to the chat window for
 * filling. Gather builds the cell array from the line's children, and Fill hands that array over
 * with the line index.
 */
#include "game/features/chat/views/ChatEmoticonItem.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/features/chat/ChatMgr.h"
#include "game/features/chat/views/ChatWindow.h"
#include "platform/runtime/ClassBuilder.h"

#include <vector>

void ChatEmoticonCell::RegisterClass(Runtime::ClassBuilder<ChatEmoticonCell>& builder)
{
    builder.Field("button", &ChatEmoticonCell::button, Runtime::kFieldPublic);
    builder.Field("image", &ChatEmoticonCell::image, Runtime::kFieldPublic);
}

void ChatEmoticonItem::Gather()
{
    NuvraEngine::Transform* line = get_transform();
    std::vector<ChatEmoticonCell> found;
    // The limit counts the cells found, not the children visited, so children without a button use
    // up no place.
    for (int32_t i = 0; i < line->get_childCount() && static_cast<int32_t>(found.size()) < kCellsPerLine; ++i)
    {
        NuvraEngine::Transform* child = line->GetChild(i);
        auto* button = child->GetComponent<NuvraEngine::UI::Button>();
        if (NuvraEngine::Object::op_Implicit(button))
            found.push_back({button, child->GetComponent<NuvraEngine::UI::Image>()});
    }
    // Sized to what was found, so it can be shorter than kCellsPerLine. If only children 0 and 2
    // have buttons, they become cells 0 and 1.
    cells = System::ArrayOf<ChatEmoticonCell>::New(static_cast<int32_t>(found.size()));
    for (size_t i = 0; i < found.size(); ++i)
        cells->At(static_cast<int32_t>(i)) = found[i];
}

void ChatEmoticonItem::Fill(int32_t index)
{
    // The cells are passed as they stand; Fill does not run Gather itself.
    if (ChatWindow* window = ChatWindow::Find())
        window->FillEmoticonLine(index, cells);
}

NuvraEngine::GameObject* ChatEmoticonItem::GetGameObject()
{
    return get_gameObject();
}

void ChatEmoticonItem::RegisterClass(Runtime::ClassBuilder<ChatEmoticonItem>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("cells", &ChatEmoticonItem::cells, Runtime::kFieldPublic);
}
