// The shares, the selection of lines and conversations, the conversation filter and the display
// form of emoticon codes.
#include "game/features/chat/ChatMgr.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/rules/GameRuleUtil.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <algorithm>
#include <cwctype>
#include <string>

namespace
{
constexpr int32_t kShareWindowId = 103;
constexpr int32_t kSharePage = 2;

// Takes a text id, not a string, so the shown wording comes from the text table; kMessageStyle is
// the style the voice tips use as well.
void ShareTip(uint32_t textId)
{
    TextUtil::ShowTip(ChatMgr::kMessageStyle, TextUtil::GetText(textId));
}

// std::towlower follows the current C locale, so which letters beyond ASCII fold depends on it.
// Each UTF-16 unit is folded on its own, so the halves of a surrogate pair are never joined.
char16_t FoldCase(char16_t unit)
{
    return static_cast<char16_t>(std::towlower(static_cast<wint_t>(unit)));
}

// Tries each start at which the whole part still fits: with 5 units of text and 3 of part, these
// are 0, 1 and 2. A null text counts as empty, but part must not be null; FilterConversations
// ensures that by replacing a null filter with the empty string.
bool ContainsIgnoringCase(const System::String* text, const System::String* part)
{
    const int32_t n = text != nullptr ? text->GetLength() : 0;
    const int32_t m = part->GetLength();
    for (int32_t start = 0; start + m <= n; ++start)
    {
        int32_t k = 0;
        while (k < m && FoldCase(text->At(start + k)) == FoldCase(part->At(k)))
            ++k;
        if (k == m)
            return true;
    }
    return m == 0;
}
} // namespace

// Scans once from left to right and builds the result in out, so an inserted marker is never
// scanned again. Null gives the empty string, and a text without '#' comes back as the same
// object, so callers must not count on getting a new string.
System::String* ChatMgr::FormatEmoticons(System::String* text)
{
    if (text == nullptr)
        return System::String::GetEmpty();
    // Each code is replaced where it stands; a code past the last emoticon stays as typed (it
    // never takes another code's marker).
    const char16_t* units = text->GetChars();
    const int32_t length = text->GetLength();
    // Every code starts with '#': a line without one (most lines) stays the string it is.
    if (std::find(units, units + length, u'#') == units + length)
        return text;
    System::String* format = TextUtil::GetText(kEmoticonMarkerText);
    std::u16string out;
    for (int32_t i = 0; i < length;)
    {
        // A length of 0 means that no code starts here. Otherwise the length includes the '#',
        // which is why the digits are read from k = 1: a code of length 3 with the digits 1 and 2
        // gives 0 * 10 + 1 = 1, then 1 * 10 + 2 = 12.
        const int32_t code = EmoticonCodeLength(text, i);
        int32_t number = 0;
        for (int32_t k = 1; k < code; ++k)
            number = number * 10 + (units[i + k] - u'0');
        if (code == 0 || number > kLastEmoticon)
        {
            // An ordinary unit is copied alone, but a code with too high a number is copied whole.
            // Going on by one unit only would be enough for plain text, while skipping the whole
            // code keeps its digits together with their '#'.
            out.append(units + i, units + i + (code == 0 ? 1 : code));
            i += code == 0 ? 1 : code;
            continue;
        }
        // The marker text takes two digits, so 7 is passed as "07" and 12 as "12". This form holds
        // only for numbers up to 99, since number / 10 has to be a single digit.
        const char16_t padded[2] = {static_cast<char16_t>(u'0' + number / 10), static_cast<char16_t>(u'0' + number % 10)};
        System::String* marker = System::StringFormatter::Format(format, {System::String::NewUtf16(padded, 2)});
        out.append(marker->GetChars(), marker->GetChars() + marker->GetLength());
        for (const char* suffix = kEmoticonSuffix; *suffix != '\0'; ++suffix)
            out.push_back(static_cast<char16_t>(*suffix));
        i += code;
    }
    return System::String::NewUtf16(out.data(), static_cast<int32_t>(out.size()));
}

// ---- Shares.

System::String* ChatMgr::ShareTargetName(int32_t tab, uint32_t targetId, System::String* targetName) const
{
    // The target's name is used only on the private channel and with a target id; in the other
    // cases the player's own name is sent. A null name becomes the empty string before it is
    // cleaned.
    System::String* name = tab == kPrivateChannel && targetId != 0 ? targetName : PlayerDataMgr::get_Instance()->GetName();
    return PacketCodec::CleanFixedString(name != nullptr ? name : System::String::GetEmpty());
}

// Runs the checks common to the shares and must return true before a caller writes its packet. The
// order shows to the player: a blocked target leaves the windows as they are, while a refusal by
// CheckCanSend or the missing legion comes after the share window has been opened.
bool ChatMgr::PrepareShare(int32_t tab, uint32_t targetId, System::String* line, bool keepWindows)
{
    if (IsBlocked(targetId))
    {
        ShareTip(kBlockedTargetTip);
        return false;
    }
    if (UIMgr::HasInstance())
    {
        UIMgr* ui = UIMgr::get_Instance();
        // Going back to the main view has to come before ShowWindow, or it would act on the share
        // window just opened.
        if (!keepWindows)
            ui->BackToMain();
        auto* args = System::ArrayOf<int32_t>::New(1);
        args->At(0) = kSharePage;
        ui->ShowWindow(kShareWindowId, args);
    }
    if (!CheckCanSend(line))
        return false;
    if (tab == 3 && PlayerDataMgr::get_Instance()->GetLegionId() == 0)
    {
        ShareTip(kNoLegionTip);
        return false;
    }
    return true;
}

// The row goes into the body between SendChat and NetClient::Send, so the order of these calls is
// the order on the wire. The 4 marks the line as an item; ShareEntry passes 5 and ShareHero 6,
// each followed by its own data.
void ChatMgr::ShareItem(int32_t tab, uint32_t targetId, const PlayerRowRecord& item, System::String* targetName,
                        bool keepWindows)
{
    System::String* line = GameRuleUtil::GetItemName(item.id);
    if (!PrepareShare(tab, targetId, line, keepWindows))
        return;
    SendChat(WireChannel(tab, false), ShareTargetName(tab, targetId, targetName), 4, line);
    item.WriteToBody();
    NetClient::Send(kGroup, 1, false);
}

void ChatMgr::ShareEntry(int32_t tab, uint32_t targetId, const PlayerRowRecord& entry, System::String* targetName,
                         bool keepWindows)
{
    // The line is built before PrepareShare because CheckCanSend judges the finished text, with
    // name and value filled in.
    System::String* line = System::StringFormatter::Format(
        TextUtil::GetText(kEntryShareText), {GameRuleUtil::GetItemName(entry.id), Runtime::Box<int32_t>(entry.value)});
    if (!PrepareShare(tab, targetId, line, keepWindows))
        return;
    SendChat(WireChannel(tab, false), ShareTargetName(tab, targetId, targetName), 5, line);
    entry.WriteToBody();
    NetClient::Send(kGroup, 1, false);
}

// position counts within the order that BuildRowArray gives, while the packet carries the unit's
// slot. With an order of 4, 0, 2, position 2 sends slot 2 and position 0 sends slot 4. A position
// outside the order ends the share without a tip.
void ChatMgr::ShareHero(int32_t tab, uint32_t targetId, int32_t position, System::String* targetName, bool keepWindows)
{
    const std::vector<uint8_t> order = EntryListMgr::get_Instance()->BuildRowArray(0, 0, 1);
    if (position < 0 || position >= static_cast<int32_t>(order.size()))
        return;
    const uint8_t slot = order[static_cast<size_t>(position)];
    const PlayerRow hero = PlayerDataMgr::get_Instance()->GetUnitRow(slot);
    System::String* line = TextUtil::GetText(DataMgr::get_Instance()->GetCharacter(hero.dataId).nameText);
    if (!PrepareShare(tab, targetId, line, keepWindows))
        return;
    SendChat(WireChannel(tab, false), ShareTargetName(tab, targetId, targetName), 6, line);
    PacketCodec::WriteByte(slot);
    NetClient::Send(kGroup, 1, false);
}

// ---- Selection.

void ChatMgr::SelectMessage(int32_t index)
{
    ChatMessage message = ChatMessage::Empty();
    if (currentTab == kAllTab)
    {
        // A merged index out of range selects the empty message instead of failing.
        message = index >= 0 && index < GetMergedCount() ? GetMergedMessage(index) : ChatMessage::Empty();
    }
    else
    {
        // This limit applies to the channel tabs only, not to the all tab. When it is reached, the
        // earlier selection stays in place.
        if (CountConversations() >= kConversationCount)
        {
            ShareTip(kTooManyConversationsTip);
            return;
        }
        message = GetChannelMessage(currentTab, index);
    }
    // Stored before the sender is checked, so the player's own line, or one without a sender, is
    // still selected; it merely asks for no brief.
    selectedMessage = message;
    if (message.senderId == OwnId() || message.senderId == 0)
        return;
    // The value 1 stands for a query from a selected line and 2 for one from a selected
    // conversation. It is set before the query goes out.
    pendingQuery = 1;
    partnerId = message.senderId;
    SendBriefQuery(message.senderId);
}

void ChatMgr::SelectConversation(int32_t index)
{
    // An index of 255 is taken as the first conversation; without this the range check below could
    // turn it away.
    if (index == 255)
        index = 0;
    EnsureConversationLists();
    // The count is tested last, once the index is known to be valid, and it protects the Get(0)
    // that follows.
    if (index < 0 || index >= kConversationCount || conversations->At(index)->GetCount() == 0)
        return;
    const uint32_t party = GetConversationPartner(conversations->At(index)->Get(0));
    // A line from no one (a sender id of 0 from the server) gives a conversation without a
    // partner: there is nobody to ask for.
    if (party == 0)
        return;
    PlayerSummary brief{};
    // A brief already held is used at once and announced with Recount. Otherwise partnerBrief
    // keeps its old value here and the method ends with the query sent.
    if (!briefs->TryGetValue(party, brief))
    {
        pendingQuery = 2;
        SendBriefQuery(party);
        return;
    }
    partnerBrief = brief;
    changes.Fire(ChatChange{ChatChange::Kind::Recount});
}

// An empty or null filter keeps each conversation that has lines, even if the partner's brief is
// not held yet. With a filter, such a conversation is left out, but its brief is requested, so a
// later call can match the name. The result holds the same list objects as conversations, not
// copies.
System::ArrayOf<ChatMgr::MessageList*>* ChatMgr::FilterConversations(System::String* filter)
{
    EnsureConversationLists();
    const System::String* wanted = filter != nullptr ? filter : System::String::GetEmpty();
    auto* kept = Runtime::New<System::Collections::Generic::List<MessageList*>>();
    for (int32_t i = 0; i < kConversationCount; ++i)
    {
        MessageList* list = conversations->At(i);
        if (list->GetCount() == 0)
            continue;
        const uint32_t party = GetConversationPartner(list->Get(0));
        PlayerSummary brief{};
        const bool known = briefs->TryGetValue(party, brief);
        if (!known)
            RequestPlayerBrief(party);
        if (wanted->GetLength() == 0 || (known && ContainsIgnoringCase(brief.name, wanted)))
            kept->Add(list);
    }
    auto* result = System::ArrayOf<MessageList*>::New(kept->GetCount());
    for (int32_t i = 0; i < kept->GetCount(); ++i)
        result->At(i) = kept->Get(i);
    return result;
}

// Only kinds 3, 4 and 5 build a list; for another value shareList stays as it was. Both ends of a
// range count, so kind 3 asks for the 15 entry kinds from 101 to 115.
void ChatMgr::BuildShareList(int32_t kind)
{
    int32_t first = 0;
    int32_t last = -1;
    if (kind == 3)
        first = 101, last = 115;
    else if (kind == 4)
        first = last = 116;
    else if (kind == 5)
        first = 151, last = 254;
    else
        return;
    auto* kinds = Runtime::New<System::Collections::Generic::List<int32_t>>();
    for (int32_t k = first; k <= last; ++k)
        kinds->Add(k);
    EntryList* entries = BagMgr::get_Instance()->GetEntriesOfKinds(kinds);
    // Puts the higher grade first: grades 2, 5, 3 end up as 5, 3, 2. Equal grades must compare as
    // 0 to keep the ordering consistent.
    entries->Sort([](TableEntryRecord* const& a, TableEntryRecord* const& b) {
        const int32_t left = a->get_Grade();
        const int32_t right = b->get_Grade();
        return right < left ? -1 : (left < right ? 1 : 0);
    });
    shareList = entries->ToArray();
}
