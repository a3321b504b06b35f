// The chat window's panel refresh, its two message lists and the bar's banner.
#include "game/features/chat/views/ChatWindow.h"

#include "engine/scripting/api/audio/AudioSource.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Random.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/scripting/api/events/EngineEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/data/DataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/ColorTable.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/audio/VoiceCodec.h"
#include "game/features/chat/views/ChatMessageItem.h"
#include "game/features/chat/ChatMgr.h"
#include "game/features/chat/views/ChatSystemItem.h"
#include "game/features/chat/VoiceRoutines.h"
#include "game/features/players/PlayerInfoMgr.h"
#include "game/features/chat/views/internal/ChatWindowParts.h"
#include "game/features/guild/GuildMgr.h"
#include "game/features/items/ItemTipMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/kits/tween/Tween.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <cmath>
#include <string>

// Draws the chat window from the lines ChatMgr holds. Refresh sets the panel up for the current
// channel and then gives the lists their line counts. FillMessageItem and FillSystemItem each load
// one line into the shared currentMessage, itemCount and itemActive, and the layout steps after
// them read those members, so one row must be finished before the next is begun. A row's click
// carries an index, and the OnView methods look the line up again in the tab. ShowBanner is a
// separate path that puts a single message on the bar.
const NuvraEngine::Color32 ChatWindow::kOwnBubbleColor{255, 245, 209, 255};
const NuvraEngine::Color32 ChatWindow::kBannerShadeColor{0, 0, 0, 150};
// An alpha of 1 out of 255 is practically invisible without being fully zero.
const NuvraEngine::Color32 ChatWindow::kBannerClearColor{0, 0, 0, 1};
const NuvraEngine::Color32 ChatWindow::kBannerTextColor{255, 248, 206, 255};
// Static, so the value is shared by every ChatWindow. ShowBannerMessage sets it and
// ApplyBannerColors reads it, also when the banner's timer ends.
NuvraEngine::Color ChatWindow::bannerNameColor{1.0f, 1.0f, 1.0f, 1.0f};

namespace
{
// The alignment of a text anchored at the middle of its left (right) edge.
constexpr int32_t kMiddleLeft = 3;
constexpr int32_t kMiddleRight = 5;
// The content colour of plain lines and the system lines' text colour.
constexpr NuvraEngine::Color32 kLineTextColor{150, 82, 54, 255};
constexpr NuvraEngine::Color32 kSystemTextColor{202, 248, 255, 255};
// The banner's sender by title: 2 and 1 have colours of their own, others are white.
constexpr NuvraEngine::Color32 kTitle2NameColor{247, 242, 83, 255};
constexpr NuvraEngine::Color32 kTitle1NameColor{62, 219, 241, 255};
// A line's time as "HH:mm" (24 hours, two digits each).
System::String* ChatClockText(const System::DateTime& time)
{
    const int32_t hour = time.GetHour();
    const int32_t minute = time.GetMinute();
    // The digits are split by hand to keep leading zeros: 9:05 gives 0 and 9, then 0 and 5, so
    // "09:05". The array has no terminator, which is why the length 5 is passed along.
    const char text[] = {static_cast<char>('0' + hour / 10), static_cast<char>('0' + hour % 10), ':',
                         static_cast<char>('0' + minute / 10), static_cast<char>('0' + minute % 10)};
    return System::String::NewUtf8(text, 5);
}
constexpr const char* kTierPrefix = "T";
constexpr const char* kSystemSenderOpen = "[";
constexpr const char* kSystemSenderClose = "] ";
constexpr const char* kBannerChannelOpen = "[";
constexpr const char* kBannerChannelClose = "]";

bool ActiveInHierarchy(NuvraEngine::GameObject* object)
{
    return ChatWindowParts::Live(object) && object->get_activeInHierarchy();
}

// The live check comes first because get_gameObject is called on the component right after it.
template <class T>
bool ActiveInHierarchyOf(T* component)
{
    return ChatWindowParts::Live(component) && component->get_gameObject()->get_activeInHierarchy();
}

System::String* Utf8(const char* text)
{
    return System::String::NewUtf8(text);
}

uint32_t PlayerId()
{
    return static_cast<uint32_t>(PlayerDataMgr::get_Instance()->GetPlayerId());
}

// A text id formatted with one number.
System::String* TextWithNumber(uint32_t id, int32_t number)
{
    // The number is boxed since the text's arguments travel as an array of objects.
    auto* args = System::ArrayOf<System::Object*>::New(1);
    args->At(0) = Runtime::Box<int32_t>(number);
    return TextUtil::GetText(id, args);
}

// The bubble's parts face the reader: turned about the vertical axis (180 degrees) for other
// players' lines, unturned for the player's own (a pooled row may have shown another's before).
void FaceReader(const ChatMessageView& view, bool turned)
{
    const NuvraEngine::Vector3 angles{0.0f, turned ? 180.0f : 0.0f, 0.0f};
    NuvraEngine::Component* parts[] = {view.bubble,     view.contentText, view.timeText,
                                       view.nameText,   view.linkButton,  view.voiceButton,
                                       ChatWindowParts::Live(view.voiceIcon) ? view.voiceIcon->get_transform() : nullptr};
    // A part already facing that way is left alone (a turn notifies the part's whole subtree).
    for (NuvraEngine::Component* part : parts)
        if (ChatWindowParts::Live(part))
        {
            NuvraEngine::Transform* transform = part->get_transform();
            const NuvraEngine::Quaternion q = transform->get_localRotation();
            // A half turn about the vertical axis is the quaternion (0, 1, 0, 0) and no turn is
            // (0, 0, 0, 1), so the part faces the right way when y or w is close to 1. The
            // absolute value is needed because q and -q stand for the same rotation.
            const float facing = turned ? std::fabs(q.y) : std::fabs(q.w);
            // The x and z tests catch a part tilted about another axis, which the facing value
            // alone could let through within its tolerance.
            if (facing < 0.999999f || std::fabs(q.x) > 1e-6f || std::fabs(q.z) > 1e-6f)
                transform->set_localEulerAngles(angles);
        }
}

void SetSize(NuvraEngine::Component* component, float width, float height)
{
    if (!ChatWindowParts::Live(component))
        return;
    // A component whose transform is not a RectTransform has no sizeDelta and is left as it is.
    if (auto* rect = Runtime::As<NuvraEngine::RectTransform>(component->get_transform()); ChatWindowParts::Live(rect))
        rect->set_sizeDelta(NuvraEngine::Vector2{width, height});
}

// The grade colour of a shared line's row: items and entries by their item row's grade, heroes
// one grade up.
NuvraEngine::Color SharedLineColor(const ChatMessage& message)
{
    DataMgr* data = DataMgr::get_Instance();
    switch (message.kind)
    {
    case 4:
        return ColorTable::GetGradeColor(data->GetItem(message.itemRow.id).grade);
    case 5:
        return ColorTable::GetGradeColor(data->GetItem(message.entryRow.id).grade);
    default:
    {
        const bool hero = message.heroRows != nullptr && message.heroRows->GetLength() > 0;
        // A hero of grade 3 gives colour grade 4. A line without hero rows falls back to grade 1,
        // and the length test keeps At(0) off an empty array.
        return ColorTable::GetGradeColor(1 + (hero ? data->GetCharacter(message.heroRows->At(0).id).grade : 0));
    }
    }
}
// An unplayed voice line's pulse: three loops of 0.8 s in which the fill dips to 0.9 and back.
constexpr int32_t kUnplayedPulses = 3;
constexpr float kUnplayedPulseSeconds = 0.8f;
constexpr float kUnplayedPulseDepth = 0.1f;

// The tween's getter. A destroyed image reads as 0 instead of being touched, since the tween may
// outlive its row.
void UnplayedFillRead(System::Object* target, float* values)
{
    auto* image = static_cast<NuvraEngine::UI::Image*>(target);
    values[0] = ChatWindowParts::Live(image) ? image->get_fillAmount() : 0.0f;
}

void UnplayedFillWrite(System::Object* target, const float* values)
{
    auto* image = static_cast<NuvraEngine::UI::Image*>(target);
    // The tweened value is how much of the fill is missing: 0 writes a full fill of 1.0 and 0.1
    // writes 0.9. PulseUnplayed relies on this inversion when it picks its start value.
    if (ChatWindowParts::Live(image))
        image->set_fillAmount(1.0f - values[0]);
}
} // namespace

// The arrays get their fixed sizes here, one slot for each tab, toggle or phrase. voicePulses maps
// an image's instance id to its running pulse, so that StopPulse can find it when the row is
// reused.
ChatWindow::ChatWindow()
    : channelTabs(System::ArrayOf<NuvraEngine::UI::Toggle*>::New(kTabCount)),
      channelUnreadMarks(System::ArrayOf<NuvraEngine::GameObject*>::New(kTabCount)),
      voiceAutoPlayToggles(System::ArrayOf<NuvraEngine::UI::Toggle*>::New(kAutoPlayToggleCount)),
      settingsTabs(System::ArrayOf<NuvraEngine::UI::Toggle*>::New(kSettingsTabCount)),
      channelFilterToggles(System::ArrayOf<NuvraEngine::UI::Toggle*>::New(kFilterToggleCount)),
      extrasTabs(System::ArrayOf<NuvraEngine::UI::Toggle*>::New(kExtrasPageCount)),
      phraseTexts(System::ArrayOf<NuvraEngine::UI::Text*>::New(ChatMgr::kPhraseCount)),
      phraseMarks(System::ArrayOf<NuvraEngine::GameObject*>::New(ChatMgr::kPhraseCount)),
      voicePulses(Runtime::New<System::Collections::Generic::Dictionary<int32_t, DG::Tweening::Tween*>>())
{
}

// The colour of a channel's title and of its tag on the banner. A channel outside 1 to 6, such as
// one without a colour of its own, gets the near-white default.
NuvraEngine::Color ChatWindow::ChannelColor(int32_t channel)
{
    switch (channel)
    {
    case 1: return ColorTable::FromBytes(247, 242, 83, 255);
    case 2: return ColorTable::FromBytes(241, 118, 44, 255);
    case 3: return ColorTable::FromBytes(80, 226, 147, 255);
    case 4: return ColorTable::FromBytes(112, 160, 255, 255);
    case 5: return ColorTable::FromBytes(255, 142, 150, 255);
    case 6: return ColorTable::FromBytes(62, 219, 241, 255);
    default: return ColorTable::FromBytes(245, 245, 245, 255);
    }
}

// ---- The panel.

void ChatWindow::Refresh()
{
    if (!ActiveInHierarchy(chatPanel))
        return;
    // Switched on first for each channel and switched off again below for the system channel, so a
    // change of tab cannot leave the previous tab's state behind.
    if (ChatWindowParts::Live(messageListCover))
        messageListCover->set_raycastTarget(true);
    const int32_t channel = GetCurrentChannel();
    if (channel == ChatMgr::kPrivateChannel)
    {
        ShowInputRow(true);
        ShowConversationPanel(true);
        ChatWindowParts::SetText(panelChannelText, GameUtil::GetTypeText2(channel));
    }
    else if (channel == ChatMgr::kSystemChannel)
    {
        if (ChatWindowParts::Live(messageListCover))
            messageListCover->set_raycastTarget(false);
        // The system channel is for reading, so it has neither an input row nor a conversation
        // panel.
        ShowInputRow(false);
        ShowConversationPanel(false);
        ChatWindowParts::SetText(panelChannelText, GameUtil::GetTypeText2(channel));
    }
    else
    {
        ShowInputRow(true);
        ShowConversationPanel(false);
    }
    ChatWindowParts::SetText(channelTitleText, GameUtil::GetTypeText2(channel));
    ChatWindowParts::SetColor(channelTitleText, ChannelColor(channel));
    UpdateUnreadMarks(channel);
    UpdateInputMode();
    // The lists come last, after the rest of the panel has been set for the channel.
    RefreshLists();
}

void ChatWindow::RefreshLists()
{
    RefreshMessageList();
    RefreshConversationList();
    RefreshSystemList();
    RefreshShareList();
}

void ChatWindow::UpdateUnreadMarks(int32_t channel)
{
    if (ChatMgr::IsChannelUnread(ChatMgr::kPrivateChannel))
        ChatMgr::SetChannelUnread(0, false);
    // The channel on screen counts as read. Its flag is cleared before the marks are drawn below,
    // so its own mark goes out in the same pass. The All tab keeps its flag at index 0.
    ChatMgr::SetChannelUnread(channel == ChatMgr::kAllTab ? 0 : channel, false);
    // The loop stops at the shorter of the array and kTabCount, and a null array skips it.
    for (int32_t i = 0; channelUnreadMarks != nullptr && i < channelUnreadMarks->GetLength() && i < kTabCount; ++i)
        ChatWindowParts::Show(channelUnreadMarks->At(i), ChatMgr::IsChannelUnread(i));
}

// True as soon as one channel's flag is set. It reads the flags in ChatMgr, not the marks on
// screen, so it also works while the panel is hidden.
bool ChatWindow::HasUnread()
{
    for (int32_t i = 0; i < ChatMgr::kChannelCount; ++i)
    {
        if (ChatMgr::IsChannelUnread(i))
            return true;
    }
    return false;
}

void ChatWindow::ShowNoticeMessage()
{
    TextUtil::ShowTip(ChatMgr::kMessageStyle, TextUtil::GetText(kNoticeText));
}

void ChatWindow::SendTestRequests()
{
    static constexpr uint32_t kTestIds[] = {110063, 110064, 110046};
    for (int32_t i = 0; i < 3; ++i)
    {
        // The id is written before Send, as the packet's content. Each of the three rounds draws
        // anew, so the same id may go out more than once.
        PacketCodec::WriteUInt32(kTestIds[NuvraEngine::Random::RandomRangeInt(0, 3)]);
        NetClient::Send(250, 4, false);
    }
}


// ---- The message lists.

void ChatWindow::RefreshMessageList()
{
    if (!ActiveInHierarchyOf(messageList))
        return;
    ChatMgr* chat = ChatMgr::get_Instance();
    messageList->ResetToStart();
    const int32_t channel = GetCurrentChannel();
    int32_t count = 0;
    if (channel == ChatMgr::kAllTab)
        count = chat->GetMergedCount();
    else if (channel == ChatMgr::kPrivateChannel)
    {
        // 255 is the byte value for no conversation; the first one is shown instead.
        if (selectedConversation == 255)
            selectedConversation = 0;
        count = chat->GetConversationCount(selectedConversation);
    }
    else
        count = chat->GetChannelCount(channel);
    // The count is set before the items are refreshed, so that rows are filled against the new
    // number of lines.
    messageList->SetLineCount(count);
    messageList->RefreshItems();
}

void ChatWindow::RefreshSystemList()
{
    if (!ActiveInHierarchyOf(systemList))
        return;
    if (GetCurrentChannel() == ChatMgr::kSystemChannel)
    {
        systemList->ResetToStart();
        systemList->SetLineCount(ChatMgr::get_Instance()->GetChannelCount(ChatMgr::kSystemChannel));
    }
    // Runs on other tabs as well: FillSystemItem then finds that the system tab is not open and
    // hides its rows.
    systemList->RefreshItems();
}

void ChatWindow::ScrollToTop()
{
    ScrollToItem(0);
}

void ChatWindow::ScrollToItem(int32_t index)
{
    if (ChatWindowParts::Live(messageList))
        messageList->ScrollToLine(index);
    Refresh();
}

// Loads the line at index into currentMessage, decides whether the row shows at all, and passes it
// to FillMessageView. A negative index leaves the row untouched, and one past the end gives an
// empty message on the All and channel tabs, which hides the row.
void ChatWindow::FillMessageItem(int32_t index, ChatMessageView view)
{
    if (index < 0)
        return;
    ChatMgr* chat = ChatMgr::get_Instance();
    itemActive = true;
    const int32_t channel = GetCurrentChannel();
    if (channel == ChatMgr::kAllTab)
    {
        itemCount = chat->GetMergedCount();
        currentMessage = index < itemCount ? chat->GetMergedMessage(index) : ChatMessage::Empty();
    }
    else if (channel == ChatMgr::kPrivateChannel)
    {
        const int32_t conversation = chat->FindConversation(chat->GetPartnerId());
        // The narrowing to one byte turns -1 into 255, the value that RefreshMessageList replaces
        // with conversation 0.
        selectedConversation = static_cast<uint8_t>(conversation);
        if (index < chat->GetConversationCount(conversation))
        {
            itemCount = chat->GetConversationCount(conversation);
            currentMessage = chat->GetPrivateMessage(conversation, index);
        }
    }
    else
    {
        itemCount = chat->GetChannelCount(channel);
        currentMessage = index < itemCount ? chat->GetChannelMessage(channel, index) : ChatMessage::Empty();
    }
    // System lines belong to the other list, which FillSystemItem fills, so on the system tab this
    // list's rows are hidden even when there is text.
    if (itemCount == 0 || System::String::IsNullOrEmpty(currentMessage.text) || channel == ChatMgr::kSystemChannel)
        itemActive = false;
    FillMessageView(itemActive, view, index);
}

// Fills a pooled row from currentMessage. The parts that depend on the line's kind are first
// hidden and then shown again by its case, so nothing stays from the line the row held before. The
// final steps depend on order: system lines hide parts that earlier steps showed, and the bubble
// is measured after its text is set.
void ChatWindow::FillMessageView(bool shown, const ChatMessageView& view, int32_t index)
{
    ChatWindowParts::Show(view.root, shown);
    ChatWindowParts::Show(view.background, shown);
    ChatWindowParts::ShowPart(view.contentText, shown);
    ChatWindowParts::ShowPart(view.nameText, shown);
    ChatWindowParts::ShowPart(view.headIcon, shown);
    ChatWindowParts::ShowPart(view.bubble, shown);
    ChatWindowParts::ShowPart(view.headButton, shown);
    if (!shown)
        return;
    // A reference, not a copy: the head icon values filled in further down are visible through m
    // too.
    const ChatMessage& m = currentMessage;
    const int32_t channel = GetCurrentChannel();
    ChatWindowParts::ShowPart(view.voiceButton, false);
    ChatWindowParts::ShowPart(view.linkButton, false);
    ChatWindowParts::Show(view.linkMark, false);
    // The content is set once, to the kind's text (empty for the others): each change of a text
    // marks its layout again.
    const bool shared = m.kind == 4 || m.kind == 6;
    ChatWindowParts::SetColor(view.contentText, shared ? SharedLineColor(m) : kLineTextColor.ToColor());
    switch (m.kind)
    {
    case 1:
        ChatWindowParts::SetText(view.contentText, ChatMgr::FormatEmoticons(m.text));
        break;
    case 2:
        ChatWindowParts::SetText(view.contentText, m.text);
        // The voice parts are set up after the text; for the other kinds the voice button stays
        // hidden as set above.
        ShowVoiceContent(view, index, channel);
        break;
    case 4:
    case 6:
        ChatWindowParts::SetText(view.contentText, m.text);
        ChatWindowParts::ShowPart(view.linkButton, true);
        break;
    case 5:
    {
        // The visible text of an entry line is built from the item's name and the entry's value,
        // not from m.text. That text must still not be empty, since FillMessageItem hides a row
        // without one.
        auto* args = System::ArrayOf<System::Object*>::New(2);
        args->At(0) = TextUtil::GetText(DataMgr::get_Instance()->GetItem(m.entryRow.id).nameText);
        args->At(1) = Runtime::Box<int32_t>(m.entryRow.value);
        ChatWindowParts::SetText(view.contentText, TextUtil::GetText(ChatMgr::kEntryShareText, args));
        ChatWindowParts::ShowPart(view.linkButton, true);
        break;
    }
    case 7:
    case 8:
        ChatWindowParts::SetText(view.contentText, ChatMgr::FormatEmoticons(m.text));
        ChatWindowParts::ShowPart(view.linkButton, true);
        break;
    default:
        ChatWindowParts::SetText(view.contentText, System::String::GetEmpty());
        break;
    }
    // Called for each kind, also those without a link, because it removes the listener the row's
    // button may still have.
    BindLink(view, index, m.kind);

    System::String* name = PacketCodec::CleanFixedString(m.sender.name);
    System::String* ranked = GameUtil::FormatTypedText(m.sender.byte2, name, true);
    if (channel == ChatMgr::kAllTab)
    {
        // The All tab mixes channels, so the name carries its channel's tag. The player's own name
        // is right-aligned by LayoutBubble and takes the tag in front, while others are
        // left-aligned and take it behind, which keeps the name itself at the outer edge.
        System::String* tag = GameUtil::GetTypeText(m.channel);
        ChatWindowParts::SetText(view.nameText, m.senderId == PlayerId() ? System::String::Concat(tag, ranked)
                                                            : System::String::Concat(ranked, tag));
    }
    else
        ChatWindowParts::SetText(view.nameText, ranked);
    // Inside the private tab the head button is hidden. The same private line seen in the All tab
    // goes through the other branch and keeps its head.
    if (channel != ChatMgr::kAllTab && m.channel == ChatMgr::kPrivateChannel)
        ChatWindowParts::ShowPart(view.headButton, false);
    else
    {
        ChatWindowParts::ShowPart(view.bubble, itemActive);
        // A sender without a head icon shows its class's (the summary's class, level, head id
        // and head variant are its first byte and 16-bit values, then title and tier bytes).
        if (currentMessage.sender.value2 == 0)
        {
            // A class byte of 2 gives head id 3 with variant 1. The values are written to the
            // window's currentMessage, where GetHeadSprite picks them up below.
            currentMessage.sender.value2 = static_cast<uint16_t>(currentMessage.sender.byte1 + 1);
            currentMessage.sender.value3 = 1;
        }
        if (ChatWindowParts::Live(view.headIcon))
            view.headIcon->set_sprite(GameUtil::GetHeadSprite(currentMessage.sender.value2, currentMessage.sender.value3));
    }
    ChatWindowParts::SetText(view.timeText, ChatClockText(m.receivedAt));
    // A tier byte of 3 shows "T3"; 0 means no tier and clears the text a reused row may still
    // have.
    ChatWindowParts::SetText(view.tierText, m.sender.byte3 != 0
                                   ? System::String::Concat(Utf8(kTierPrefix), System::Number::ToString(static_cast<int32_t>(m.sender.byte3)))
                                   : System::String::GetEmpty());
    // A system line in the All tab shows no bubble, content, time or head. This must come after
    // the kind and head steps, which switch some of these parts on.
    if (m.channel == ChatMgr::kSystemChannel)
    {
        ChatWindowParts::ShowPart(view.contentText, false);
        ChatWindowParts::ShowPart(view.bubble, false);
        ChatWindowParts::ShowPart(view.headButton, false);
        ChatWindowParts::ShowPart(view.timeText, false);
        ChatWindowParts::Show(view.linkMark, false);
    }
    // Must follow the content text, whose preferred width decides the size of the bubble.
    LayoutBubble(view);
    if (ChatWindowParts::Live(view.headButton))
        GameUtil::BindClickInt(view.headButton,
                               static_cast<NuvraEngine::Events::EngineAction1<int32_t>*>(System::Delegate::Of<&ChatWindow::OnSenderHead>(
                                   Runtime::ClassOf<NuvraEngine::Events::EngineAction1<int32_t>>(), this)),
                               index);
}

// The index counts within the list on screen, so ChatMgr is told which tab that is before the
// message is selected.
void ChatWindow::OnSenderHead(int32_t index)
{
    ChatMgr* chat = ChatMgr::get_Instance();
    chat->SetCurrentTab(GetCurrentChannel());
    chat->SelectMessage(index);
}

void ChatWindow::BindLink(const ChatMessageView& view, int32_t index, uint8_t kind)
{
    // A pooled row shows another line after each refresh: its button's earlier link goes first.
    if (!ChatWindowParts::Live(view.linkButton))
        return;
    view.linkButton->get_onClick()->RemoveAllListeners();
    // Other kinds leave here with the button's listeners already removed, so a press does nothing.
    if (kind != kItemLink && kind != kEntryLink && kind != kGuildLink && kind != kPlayerLink)
        return;
    ChatMessageItem* item = ChatWindowParts::Live(view.root) ? view.root->GetComponent<ChatMessageItem>() : nullptr;
    if (!ChatWindowParts::Live(item))
        return;
    // The listener takes no argument; the row's item keeps the index and kind for OpenLink to use
    // when the button is pressed.
    item->SetLink(index, kind);
    view.linkButton->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&ChatMessageItem::OpenLink>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), item)));
}

// Opens the tip for an item link. The line is looked up again at the press, and its kind is
// checked once more, because the index may meanwhile stand for another line.
void ChatWindow::OnViewItem(int32_t index)
{
    ChatMessage line = ChatMessage::Empty();
    if (!GetTabMessage(index, line) || line.kind != kItemLink)
        return;
    // A link without an item, or with one the table does not know, would open a blank tip.
    ItemRow known{};
    if (line.itemRow.id == 0 || DataMgr::get_Instance()->GetItemTable() == nullptr ||
        !DataMgr::get_Instance()->TryGetItem(line.itemRow.id, known))
        return;
    // The sender's own item row: its rolled values and upgrades, not the bare table row.
    ItemTipMgr* tips = ItemTipMgr::get_Instance();
    tips->set_Record(TableEntryRecord::FromSlot(line.itemRow, TableEntryRecord::kNoSlot));
    tips->Show(ItemTipMode::Normal);
}

// Shows the entry of a shared line. Like the item link it reads the line afresh and gives up if
// that is no longer an entry link.
void ChatWindow::OnViewEntry(int32_t index)
{
    ChatMessage line = ChatMessage::Empty();
    if (!GetTabMessage(index, line) || line.kind != kEntryLink)
        return;
    ChatMgr::ShowEntryDetail(0, line.entryRow);
}

void ChatWindow::OnViewGuild(int32_t index)
{
    ChatMessage line = ChatMessage::Empty();
    if (!GetTabMessage(index, line) || line.value == 0)
        return;
    // The line's value is the guild's id.
    GuildMgr::SearchGuild(true, Utf8(std::to_string(static_cast<uint32_t>(line.value)).c_str()));
}

void ChatWindow::OnViewPlayer(int32_t index)
{
    ChatMessage line = ChatMessage::Empty();
    // The player's own line is ignored, as the request and the private partner are meant for
    // somebody else.
    if (!GetTabMessage(index, line) || line.senderId == PlayerId())
        return;
    ChatMgr::get_Instance()->SetPartnerId(line.senderId);
    ChatMgr::SendTargetRequest(line.senderId);
}

void ChatWindow::ShowVoiceContent(const ChatMessageView& view, int32_t index, int32_t channel)
{
    ChatMgr* chat = ChatMgr::get_Instance();
    const ChatMessage& m = currentMessage;
    ChatWindowParts::ShowPart(view.voiceButton, true);
    // The click plays the line through the row's item, which keeps its source and the index.
    ChatMessageItem* item = ChatWindowParts::Live(view.root) ? view.root->GetComponent<ChatMessageItem>() : nullptr;
    if (ChatWindowParts::Live(view.voiceButton))
    {
        // Listeners go even when the row has no item, so that a reused button cannot play an
        // earlier line.
        view.voiceButton->get_onClick()->RemoveAllListeners();
        if (ChatWindowParts::Live(item))
        {
            item->SetVoiceIndex(index);
            view.voiceButton->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
                System::Delegate::Of<&ChatMessageItem::PlayVoice>(
                    Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), item)));
        }
    }
    // A pooled row shows another line after each refresh: its fill's earlier pulse ends first.
    StopPulse(view.voiceFill);
    // Stopping a pulse leaves the fill wherever it was, for instance at 0.95, so it is set back to
    // full before a new pulse may start.
    if (ChatWindowParts::Live(view.voiceFill))
        view.voiceFill->set_fillAmount(1.0f);
    if (m.unplayed != 0)
        PulseUnplayed(view.voiceFill, kUnplayedPulses);
    ChatWindowParts::Show(view.unplayedMark, m.unplayed != 0);
    // The auto-play toggles are indexed by channel, with slot 0 for the All tab.
    const int32_t toggle = channel == ChatMgr::kAllTab ? 0 : channel;
    if (voiceAutoPlayToggles != nullptr && toggle >= 0 && toggle < voiceAutoPlayToggles->GetLength() &&
        ChatWindowParts::Live(voiceAutoPlayToggles->At(toggle)) && voiceAutoPlayToggles->At(toggle)->get_isOn() && m.unplayed != 0)
    {
        // The row's source is stored before the routine is started, as the routine is given
        // nothing but the index.
        playingVoiceSource = view.voiceSource;
        chat->MarkVoicePlayed(m, index);
        // The mark was shown just above for an unplayed line; auto-play counts it as heard at
        // once.
        ChatWindowParts::Show(view.unplayedMark, false);
        CoroutineMgr::StartRoutine(PlayVoiceRoutine(index));
    }
    if (ChatWindowParts::Live(view.voiceSource))
        view.voiceSource->set_enabled(false);
    // The cast drops any fraction: 4.9 seconds shows as 4.
    const int32_t seconds = static_cast<int32_t>(VoiceCodec::SecondsForLength(m.voiceLength));
    ChatWindowParts::SetText(view.voiceSecondsText, TextWithNumber(kSecondsText, seconds));
}

// Starts the pulse that draws the eye to an unplayed voice line. An image has at most one pulse on
// record, so a running one is stopped before the new one is stored under the image's id.
void ChatWindow::PulseUnplayed(NuvraEngine::UI::Image* image, int32_t loops)
{
    if (!ChatWindowParts::Live(image))
        return;
    StopPulse(image);
    // The tween starts from the value UnplayedFillRead returns. A fill of 0 lets it run from 0 to
    // 0.1, which UnplayedFillWrite turns into a fill from 1.0 to 0.9. Starting from a fill of 1
    // would show an empty image.
    image->set_fillAmount(0.0f);
    const float end[1] = {kUnplayedPulseDepth};
    DG::Tweening::Tween* pulse =
        DG::Tweening::DOTween::To(image, &UnplayedFillRead, &UnplayedFillWrite, end, 1, kUnplayedPulseSeconds);
    pulse->SetEase(DG::Tweening::Ease::InOutBack);
    pulse->SetLoops(loops);
    // The end callback gets an object of its own that holds the image, so it does not depend on
    // the window's current row.
    pulse->OnComplete(static_cast<DG::Tweening::TweenCallback*>(
        System::Delegate::Of<&VoicePulseEnd::Done>(Runtime::ClassOf<DG::Tweening::TweenCallback>(),
                                                   Runtime::New<VoicePulseEnd>(image))));
    voicePulses->Set(image->GetInstanceID(), pulse);
}

void ChatWindow::StopPulse(NuvraEngine::UI::Image* image)
{
    if (!ChatWindowParts::Live(image))
        return;
    DG::Tweening::Tween* pulse = nullptr;
    if (!voicePulses->TryGetValue(image->GetInstanceID(), pulse))
        return;
    // The entry goes even if the tween has already ended. Kill(false) stops a running tween where
    // it is, without jumping to its end, so its completion callback does not run.
    voicePulses->Remove(image->GetInstanceID());
    if (pulse != nullptr && pulse->IsActive())
        pulse->Kill(false);
}

// Places and sizes the bubble by who sent the line. The player's own lines sit on the right in
// their own colour and without a head button; the others sit on the left in white.
void ChatWindow::LayoutBubble(const ChatMessageView& view)
{
    const bool own = currentMessage.senderId == PlayerId();
    FaceReader(view, !own);
    if (ChatWindowParts::Live(view.contentText))
        view.contentText->set_alignment(kMiddleLeft);
    if (!own)
    {
        if (ChatWindowParts::Live(view.nameText))
            view.nameText->set_alignment(kMiddleLeft);
        ChatWindowParts::SetColor(view.bubble, NuvraEngine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    }
    else
    {
        ChatWindowParts::ShowPart(view.headButton, false);
        if (ChatWindowParts::Live(view.nameText))
            view.nameText->set_alignment(kMiddleRight);
        ChatWindowParts::SetColor(view.bubble, kOwnBubbleColor.ToColor());
    }
    const float preferred = ChatWindowParts::Live(view.contentText) ? view.contentText->get_preferredWidth() : 0.0f;
    // The bubble follows its text within fixed limits, so a very short text still gets a proper
    // bubble and a long one cannot outgrow the list.
    const float w = std::clamp(preferred, kBubbleMinWidth, kBubbleMaxWidth);
    float x = 0.0f;
    if (GetCurrentChannel() == ChatMgr::kPrivateChannel)
        x = own ? (410.0f - w) * 0.5f + 100.0f : (w - 410.0f) * 0.5f - 75.0f;
    else
        x = own ? (590.0f - w) * 0.5f : (w - 590.0f) * 0.5f;
    if (ChatWindowParts::Live(view.bubbleRoot))
        view.bubbleRoot->get_transform()->set_localPosition(NuvraEngine::Vector3{x, -10.0f, 0.0f});
    SetSize(view.bubble, w, 80.0f);
    SetSize(view.bubbleLine, w, 3.0f);
    // The text is 40 narrower than the bubble, which leaves room for a margin around it.
    SetSize(view.contentText, w - 40.0f, 40.0f);
}

// Fills one row of the system list. Away from the system tab nothing is loaded and the row is
// hidden, whatever currentMessage still holds from the other list.
void ChatWindow::FillSystemItem(int32_t index, ChatSystemView view)
{
    if (index < 0)
        return;
    ChatMgr* chat = ChatMgr::get_Instance();
    itemActive = true;
    const bool systemTab = GetCurrentChannel() == ChatMgr::kSystemChannel;
    if (systemTab)
    {
        itemCount = chat->GetChannelCount(ChatMgr::kSystemChannel);
        currentMessage =
            index < itemCount ? chat->GetChannelMessage(ChatMgr::kSystemChannel, index) : ChatMessage::Empty();
    }
    const bool shown = itemCount != 0 && !System::String::IsNullOrEmpty(currentMessage.text) && systemTab;
    itemActive = shown;
    ChatWindowParts::Show(view.root, shown);
    ChatWindowParts::ShowPart(view.text, shown);
    if (!shown || currentMessage.channel != ChatMgr::kSystemChannel)
        return;
    ChatWindowParts::SetColor(view.text, kSystemTextColor.ToColor());
    System::String* sender = PacketCodec::CleanFixedString(currentMessage.sender.name);
    // A line without a sender shows its bare text. With the sender "Guide" and the text "hello"
    // the row reads "[Guide] hello".
    if (System::String::IsNullOrEmpty(sender))
        ChatWindowParts::SetText(view.text, currentMessage.text);
    else
        ChatWindowParts::SetText(view.text, System::String::Concat(
                                   System::String::Concat(Utf8(kSystemSenderOpen), sender),
                                   System::String::Concat(Utf8(kSystemSenderClose), currentMessage.text)));
}

// ---- The bar's banner.

void ChatWindow::ShowBanner(const ChatMessage& message)
{
    ChatMgr* chat = ChatMgr::get_Instance();
    // The sender becomes the private partner, the player whom a send on the private tab then
    // addresses.
    chat->SetPartnerId(message.senderId);
    System::String* channelName = System::String::Concat(
        System::String::Concat(Utf8(kBannerChannelOpen), GameUtil::GetTypeText2(message.channel)),
        Utf8(kBannerChannelClose));
    ChatWindowParts::SetText(bannerChannelText, channelName);
    ChatWindowParts::SetColor(bannerContentText, kBannerTextColor.ToColor());
    ChatWindowParts::SetText(bannerContentText, System::String::GetEmpty());
    // System lines and channels the player has hidden bring up the strip with an empty content
    // text and start no timed display.
    if (message.channel == ChatMgr::kSystemChannel || chat->IsChannelHidden(message.channel))
    {
        ChatWindowParts::Show(barMessageStrip, true);
        return;
    }
    switch (message.kind)
    {
    case 1:
        ChatWindowParts::SetText(bannerContentText, ChatMgr::FormatEmoticons(message.text));
        break;
    case 2:
        ChatWindowParts::SetText(bannerContentText, TextUtil::GetText(kVoiceLineText));
        break;
    case 4:
    case 5:
    case 6:
        ChatWindowParts::SetText(bannerContentText, message.text);
        // Replaces the default colour set above. It is read back from the text at the end of this
        // method and handed on as the content colour.
        ChatWindowParts::SetColor(bannerContentText, SharedLineColor(message));
        break;
    default:
        ChatWindowParts::SetText(bannerContentText, message.text);
        break;
    }
    if (message.channel == ChatMgr::kPrivateChannel)
    {
        // A private message also lights its mark and switches the window to the private tab, so
        // the conversation is ready when the player opens the panel.
        ChatWindowParts::Show(privateMessageMark, true);
        SelectChannelTab(ChatMgr::kPrivateChannel);
        PlayerInfoMgr::get_Instance()->SetPrivateChatOpened(false);
    }
    ShowBannerMessage(message, ChatWindowParts::Live(bannerContentText) ? bannerContentText->get_color()
                                                           : kBannerTextColor.ToColor());
}

void ChatWindow::ShowBannerMessage(const ChatMessage& message, NuvraEngine::Color contentColor)
{
    if (!ChatWindowParts::Live(bannerRoot))
        return;
    ChatWindowParts::SetText(bannerNameText, PacketCodec::CleanFixedString(message.sender.name));
    switch (message.sender.byte2)
    {
    case 2: bannerNameColor = kTitle2NameColor.ToColor(); break;
    case 1: bannerNameColor = kTitle1NameColor.ToColor(); break;
    default: bannerNameColor = NuvraEngine::Color{1.0f, 1.0f, 1.0f, 1.0f}; break;
    }
    // The colours are kept in members because BannerHeld applies them again later, when the
    // message itself is no longer at hand.
    bannerChannelColor = ChannelColor(message.channel);
    bannerContentColor = contentColor;
    ApplyBannerColors();
    ChatWindowParts::ShowPart(bannerContentText, true);
    ChatWindowParts::Show(bannerRoot, true);
    // An earlier banner's timer is stopped without completing; otherwise its BannerHeld would run
    // in the middle of the new message's time.
    if (bannerSequence != nullptr && bannerSequence->IsActive())
        bannerSequence->Kill(false);
    bannerSequence = DG::Tweening::DOTween::Sequence();
    // An empty sequence used as a timer: with 0.5 seconds to show and 2 to hold, BannerHeld would
    // run after 2.5 seconds.
    bannerSequence->AppendInterval(bannerShowSeconds + bannerHoldSeconds);
    bannerSequence->OnComplete(static_cast<DG::Tweening::TweenCallback*>(
        System::Delegate::Of<&ChatWindow::BannerHeld>(Runtime::ClassOf<DG::Tweening::TweenCallback>(), this)));
}

// Writes the stored banner colours to their parts. Called at the start and the end of the timed
// display, so it must depend on members alone and give the same result both times.
void ChatWindow::ApplyBannerColors()
{
    ChatWindowParts::SetColor(bannerNameText, bannerNameColor);
    ChatWindowParts::SetColor(bannerBackground, kBannerShadeColor.ToColor());
    ChatWindowParts::SetColor(bannerShade, kBannerClearColor.ToColor());
    ChatWindowParts::SetColor(bannerChannelText, bannerChannelColor);
    ChatWindowParts::SetColor(bannerContentText, bannerContentColor);
}

// Runs when the banner's time is over. It restores the colours and keeps the content visible; it
// does not hide the banner.
void ChatWindow::BannerHeld()
{
    ApplyBannerColors();
    ChatWindowParts::ShowPart(bannerContentText, true);
}
