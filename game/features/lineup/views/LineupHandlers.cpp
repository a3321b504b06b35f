/*
 * Decodes the lineup's replies from the server and hands the values to whoever keeps or shows
 * them: LineupMgr, the slot windows, or window 13 and its team panel. Register puts the handlers
 * into the network client's table, and each then runs once per message of its number. A handler
 * keeps nothing between messages. Reads move the body's reader forward, so the order of the read
 * statements is the wire layout and must not be rearranged. Window lookups may give null, and the
 * values meant for that window are then dropped.
 */
#include "game/features/lineup/views/LineupHandlers.h"

#include "engine/scripting/api/core/Debug.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/features/lineup/views/SlotItemStageUpWindow.h"
#include "game/features/lineup/views/SlotItemTrainingWindow.h"
#include "game/features/lineup/views/TeamFormationPanel.h"
#include "game/features/playerdata/PlayerDataHandlers.h"
#include "platform/runtime/System/String.h"

namespace
{
// Runs as the player data's formations listener, installed at the end of Register.
void OnFormationsChanged()
{
    LineupMgr::get_Instance()->SyncCurrentLineupFromPlayer();
}

// Logs and nothing more; the caller has to leave by itself. It returns void, so a void handler may
// write "return Refuse(...)".
void Refuse(const char* what)
{
    NuvraEngine::Debug::LogWarning(System::String::NewUtf8(what));
}

// The window of the id while it is registered as its class (and, with `visible`, shown).
template <class T>
T* SlotWindow(bool visible)
{
    T* window = nullptr;
    if (!UIMgr::HasInstance() || !UIMgr::get_Instance()->TryGetWindow(T::kWindowId, window))
        return nullptr;
    // Groups as (!visible || IsShown()) ? window : nullptr, so with visible false a hidden window
    // is returned too.
    return !visible || window->IsShown() ? window : nullptr;
}
} // namespace

void LineupHandlers::OnSaveReply(Packet& packet)
{
    // The lineup index is read only after a result of 1.
    if (PacketCodec::ReadByte(packet.body) != 1)
        return;
    const uint8_t lineup = PacketCodec::ReadByte(packet.body);
    LineupMgr::get_Instance()->OnLineupSaveReply(lineup);
}

void LineupHandlers::OnActivateReply(Packet& packet)
{
    // Read without a test: no value of this byte keeps the activation from going ahead.
    PacketCodec::ReadByte(packet.body);
    LineupMgr::get_Instance()->OnActivateReply();
}

void LineupHandlers::OnItemAttached(Packet& packet)
{
    if (PacketCodec::ReadByte(packet.body) == 1)
        LineupMgr::get_Instance()->OnItemAttached();
}

void LineupHandlers::OnCollectResult(Packet& packet)
{
    const uint8_t result = PacketCodec::ReadByte(packet.body);
    const uint8_t code = PacketCodec::ReadByte(packet.body);
    if (result != 1)
        return;
    // The false lets a hidden window take the code as well, unlike the item slot and stage-up
    // replies, which ask for a visible one.
    if (auto* window = SlotWindow<SlotItemTrainingWindow>(false))
        window->OnCollectResult(code);
}

void LineupHandlers::OnItemSlots(Packet& packet)
{
    PacketReader& body = packet.body;
    // Both modes share these 4 bytes (1 + 1 + 2). Mode 1 carries 6 more (1 + 4 + 1), which are
    // read only in its branch.
    const uint8_t mode = PacketCodec::ReadByte(body);
    const uint8_t content = PacketCodec::ReadByte(body);
    const uint16_t rosterIndex = PacketCodec::ReadUInt16(body);
    if (mode == 1)
    {
        const uint8_t bonusB = PacketCodec::ReadByte(body);
        const int32_t bonusA = PacketCodec::ReadInt32(body);
        const uint8_t option = PacketCodec::ReadByte(body);
        // The two lookups are independent: with both windows visible, both get the same reply.
        if (auto* training = SlotWindow<SlotItemTrainingWindow>(true))
            training->OnSlotStatus(content, rosterIndex, bonusB, bonusA, option);
        if (auto* stageUp = SlotWindow<SlotItemStageUpWindow>(true))
            stageUp->OnSlotQueryReply(rosterIndex);
        return;
    }
    ItemSlotRecord record;
    // The content byte goes out twice, as the record's state and as OnSlotReply's first argument.
    // The record's other fields stay as its construction leaves them.
    record.state = content;
    record.rosterIndex = rosterIndex;
    LineupMgr::get_Instance()->OnSlotReply(content, record);
}

void LineupHandlers::OnStageUpResult(Packet& packet)
{
    // A read past the end gives zero, so without this test an empty body would reach the window as
    // result 0.
    if (packet.body.Remaining() < 1)
        return;
    const uint8_t result = PacketCodec::ReadByte(packet.body);
    if (auto* window = SlotWindow<SlotItemStageUpWindow>(true))
        window->OnStageUpResult(result);
}

void LineupHandlers::OnAssistList(Packet& packet)
{
    AssistEntry entries[LineupMgr::kMemberCount];
    // The body carries no entry count; kMemberCount entries are read whatever its length, and a
    // short one ends in zero entries.
    for (AssistEntry& entry : entries)
    {
        entry.effectId = PacketCodec::ReadByte(packet.body);
        entry.value = PacketCodec::ReadByte(packet.body);
        entry.slot = PacketCodec::ReadByte(packet.body);
    }
    LineupMgr* lineups = LineupMgr::get_Instance();
    // Stored before the window is looked at, so the list is kept even while window 13 is closed or
    // in another mode.
    lineups->SetAssistEntries(entries);
    FormationWindow* window = FormationWindow::Find();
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
    // Bit n is set once a member has taken cell n. Cells 0 and 4 make it 1 + 16 = 17; a second
    // member on cell 4 finds bit 16 set and the message is refused.
    uint32_t named = 0;
    for (SecondaryMember& member : members)
    {
        member.id = PacketCodec::ReadUInt16(body);
        member.value = PacketCodec::ReadByte(body);
        member.cell = PacketCodec::ReadByte(body);
        // Tested before the range, which 255 would fail. Members without a cell set no bit, so
        // several of them may occur.
        if (member.cell == LineupMgr::kNoCell)
            continue;
        // The range test stands first to keep the shift within the mask's 32 bits. Leaving here is
        // still without effect, as the manager is first touched after the loop.
        if (member.cell >= LineupMgr::kCellCount || (named & (1u << member.cell)) != 0)
            return Refuse("4/150: secondary lineup refused (bad cells)");
        named |= 1u << member.cell;
    }
    PlayerRowRecord item{};
    // A failed read may have filled some fields, so the record is emptied again; the members are
    // still applied.
    if (!item.Read(body))
        item = PlayerRowRecord{};
    const uint16_t value = PacketCodec::ReadUInt16(body);
    LineupMgr* lineups = LineupMgr::get_Instance();
    lineups->SetSecondaryLineup(members, item, value);
    lineups->OpenLineupWindowMode2();
}

namespace
{
// Window 13's team panel when the body holds a code 1 and the fields after it; else null (and,
// for a code 1 with too few bytes, a logged line).
TeamFormationPanel* TeamPanelFor(Packet& packet, int32_t fields, const char* what)
{
    // The length test short-circuits the read. The code byte is consumed here, so fields counts
    // only the bytes behind it.
    if (packet.body.Remaining() < 1 || PacketCodec::ReadByte(packet.body) != 1)
        return nullptr;
    // Checked before the window is sought, so a body cut short is logged even when window 13 is
    // absent.
    if (packet.body.Remaining() < fields)
    {
        Refuse(what);
        return nullptr;
    }
    FormationWindow* window = FormationWindow::Find();
    return window == nullptr ? nullptr : window->GetTeamPanel();
}

// Takes 2 + 2 + 4 + 2 + 1 = 11 bytes, which has to equal TeamFormationUnit::kWireSize, since the
// length checks count with that constant.
TeamFormationUnit ReadTeamUnit(PacketReader& body)
{
    TeamFormationUnit unit;
    unit.level = PacketCodec::ReadUInt16(body);
    unit.grade = PacketCodec::ReadUInt16(body);
    unit.power = PacketCodec::ReadUInt32(body);
    unit.unitTypeId = PacketCodec::ReadUInt16(body);
    unit.position = PacketCodec::ReadByte(body);
    return unit;
}

// One member on the wire: id 4, name 2 bytes for each of 16 characters, two units of 11, so 4 + 32
// + 22 = 58 bytes; three members need 174.
constexpr int32_t kTeamMemberSize = 4 + 2 * TeamFormationPanel::kNameLength + 2 * TeamFormationUnit::kWireSize;
} // namespace

void LineupHandlers::OnTeamMembers(Packet& packet)
{
    TeamFormationPanel* panel =
        TeamPanelFor(packet, TeamFormationPanel::kMemberCount * kTeamMemberSize, "4/152: team members cut short; refused");
    if (panel == nullptr)
        return;
    for (int32_t i = 0; i < TeamFormationPanel::kMemberCount; ++i)
    {
        const uint32_t id = PacketCodec::ReadUInt32(packet.body);
        System::String* name = PacketCodec::ReadFixedString(packet.body, TeamFormationPanel::kNameLength, false);
        // A braced list is evaluated left to right, so the first unit is read first. Passing both
        // reads as function arguments would not promise that order.
        const TeamFormationUnit units[TeamFormationMember::kUnitCount] = {ReadTeamUnit(packet.body), ReadTeamUnit(packet.body)};
        panel->SetMember(id, name, units, i);
    }
    // Applied once, after the last member is set, so the formation never sees a half-replaced
    // team.
    panel->ApplyToFormation();
    LineupMgr::get_Instance()->RefreshGridColliders();
}

void LineupHandlers::OnTeamPositions(Packet& packet)
{
    // Each position is one byte, so the count serves as the length too.
    TeamFormationPanel* panel = TeamPanelFor(packet, TeamFormationPanel::kPositionCount, "4/153: team positions cut short; refused");
    if (panel == nullptr)
        return;
    uint8_t positions[TeamFormationPanel::kPositionCount];
    for (uint8_t& position : positions)
        position = PacketCodec::ReadByte(packet.body);
    panel->SetPositions(positions);
    panel->ApplyToFormation();
}

void LineupHandlers::OnTeamSecondUnit(Packet& packet)
{
    TeamFormationPanel* panel =
        TeamPanelFor(packet, 4 + TeamFormationUnit::kWireSize, "4/154: team member's unit cut short; refused");
    if (panel == nullptr)
        return;
    // Read into a local first: as two arguments of one call, the id and the unit could be read in
    // either order.
    const uint32_t id = PacketCodec::ReadUInt32(packet.body);
    panel->SetSecondUnit(id, ReadTeamUnit(packet.body));
    panel->ApplyToFormation();
}

void LineupHandlers::Register()
{
    NetClient::RegisterHandler(kGroup, kTeamMembers, &OnTeamMembers);
    NetClient::RegisterHandler(kGroup, kTeamPositions, &OnTeamPositions);
    NetClient::RegisterHandler(kGroup, kTeamSecondUnit, &OnTeamSecondUnit);
    NetClient::RegisterHandler(kGroup, kSaveReply, &OnSaveReply);
    NetClient::RegisterHandler(kGroup, kActivateReply, &OnActivateReply);
    NetClient::RegisterHandler(kGroup, kItemAttached, &OnItemAttached);
    NetClient::RegisterHandler(kGroup, kCollectResult, &OnCollectResult);
    NetClient::RegisterHandler(kGroup, kItemSlots, &OnItemSlots);
    NetClient::RegisterHandler(kGroup, kStageUpResult, &OnStageUpResult);
    NetClient::RegisterHandler(kGroup, kAssistList, &OnAssistList);
    NetClient::RegisterHandler(kGroup, kSecondaryLineup, &OnSecondaryLineup);
    // Message 4/12 belongs to the player data's own handler, so the lineup joins it as a listener
    // and not through the table.
    PlayerDataHandlers::SetFormationsListener(&OnFormationsChanged);
}
