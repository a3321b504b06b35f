/*
 * Binds a pooled system row to its text and lets the chat window fill it, looking the parts up
 * when the row has none.
 */
#include "game/features/chat/views/ChatSystemItem.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/features/chat/ChatMgr.h"
#include "game/features/chat/views/ChatWindow.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"

void ChatSystemView::RegisterClass(Runtime::ClassBuilder<ChatSystemView>& builder)
{
    builder.Field("first", &ChatSystemView::first, Runtime::kFieldPublic);
    builder.Field("root", &ChatSystemView::root, Runtime::kFieldPublic);
    builder.Field("text", &ChatSystemView::text, Runtime::kFieldPublic);
    builder.Field("last", &ChatSystemView::last, Runtime::kFieldPublic);
}

// Sets root and text; first and last stay null from the constructor. A row without a "Text" child
// keeps a null text and is not searched again while root lives, since Fill tests root alone.
void ChatSystemItem::Gather()
{
    view.root = get_gameObject();
    NuvraEngine::Transform* text = get_transform()->Find(System::String::NewUtf8("Text"));
    view.text = NuvraEngine::Object::op_Implicit(text) ? text->GetComponent<NuvraEngine::UI::Text>() : nullptr;
}

// The lookup runs even when no window is found, so the row is ready for the next fill.
void ChatSystemItem::Fill(int32_t index)
{
    // The parts are not stored with the row: a pooled clone finds them when first filled.
    if (!NuvraEngine::Object::op_Implicit(view.root))
        Gather();
    if (ChatWindow* window = ChatWindow::Find())
        window->FillSystemItem(index, view);
}

NuvraEngine::GameObject* ChatSystemItem::GetGameObject()
{
    return get_gameObject();
}

void ChatSystemItem::RegisterClass(Runtime::ClassBuilder<ChatSystemItem>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("view", &ChatSystemItem::view);
}
