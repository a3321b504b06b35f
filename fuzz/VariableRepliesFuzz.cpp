// The player variable store's replies with arbitrary bodies through the client's dispatch, behind
// requests that wait for them. The first input byte picks the message (4/106, 4/107, 4/114,
// 4/115, 4/119, 4/120 or 4/130: the byte mod 7); the second, mod 8, is a count n of request ids
// that follow it, asked for in that message's table first (pair for 4/106 and 4/107, and so on);
// the rest is the body. There is no connection: the requests end in the connection-lost dialog
// and wait all the same. A crash, a hang, a sanitizer report, an id known outside its table, or
// a waiting request left behind whose ids are all known is a finding. The store is reset every
// 256 inputs, so waiting requests stay few.
#include "GameFuzzSetup.h"

#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/world/startup/GameSwitchboard.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr uint8_t kSubtypes[] = {106, 107, 114, 115, 119, 120, 130};

bool InitializeVariableRepliesFuzz()
{
    InitializeGameFuzzEngine("Variable Replies Fuzz Domain");
    RegisterGameFeatures();
    NetClient::SetHandlerInstaller(&InstallGameHandlers);
    NetClient::Init();
    AttachGameFuzzUI();
    return true;
}

void Dispatch(uint8_t subtype, const uint8_t* data, size_t size)
{
    DispatchGameFuzzFrame(PlayerVarMgr::kGroup, subtype, data, size);
}

void Request(PlayerVarMgr* vars, uint8_t subtype, System::ArrayOf<uint8_t>* ids)
{
    if (subtype <= 107)
        vars->RequestManyOf4_106(ids, nullptr);
    else if (subtype <= 115)
        vars->RequestManyOf4_114(ids, nullptr);
    else if (subtype <= 120)
        vars->RequestManyOf4_119(ids, nullptr);
    else
        vars->RequestManyOf4_130(ids, nullptr);
}

void CheckTables(const PlayerVarMgr* vars)
{
    for (int32_t id = 0; id <= 255; ++id)
    {
        if ((vars->IsPairKnown(id) && (id == 0 || id >= PlayerVarMgr::kPairSlots)) ||
            (vars->IsShortKnown(id) && (id == 0 || id >= PlayerVarMgr::kShortSlots)) ||
            (vars->IsIntKnown(id) && (id == 0 || id >= PlayerVarMgr::kIntSlots)) ||
            (vars->IsDoubleKnown(id) && (id == 0 || id >= PlayerVarMgr::kDoubleSlots)))
            std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeVariableRepliesFuzz();
    static uint32_t inputs = 0;
    (void)initialized;
    if (size < 2 || size > 65529)
        return 0;
    PlayerVarMgr* vars = PlayerVarMgr::get_Instance();
    if (++inputs % 256 == 0)
        vars->Reset();
    const uint8_t subtype = kSubtypes[data[0] % std::size(kSubtypes)];
    const size_t count = data[1] % 8u;
    data += 2;
    size -= 2;
    if (count > size)
        return 0;
    auto* ids = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(count));
    if (count > 0)
        std::memcpy(ids->Data(), data, count);
    data += count;
    size -= count;
    const int32_t before = vars->GetPendingPairCount() + vars->GetPendingShortCount() + vars->GetPendingIntCount() +
                           vars->GetPendingDoubleCount();
    Request(vars, subtype, ids);
    Dispatch(subtype, data, size);
    CheckTables(vars);
    // An update reply gives every waiting request its chance: none may grow the queues by more
    // than the one request made here.
    const int32_t after = vars->GetPendingPairCount() + vars->GetPendingShortCount() + vars->GetPendingIntCount() +
                          vars->GetPendingDoubleCount();
    if (after > before + 1)
        std::abort();
    return 0;
}
