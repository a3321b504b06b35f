/*
 * Turns server replies of one message group into LineupMgr calls. Register binds the handlers to
 * NetClient and hooks the formations listener, so it has to run before these messages can arrive
 * here. The handlers read the body in wire order, since a read moves the reader on to the next
 * value, and two of them also deal with the lineup window.
 */
#include "game/windows/lineup/LineupHandlers.h"

#include "engine/scripting/api/core/Debug.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/windows/lineup/LineupMgr.h"
#include "game/windows/playerdata/PlayerDataHandlers.h"
#include "platform/runtime/System/String.h"

namespace
{
void OnFormationsChanged()
{
    LineupMgr::get_Instance()->SyncCurrentLineupFromPlayer();
}

void Refuse(const char* what)
{
    NuvraEngine::Debug::LogWarning(System::String::NewUtf8(what));
}
} // namespace

void LineupHandlers::OnSaveReply(Packet& packet)
{
    // With a first byte other than 1 the lineup number is not read and the manager is not told.
    if (PacketCodec::ReadByte(packet.body) != 1)
        return;
    const uint8_t lineup = PacketCodec::ReadByte(packet.body);
    LineupMgr::get_Instance()->OnLineupSaveReply(lineup);
}

void LineupHandlers::OnActivateReply(Packet& packet)
{
    // The byte is read and dropped: the manager is told of the reply whatever its value.
    PacketCodec::ReadByte(packet.body);
    LineupMgr::get_Instance()->OnActivateReply();
}

void LineupHandlers::OnItemAttached(Packet& packet)
{
    if (PacketCodec::ReadByte(packet.body) == 1)
        LineupMgr::get_Instance()->OnItemAttached();
}

void LineupHandlers::OnItemSlots(Packet& packet)
{
    PacketReader& body = packet.body;
    const uint8_t mode = PacketCodec::ReadByte(body);
    const uint8_t content = PacketCodec::ReadByte(body);
    const uint16_t rosterIndex = PacketCodec::ReadUInt16(body);
    if (mode == 1)
        return;
    ItemSlotRecord record;
    record.state = content;
    record.rosterIndex = rosterIndex;
    LineupMgr::get_Instance()->OnSlotReply(content, record);
}

void LineupHandlers::OnAssistList(Packet& packet)
{
    AssistEntry entries[LineupMgr::kMemberCount];
    for (AssistEntry& entry : entries)
    {
        entry.effectId = PacketCodec::ReadByte(packet.body);
        entry.value = PacketCodec::ReadByte(packet.body);
        entry.slot = PacketCodec::ReadByte(packet.body);
    }
    // The entries are stored before the window check, so they are kept even when no window in mode
    // 3 is there to redraw.
    LineupMgr* lineups = LineupMgr::get_Instance();
    lineups->SetAssistEntries(entries);
    LineupWindow* window = LineupMgr::GetLineupWindow();
    if (window == nullptr || !window->IsShown() || window->mode != 3)
        return;
    window->RefreshAssistPanel();
    lineups->RecalculateLineup();
    PlayerDataMgr::get_Instance()->MarkCurrentFormationMembers();
}

void LineupHandlers::OnSecondaryLineup(Packet& packet)
{
    PacketReader& body = packet.body;
    SecondaryMember members[LineupMgr::kMemberCount];
    uint32_t named = 0;
    for (SecondaryMember& member : members)
    {
        member.id = PacketCodec::ReadUInt16(body);
        member.value = PacketCodec::ReadByte(body);
        member.cell = PacketCodec::ReadByte(body);
        // Several members may carry kNoCell, so it is skipped ahead of the range and duplicate
        // tests.
        if (member.cell == LineupMgr::kNoCell)
            continue;
        // The range test comes first so that the shift sees valid cells only. named holds one bit
        // per cell: cell 3 sets bit 3 (value 8), and a second member on cell 3 finds it set.
        // Refusing returns before SetSecondaryLineup, so the stored lineup stays as it was.
        if (member.cell >= LineupMgr::kCellCount || (named & (1u << member.cell)) != 0)
            return Refuse("4/150: secondary lineup refused (bad cells)");
        named |= 1u << member.cell;
    }
    PlayerRowRecord item{};
    // A failed Read is replaced by a zeroed record, so nothing it may have half filled reaches the
    // manager; the lineup is still applied.
    if (!item.Read(body))
        item = PlayerRowRecord{};
    const uint16_t value = PacketCodec::ReadUInt16(body);
    LineupMgr* lineups = LineupMgr::get_Instance();
    lineups->SetSecondaryLineup(members, item, value);
    lineups->OpenLineupWindowMode2();
}

void LineupHandlers::Register()
{
    NetClient::RegisterHandler(kGroup, kSaveReply, &OnSaveReply);
    NetClient::RegisterHandler(kGroup, kActivateReply, &OnActivateReply);
    NetClient::RegisterHandler(kGroup, kItemAttached, &OnItemAttached);
    NetClient::RegisterHandler(kGroup, kItemSlots, &OnItemSlots);
    NetClient::RegisterHandler(kGroup, kAssistList, &OnAssistList);
    NetClient::RegisterHandler(kGroup, kSecondaryLineup, &OnSecondaryLineup);
    PlayerDataHandlers::SetFormationsListener(&OnFormationsChanged);
}
