/*
 * Connects a pooled list row to the chat window that knows its content. The row looks up its own
 * widgets once, keeps them in view, and on each Fill passes them with the line index to the
 * window, which does the actual filling. The row itself holds no chat data.
 */
#include "game/features/chat/views/ChatBlockItem.h"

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
// A missing child or component gives a null part instead of a failure, so code that uses the view
// must allow for null.
template <class T>
T* BlockItemPart(NuvraEngine::Transform* row, const char* name)
{
    NuvraEngine::Transform* child = row->Find(System::String::NewUtf8(name));
    return NuvraEngine::Object::op_Implicit(child) ? child->GetComponent<T>() : nullptr;
}
} // namespace

void ChatBlockView::RegisterClass(Runtime::ClassBuilder<ChatBlockView>& builder)
{
    builder.Field("root", &ChatBlockView::root, Runtime::kFieldPublic);
    builder.Field("button", &ChatBlockView::button, Runtime::kFieldPublic);
    builder.Field("headIcon", &ChatBlockView::headIcon, Runtime::kFieldPublic);
    builder.Field("name", &ChatBlockView::name, Runtime::kFieldPublic);
    builder.Field("level", &ChatBlockView::level, Runtime::kFieldPublic);
    builder.Field("status", &ChatBlockView::status, Runtime::kFieldPublic);
}

void ChatBlockItem::Gather()
{
    NuvraEngine::Transform* row = get_transform();
    // Gather sets root whatever children exist, which lets Fill use it as the sign that the lookup
    // has been done, even if other parts stayed null.
    view.root = get_gameObject();
    view.button = GetComponent<NuvraEngine::UI::Button>();
    view.headIcon = BlockItemPart<NuvraEngine::UI::Image>(row, "HeadIcon");
    view.name = BlockItemPart<NuvraEngine::UI::Text>(row, "Name");
    view.level = BlockItemPart<NuvraEngine::UI::Text>(row, "Level");
    view.status = BlockItemPart<NuvraEngine::UI::Text>(row, "Status");
}

void ChatBlockItem::Fill(int32_t index)
{
    // The parts are not stored with the row: a pooled clone finds them when first filled.
    if (!NuvraEngine::Object::op_Implicit(view.root))
        Gather();
    // The window is looked up on each call and not cached, so a row holds no pointer to a window
    // that has gone.
    if (ChatWindow* window = ChatWindow::Find())
        window->FillBlockItem(index, view);
}

NuvraEngine::GameObject* ChatBlockItem::GetGameObject()
{
    return get_gameObject();
}

void ChatBlockItem::RegisterClass(Runtime::ClassBuilder<ChatBlockItem>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("view", &ChatBlockItem::view);
}
