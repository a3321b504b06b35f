/*
 * Decodes the chat group's packets and hands the results to the chat manager, the profile window
 * manager, the tips and the heads-up notices. Register ties each handler to its subtype; a handler
 * then reads its body strictly in wire order, since every read moves the shared position on. Chat
 * lines are gathered into one ChatMessage before they are added, while notices are first formatted
 * into a text and then routed by their style byte. The handlers keep no state of their own between
 * packets.
 */
#include "game/features/chat/ChatHandlers.h"

#include "game/data/DataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/ui/gameutil/HudNotice.h"
#include "game/features/chat/ChatMgr.h"
#include "game/features/objectives/GuideGate.h"
#include "game/features/profile/LetterRecords.h"
#include "game/features/profile/ProfileWindowMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <initializer_list>
#include <string>

namespace
{
constexpr int32_t kTipStyle = 7;

// The wide unsigned parameter keeps 32-bit values positive: 4294967295 prints in full and not as
// -1.
System::String* Decimal(uint64_t value)
{
    return System::String::NewUtf8(std::to_string(value).c_str());
}

// Keeps the order of the list, so the first value fills {0} in the text it is formatted into.
System::ArrayOf<System::Object*>* MakeArgs(std::initializer_list<System::Object*> values)
{
    auto* args = System::ArrayOf<System::Object*>::New(static_cast<int32_t>(values.size()));
    int32_t i = 0;
    for (System::Object* value : values)
        args->At(i++) = value;
    return args;
}

// The fields a chat line takes of a summary; the rest keep their cleared values.
void CopySummary(const PlayerSummary& from, PlayerSummary& to)
{
    to.id = from.id;
    // The name is the one field that is cleaned on the way; the others are copied as they were
    // read.
    to.name = PacketCodec::CleanFixedString(from.name);
    to.byte1 = from.byte1;
    to.value1 = from.value1;
    to.value2 = from.value2;
    to.value3 = from.value3;
    to.byte2 = from.byte2;
    to.byte3 = from.byte3;
    to.byte4 = from.byte4;
    to.byte5 = from.byte5;
}

// Reads the whole summary into a cleared local, so the body moves past all of it even though the
// message keeps only part. The separate id is the summary's id cut to 32 bits.
void ReadPerson(PacketReader& body, PlayerSummary& person, uint32_t& id)
{
    PlayerSummary read;
    read.Clear();
    PacketCodec::Read(body, read);
    CopySummary(read, person);
    id = static_cast<uint32_t>(read.id);
}

// Another player's text shows as typed: rich-text tags ("<" a tag name, optional "=value", ">",
// or their closing "</name>") are dropped; a "<" that opens no tag stays.
System::String* WithoutMarkup(System::String* text)
{
    std::u16string out;
    const int32_t length = text->GetLength();
    for (int32_t i = 0; i < length; ++i)
    {
        const char16_t c = text->At(i);
        if (c == u'<')
        {
            // Looks ahead without moving i, so a failed match costs nothing and the "<" is copied
            // like any other character. "<b>hi</b>" becomes "hi"; in "a<3" no letter follows and
            // the text stays whole.
            int32_t end = i + 1;
            if (end < length && text->At(end) == u'/')
                ++end;
            const int32_t nameStart = end;
            while (end < length && ((text->At(end) >= u'a' && text->At(end) <= u'z') ||
                                    (text->At(end) >= u'A' && text->At(end) <= u'Z')))
                ++end;
            if (end > nameStart)
            {
                if (end < length && text->At(end) == u'=')
                {
                    // The value runs to the next ">" or "<". In "<color=red>x" it stops at index
                    // 10 and only "x" is left; if a "<" or the end of the text comes first, this
                    // is no tag.
                    while (end < length && text->At(end) != u'>' && text->At(end) != u'<')
                        ++end;
                }
                if (end < length && text->At(end) == u'>')
                {
                    // Jumps to the ">", and the loop's ++i then steps past it.
                    i = end;
                    continue;
                }
            }
        }
        out.push_back(c);
    }
    // Characters are only ever dropped, so an equal length means nothing changed and the original
    // string can be returned.
    if (static_cast<int32_t>(out.size()) == length)
        return text;
    return System::String::NewUtf16(out.data(), static_cast<int32_t>(out.size()));
}

// Needs message.channel set beforehand, because kind 8 carries an extra byte on channel 2 only.
// Kind and text come first for every message; the kind then decides what else is read, and a kind
// not listed has the text alone.
void ReadContent(PacketReader& body, ChatMessage& message)
{
    message.kind = PacketCodec::ReadByte(body);
    message.text = WithoutMarkup(PacketCodec::ReadString(body));
    switch (message.kind)
    {
    case 2:
        message.voiceKey = PacketCodec::ReadString(body);
        message.voiceLength = PacketCodec::ReadInt32(body);
        // A voice line starts out marked as not yet played.
        message.unplayed = 1;
        break;
    case 4:
        message.itemRow.Read(body);
        break;
    case 5:
        message.entryRow.Read(body);
        break;
    case 6:
    {
        // Always ten rows on the wire, with no count in front of them.
        message.heroRows = System::ArrayOf<PlayerRowRecord>::New(10);
        for (int32_t i = 0; i < 10; ++i)
            message.heroRows->At(i).Read(body);
        break;
    }
    case 7:
        message.value = PacketCodec::ReadInt32(body);
        break;
    case 8:
        if (message.channel == 2)
            message.value8 = PacketCodec::ReadByte(body);
        break;
    default:
        break;
    }
}

// Puts voice into state 4 with a wait of ten seconds, counted on the server's time. The panel is
// refreshed last, after both values are set.
void VoiceWaits()
{
    ChatMgr* chat = ChatMgr::get_Instance();
    chat->SetVoiceState(4);
    chat->SetVoiceCooldownUntil(DataMgr::get_Instance()->GetServerNow().AddSeconds(10.0));
    ChatMgr::RefreshVoicePanel();
}
} // namespace

void ChatHandlers::OnChatLine(Packet& packet)
{
    PacketReader& body = packet.body;
    const uint8_t wire = PacketCodec::ReadByte(body);
    // Wire values 4 and 5 trade places and the rest pass unchanged: wire 4 becomes channel 5, the
    // one that also carries a receiver. Everything below uses the swapped number.
    const uint8_t channel = wire == 4 ? 5 : (wire == 5 ? 4 : wire);
    ChatMgr* chat = ChatMgr::get_Instance();
    // Lines of channel 1 are dropped with a tip, the rest of the body unread, while the guide gate
    // is pending and the player is below the chat level.
    if (channel == 1 && GuideGate::IsPending() && chat->IsBelowChatLevel())
    {
        TextUtil::ShowTip(kTipStyle, TextUtil::GetText(ChatMgr::kLevelTip));
        return;
    }
    ChatMessage message = ChatMessage::Empty();
    message.channel = channel;
    message.receivedAt = DataMgr::get_Instance()->GetServerNow();
    switch (channel)
    {
    // A refused send, not a line: it shows the error, starts the voice wait and returns before
    // anything is added to the chat.
    case 255:
        ChatMgr::ShowSendError(PacketCodec::ReadByte(body));
        VoiceWaits();
        return;
    case 1:
    case 2:
    case 3:
    case 4:
        ReadPerson(body, message.sender, message.senderId);
        ReadContent(body, message);
        break;
    case 5:
        // The sender comes before the receiver on the wire, so these two reads cannot be swapped.
        ReadPerson(body, message.sender, message.senderId);
        ReadPerson(body, message.receiver, message.receiverId);
        ReadContent(body, message);
        break;
    case 6:
        // A marker other than 0 means the text itself follows; 0 means a text id follows, and an
        // id whose text is empty falls back to kUnknownSystemText.
        if (PacketCodec::ReadByte(body) != 0)
            message.text = PacketCodec::ReadString(body);
        else
        {
            message.text = TextUtil::GetText(PacketCodec::ReadUInt32(body));
            if (message.text->GetLength() == 0)
                message.text = TextUtil::GetText(kUnknownSystemText);
        }
        // Set by hand because this channel does not go through ReadContent.
        message.kind = 1;
        break;
    case 7:
    case 8:
        TextUtil::ShowTip(channel, message.text);
        break;
    case 9:
        HudNotice::Post(9, message.text, 0);
        break;
    default:
        break;
    }
    chat->SetPendingTexts(nullptr, nullptr);
    chat->AddMessage(message);
}

void ChatHandlers::OnVoice(Packet& packet)
{
    PacketReader& body = packet.body;
    ChatMgr* chat = ChatMgr::get_Instance();
    switch (PacketCodec::ReadByte(body))
    {
    case 255:
        // The wait starts for every refusal; reason 4 adds the repeat tip on top.
        VoiceWaits();
        if (PacketCodec::ReadByte(body) == 4)
            TextUtil::ShowTip(kTipStyle, TextUtil::GetText(ChatMgr::kRepeatTip));
        break;
    case 1:
        chat->OnVoicePermission(PacketCodec::ReadByte(body) != 0);
        break;
    case 2:
        chat->OnVoiceKey(PacketCodec::ReadString(body));
        break;
    case 3:
    {
        System::String* address = PacketCodec::ReadString(body);
        chat->SetVoiceBaseAddress(address);
        chat->SetMinChatLevel(PacketCodec::ReadUInt16(body));
        break;
    }
    default:
        break;
    }
}

void ChatHandlers::OnNumberNotice(Packet& packet)
{
    // While the guide gate is pending the notice is dropped unread.
    if (GuideGate::IsPending())
        return;
    PacketReader& body = packet.body;
    const uint8_t style = PacketCodec::ReadByte(body);
    const uint32_t textId = PacketCodec::ReadUInt32(body);
    System::String* name = PacketCodec::CleanFixedString(PacketCodec::ReadString(body));
    const uint8_t n = PacketCodec::ReadByte(body);
    // Two places come before the numbers, an empty string and the name, so number i lands at index
    // i + 2. With n = 3 the array has 5 entries and the last number is at index 4.
    auto* args = System::ArrayOf<System::Object*>::New(n + 2);
    args->At(0) = System::String::GetEmpty();
    args->At(1) = name;
    uint32_t first = 0;
    for (int32_t i = 0; i < n; ++i)
    {
        const uint32_t value = PacketCodec::ReadUInt32(body);
        // Keeps only the first number; later rounds leave it as it is.
        first = i == 0 ? value : first;
        args->At(2 + i) = Decimal(value);
    }
    System::String* notice = TextUtil::GetText(textId, args);
    // The heads-up notices take the first number (as a signed 32-bit text parses, then its low 16
    // bits); without one the notice has nothing to name, and the message ends there.
    const uint16_t noticeId = first <= 0x7fffffffu ? static_cast<uint16_t>(first) : 0;
    // Style 10 ends here only when heads-up notices are allowed. When they are not, it still goes
    // on to its system message.
    if (n == 0 && (style == 9 || style == 12 || (style == 10 && HudNotice::IsAllowed())))
        return;
    switch (style)
    {
    case 7:
        TextUtil::ShowTip(7, notice);
        break;
    case 8:
        TextUtil::ShowTip(8, notice);
        ChatMgr::PostSystemMessage(notice, ChatMgr::kSystemChannel);
        break;
    case 9:
        HudNotice::Post(9, notice, noticeId);
        break;
    case 12:
        HudNotice::Post(12, notice, noticeId);
        break;
    // Shown as a heads-up notice of style 12 when allowed, and posted to the chat in either case.
    case 10:
        if (HudNotice::IsAllowed())
            HudNotice::Post(12, notice, noticeId);
        ChatMgr::PostSystemMessage(notice, ChatMgr::kSystemChannel);
        break;
    // Shows the bare name in three tip styles and leaves the formatted notice unused.
    case 200:
        TextUtil::ShowTip(7, name);
        TextUtil::ShowTip(8, name);
        TextUtil::ShowTip(9, name);
        break;
    case 201:
        TextUtil::ShowTip(7, notice);
        ChatMgr::PostSystemMessage(notice, ChatMgr::kSystemChannel);
        break;
    // A style not listed is taken as the number of the chat channel to post to.
    default:
        ChatMgr::PostSystemMessage(notice, style);
        break;
    }
}

void ChatHandlers::OnBroadcast(Packet& packet)
{
    // Without this flag on the player nothing is read or shown.
    if (!PlayerDataMgr::get_Instance()->IsFlagSet(kBroadcastFlag))
        return;
    PacketReader& body = packet.body;
    const uint8_t kind = PacketCodec::ReadByte(body);
    const uint8_t targets = PacketCodec::ReadByte(body);
    auto coloured = [](uint16_t itemId) {
        const ItemRow item = DataMgr::get_Instance()->GetItem(itemId);
        return ColorTable::Colorize(TextUtil::GetText(item.nameText), ColorTable::GetGradeColor(item.grade));
    };
    // The goods of kinds 1 and 4 are unit types (the character table), shown as their grade + 1.
    auto colouredUnit = [](uint16_t unitId) {
        const CharacterRow unit = DataMgr::get_Instance()->GetCharacter(unitId);
        return ColorTable::Colorize(TextUtil::GetText(unit.nameText), ColorTable::GetGradeColor(unit.grade + 1));
    };
    System::String* line = nullptr;
    if (kind == 1)
    {
        // Each kind reads its fields into locals in wire order first, because the text's arguments
        // stand in another order: here the text id arrives before the name but is shown after it.
        const uint32_t textId = PacketCodec::ReadUInt32(body);
        System::String* who = PacketCodec::ReadString(body);
        const uint16_t unitId = PacketCodec::ReadUInt16(body);
        line = System::StringFormatter::Format(TextUtil::GetText(kBroadcastUnitText),
                                               MakeArgs({who, TextUtil::GetText(textId), colouredUnit(unitId)}));
    }
    else if (kind == 2)
    {
        const uint32_t textId = PacketCodec::ReadUInt32(body);
        System::String* who = PacketCodec::ReadString(body);
        const uint16_t itemId = PacketCodec::ReadUInt16(body);
        const uint32_t amount = PacketCodec::ReadUInt32(body);
        line = System::StringFormatter::Format(TextUtil::GetText(kBroadcastItemText),
                                               MakeArgs({who, TextUtil::GetText(textId), coloured(itemId), Decimal(amount)}));
    }
    else if (kind == 3)
    {
        const uint16_t firstItem = PacketCodec::ReadUInt16(body);
        System::String* who = PacketCodec::ReadString(body);
        const uint16_t secondItem = PacketCodec::ReadUInt16(body);
        const uint32_t amount = PacketCodec::ReadUInt32(body);
        line = System::StringFormatter::Format(TextUtil::GetText(kBroadcastExchangeText),
                                               MakeArgs({who, coloured(firstItem), coloured(secondItem), Decimal(amount)}));
    }
    else if (kind == 4)
    {
        const uint16_t itemId = PacketCodec::ReadUInt16(body);
        System::String* who = PacketCodec::ReadString(body);
        const uint16_t unitId = PacketCodec::ReadUInt16(body);
        line = System::StringFormatter::Format(TextUtil::GetText(kBroadcastItemUnitText),
                                               MakeArgs({who, coloured(itemId), colouredUnit(unitId)}));
    }
    else
    {
        // An unknown kind has no line to show, so the targets are not looked at.
        return;
    }
    // The targets are bits and can be combined: 5 (1 + 4) shows both tips and posts nothing to the
    // chat, 7 does all three.
    if ((targets & 0x01) != 0)
        TextUtil::ShowTip(8, line);
    if ((targets & 0x02) != 0)
        ChatMgr::PostSystemMessage(line, ChatMgr::kSystemChannel);
    if ((targets & 0x04) != 0)
        TextUtil::ShowTip(7, line);
}

void ChatHandlers::OnTypedNotice(Packet& packet)
{
    PacketReader& body = packet.body;
    const uint8_t style = PacketCodec::ReadByte(body);
    const uint32_t textId = PacketCodec::ReadUInt32(body);
    const uint8_t n = PacketCodec::ReadByte(body);
    System::String* notice = nullptr;
    if (n > 0)
    {
        auto* args = System::ArrayOf<System::Object*>::New(n);
        for (int32_t i = 0; i < n; ++i)
        {
            // Every argument is a kind, a value and a marker byte, and a string follows only when
            // the marker is 1. Reading a string without that check would shift all later
            // arguments.
            const int32_t kind = PacketCodec::ReadInt32(body);
            const int32_t value = PacketCodec::ReadInt32(body);
            System::String* element = System::String::GetEmpty();
            if (PacketCodec::ReadByte(body) == 1)
                element = PacketCodec::ReadString(body);
            auto* valueArgs = System::ArrayOf<System::Object*>::New(1);
            // The value travels boxed in an array of one, as the argument list for ResolveValue.
            valueArgs->At(0) = Runtime::Box<int32_t>(value);
            TextUtil::ResolveValue(element, kind, 0, valueArgs);
            args->At(i) = element;
        }
        notice = TextUtil::GetText(textId, args);
    }
    else
        notice = TextUtil::GetText(textId);
    // Style 201 goes to both tip and chat and style 6 to the chat alone; other styles are passed
    // on as the tip's own style.
    if (style == 201)
    {
        TextUtil::ShowTip(7, notice);
        ChatMgr::PostSystemMessage(notice, ChatMgr::kSystemChannel);
    }
    else if (style == 6)
        ChatMgr::PostSystemMessage(notice, ChatMgr::kSystemChannel);
    else
        TextUtil::ShowTip(style, notice);
}

void ChatHandlers::OnReadyNotice(Packet& packet)
{
    PacketReader& body = packet.body;
    const uint8_t style = PacketCodec::ReadByte(body);
    const bool flag = PacketCodec::ReadBool(body);
    System::String* text = PacketCodec::ReadString(body);
    // Only style 8 uses the flag. It is read for every style because it lies before the text.
    if (style == 8)
    {
        HudNotice::PostFlagged(8, text, flag);
        ChatMgr::PostSystemMessage(text, ChatMgr::kSystemChannel);
    }
    else
        TextUtil::ShowTip(style, text);
}

void ChatHandlers::OnBoxState(Packet& packet)
{
    ProfileWindowMgr::get_Instance()->OnStateResult(PacketCodec::ReadByte(packet.body));
}

void ChatHandlers::OnBoxLists(Packet& packet)
{
    PacketReader& body = packet.body;
    ProfileWindowMgr* box = ProfileWindowMgr::get_Instance();
    const uint8_t kind = PacketCodec::ReadByte(body);
    // Measured after the kind byte but before the count, so the limits below take off the count's
    // own size. It is 0, never negative, when the position has reached the end.
    const int32_t left = body.length > body.position ? body.length - body.position : 0;
    switch (kind)
    {
    case 1:
    case 3:
    {
        // The count from the packet is cut to what the remaining bytes can hold, after 2 bytes for
        // the count itself. For notices the least record size is used, which makes this an upper
        // limit only.
        int32_t count = PacketCodec::ReadUInt16(body);
        const int32_t least = kind == 1 ? MailRecord::kWireSize : NoticeRecord::kLeastWireSize;
        if (count > (left - 2) / least)
            count = left > 2 ? (left - 2) / least : 0;
        for (int32_t i = 0; i < count; ++i)
        {
            if (kind == 1)
            {
                MailRecord record{};
                record.Read(body);
                box->AddMail(record);
            }
            else
            {
                NoticeRecord record{};
                record.Read(body);
                box->AddNotice(record);
            }
        }
        break;
    }
    case 2:
    case 4:
    {
        // An entry is a 4-byte id and a 1-byte result. With 12 bytes left and a count of 9, (12 -
        // 1) / 5 = 2 entries are read.
        int32_t count = PacketCodec::ReadByte(body);
        if (count > (left - 1) / 5)
            count = left > 1 ? (left - 1) / 5 : 0;
        for (int32_t i = 0; i < count; ++i)
        {
            const uint32_t id = PacketCodec::ReadUInt32(body);
            const uint8_t result = PacketCodec::ReadByte(body);
            if (kind == 2)
                box->OnMailResult(id, result);
            else
                box->OnNoticeResult(id, result);
        }
        break;
    }
    default:
        break;
    }
}

void ChatHandlers::OnLetters(Packet& packet)
{
    PacketReader& body = packet.body;
    int32_t count = PacketCodec::ReadUInt16(body);
    // Measured after the count was read, unlike in OnBoxLists, so nothing is taken off for it.
    const int32_t left = body.length > body.position ? body.length - body.position : 0;
    if (count > left / LetterRecord::kLeastWireSize)
        count = left / LetterRecord::kLeastWireSize;
    ProfileWindowMgr* box = ProfileWindowMgr::get_Instance();
    for (int32_t i = 0; i < count; ++i)
    {
        LetterRecord record{};
        record.Read(body);
        box->AddLetter(record);
    }
}

void ChatHandlers::OnBlockList(Packet& packet)
{
    PacketReader& body = packet.body;
    const uint8_t result = PacketCodec::ReadByte(body);
    // The body has a fixed size whatever the result: one byte and 30 ids of 4 bytes, 121 bytes in
    // all. The array is passed on whole, zero ids included.
    auto* ids = System::ArrayOf<uint32_t>::New(30);
    for (int32_t i = 0; i < 30; ++i)
        ids->At(i) = PacketCodec::ReadUInt32(body);
    ChatMgr::get_Instance()->OnBlockChangeResult(result, ids);
}

// A packet reaches its handler only through the subtype given here, so each number must match the
// layout its handler reads.
void ChatHandlers::Register()
{
    NetClient::RegisterHandler(kGroup, 1, &OnChatLine);
    NetClient::RegisterHandler(kGroup, 2, &OnVoice);
    NetClient::RegisterHandler(kGroup, 10, &OnBoxState);
    NetClient::RegisterHandler(kGroup, 11, &OnBoxLists);
    NetClient::RegisterHandler(kGroup, 30, &OnNumberNotice);
    NetClient::RegisterHandler(kGroup, 31, &OnBroadcast);
    NetClient::RegisterHandler(kGroup, 32, &OnTypedNotice);
    NetClient::RegisterHandler(kGroup, 33, &OnReadyNotice);
    NetClient::RegisterHandler(kGroup, 53, &OnLetters);
    NetClient::RegisterHandler(kGroup, 54, &OnBlockList);
}
