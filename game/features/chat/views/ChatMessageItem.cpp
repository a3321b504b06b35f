/*
 * Binds a pooled message row to its widgets and passes clicks on it back to the chat window. Fill
 * looks the parts up when the row has none, then lets the window write a line into them. The voice
 * index, link index and link kind are left on the row through its setters, and the click handlers
 * hand them back, so a click acts on what was last stored there. The window is looked up anew for
 * every fill and click; without one, no line is filled and no click acts.
 */
#include "game/features/chat/views/ChatMessageItem.h"

#include "engine/scripting/api/audio/AudioSource.h"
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
// Takes a slash-separated path such as "Head/HeadIcon" and turns whatever the engine counts as
// missing into a plain nullptr, so that the two helpers below can simply compare with nullptr.
NuvraEngine::Transform* MessageItemChild(NuvraEngine::Transform* row, const char* path)
{
    NuvraEngine::Transform* child = row->Find(System::String::NewUtf8(path));
    return NuvraEngine::Object::op_Implicit(child) ? child : nullptr;
}

// A missing child gives null, while the result of GetComponent is passed on unchecked. Code that
// uses a part therefore tests it with op_Implicit first, as PlayVoice does with the unplayed mark.
template <class T>
T* MessageItemPart(NuvraEngine::Transform* row, const char* path)
{
    NuvraEngine::Transform* child = MessageItemChild(row, path);
    return child != nullptr ? child->GetComponent<T>() : nullptr;
}

NuvraEngine::GameObject* MessageItemObject(NuvraEngine::Transform* row, const char* path)
{
    NuvraEngine::Transform* child = MessageItemChild(row, path);
    return child != nullptr ? child->get_gameObject() : nullptr;
}
} // namespace

// The fields are registered in the order ChatMessageView declares them. A new part needs a member
// there, a line here and a lookup in Gather.
void ChatMessageView::RegisterClass(Runtime::ClassBuilder<ChatMessageView>& builder)
{
    builder.Field("root", &ChatMessageView::root, Runtime::kFieldPublic);
    builder.Field("background", &ChatMessageView::background, Runtime::kFieldPublic);
    builder.Field("headButton", &ChatMessageView::headButton, Runtime::kFieldPublic);
    builder.Field("headIcon", &ChatMessageView::headIcon, Runtime::kFieldPublic);
    builder.Field("tierText", &ChatMessageView::tierText, Runtime::kFieldPublic);
    builder.Field("bubbleRoot", &ChatMessageView::bubbleRoot, Runtime::kFieldPublic);
    builder.Field("bubble", &ChatMessageView::bubble, Runtime::kFieldPublic);
    builder.Field("bubbleLine", &ChatMessageView::bubbleLine, Runtime::kFieldPublic);
    builder.Field("timeText", &ChatMessageView::timeText, Runtime::kFieldPublic);
    builder.Field("nameText", &ChatMessageView::nameText, Runtime::kFieldPublic);
    builder.Field("contentText", &ChatMessageView::contentText, Runtime::kFieldPublic);
    builder.Field("voiceButton", &ChatMessageView::voiceButton, Runtime::kFieldPublic);
    builder.Field("voiceIcon", &ChatMessageView::voiceIcon, Runtime::kFieldPublic);
    builder.Field("voiceFill", &ChatMessageView::voiceFill, Runtime::kFieldPublic);
    builder.Field("unplayedMark", &ChatMessageView::unplayedMark, Runtime::kFieldPublic);
    builder.Field("voiceSecondsText", &ChatMessageView::voiceSecondsText, Runtime::kFieldPublic);
    builder.Field("voiceSource", &ChatMessageView::voiceSource, Runtime::kFieldPublic);
    builder.Field("linkButton", &ChatMessageView::linkButton, Runtime::kFieldPublic);
    builder.Field("linkMark", &ChatMessageView::linkMark, Runtime::kFieldPublic);
}

// Setting view.root also marks the row as gathered, because Fill tests root alone. A child that is
// missing at this moment leaves its field null and is not looked for again while root lives.
void ChatMessageItem::Gather()
{
    NuvraEngine::Transform* row = get_transform();
    view.root = get_gameObject();
    view.background = MessageItemObject(row, "Background");
    view.headButton = MessageItemPart<NuvraEngine::UI::Button>(row, "Head");
    view.headIcon = MessageItemPart<NuvraEngine::UI::Image>(row, "Head/HeadIcon");
    view.tierText = MessageItemPart<NuvraEngine::UI::Text>(row, "Head/Tier");
    view.bubbleRoot = MessageItemObject(row, "Bubble");
    view.bubble = MessageItemPart<NuvraEngine::UI::Image>(row, "Bubble");
    view.bubbleLine = MessageItemPart<NuvraEngine::UI::Graphic>(row, "Bubble/BubbleLine");
    view.timeText = MessageItemPart<NuvraEngine::UI::Text>(row, "Bubble/Time");
    view.nameText = MessageItemPart<NuvraEngine::UI::Text>(row, "Bubble/Name");
    view.contentText = MessageItemPart<NuvraEngine::UI::Text>(row, "Bubble/Content");
    view.voiceButton = MessageItemPart<NuvraEngine::UI::Button>(row, "Bubble/Voice");
    view.voiceIcon = MessageItemObject(row, "Bubble/Voice/VoiceIcon");
    view.voiceFill = MessageItemPart<NuvraEngine::UI::Image>(row, "Bubble/Voice/VoiceFill");
    view.unplayedMark = MessageItemObject(row, "Bubble/Voice/Unplayed");
    view.voiceSecondsText = MessageItemPart<NuvraEngine::UI::Text>(row, "Bubble/Voice/Seconds");
    view.voiceSource = GetComponent<NuvraEngine::AudioSource>();
    view.linkButton = MessageItemPart<NuvraEngine::UI::Button>(row, "Bubble/Link");
    view.linkMark = MessageItemObject(row, "Bubble/LinkMark");
}

void ChatMessageItem::Fill(int32_t index)
{
    // The parts are not stored with the row: a pooled clone finds them when first filled.
    if (!NuvraEngine::Object::op_Implicit(view.root))
        Gather();
    if (ChatWindow* window = ChatWindow::Find())
        window->FillMessageItem(index, view);
}

// The stored index is resolved at the click, against the tab that is on then: 4 means the fifth
// line of that tab. The window records the line as played; hiding the mark here updates this row
// at once, without a refill.
void ChatMessageItem::PlayVoice()
{
    ChatWindow* window = ChatWindow::Find();
    if (window == nullptr)
        return;
    window->PlayVoiceLine(voiceIndex, view.voiceSource);
    if (NuvraEngine::Object::op_Implicit(view.unplayedMark))
        view.unplayedMark->SetActive(false);
}

// The kind picks the handler and the index goes along unchanged: after SetLink(12,
// ChatWindow::kGuildLink) a click calls OnViewGuild(12). Index and kind belong together, which is
// why SetLink sets both. A kind that matches none of the four does nothing.
void ChatMessageItem::OpenLink()
{
    ChatWindow* window = ChatWindow::Find();
    if (window == nullptr)
        return;
    if (linkKind == ChatWindow::kItemLink)
        window->OnViewItem(linkIndex);
    else if (linkKind == ChatWindow::kEntryLink)
        window->OnViewEntry(linkIndex);
    else if (linkKind == ChatWindow::kGuildLink)
        window->OnViewGuild(linkIndex);
    else if (linkKind == ChatWindow::kPlayerLink)
        window->OnViewPlayer(linkIndex);
}

NuvraEngine::GameObject* ChatMessageItem::GetGameObject()
{
    return get_gameObject();
}

void ChatMessageItem::RegisterClass(Runtime::ClassBuilder<ChatMessageItem>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("view", &ChatMessageItem::view);
    builder.Field("voiceIndex", &ChatMessageItem::voiceIndex);
    builder.Field("linkIndex", &ChatMessageItem::linkIndex);
    builder.Field("linkKind", &ChatMessageItem::linkKind);
    builder.Method<&ChatMessageItem::PlayVoice>("PlayVoice");
    builder.Method<&ChatMessageItem::OpenLink>("OpenLink");
}
