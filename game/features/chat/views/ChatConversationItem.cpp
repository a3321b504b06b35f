/*
 * Gives the chat window the widgets of one pooled conversation row. Gather resolves child paths
 * into the view through three small lookup helpers, and Fill passes that view with the line index
 * to the window, which decides what the row shows. The lookup runs once per row, and root being
 * set marks it as done.
 */
#include "game/features/chat/views/ChatConversationItem.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/features/chat/ChatMgr.h"
#include "game/features/chat/views/ChatWindow.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"

namespace
{
// Turns the engine's own object test into a plain nullptr, so the two helpers below can use an
// ordinary pointer comparison.
NuvraEngine::Transform* ConversationChild(NuvraEngine::Transform* row, const char* path)
{
    NuvraEngine::Transform* child = row->Find(System::String::NewUtf8(path));
    return NuvraEngine::Object::op_Implicit(child) ? child : nullptr;
}

// Null can mean that the child is missing or that it lacks the component; the caller cannot tell
// which.
template <class T>
T* ConversationPart(NuvraEngine::Transform* row, const char* path)
{
    NuvraEngine::Transform* child = ConversationChild(row, path);
    return child != nullptr ? child->GetComponent<T>() : nullptr;
}

// For parts that are needed as whole objects and not for one component on them.
NuvraEngine::GameObject* ConversationObject(NuvraEngine::Transform* row, const char* path)
{
    NuvraEngine::Transform* child = ConversationChild(row, path);
    return child != nullptr ? child->get_gameObject() : nullptr;
}
} // namespace

void ChatConversationView::RegisterClass(Runtime::ClassBuilder<ChatConversationView>& builder)
{
    builder.Field("root", &ChatConversationView::root, Runtime::kFieldPublic);
    builder.Field("selectButton", &ChatConversationView::selectButton, Runtime::kFieldPublic);
    builder.Field("selectedMark", &ChatConversationView::selectedMark, Runtime::kFieldPublic);
    builder.Field("headIcon", &ChatConversationView::headIcon, Runtime::kFieldPublic);
    builder.Field("tierText", &ChatConversationView::tierText, Runtime::kFieldPublic);
    builder.Field("unreadMark", &ChatConversationView::unreadMark, Runtime::kFieldPublic);
    builder.Field("deleteRoot", &ChatConversationView::deleteRoot, Runtime::kFieldPublic);
    builder.Field("deleteItemButton", &ChatConversationView::deleteItemButton, Runtime::kFieldPublic);
    // Registered like the other fields, although Gather leaves it untouched; it stays null from
    // the constructor unless something else sets it.
    builder.Field("last", &ChatConversationView::last, Runtime::kFieldPublic);
}

void ChatConversationItem::Gather()
{
    NuvraEngine::Transform* row = get_transform();
    view.root = get_gameObject();
    view.selectButton = GetComponent<NuvraEngine::UI::Button>();
    view.selectedMark = ConversationObject(row, "Selected");
    view.headIcon = ConversationPart<NuvraEngine::UI::Image>(row, "HeadIcon");
    view.tierText = ConversationPart<NuvraEngine::UI::Text>(row, "Tier");
    view.unreadMark = ConversationObject(row, "Unread");
    view.deleteRoot = ConversationObject(row, "Delete");
    // The path goes through the "Delete" child, so a row without that child has both deleteRoot
    // and deleteItemButton null.
    view.deleteItemButton = ConversationPart<NuvraEngine::UI::Button>(row, "Delete/DeleteButton");
}

void ChatConversationItem::Fill(int32_t index)
{
    // The parts are not stored with the row: a pooled clone finds them when first filled.
    if (!NuvraEngine::Object::op_Implicit(view.root))
        Gather();
    // With no window found the row keeps its previous look, but its parts are gathered already and
    // the next Fill can use them at once.
    if (ChatWindow* window = ChatWindow::Find())
        window->FillConversationItem(index, view);
}

NuvraEngine::GameObject* ChatConversationItem::GetGameObject()
{
    return get_gameObject();
}

void ChatConversationItem::RegisterClass(Runtime::ClassBuilder<ChatConversationItem>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("view", &ChatConversationItem::view);
}
