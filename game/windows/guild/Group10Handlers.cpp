/*
 * Decodes guild replies and hands the results to the guild, feature state and ranking managers. A
 * handler reads a result byte first and returns early when that value brings no data. The fields
 * after it are read strictly in wire order, because the reader only moves forward and one wrong
 * width would shift all later values. Register connects the handlers to the network client, and
 * RegisterGroup10Classes separately registers the types they fill; neither calls the other.
 */
#include "game/windows/guild/Group10Handlers.h"

#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/windows/featurestate/FeatureStateMgr.h"
#include "game/windows/guild/GuildMgr.h"
#include "game/windows/guild/LegionRankingMgr.h"
#include "game/windows/prompts/PromptMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

namespace
{
void ShowText(uint32_t id)
{
    PromptMgr::get_Instance()->ShowMessage(Group10Handlers::kMessageStyle, TextUtil::GetText(id));
}

System::String* ReadName(PacketReader& body, int32_t length)
{
    return PacketCodec::ReadFixedString(body, length, true);
}

void Skip(PacketReader& body, int32_t bytes)
{
    // Stops at the end of the body: skipping 8 bytes with 5 left sets the position to the length,
    // so it never runs past the data.
    body.position = bytes < body.Remaining() ? body.position + bytes : body.length;
}

// The records a count announces, cut to those whose bytes the body still holds.
int32_t Bounded(const PacketReader& body, int32_t count, int32_t recordBytes)
{
    // Whole records only: with 150 bytes left and 71 per record, 2 fit, so an announced 5 becomes
    // 2 and the odd 8 bytes are not read as a member.
    const int32_t fits = body.Remaining() / recordBytes;
    return count < fits ? count : fits;
}

// One record must use exactly kMemberBytes. Apart from the name it takes 1 + 4 + 1 bytes read and
// 33 skipped, 39 in all, which leaves 32 of the 71 for the name. A change to the fields here needs
// the same change in that constant, or Bounded cuts the count wrongly.
GuildMember ReadMember(PacketReader& body)
{
    GuildMember member{};
    member.kind = PacketCodec::ReadByte(body);
    member.id = PacketCodec::ReadUInt32(body);
    member.name = ReadName(body, Group10Handlers::kNameLength);
    member.role = PacketCodec::ReadByte(body);
    // The values the guild window shows: 2 + 1 + 4 x 4 + 1 + 1 bytes, the date, 2 + 1 + 1.
    Skip(body, 2 + 1 + 16 + 1 + 1 + 8 + 2 + 1 + 1);
    return member;
}

// Taking the array by reference fixes its size at 27, so a table of another size does not compile.
void ReadTable(PacketReader& body, uint8_t (&cells)[27])
{
    for (uint8_t& cell : cells)
        cell = PacketCodec::ReadByte(body);
}
} // namespace

void Group10Handlers::OnOwnGuild(Packet& packet)
{
    PacketReader& body = packet.body;
    if (PacketCodec::ReadByte(body) != 1)
        return;
    GuildInfo info{};
    info.id = PacketCodec::ReadUInt16(body);
    info.name = ReadName(body, kNameLength);
    info.byte1 = PacketCodec::ReadByte(body);
    // A skipped byte, value1 (byte), value2 (UInt32), a skipped UInt32.
    Skip(body, 1 + 1 + 4 + 4);
    info.notice = ReadName(body, kNoticeLength);
    Skip(body, 4);
    info.featureValue = PacketCodec::ReadByte(body);
    // value4 and value3 (UInt32 each).
    Skip(body, 8);
    info.limit1 = PacketCodec::ReadByte(body);
    info.limit2 = PacketCodec::ReadByte(body);
    info.limit3 = PacketCodec::ReadByte(body);
    GuildMgr::get_Instance()->SetInfo(info);
    // Runs after SetInfo, so the guild manager already holds the new info when the feature state
    // changes.
    FeatureStateMgr::get_Instance()->SetFeatureState(kFeatureStateKind, info.featureValue);
}

void Group10Handlers::OnMembers(Packet& packet)
{
    PacketReader& body = packet.body;
    if (PacketCodec::ReadByte(body) != 1)
        return;
    // The reader is passed by reference and the count byte is read as an argument, so Bounded
    // measures what is left after that byte. A count of 3 followed by 142 bytes gives 2 members.
    const int32_t count = Bounded(body, PacketCodec::ReadByte(body), kMemberBytes);
    auto* members = System::ArrayOf<GuildMember>::New(count);
    for (int32_t i = 0; i < count; ++i)
        members->At(i) = ReadMember(body);
    GuildMgr::get_Instance()->OnMembers(members);
}

void Group10Handlers::OnRights(Packet& packet)
{
    PacketReader& body = packet.body;
    if (PacketCodec::ReadByte(body) < 2)
        return;
    uint8_t cells[27];
    ReadTable(body, cells);
    GuildMgr::get_Instance()->SetRights(cells);
}

void Group10Handlers::OnJoinSettings(Packet& packet)
{
    PacketReader& body = packet.body;
    const uint8_t result = PacketCodec::ReadByte(body);
    if (result < 2)
        return;
    const uint8_t mode = PacketCodec::ReadByte(body);
    const uint8_t levelIndex = PacketCodec::ReadByte(body);
    GuildMgr::get_Instance()->SetJoinSettings(mode, levelIndex);
    // Result 2 stores the settings silently; only 3 also shows the text, after they are stored.
    if (result == 3)
        ShowText(kJoinSettingsText);
}

void Group10Handlers::OnRanking(Packet& packet)
{
    PacketReader& body = packet.body;
    const uint8_t result = PacketCodec::ReadByte(body);
    if (result == 2)
    {
        PromptMgr::get_Instance()->ShowMessage(kMessageStyle, System::String::NewUtf8(kRankingRefusedText));
        return;
    }
    if (result != 0)
        return;
    // The reply carries no count, so 30 slots are always read. The number kept is known only
    // afterwards, hence the local buffer first and an exactly sized array later.
    LegionRankEntry read[kRankEntries];
    int32_t kept = 0;
    for (int32_t i = 0; i < kRankEntries; ++i)
    {
        LegionRankEntry entry{};
        entry.legionId = PacketCodec::ReadUInt16(body);
        entry.value = PacketCodec::ReadByte(body);
        entry.score = PacketCodec::ReadUInt32(body);
        // A score of 0 marks an empty slot. Slots past the end of a short body read as 0 and drop
        // out here too, and the rest keep their order.
        if (entry.score != 0)
            read[kept++] = entry;
    }
    auto* list = System::ArrayOf<LegionRankEntry>::New(kept);
    for (int32_t i = 0; i < kept; ++i)
        list->At(i) = read[i];
    LegionRankingMgr::get_Instance()->OnRanking(list);
}

void Group10Handlers::Register()
{
    struct Entry
    {
        uint8_t subtype;
        void (*handler)(Packet&);
    };
    // The size is fixed by kHandlerCount, so the two change together: an extra row does not
    // compile, while a missing one would leave a zeroed row that registers a null handler for
    // subtype 0.
    static const Entry kEntries[kHandlerCount] = {
        {11, &OnOwnGuild}, {12, &OnMembers}, {16, &OnRights}, {17, &OnJoinSettings}, {30, &OnRanking},
    };
    for (const Entry& entry : kEntries)
        NetClient::RegisterHandler(kGroup, entry.subtype, entry.handler);
}

void RegisterGroup10Classes()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterGuildClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("Assembly-CSharp.dll");
    Runtime::RegisterValueType<LegionRankEntry>(game, "", "LegionRankEntry");
    Runtime::RegisterClass<LegionRankingMgr, System::Object>(game, "", "LegionRankingMgr");
}
