/*
 * Decodes the party messages and passes their contents to PartyMgr, keeping no state of its own.
 * Register binds each handler to its subtype; a handler then reads fields from the packet body,
 * where each read moves the position on, so the order of the statements is the message layout.
 * Messages that carry a plain result code go through ShowResult and a text table. Those that carry
 * party data are decoded into records first and applied afterwards, and PartyMgr updates the view
 * and the button text.
 */
#include "game/features/party/PartyHandlers.h"

#include "engine/scripting/api/core/Debug.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/features/party/PartyMgr.h"
#include "platform/runtime/System/String.h"

#include <iterator>
#include <string>

namespace
{
PartyMgr* Party()
{
    return PartyMgr::get_Instance();
}

// Each call consumes one byte of the body, so two calls must not stand in one expression whose
// evaluation order is open.
uint8_t Byte(Packet& packet)
{
    return PacketCodec::ReadByte(packet.body);
}

// The text of a result code from a table indexed by code (0: none).
template <size_t N>
void ShowResult(const uint32_t (&texts)[N], uint8_t code)
{
    // The bound is checked before the table is indexed, so a code beyond the table shows nothing,
    // just like an entry of 0.
    if (code < N && texts[code] != 0)
        PartyMgr::ShowText(texts[code]);
}

// One member in the wire layout; slotIndex is the slot number minus 1 (-1 for slot number 0).
PartyMemberRecord ReadMember(Packet& packet)
{
    // Starts from an empty record because titleText and relationMark do not come over the wire;
    // PartyMgr::SetMember sets both when it stores the member.
    PartyMemberRecord member{};
    member.slotIndex = static_cast<int32_t>(Byte(packet)) - 1;
    member.playerId = PacketCodec::ReadUInt32(packet.body);
    member.name = PacketCodec::ReadFixedString(packet.body, PartyHandlers::kNameLength, true);
    member.byteA = Byte(packet);
    member.titleId = PacketCodec::ReadUInt16(packet.body);
    member.byteB = Byte(packet);
    member.entryId = PacketCodec::ReadUInt16(packet.body);
    member.level = PacketCodec::ReadUInt16(packet.body);
    member.lookIndex = PacketCodec::ReadUInt16(packet.body);
    member.byteC = Byte(packet);
    member.time = PacketCodec::ReadDouble(packet.body);
    return member;
}

// Indexed by the result byte, so entries must not be removed or reordered. In this table code 3
// shows 21432, while codes 0 and 1 show nothing.
constexpr uint32_t kInviteTexts[] = {0, 0, 28138, 21432, 28139, 28139, 28136, 220119, 220120, 220121, 220118, 21720, 21721};
// Same indexing for the toggle reply: code 10 shows 220253, codes 0, 6 and 9 are silent.
constexpr uint32_t kToggleTexts[] = {0, 28137, 220118, 220092, 220092, 220091, 0, 220094, 220093, 0, 220253};
// Used for results other than 1, which OnStateResult handles itself. Result 5 shows 220091; 2 and
// 6 are silent, as is anything from 8 up.
constexpr uint32_t kStateTexts[] = {0, 0, 0, 220092, 220092, 220091, 0, 220094};
} // namespace

void PartyHandlers::OnInviteResult(Packet& packet)
{
    ShowResult(kInviteTexts, Byte(packet));
}

// Collects the members into a local array by slot before touching PartyMgr, so a bad slot number
// can still abandon the message with the old party intact.
void PartyHandlers::OnParty(Packet& packet)
{
    const uint8_t reason = Byte(packet);
    const uint8_t count = Byte(packet);
    // Starts out empty, so a slot the message does not name reaches ApplyMembers as an empty
    // record and is cleared there.
    PartyMemberRecord members[PartyMgr::kMemberCount] = {};
    for (int32_t i = 0; i < count; ++i)
    {
        // Slot number 2 becomes index 1. A body that ends early reads slot number 0, which becomes
        // -1 and is caught by the test below.
        const PartyMemberRecord member = ReadMember(packet);
        // A slot the party does not have means the server's view of the party is not ours: the
        // whole reply is dropped rather than half applied.
        if (member.slotIndex < 0 || member.slotIndex >= PartyMgr::kMemberCount)
        {
            NuvraEngine::Debug::LogWarning(System::String::NewUtf8(
                ("Party 7/3: member slot number " + std::to_string(member.slotIndex + 1) + " is outside 1.." +
                 std::to_string(PartyMgr::kMemberCount) + "; nothing of the message applied")
                    .c_str()));
            return;
        }
        // Placed by slot, not by arrival, because ApplyMembers clears slot i when record i is
        // empty. If a slot is named twice, the later member wins.
        members[member.slotIndex] = member;
    }
    const uint8_t option = Byte(packet);
    const uint8_t state = Byte(packet);
    PartyMgr* party = Party();
    // Compared before SetState overwrites the old value; ShowPartyInView refreshes more of the
    // view when the state changed.
    const bool stateChanged = party->GetState() != state;
    party->SetState(state);
    party->SetOption(option);
    // Option and members are stored before ShowPartyInView, which draws from PartyMgr's fields,
    // and before IsLeader, which looks at slot 0.
    party->ApplyMembers(members, PartyMgr::kMemberCount);
    party->ShowPartyInView(stateChanged);
    if (reason == 2)
        PartyMgr::ShowText(21601, members[0].playerId != 0 ? members[0].name : System::String::GetEmpty());
    else if (reason == 1)
        PartyMgr::ShowText(party->IsLeader() ? 220110 : 220111);
}

void PartyHandlers::OnMember(Packet& packet)
{
    // The slot number is not checked here: SetMember ignores a record outside the party's slots.
    // True makes it refresh the button text and the member's card at once.
    Party()->SetMember(ReadMember(packet), true);
}

void PartyHandlers::OnDeparture(Packet& packet)
{
    // Any first byte other than 1 means the rest is left unread and the party stays as it is.
    if (Byte(packet) != 1)
        return;
    const uint8_t how = Byte(packet);
    const uint32_t id = PacketCodec::ReadUInt32(packet.body);
    System::String* name = PacketCodec::ReadString(packet.body);
    // The player's own departure has texts without a name; for somebody else the name from the
    // message is filled in.
    const bool own = id == PlayerDataMgr::get_Instance()->GetPlayerNumber();
    if (own)
        PartyMgr::ShowText(how == 1 ? 220095 : 220096);
    else
        PartyMgr::ShowText(how == 1 ? 21599 : 21600, name);
    // If the id is the player's own and holds a slot, RemoveMember disbands the whole local party
    // instead of clearing one slot.
    Party()->RemoveMember(id);
}

void PartyHandlers::OnCandidates(Packet& packet)
{
    const uint8_t result = Byte(packet);
    const uint8_t kind = Byte(packet);
    // Result 3 shows its text and then also leaves at the next test, since a list follows only
    // result 1.
    if (result == 3)
        PartyMgr::ShowText(21353);
    if (result != 1)
        return;
    const uint8_t count = Byte(packet);
    // The count is one byte, so at most 255 entries arrive and the array cannot overflow.
    PartyCandidateRecord entries[255];
    for (int32_t i = 0; i < count; ++i)
    {
        PartyCandidateRecord& entry = entries[i];
        entry = PartyCandidateRecord{};
        entry.playerId = PacketCodec::ReadUInt32(packet.body);
        entry.name = PacketCodec::ReadFixedString(packet.body, kNameLength, true);
        entry.byte1 = Byte(packet);
        // value2 comes before value1 on the wire; swapping these lines would swap the two fields.
        entry.value2 = PacketCodec::ReadUInt16(packet.body);
        entry.value1 = PacketCodec::ReadUInt16(packet.body);
        entry.value3 = PacketCodec::ReadUInt16(packet.body);
        // Lists of another kind lack this byte; reading it anyway would shift every following
        // entry by one.
        if (kind == 1)
            entry.byte2 = Byte(packet);
    }
    Party()->SetCandidates(kind, entries, count);
}

void PartyHandlers::OnLeaveResult(Packet& packet)
{
    if (Byte(packet) == 1)
        Party()->Disband();
}

void PartyHandlers::OnMemberAction(Packet& packet)
{
    if (Byte(packet) == 3)
        PartyMgr::ShowText(220118);
}

void PartyHandlers::OnApplyResult(Packet& packet)
{
    Party()->OnApplyResult(Byte(packet));
}

void PartyHandlers::OnInviteAnswer(Packet& packet)
{
    Party()->OnInviteAnswer(Byte(packet));
}

void PartyHandlers::OnOption(Packet& packet)
{
    // Zero is success here, unlike the messages in which 1 is.
    if (Byte(packet) != 0)
        return;
    Party()->OnOptionResult(Byte(packet));
}

void PartyHandlers::OnOptionNotice(Packet& packet)
{
    Party()->OnCounter(Byte(packet));
}

void PartyHandlers::OnToggleResult(Packet& packet)
{
    ShowResult(kToggleTexts, Byte(packet));
}

void PartyHandlers::OnStateResult(Packet& packet)
{
    const uint8_t result = Byte(packet);
    if (result != 1)
    {
        ShowResult(kStateTexts, result);
        return;
    }
    // The old state is kept so that the view is redrawn only for a real change. The text for state
    // 0 below does not depend on that and also appears when the state was already 0.
    const uint8_t before = Party()->GetState();
    Party()->SetState(Byte(packet));
    if (Party()->GetState() != before)
        Party()->ShowPartyInView(true);
    if (Party()->GetState() == 0)
        PartyMgr::ShowText(220109);
}

// Binds the handlers by subtype number within group 7; a new handler must be added here to receive
// anything.
void PartyHandlers::Register()
{
    NetClient::RegisterHandler(kGroup, 1, &OnInviteResult);
    NetClient::RegisterHandler(kGroup, 3, &OnParty);
    NetClient::RegisterHandler(kGroup, 4, &OnMember);
    NetClient::RegisterHandler(kGroup, 5, &OnDeparture);
    NetClient::RegisterHandler(kGroup, 6, &OnCandidates);
    NetClient::RegisterHandler(kGroup, 7, &OnLeaveResult);
    NetClient::RegisterHandler(kGroup, 8, &OnMemberAction);
    NetClient::RegisterHandler(kGroup, 9, &OnApplyResult);
    NetClient::RegisterHandler(kGroup, 10, &OnInviteAnswer);
    NetClient::RegisterHandler(kGroup, 13, &OnOption);
    NetClient::RegisterHandler(kGroup, 14, &OnOptionNotice);
    NetClient::RegisterHandler(kGroup, 15, &OnToggleResult);
    NetClient::RegisterHandler(kGroup, 16, &OnStateResult);
}
