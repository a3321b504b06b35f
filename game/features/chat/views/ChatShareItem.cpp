/*
 * Collects the cells of a pooled share line and hands them to the chat window, which fills them.
 * Gather builds the cell array from the line's children, and Fill passes that array on as it
 * stands, without gathering first. A cell's Show switches its parts on and off as a group.
 */
#include "game/features/chat/views/ChatShareItem.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/features/chat/ChatMgr.h"
#include "game/features/chat/views/ChatWindow.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"

#include <vector>

namespace
{
template <class T>
T* ShareCellPart(NuvraEngine::Transform* cell, const char* name)
{
    NuvraEngine::Transform* child = cell->Find(System::String::NewUtf8(name));
    return NuvraEngine::Object::op_Implicit(child) ? child->GetComponent<T>() : nullptr;
}

// A part that is null or destroyed is skipped, so a cell may lack a frame or a badge.
void ShowShareCellPart(NuvraEngine::Component* part, bool shown)
{
    if (NuvraEngine::Object::op_Implicit(part))
        part->get_gameObject()->SetActive(shown);
}
} // namespace

// In a gathered cell the button sits on the root object itself, so hiding the button's object also
// hides everything below it. The other parts have their own active state set as well, so showing
// the cell again has to go through all six.
void ChatShareCell::Show(bool shown) const
{
    ShowShareCellPart(button, shown);
    ShowShareCellPart(icon, shown);
    ShowShareCellPart(frame, shown);
    ShowShareCellPart(badge, shown);
    ShowShareCellPart(label, shown);
    ShowShareCellPart(kindBadge, shown);
}

void ChatShareCell::RegisterClass(Runtime::ClassBuilder<ChatShareCell>& builder)
{
    builder.Field("root", &ChatShareCell::root, Runtime::kFieldPublic);
    builder.Field("button", &ChatShareCell::button, Runtime::kFieldPublic);
    builder.Field("icon", &ChatShareCell::icon, Runtime::kFieldPublic);
    builder.Field("frame", &ChatShareCell::frame, Runtime::kFieldPublic);
    builder.Field("badge", &ChatShareCell::badge, Runtime::kFieldPublic);
    builder.Field("label", &ChatShareCell::label, Runtime::kFieldPublic);
    builder.Field("kindBadge", &ChatShareCell::kindBadge, Runtime::kFieldPublic);
}

// Children without a button are passed over and do not use up a place. With seven children of
// which the second has no button, the cells are children 0, 2, 3, 4 and 5, and child 6 is not
// reached.
void ChatShareItem::Gather()
{
    NuvraEngine::Transform* line = get_transform();
    std::vector<ChatShareCell> found;
    for (int32_t i = 0; i < line->get_childCount() && static_cast<int32_t>(found.size()) < kCellsPerLine; ++i)
    {
        NuvraEngine::Transform* child = line->GetChild(i);
        auto* button = child->GetComponent<NuvraEngine::UI::Button>();
        if (!NuvraEngine::Object::op_Implicit(button))
            continue;
        // The values follow the member order of ChatShareCell, so a change to that order has to be
        // made here too.
        found.push_back({child->get_gameObject(), button, ShareCellPart<NuvraEngine::UI::Image>(child, "Icon"),
                         ShareCellPart<NuvraEngine::UI::Image>(child, "Frame"),
                         ShareCellPart<NuvraEngine::UI::Image>(child, "Badge"),
                         ShareCellPart<NuvraEngine::UI::Text>(child, "Label"),
                         ShareCellPart<NuvraEngine::UI::Image>(child, "KindBadge")});
    }
    // The array is made once the number of cells is known; a line with no buttons gets an empty
    // array, not null.
    cells = System::ArrayOf<ChatShareCell>::New(static_cast<int32_t>(found.size()));
    for (size_t i = 0; i < found.size(); ++i)
        cells->At(static_cast<int32_t>(i)) = found[i];
}

void ChatShareItem::Fill(int32_t index)
{
    if (ChatWindow* window = ChatWindow::Find())
        window->FillShareLine(index, cells);
}

NuvraEngine::GameObject* ChatShareItem::GetGameObject()
{
    return get_gameObject();
}

void ChatShareItem::RegisterClass(Runtime::ClassBuilder<ChatShareItem>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("cells", &ChatShareItem::cells, Runtime::kFieldPublic);
}
