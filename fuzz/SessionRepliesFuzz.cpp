// Group-1 replies of arbitrary bytes in every state of the session, and the world file of the
// loopback game world. The first input byte picks the case: from 0xF8 the rest is a world file's
// text, which must either be refused with a line number or read back the same after its writer
// wrote it; below, its low two bits set the session's state before the reply (logged out, a login
// pending, logged in, a quick start pending: the flags the session's steps set) and the next
// byte the subtype (of the 17 handled), the rest being the reply's body, dispatched from the
// receive ring as a received frame is. There is no connection: requests the handlers send end in
// the connection-lost dialog. A crash, a hang, a sanitizer report or a world file that does not
// read back is a finding.
#include "Group1FuzzSetup.h"

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/features/account/LoginMgr.h"
#include "game/features/session/SessionMgr.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace
{
void SetState(uint8_t state)
{
    // The session's own log-out clears the flags and both texts.
    SessionMgr::get_Instance()->LogOut(false);
    LoginMgr* login = LoginMgr::get_Instance();
    NetClient::SetStateFlag(0);
    switch (state & 3)
    {
    case 1:
        login->SetAccount(System::String::NewUtf8("ayla"));
        login->SetLoginPending(true);
        NetClient::SetStateFlag(1);
        break;
    case 2:
        login->SetLoggedIn(true);
        break;
    case 3:
        login->SetIssuedFlag(true);
        login->SetLoginPending(true);
        NetClient::SetStateFlag(1);
        break;
    default:
        break;
    }
}

void Dispatch(uint8_t subtype, const uint8_t* data, size_t size)
{
    DispatchGroup1FuzzFrame(subtype, data, size);
    PacketReader& written = PacketCodec::GetBody();
    written.position = 0;
    written.length = 0;
}

void CheckWorldFile(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<GameWorldConfig> config = ParseGameWorld(text, error);
    if (!config)
    {
        if (error.rfind("line ", 0) != 0)
            std::abort();
        return;
    }
    const std::string written = WriteGameWorld(*config);
    std::optional<GameWorldConfig> again = ParseGameWorld(written, error);
    if (!again || WriteGameWorld(*again) != written)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeGroup1FuzzProcess("Session Replies Fuzz Domain");
    (void)initialized;
    if (size < 2 || size > 65529)
        return 0;
    if (data[0] >= 0xF8)
    {
        CheckWorldFile(data + 1, size - 1);
        return 0;
    }
    SetState(data[0]);
    Dispatch(kGroup1FuzzSubtypes[data[1] % Group1Handlers::kHandlerCount], data + 2, size - 2);
    return 0;
}
