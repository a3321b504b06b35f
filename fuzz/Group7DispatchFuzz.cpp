// Group-7 messages (the party) with arbitrary bodies through the client's dispatch. The first
// input byte picks the subtype (kSubtypes[byte mod 13]); the rest is the body, dispatched from the
// receive ring as a received frame is. There is no connection: requests the handlers send end in
// the connection-lost dialog. A crash, a hang, a sanitizer report, a member stored outside the
// three slots or a party in a state the messages cannot leave it in is a finding.
#include "GameFuzzSetup.h"

#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/windows/party/PartyMgr.h"
#include "game/world/startup/GameFeatureStartup.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr uint8_t kSubtypes[] = {1, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15, 16};

bool InitializeGroup7Fuzz()
{
    InitializeGameFuzzEngine("Group7 Fuzz Domain");
    RegisterGameFeatures();
    NetClient::SetHandlerInstaller(&InstallGameHandlers);
    NetClient::Init();
    AttachGameFuzzUI();
    return true;
}

void Dispatch(uint8_t subtype, const uint8_t* data, size_t size)
{
    DispatchGameFuzzFrame(7, subtype, data, size);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeGroup7Fuzz();
    (void)initialized;
    if (size == 0 || size > 65529)
        return 0;
    Dispatch(kSubtypes[data[0] % std::size(kSubtypes)], data + 1, size - 1);
    PartyMgr* party = PartyMgr::get_Instance();
    for (int32_t i = 0; i < PartyMgr::kMemberCount; ++i)
    {
        const PartyMemberRecord member = party->GetMember(i);
        if (member.playerId != 0 && (member.slotIndex != i || member.name == nullptr))
            std::abort();
    }
    if (party->GetCandidateCount() > 255 || party->CountMembers() > PartyMgr::kMemberCount)
        std::abort();
    // Leave the party as a fresh process would find it, now and then.
    if (data[0] == 0xFF)
        party->Reset();
    return 0;
}
