/*
 * Holds the chat's state for the session and moves lines both ways. A received line enters through
 * AddMessage, which filters it, files it in the channel lists, passes a private one to
 * AddPrivateMessage for the conversation slots and rebuilds the merged list. Outgoing text must
 * pass CheckCanSend before SendChat writes the body and NetClient sends it. Block changes and
 * player briefs work as request and reply: the request notes its kind in s_PendingBlockOp or
 * pendingQuery, and the reply's method acts on that note. Lists keep their newest line at index 0,
 * and views learn of changes from the events fired on `changes`.
 */
#include "game/features/chat/ChatMgr.h"
#include "game/features/chat/MicTestScene.h"

#include "engine/scripting/api/audio/AudioSource.h"
#include "game/features/chat/VoiceRoutines.h"
#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/Time.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/NameRules.h"
#include "game/framework/TextUtil.h"
#include "game/lib/json/JsonCodec.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/features/guild/GuildMgr.h"
#include "game/features/players/PlayerInfoMgr.h"
#include "game/features/prompts/RewardPromptUtil.h"
#include "game/features/scene/SceneMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <string>
#include <vector>

namespace
{
using IdList = System::Collections::Generic::List<uint32_t>;

System::String* OrEmpty(System::String* text)
{
    return text != nullptr ? text : System::String::GetEmpty();
}

bool IsEmptyText(const System::String* text)
{
    return text == nullptr || text->GetLength() == 0;
}

void Tip(uint32_t textId)
{
    TextUtil::ShowTip(ChatMgr::kMessageStyle, TextUtil::GetText(textId));
}

// The server's clock rather than the device's, so the times compared for the repeat wait come from
// one source.
System::DateTime ServerNow()
{
    return DataMgr::get_Instance()->GetServerNow();
}

void LogChatError(const char* text)
{
    NuvraEngine::Debug::LogError(System::String::NewUtf8(text));
}

} // namespace

// Length in characters of the emoticon code starting at `at`, or 0 when none starts there. A code
// is '#' with one or two digits: "#5" gives 2, "#12" gives 3, and "#123" gives 3 as well, its last
// digit being plain text. `at` must lie inside the text; a '#' in last place gives 0.
int32_t ChatMgr::EmoticonCodeLength(const System::String* text, int32_t at)
{
    if (text->At(at) != u'#' || at + 1 >= text->GetLength())
        return 0;
    // Tests the upper bound itself, so asking for at + 2 on a text that ends in "#5" answers false
    // instead of reading past the end.
    auto digit = [&](int32_t i) { return i < text->GetLength() && text->At(i) >= u'0' && text->At(i) <= u'9'; };
    if (!digit(at + 1))
        return 0;
    return digit(at + 2) ? 3 : 2;
}

// The id list exists from construction, because ApplyBlockChange and OnBlockChangeResult use it
// without a null test. A list that came from JSON gets that test in LoadBlockList.
ChatBlockList::ChatBlockList() : ids(Runtime::New<IdList>()) {}

void ChatBlockList::RegisterClass(Runtime::ClassBuilder<ChatBlockList>& builder)
{
    builder.Field("ids", &ChatBlockList::ids, Runtime::kFieldPublic);
}

// Value-initialises the record, so numbers are 0 and heroRows is null, then gives both texts the
// empty string. Getters return this record for a position that does not exist, which lets callers
// read the texts without a null test.
ChatMessage ChatMessage::Empty()
{
    ChatMessage message{};
    message.sender.Clear();
    message.receiver.Clear();
    message.text = System::String::GetEmpty();
    message.voiceKey = System::String::GetEmpty();
    message.itemRow = PlayerRowRecord{};
    message.entryRow = PlayerRowRecord{};
    return message;
}

// Identity of a line: channel, kind, both ids, arrival time to the tick and the text by content.
// The values, rows, voice key and unplayed mark are left out, so a voice line still equals its
// earlier copy after its mark changes.
bool ChatMessage::Equals(const ChatMessage& other) const
{
    return channel == other.channel && kind == other.kind && senderId == other.senderId &&
           receiverId == other.receiverId && receivedAt.GetTicks() == other.receivedAt.GetTicks() &&
           System::String::Equals(text, other.text);
}

void ChatMessage::RegisterClass(Runtime::ClassBuilder<ChatMessage>& builder)
{
    builder.Field("channel", &ChatMessage::channel, Runtime::kFieldPublic);
    builder.Field("sender", &ChatMessage::sender, Runtime::kFieldPublic);
    builder.Field("receiver", &ChatMessage::receiver, Runtime::kFieldPublic);
    builder.Field("kind", &ChatMessage::kind, Runtime::kFieldPublic);
    builder.Field("text", &ChatMessage::text, Runtime::kFieldPublic);
    builder.Field("voiceLength", &ChatMessage::voiceLength, Runtime::kFieldPublic);
    builder.Field("voiceKey", &ChatMessage::voiceKey, Runtime::kFieldPublic);
    builder.Field("senderId", &ChatMessage::senderId, Runtime::kFieldPublic);
    builder.Field("receiverId", &ChatMessage::receiverId, Runtime::kFieldPublic);
    builder.Field("receivedAt", &ChatMessage::receivedAt, Runtime::kFieldPublic);
    builder.Field("itemRow", &ChatMessage::itemRow, Runtime::kFieldPublic);
    builder.Field("entryRow", &ChatMessage::entryRow, Runtime::kFieldPublic);
    builder.Field("heroRows", &ChatMessage::heroRows, Runtime::kFieldPublic);
    builder.Field("value", &ChatMessage::value, Runtime::kFieldPublic);
    builder.Field("unplayed", &ChatMessage::unplayed, Runtime::kFieldPublic);
    builder.Field("value8", &ChatMessage::value8, Runtime::kFieldPublic);
}

// The channel and conversation arrays start with null slots, which EnsureChannelLists and
// EnsureConversationLists fill on first use; code that reads a slot earlier has to allow for null.
// Both wait times start at the current server time, so neither holds anything back at first.
// DataMgr must be usable by then, as ServerNow asks it for the clock.
ChatMgr::ChatMgr()
    : latestMessage(ChatMessage::Empty()),
      selectedMessage(ChatMessage::Empty()),
      merged(Runtime::New<MessageList>()),
      channels(System::ArrayOf<MessageList*>::New(kChannelCount)),
      conversations(System::ArrayOf<MessageList*>::New(kConversationCount)),
      conversationUnread(System::ArrayOf<bool>::New(kConversationCount)),
      briefs(Runtime::New<System::Collections::Generic::Dictionary<uint32_t, PlayerSummary>>()),
      pendingText(System::String::GetEmpty()),
      pendingTargetName(System::String::GetEmpty()),
      lastSentText(System::String::GetEmpty()),
      partners(Runtime::New<IdList>()),
      mutedUntil(ServerNow()),
      channelHidden(System::ArrayOf<bool>::New(kChannelCount)),
      channelOption(System::ArrayOf<bool>::New(kChannelCount)),
      blockRequestIds(Runtime::New<IdList>()),
      blockList(Runtime::New<ChatBlockList>()),
      voiceCooldownUntil(ServerNow()),
      voiceKey(System::String::GetEmpty()),
      voiceBaseAddress(System::String::GetEmpty()),
      playingSources(Runtime::New<System::Collections::Generic::List<NuvraEngine::AudioSource*>>()),
      phrases(System::ArrayOf<System::String*>::New(kPhraseCount))
{
}

void ChatMgr::OnInit()
{
    LoadBlockList();
}

// Puts the session state back to its start by replacing the lists instead of clearing them, so a
// pointer to an old list taken before the call no longer follows the chat. The Reset event is
// fired last, when the fields are already cleared and listeners can read them.
void ChatMgr::Reset()
{
    selectedLine = -1;
    // The channel marks are static, so replacing the instance's own arrays does not touch them and
    // they need their own loop.
    for (bool& unread : s_ChannelUnread)
        unread = false;
    merged = Runtime::New<MessageList>();
    channels = System::ArrayOf<MessageList*>::New(kChannelCount);
    conversations = System::ArrayOf<MessageList*>::New(kConversationCount);
    conversationUnread = System::ArrayOf<bool>::New(kConversationCount);
    latestMessage = ChatMessage::Empty();
    selectedMessage = ChatMessage::Empty();
    partnerBrief.Clear();
    briefs = Runtime::New<System::Collections::Generic::Dictionary<uint32_t, PlayerSummary>>();
    pendingQuery = 0;
    partnerReady = false;
    partnerId = 0;
    repeatCount = 0;
    partners = Runtime::New<IdList>();
    mutedUntil = ServerNow();
    blockedBriefs = nullptr;
    lastTextChannel = 0;
    // The stored preference is not read again.
    blockList = Runtime::New<ChatBlockList>();
    ResetChannelOptions();
    s_PendingBlockOp = 0;
    blockTarget = 0;
    pendingText = System::String::GetEmpty();
    pendingTargetName = System::String::GetEmpty();
    ResetVoice();
    // The window shows the all tab with empty fields again, and opens as the bar next.
    windowMode = kBarMode;
    changes.Fire(ChatChange{ChatChange::Kind::Reset});
}

uint32_t ChatMgr::OwnId()
{
    return PlayerDataMgr::get_Instance()->GetPlayerNumber();
}

// ---- Reading.

int32_t ChatMgr::GetChannelCount(int32_t channel) const
{
    // A slot that no line has reached yet is null and counts as empty. GetChannelMessage relies on
    // this: with a count of 0 no index passes its test.
    if (channel < 0 || channel >= kChannelCount || channels->At(channel) == nullptr)
        return 0;
    return channels->At(channel)->GetCount();
}

ChatMessage ChatMgr::GetChannelMessage(int32_t channel, int32_t index) const
{
    if (index < 0 || index >= GetChannelCount(channel))
        return ChatMessage::Empty();
    return channels->At(channel)->Get(index);
}

int32_t ChatMgr::GetMergedCount() const
{
    return merged->GetCount();
}

ChatMessage ChatMgr::GetMergedMessage(int32_t index) const
{
    if (index < 0 || index >= merged->GetCount())
    {
        LogChatError("The chat's merged list has no line at that position.");
        return ChatMessage::Empty();
    }
    return merged->Get(index);
}

int32_t ChatMgr::GetConversationCount(int32_t index) const
{
    // An index out of range is read as conversation 0, so this count alone does not prove that the
    // index is valid. GetPrivateMessage therefore tests the conversation's range itself before it
    // asks for the count.
    if (index < 0 || index >= kConversationCount)
        index = 0;
    MessageList* list = conversations->At(index);
    return list == nullptr ? 0 : list->GetCount();
}

ChatMessage ChatMgr::GetPrivateMessage(int32_t conversation, int32_t index) const
{
    if (conversation < 0 || conversation >= kConversationCount || index < 0 ||
        index >= GetConversationCount(conversation))
    {
        LogChatError("The chat's conversation has no line at that position.");
        return ChatMessage::Empty();
    }
    return conversations->At(conversation)->Get(index);
}

// Fills null slots only; existing lists and their lines stay. Code that calls a method on a slot
// without a null test has to run this first.
void ChatMgr::EnsureConversationLists()
{
    for (int32_t i = 0; i < kConversationCount; ++i)
    {
        if (conversations->At(i) == nullptr)
            conversations->At(i) = Runtime::New<MessageList>();
    }
}

// Keeps the arrays and their lines when both have the right length, and makes a new array only for
// one that is missing or of another length. Calling it again therefore loses no conversation.
void ChatMgr::ResetConversationSlots()
{
    if (conversations == nullptr || conversations->GetLength() != kConversationCount)
        conversations = System::ArrayOf<MessageList*>::New(kConversationCount);
    if (conversationUnread == nullptr || conversationUnread->GetLength() != kConversationCount)
        conversationUnread = System::ArrayOf<bool>::New(kConversationCount);
    EnsureConversationLists();
}

// Opens a conversation from a record without counting it as news. A partner who already has a slot
// is left alone, so no second slot appears. Records without a partner, or with the player as their
// own partner, are ignored.
void ChatMgr::OpenConversation(const ChatMessage& record)
{
    const uint32_t partner = GetConversationPartner(record);
    if (partner == 0 || partner == OwnId())
        return;
    ResetConversationSlots();
    for (int32_t i = 0; i < kConversationCount; ++i)
    {
        MessageList* list = conversations->At(i);
        // The newest line is enough to tell whose conversation a slot holds, since a slot's lines
        // share one partner.
        if (list->GetCount() != 0 && OtherParty(list->Get(0).senderId, list->Get(0).receiverId) == partner)
            return;
    }
    AddPrivateMessage(record);
    // AddPrivateMessage puts a new conversation in slot 0 and marks it unread; opening one is the
    // player's own act, so the mark is taken off again.
    conversationUnread->At(0) = false;
    // AddPrivateMessage caches a brief only when the other player is the sender. This also covers
    // a record the player sent, where the partner is the receiver.
    const PlayerSummary brief = OtherPartyBrief(record);
    if (brief.id != 0 && !briefs->ContainsKey(partner))
        briefs->Set(partner, brief);
}

void ChatMgr::EnsureChannelLists()
{
    for (int32_t i = 0; i < kChannelCount; ++i)
    {
        if (channels->At(i) == nullptr)
            channels->At(i) = Runtime::New<MessageList>();
    }
}

// Counts the slots with at least one line. It fills null slots first because the loop reads each
// list directly, which is why the method is not const.
int32_t ChatMgr::CountConversations()
{
    EnsureConversationLists();
    int32_t count = 0;
    for (int32_t i = 0; i < kConversationCount; ++i)
        count += conversations->At(i)->GetCount() > 0 ? 1 : 0;
    return count;
}

bool ChatMgr::IsConversationUnread(int32_t index) const
{
    return index >= 0 && index < kConversationCount && conversationUnread->At(index);
}

bool ChatMgr::IsChannelUnread(int32_t channel)
{
    return channel >= 0 && channel < kChannelCount && s_ChannelUnread[channel];
}

void ChatMgr::SetChannelUnread(int32_t channel, bool value)
{
    if (channel >= 0 && channel < kChannelCount)
        s_ChannelUnread[channel] = value;
}

// List 0 runs from newest to oldest, so the first line that is not a system line is the latest.
// When its kept lines are all system lines, or there are none, the result is the empty record. The
// result also stays in latestMessage.
ChatMessage ChatMgr::GetLatestMessage()
{
    latestMessage = ChatMessage::Empty();
    for (int32_t i = 0; i < GetChannelCount(0); ++i)
    {
        const ChatMessage message = channels->At(0)->Get(i);
        if (message.channel != kSystemChannel)
        {
            latestMessage = message;
            break;
        }
    }
    return latestMessage;
}

// Slot whose newest line was exchanged with this player. The answer 0 means slot 0 as well as no
// match, and it is also given for id 0 and the player's own id, so a caller that must know the
// difference has to look at the slot's line.
int32_t ChatMgr::FindConversation(uint32_t playerId) const
{
    if (playerId == 0 || playerId == OwnId())
        return 0;
    for (int32_t i = 0; i < kConversationCount; ++i)
    {
        MessageList* list = conversations->At(i);
        if (list == nullptr || list->GetCount() == 0)
            continue;
        const ChatMessage newest = list->Get(0);
        if (OtherParty(newest.senderId, newest.receiverId) == playerId)
            return i;
    }
    return 0;
}

void ChatMgr::ClearConversationUnread(int32_t index)
{
    if (index >= 0 && index < kConversationCount)
        conversationUnread->At(index) = false;
}

// Decides by the id inside the sender's summary, not by senderId, so both summaries must be filled
// in for a private line. The cast matches the summary's signed id to the unsigned player number.
PlayerSummary ChatMgr::OtherPartyBrief(const ChatMessage& message)
{
    return message.sender.id == static_cast<int32_t>(OwnId()) ? message.receiver : message.sender;
}

// Closes the gaps in place. With slots A, B, C and B removed, A stays in 0, C moves from 2 to 1,
// and the slots from 2 on get fresh lists. AddPrivateMessage takes an empty slot 0 to mean that
// there are no conversations, so the filled slots must stay together at the front.
void ChatMgr::RemoveConversationsWith(uint32_t playerId)
{
    EnsureConversationLists();
    int32_t kept = 0;
    for (int32_t i = 0; i < kConversationCount; ++i)
    {
        MessageList* list = conversations->At(i);
        const bool with = list->GetCount() > 0 && OtherParty(list->Get(0).senderId, list->Get(0).receiverId) == playerId;
        if (with)
            continue;
        // The unread mark moves with its list; otherwise the mark of a removed conversation would
        // pass to the one that takes its slot. `kept` never exceeds i, so no slot is overwritten
        // before it has been read.
        const bool unread = conversationUnread->At(i);
        conversations->At(kept) = list;
        conversationUnread->At(kept) = unread;
        ++kept;
    }
    for (; kept < kConversationCount; ++kept)
    {
        conversations->At(kept) = Runtime::New<MessageList>();
        conversationUnread->At(kept) = false;
    }
}

// Expects that the player is one of the two; it does not check this, and returns `a` for a line
// between two others. GetConversationPartner is the form that checks.
uint32_t ChatMgr::OtherParty(uint32_t a, uint32_t b)
{
    return a == OwnId() ? b : a;
}

// The other player of a private line, or 0 when the player takes no part in it or the sender is 0.
// With own id 7, sender 9 and receiver 7 give 9, sender 7 and receiver 9 give 9 too, and sender 8
// and receiver 9 give 0.
uint32_t ChatMgr::GetConversationPartner(const ChatMessage& message)
{
    const uint32_t own = OwnId();
    if (message.receiverId == own && message.senderId != 0)
        return message.senderId;
    if (message.senderId == own && message.senderId != 0)
        return message.receiverId;
    return 0;
}

// Id 0 is never blocked. Lines from PostSystemMessage carry sender 0 and depend on this to pass
// the filter in AddMessage.
bool ChatMgr::IsBlocked(uint32_t playerId) const
{
    return playerId != 0 && blockList->ids != nullptr && blockList->ids->Contains(playerId);
}

int32_t ChatMgr::GetBlockCount() const
{
    return blockList->ids == nullptr ? 0 : blockList->ids->GetCount();
}

// Returns 0 past the end. ApplyBlockChange and OnBlockChangeResult keep id 0 out of the list, so a
// 0 from here does not clash with an entry they added.
uint32_t ChatMgr::GetBlockedId(int32_t index) const
{
    return index >= 0 && index < GetBlockCount() ? blockList->ids->Get(index) : 0;
}

bool ChatMgr::IsChannelHidden(int32_t channel) const
{
    return channel >= 0 && channel < kChannelCount && channelHidden->At(channel);
}

bool ChatMgr::GetChannelOption(int32_t channel) const
{
    return channel >= 0 && channel < kChannelCount && channelOption->At(channel);
}

bool ChatMgr::IsBelowChatLevel() const
{
    return PlayerDataMgr::get_Instance()->GetLevel() < minChatLevel;
}

System::String* ChatMgr::ExtrasTitle(int32_t page)
{
    // The ids skip 220046, so the titles need a table and cannot be worked out as first id plus
    // page.
    static constexpr uint32_t kNames[] = {220045, 220047, 220048, 220049, 220050, 220051};
    return page >= 0 && page < 6 ? TextUtil::GetText(kNames[page]) : System::String::GetEmpty();
}

// Overwrites all phrases, including those put in with SetPhrase, with consecutive texts from
// kFirstPhraseText on. To keep a player's own phrases, call it before they are set.
void ChatMgr::LoadDefaultPhrases()
{
    for (int32_t i = 0; i < kPhraseCount; ++i)
        phrases->At(i) = TextUtil::GetText(kFirstPhraseText + static_cast<uint32_t>(i));
}

System::String* ChatMgr::GetPhrase(int32_t index) const
{
    if (index < 0 || index >= kPhraseCount || phrases->At(index) == nullptr)
        return System::String::GetEmpty();
    return phrases->At(index);
}

void ChatMgr::SetPhrase(int32_t index, System::String* text)
{
    if (index >= 0 && index < kPhraseCount)
        phrases->At(index) = text;
}

System::String* ChatMgr::GetTabName(int32_t value)
{
    // 220073 is left out of the run, so value 2 leads to 220074. Values outside 0 to 2 give an
    // empty name.
    static constexpr uint32_t kNames[] = {220071, 220072, 220074};
    return value >= 0 && value < 3 ? TextUtil::GetText(kNames[value]) : System::String::GetEmpty();
}

int32_t ChatMgr::GetPartnerCount() const
{
    return partners->GetCount();
}

// ---- Settings.

void ChatMgr::SetChannelHidden(int32_t channel, bool value)
{
    // While the mark is set, AddMessage drops other players' lines of this channel and still takes
    // the player's own. Lines dropped meanwhile do not come back when the mark is cleared.
    if (channel >= 0 && channel < kChannelCount)
        channelHidden->At(channel) = value;
}

void ChatMgr::SetChannelOption(int32_t channel, bool value)
{
    // Each tab's auto-play keeps its own flag (tab 4's once went into tab 5's, so the two
    // toggles overwrote each other).
    if (channel >= 0 && channel < kChannelCount)
        channelOption->At(channel) = value;
}

// Clears both sets of flags before the single event goes out, so a view that redraws on it reads
// the final values for every channel.
void ChatMgr::ResetChannelOptions()
{
    for (int32_t i = 0; i < kChannelCount; ++i)
    {
        channelHidden->At(i) = false;
        channelOption->At(i) = false;
    }
    changes.Fire(ChatChange{ChatChange::Kind::SettingTogglesCleared});
}

// ---- Sending.

uint8_t ChatMgr::WireChannel(int32_t tab, bool plainText)
{
    // Tabs 4 and 5 trade numbers on the wire. The all tab goes out as channel 1, and so does tab 0
    // for plain text; other tabs keep their number, for example 3 stays 3.
    if (tab == 5)
        return 4;
    if (tab == 4)
        return 5;
    if (tab == kAllTab || (plainText && tab == 0))
        return 1;
    return static_cast<uint8_t>(tab);
}

// Decides whether a text may go out and keeps the count of repeats. It compares with lastSentText
// but does not store the new text: the send methods do that after a pass, and without that step no
// repeat would be noticed.
bool ChatMgr::CheckCanSend(System::String* text)
{
    System::String* trimmed = System::StringFormatter::Trim(OrEmpty(text));
    if (trimmed->GetLength() == 0)
    {
        Tip(kEmptyTextTip);
        return false;
    }
    auto* texts = System::ArrayOf<System::String*>::New(1);
    texts->At(0) = trimmed;
    if (NameRules::IsForbiddenChatText(*DataMgr::get_Instance(), texts))
        return false;
    // A different text clears the count at once, so alternating between two texts does not lead to
    // the wait.
    if (!System::String::Equals(OrEmpty(text), lastSentText))
    {
        repeatCount = 0;
        return true;
    }
    ++repeatCount;
    const System::DateTime now = ServerNow();
    // For "hello" sent again and again: the first passes with count 0, the second and third pass
    // with counts 1 and 2, and each of those two moves the end of the wait to ten seconds from
    // then. The fourth, with count 3, reaches the time test below.
    if (repeatCount <= 2)
    {
        mutedUntil = now.AddSeconds(10.0);
        return true;
    }
    // A refused attempt does not move the end of the wait, so trying again does not lengthen it.
    if (now < mutedUntil)
    {
        Tip(kRepeatTip);
        LogChatError("The same chat text was sent too often.");
        return false;
    }
    // Once the wait is over the text passes and counts as a first repeat. One more copy passes
    // with count 2, and the next is held to the wait again.
    mutedUntil = now.AddSeconds(10.0);
    repeatCount = 1;
    return true;
}

// Writes one-digit codes with two digits and counts the codes: "hi#5#12" becomes "hi#05#12" with a
// count of 2. Each code then takes three characters, so lengths can be compared whichever way the
// player typed it. `count` is set to 0 first, and null text counts as empty.
System::String* ChatMgr::NormaliseEmoticons(System::String* text, int32_t& count)
{
    count = 0;
    text = OrEmpty(text);
    std::u16string out;
    for (int32_t i = 0; i < text->GetLength();)
    {
        const int32_t length = EmoticonCodeLength(text, i);
        if (length == 0)
        {
            out.push_back(text->At(i++));
            continue;
        }
        ++count;
        out.push_back(u'#');
        if (length == 2)
            out.push_back(u'0');
        for (int32_t k = 1; k < length; ++k)
            out.push_back(text->At(i + k));
        i += length;
    }
    return System::String::NewUtf16(out.data(), static_cast<int32_t>(out.size()));
}

// Writes the common start of an 8/1 body but does not send it. The caller adds the value that
// belongs to its kind, if there is one, and then calls NetClient::Send, so the order of these
// writes is the wire order.
void ChatMgr::SendChat(uint8_t channel, System::String* targetName, uint8_t kind, System::String* text)
{
    PacketCodec::WriteByte(channel);
    PacketCodec::WriteString(OrEmpty(targetName));
    PacketCodec::WriteByte(kind);
    PacketCodec::WriteString(OrEmpty(text));
}

// The tests run in a fixed order and the first that fails shows its tip and ends the call.
// CheckCanSend comes before the party, level and legion tests and counts repeats as it runs, so a
// text that those refuse may already have changed the repeat state.
void ChatMgr::SendText(int32_t tab, uint32_t targetId, System::String* text, System::String* targetName)
{
    if (IsBlocked(targetId))
    {
        Tip(kBlockedTargetTip);
        return;
    }
    partnerReady = false;
    System::String* trimmed = System::StringFormatter::Trim(OrEmpty(text));
    if (!CheckCanSend(trimmed))
        return;
    // Without a registered party check the player counts as having no party, so tab 4 stays closed
    // until one is set.
    if (tab == 4 && (s_PartyCheck == nullptr || !s_PartyCheck()))
    {
        Tip(kNoPartyTip);
        return;
    }
    // These three tabs all go out on wire channel 1, so the level limit has to cover each of them.
    if ((tab == kAllTab || tab == 0 || tab == 1) && IsBelowChatLevel())
    {
        Tip(kLevelTip);
        return;
    }
    if (tab == 3 && PlayerDataMgr::get_Instance()->GetLegionId() == 0)
    {
        Tip(kNoLegionTip);
        return;
    }
    lastSentText = OrEmpty(text);
    int32_t codes = 0;
    System::String* normalised = NormaliseEmoticons(lastSentText, codes);
    if (codes > 6)
    {
        Tip(kTooManyEmoticonsTip);
        return;
    }
    // Six codes of three characters fill 18, so six full codes leave no room for other text, while
    // six short ones take 12 and leave 6. With one to five codes the limit is 17 characters,
    // counted with each code at full width: "#5" and 14 letters make 17 and pass, 15 letters make
    // 18 and do not. Text without codes has no length limit here.
    if ((codes == 6 && lastSentText->GetLength() > 18) || (codes >= 1 && codes <= 5 && normalised->GetLength() > 17))
    {
        Tip(kTooLongTip);
        return;
    }
    // The trimmed text goes out as typed; the normalised copy serves the length test above and is
    // not sent.
    SendChat(WireChannel(tab, true), targetName, 1, trimmed);
    NetClient::Send(kGroup, 1, false);
}

// Kind 8: the common body with one byte after the text. `channel` is written as given, so it must
// already be a wire number, unlike the tab that SendText takes. The tests for block, party, level
// and legion are not made here.
void ChatMgr::SendValueMessage(uint8_t channel, System::String* targetName, System::String* text, uint8_t value8)
{
    if (!CheckCanSend(text))
        return;
    lastSentText = OrEmpty(text);
    SendChat(channel, targetName, 8, text);
    PacketCodec::WriteByte(value8);
    NetClient::Send(kGroup, 1, false);
}

// Kind 7: as SendValueMessage, but with a 32-bit value after the text. The kind tells the reader
// which width follows, so the two must change together.
void ChatMgr::SendNumberMessage(uint8_t channel, System::String* targetName, System::String* text, int32_t value32)
{
    if (!CheckCanSend(text))
        return;
    lastSentText = OrEmpty(text);
    SendChat(channel, targetName, 7, text);
    PacketCodec::WriteInt32(value32);
    NetClient::Send(kGroup, 1, false);
}

void ChatMgr::SendBlockChange(uint8_t op, IdList* ids)
{
    if (ids == nullptr)
        return;
    // The count travels in one byte: at most 255 ids go.
    const int32_t count = ids->GetCount() < 255 ? ids->GetCount() : 255;
    // The count goes before the operation, then four bytes for each id; a request for one player
    // is 1 + 1 + 4 = 6 bytes.
    PacketCodec::WriteByte(static_cast<uint8_t>(count));
    PacketCodec::WriteByte(op);
    for (int32_t i = 0; i < count; ++i)
        PacketCodec::WriteUInt32(ids->Get(i));
    NetClient::Send(kGroup, 54, false);
}

void ChatMgr::RequestBlockChange(uint8_t op, uint32_t playerId)
{
    // The result passes on no operation or target of its own, so both are remembered here for
    // OnBlockChangeResult. There is room for one request: a second one sent before the answer
    // replaces the first one's note.
    s_PendingBlockOp = op;
    blockTarget = playerId;
    blockRequestIds->Clear();
    blockRequestIds->Add(playerId);
    SendBlockChange(op, blockRequestIds);
}

void ChatMgr::RequestBlock(uint32_t playerId)
{
    RequestBlockChange(1, playerId);
}

void ChatMgr::RequestUnblock(uint32_t playerId)
{
    RequestBlockChange(2, playerId);
}

void ChatMgr::RequestBlockedBriefs()
{
    const int32_t count = GetBlockCount() < 255 ? GetBlockCount() : 255;
    // With nobody blocked there is nothing to ask, so the view hears of it at once and no packet
    // goes out.
    if (count == 0)
    {
        changes.Fire(ChatChange{ChatChange::Kind::EmptyBlockList});
        return;
    }
    PacketCodec::WriteSByte(100);
    PacketCodec::WriteByte(static_cast<uint8_t>(count));
    for (int32_t i = 0; i < count; ++i)
        PacketCodec::WriteUInt32(blockList->ids->Get(i));
    NetClient::Send(1, 5, false);
}

void ChatMgr::SendBriefQuery(uint32_t playerId)
{
    PacketCodec::WriteSByte(103);
    PacketCodec::WriteSByte(1);
    PacketCodec::WriteUInt32(playerId);
    NetClient::Send(1, 5, false);
}

void ChatMgr::RequestPlayerBrief(uint32_t playerId)
{
    if (playerId == 0 || playerId == OwnId())
        return;
    // 2 marks a query for any player, 1 in RequestPartnerBrief one for the current partner.
    // OnPlayerBrief picks its event by this number, and a later query overwrites it.
    pendingQuery = 2;
    SendBriefQuery(playerId);
}

void ChatMgr::RequestPartnerBrief()
{
    if (partnerId == 0 || partnerId == OwnId())
        return;
    pendingQuery = 1;
    SendBriefQuery(partnerId);
}

// ---- Receiving.

void ChatMgr::AddMessage(const ChatMessage& message)
{
    // Lines that arrive while the scene is not ready are dropped, not queued.
    if (!SceneMgr::get_Instance()->IsSceneReady())
        return;
    const uint8_t channel = message.channel;
    // Must come before the first use of `channel` as an index, since the arrays below have
    // kChannelCount entries.
    if (channel >= kChannelCount)
        return;
    // The player's own lines get past a hidden channel, so a text just sent still shows. The block
    // test looks at the sender alone.
    if ((channelHidden->At(channel) && message.senderId != OwnId()) || IsBlocked(message.senderId))
        return;
    EnsureChannelLists();
    // List 0 gathers the lines of all channels, so each line is stored there and in its own
    // channel's list.
    channels->At(0)->Insert(0, message);
    channels->At(channel)->Insert(0, message);
    s_ChannelUnread[channel] = true;
    // Every list keeps its newest ten: a line of channel 0 enters list 0 twice, so one removal a
    // call would let that list grow without end.
    for (int32_t i = 0; i < kChannelCount; ++i)
    {
        while (channels->At(i)->GetCount() > kLinesPerList)
            channels->At(i)->RemoveAt(kLinesPerList);
    }
    if (channel == kPrivateChannel)
    {
        AddPrivateMessage(message);
        if (message.senderId == OwnId())
            lastPrivateTarget = message.receiverId;
    }
    // A line without text, as a voice line may be, is still filed but brings up no banner and does
    // not change lastTextChannel. NewLine is fired before the merged list is rebuilt; views that
    // read that list should wait for Refresh.
    if (!IsEmptyText(message.text))
    {
        lastTextChannel = channel;
        // A new line shows on the bar (its banner) unless the panel is open.
        if (channel != kSystemChannel && windowMode != kPanelMode)
            changes.Fire(ChatChange{ChatChange::Kind::NewLine});
    }
    // Hiding channel 0 freezes the merged list: it keeps its old lines until a line arrives with
    // the channel shown again. The player's own lines do not set the mark of channel 0.
    if (!channelHidden->At(0))
    {
        if (message.senderId != OwnId())
            s_ChannelUnread[0] = true;
        RebuildMergedList();
    }
    changes.Fire(ChatChange{ChatChange::Kind::Refresh});
}

// Built anew from channels 1 to 4 each time, so a line that left its channel's list is gone here
// too. Private and system lines are not merged. At ten lines a channel the list holds at most 40.
void ChatMgr::RebuildMergedList()
{
    merged->Clear();
    static constexpr int32_t kMergedChannels[] = {1, 2, 4, 3};
    for (int32_t channel : kMergedChannels)
    {
        MessageList* list = channels->At(channel);
        for (int32_t i = 0; list != nullptr && i < list->GetCount(); ++i)
            merged->Add(list->Get(i));
    }
    // Newest first: the later time returns -1 and so comes before the earlier one.
    merged->Sort([](const ChatMessage& a, const ChatMessage& b) {
        const double x = a.receivedAt.ToOADate();
        const double y = b.receivedAt.ToOADate();
        return x > y ? -1 : (x < y ? 1 : 0);
    });
}

// Files a private line under its partner and makes that player the current partner. Filled slots
// stand together from slot 0 on, and a known conversation keeps its slot when a new line arrives.
void ChatMgr::AddPrivateMessage(const ChatMessage& message)
{
    // `matches` below reads partnerId, so it has to be set before any list is compared.
    partnerId = GetConversationPartner(message);
    if (!partners->Contains(partnerId))
        partners->Add(partnerId);
    EnsureConversationLists();
    auto matches = [&](MessageList* list) {
        if (list->GetCount() == 0)
            return false;
        const ChatMessage newest = list->Get(0);
        return newest.senderId == partnerId || newest.receiverId == partnerId;
    };
    bool known = false;
    // An empty slot 0 means that no conversation exists, so the search can be left out.
    if (conversations->At(0)->GetCount() != 0)
    {
        for (int32_t i = 0; i < kConversationCount && !known; ++i)
            known = matches(conversations->At(i));
    }
    // Works on a growable copy, because inserting at the front shifts the other conversations by
    // one, which the fixed array cannot do by itself.
    auto* lists = Runtime::New<System::Collections::Generic::List<MessageList*>>();
    for (int32_t i = 0; i < kConversationCount; ++i)
        lists->Add(conversations->At(i));
    if (!known)
    {
        // A new conversation goes first; with 30 already the oldest, last, one goes (the list at
        // position 0 is the newest conversation, which a new partner must not push out).
        auto* fresh = Runtime::New<MessageList>();
        fresh->Add(message);
        lists->Insert(0, fresh);
        conversationUnread->At(0) = true;
        // The copy held all 30 slots, so after the insert it has 31 and the last goes. With four
        // conversations that is one of the empty lists; a real one is lost only when all slots
        // were filled.
        if (lists->GetCount() > kConversationCount)
            lists->RemoveAt(lists->GetCount() - 1);
        if (message.senderId != OwnId() && message.senderId != 0 && !briefs->ContainsKey(message.senderId))
            briefs->Set(message.senderId, message.sender);
    }
    else if (!IsEmptyText(message.text))
    {
        // Reached for a known partner and a line with text. A line without text adds nothing to an
        // existing conversation, though it can open a new one above.
        for (int32_t i = 0; i < lists->GetCount(); ++i)
        {
            MessageList* list = lists->Get(i);
            if (list != nullptr && matches(list))
            {
                list->Insert(0, message);
                conversationUnread->At(i) = true;
            }
        }
    }
    for (int32_t i = 0; i < kConversationCount; ++i)
        conversations->At(i) = i < lists->GetCount() ? lists->Get(i) : Runtime::New<MessageList>();
}

// Builds the line from the empty record, so its sender is 0 and its arrival time stays zero. On
// channels 1 to 4 such a line would sort below the timed ones in the merged list.
void ChatMgr::PostSystemMessage(System::String* text, uint8_t channel)
{
    ChatMessage message = ChatMessage::Empty();
    message.channel = channel;
    message.text = OrEmpty(text);
    message.kind = 1;
    get_Instance()->AddMessage(message);
}

// Turns reward entries into system lines; null entries do nothing. An entry for which RewardLine
// gives null adds no line.
void ChatMgr::PostNotices(System::ArrayOf<RewardPromptEntry>* entries)
{
    bool refresh = false;
    for (int32_t i = 0; entries != nullptr && i < entries->GetLength(); ++i)
    {
        const RewardPromptEntry& entry = entries->At(i);
        if (entry.kind == kRefreshNoticeKind)
        {
            refresh = true;
            continue;
        }
        if (System::String* line = RewardPromptUtil::RewardLine(entry))
            PostSystemMessage(line, kSystemChannel);
    }
    // Sent after the loop, so several refresh entries lead to one request 3/50.
    if (refresh)
        NetClient::Send(3, 50, false);
}

void ChatMgr::ShowSendError(uint8_t code)
{
    // Slot 0 is a filler so that the code can serve as index: code 3 gives 220224. Codes 2 and 7
    // share a text. Codes outside 1 to 11 show no tip and are logged.
    static constexpr uint32_t kTexts[] = {0,      220008, 220227, 220224, 220003, 200005,
                                          220007, 220227, 28080,  220002, 220228, 220217};
    if (code >= 1 && code <= 11)
    {
        Tip(kTexts[code]);
        return;
    }
    LogChatError(("A chat line was refused with the unknown code " + std::to_string(code) + ".").c_str());
}

// Adds at the front and without duplicates, so blocking someone twice keeps one entry. Id 0 is
// refused because it stands for no player.
void ChatMgr::ApplyBlockChange(uint32_t playerId, bool add)
{
    if (playerId == 0)
        return;
    if (add)
    {
        if (!blockList->ids->Contains(playerId))
            blockList->ids->Insert(0, playerId);
        return;
    }
    blockList->ids->Remove(playerId);
}

// Handles the answer to a block request. Result 0 replaces the local list with the ids given,
// skipping zeros, and then applies the remembered change on top, so the list is right whether or
// not the ids already include it. Other results leave the list as it was, and only result 1 shows
// a tip.
void ChatMgr::OnBlockChangeResult(uint8_t result, System::ArrayOf<uint32_t>* ids)
{
    if (result == 1)
        Tip(kBlockFailedTip);
    else if (result == 0)
    {
        blockList->ids->Clear();
        for (int32_t i = 0; ids != nullptr && i < ids->GetLength(); ++i)
        {
            if (ids->At(i) != 0)
                blockList->ids->Add(ids->At(i));
        }
        if (s_PendingBlockOp == 2)
        {
            ApplyBlockChange(blockTarget, false);
            Tip(kUnblockedTip);
        }
        else if (s_PendingBlockOp == 1)
        {
            ApplyBlockChange(blockTarget, true);
            Tip(kBlockedTip);
        }
    }
    // Cleared for every result, so a later answer without a request of the player's own shows no
    // block or unblock tip.
    s_PendingBlockOp = 0;
    if (result == 0)
        PlayerInfoMgr::OnBlockListChanged(blockTarget);
    // Runs after a refusal too, so the view gets fresh briefs or the event for an empty list.
    RequestBlockedBriefs();
}

// Stores the briefs and rebuilds the id list from them, so the list shows the order of the view:
// ids 5, 7 and 9 with 7 flagged become 7, 5, 9. A null list clears blockedBriefs but leaves the
// ids alone.
void ChatMgr::OnBlockedBriefs(System::ArrayOf<PlayerSummary>* list)
{
    blockedBriefs = list;
    if (list == nullptr)
        return;
    // Flagged players first, each group in the order listed.
    std::vector<uint32_t> flagged;
    std::vector<uint32_t> others;
    for (int32_t i = 0; i < list->GetLength(); ++i)
        (list->At(i).flag ? flagged : others).push_back(static_cast<uint32_t>(list->At(i).id));
    blockList->ids->Clear();
    for (uint32_t id : flagged)
        blockList->ids->Add(id);
    for (uint32_t id : others)
        blockList->ids->Add(id);
    RefreshBlockListView();
}

// Static, so it tests for an instance first and does nothing when there is no chat.
void ChatMgr::RefreshBlockListView()
{
    if (HasInstance())
        get_Instance()->changes.Fire(ChatChange{ChatChange::Kind::BlockList});
}

// Takes a brief that was asked for. With id 0 it ends the pending query and stores the brief for
// the current partner. A brief whose own id is 0 is ignored and leaves the query pending.
// Otherwise pendingQuery chooses the event, and with no query pending no event is fired.
void ChatMgr::OnPlayerBrief(const PlayerSummary& brief, uint32_t playerId)
{
    if (playerId == 0)
    {
        pendingQuery = 0;
        changes.Fire(ChatChange{ChatChange::Kind::Refresh});
        PlayerInfoMgr::get_Instance()->StoreInspected(1, brief, partnerId);
        return;
    }
    if (brief.id == 0)
        return;
    if (!briefs->ContainsKey(playerId))
    {
        briefs->Set(playerId, brief);
        if (!partners->Contains(partnerId))
            partners->Add(playerId);
    }
    if (pendingQuery == 2)
    {
        // Cleared before the event is fired, so a listener that starts another query keeps its own
        // mark.
        pendingQuery = 0;
        partnerReady = true;
        changes.Fire(ChatChange{ChatChange::Kind::PrivatePartner});
    }
    else if (pendingQuery == 1)
    {
        // Window 108 shows the brief (with the window).
        pendingQuery = 0;
        partnerReady = true;
        changes.Fire(ChatChange{ChatChange::Kind::BriefInspected});
        PlayerInfoMgr::get_Instance()->StoreInspected(1, brief, partnerId);
    }
}

bool ChatMgr::TryGetBrief(uint32_t playerId, PlayerSummary& brief) const
{
    return briefs->TryGetValue(playerId, brief);
}

int32_t ChatMgr::GetBriefCount() const
{
    return briefs->GetCount();
}

void ChatMgr::SetPendingTexts(System::String* text, System::String* targetName)
{
    pendingText = OrEmpty(text);
    pendingTargetName = OrEmpty(targetName);
}

// Setting the string changes the preferences in memory; Save then writes them out, so the list
// does not depend on an orderly exit.
void ChatMgr::SaveBlockList()
{
    NuvraEngine::PlayerPrefs::TrySetSetString(System::String::NewUtf8(kBlockListKey),
                                              Json::JsonCodec::Serialize(blockList));
    NuvraEngine::PlayerPrefs::Save();
}

// Leaves a usable list in every case: no stored text, text the codec cannot read and a result
// without ids all end in a new, empty list. A damaged preference therefore does not stop OnInit.
void ChatMgr::LoadBlockList()
{
    System::String* text =
        NuvraEngine::PlayerPrefs::GetString(System::String::NewUtf8(kBlockListKey), System::String::GetEmpty());
    ChatBlockList* loaded = nullptr;
    if (!IsEmptyText(text))
    {
        try
        {
            loaded = Json::JsonCodec::Deserialize<ChatBlockList*>(text);
        }
        catch (System::Exception*)
        {
            loaded = nullptr;
        }
    }
    if (loaded == nullptr || loaded->ids == nullptr)
        loaded = Runtime::New<ChatBlockList>();
    blockList = loaded;
}

void ChatMgr::RegisterClass(Runtime::ClassBuilder<ChatMgr>& builder)
{
    builder.Field("minChatLevel", &ChatMgr::minChatLevel);
    builder.Field("blockTarget", &ChatMgr::blockTarget);
    builder.Field("selectedLine", &ChatMgr::selectedLine);
    builder.Field("latestMessage", &ChatMgr::latestMessage);
    builder.Field("selectedMessage", &ChatMgr::selectedMessage);
    builder.Field("partnerBrief", &ChatMgr::partnerBrief);
    builder.Field("merged", &ChatMgr::merged);
    builder.Field("channels", &ChatMgr::channels);
    builder.Field("conversations", &ChatMgr::conversations);
    builder.Field("conversationUnread", &ChatMgr::conversationUnread);
    builder.Field("briefs", &ChatMgr::briefs);
    builder.Field("pendingQuery", &ChatMgr::pendingQuery);
    builder.Field("partnerReady", &ChatMgr::partnerReady);
    builder.Field("pendingText", &ChatMgr::pendingText);
    builder.Field("pendingTargetName", &ChatMgr::pendingTargetName);
    builder.Field("lastSentText", &ChatMgr::lastSentText);
    builder.Field("partnerId", &ChatMgr::partnerId);
    builder.Field("lastPrivateTarget", &ChatMgr::lastPrivateTarget);
    builder.Field("partners", &ChatMgr::partners);
    builder.Field("repeatCount", &ChatMgr::repeatCount);
    builder.Field("mutedUntil", &ChatMgr::mutedUntil);
    builder.Field("blockedBriefs", &ChatMgr::blockedBriefs);
    builder.Field("lastTextChannel", &ChatMgr::lastTextChannel);
    builder.Field("channelHidden", &ChatMgr::channelHidden);
    builder.Field("channelOption", &ChatMgr::channelOption);
    builder.Field("blockRequestIds", &ChatMgr::blockRequestIds);
    builder.Field("blockList", &ChatMgr::blockList);
    builder.Field("micPresent", &ChatMgr::micPresent);
    builder.Field("recordClip", &ChatMgr::recordClip);
    builder.Field("voiceData", &ChatMgr::voiceData);
    builder.Field("recording", &ChatMgr::recording);
    builder.Field("recordDeadline", &ChatMgr::recordDeadline);
    builder.Field("voiceCooldownUntil", &ChatMgr::voiceCooldownUntil);
    builder.Field("recordFlag", &ChatMgr::recordFlag);
    builder.Field("encodedLength", &ChatMgr::encodedLength);
    builder.Field("clipFrequency", &ChatMgr::clipFrequency);
    builder.Field("voiceKey", &ChatMgr::voiceKey);
    builder.Field("voiceBaseAddress", &ChatMgr::voiceBaseAddress);
    builder.Field("playingSources", &ChatMgr::playingSources);
    builder.Field("voiceState", &ChatMgr::voiceState);
    builder.Field("primePending", &ChatMgr::primePending);
    builder.Field("voicePermitted", &ChatMgr::voicePermitted);
    builder.Field("currentTab", &ChatMgr::currentTab);
    builder.Field("loadedVoice", &ChatMgr::loadedVoice);
    builder.Field("shareList", &ChatMgr::shareList);
    builder.Field("phrases", &ChatMgr::phrases);
    builder.Field("returnWindow", &ChatMgr::returnWindow);
}

// Registers the chat's types with the runtime once; the static flag turns later calls into no-ops.
// It is set before the work starts, so a call made during registration returns at once as well.
void RegisterChatClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<ChatMessage>(game, "", "ChatMessage");
    Runtime::RegisterClass<ChatBlockList, System::Object>(game, "", "ChatBlockList",
                                                          Runtime::kClassPublic | Runtime::kClassSerializable);
    Runtime::RegisterClass<ChatMgr, System::Object>(game, "", "ChatMgr");
    // Window 137's text for the group's channel: 8/1 on channel 1 with the group's id.
    GuildMgr::SetGroupChatSender([](System::String* name, System::String* text, int32_t groupId) {
        // The instance is fetched when a text is sent, not when the sender is registered, so this
        // function does not need a ChatMgr to exist yet. The group's id travels as the 32-bit
        // value of a kind 7 line.
        ChatMgr::get_Instance()->SendNumberMessage(1, name, text, groupId);
    });
    Runtime::RegisterClass<VoiceLoadRoutine, System::Object>(game, "", "VoiceLoadRoutine");
    Runtime::RegisterClass<VoiceDownloadRoutine, System::Object>(game, "", "VoiceDownloadRoutine");
    Runtime::RegisterClass<VoicePulseEnd, System::Object>(game, "", "VoicePulseEnd");
    RegisterMicTestSceneClasses();
}
