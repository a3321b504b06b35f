// Group-7 messages (the party) and the invitations of other players (4/140, 4/141) with
// arbitrary bodies through the client's dispatch. The first input byte picks the message
// (kMessages[byte mod 15]); the rest is the body, dispatched from the receive ring as a received
// frame is. There is no connection: requests the handlers send end in
// the connection-lost dialog. A crash, a hang, a sanitizer report, a member stored outside the
// three slots or a party in a state the messages cannot leave it in is a finding.
#include "GameFuzzSetup.h"

#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/features/party/InvitationMgr.h"
#include "game/features/party/PartyMgr.h"
#include "game/world/startup/GameSwitchboard.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
struct Message
{
    uint8_t group;
    uint8_t subtype;
};
constexpr Message kMessages[] = {{7, 1},  {7, 3},  {7, 4},  {7, 5},  {7, 6},  {7, 7},   {7, 8},  {7, 9},
                                 {7, 10}, {7, 13}, {7, 14}, {7, 15}, {7, 16}, {4, 140}, {4, 141}};

bool InitializeGroup7Fuzz()
{
    InitializeGameFuzzEngine("Group7 Fuzz Domain");
    RegisterGameFeatures();
    NetClient::SetHandlerInstaller(&InstallGameHandlers);
    NetClient::Init();
    AttachGameFuzzUI();
    return true;
}

void Dispatch(const Message& message, const uint8_t* data, size_t size)
{
    DispatchGameFuzzFrame(message.group, message.subtype, data, size);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeGroup7Fuzz();
    (void)initialized;
    if (size == 0 || size > 65529)
        return 0;
    Dispatch(kMessages[data[0] % std::size(kMessages)], data + 1, size - 1);
    PartyMgr* party = PartyMgr::get_Instance();
    for (int32_t i = 0; i < PartyMgr::kMemberCount; ++i)
    {
        const PartyMemberRecord member = party->GetMember(i);
        if (member.playerId != 0 && (member.slotIndex != i || member.name == nullptr))
            std::abort();
    }
    if (party->GetCandidateCount() > 255 || party->CountMembers() > PartyMgr::kMemberCount)
        std::abort();
    // An invitation on screen has an inviter; none is the player's own.
    InvitationMgr* invitations = InvitationMgr::get_Instance();
    if (invitations->IsShowing() && invitations->GetInviterId() == 0)
        std::abort();
    // Leave the party as a fresh process would find it, now and then.
    if (data[0] == 0xFF)
    {
        party->Reset();
        invitations->Clear();
    }
    return 0;
}
