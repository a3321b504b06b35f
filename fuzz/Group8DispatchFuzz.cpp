// Messages of group 8 (chat lines, voice replies, notices and broadcast lines, the block list,
// the contacts, window 104's mails, notices and letters) with arbitrary bodies
// through the client's dispatch. The first input byte picks the subtype (kSubtypes[byte mod the
// count]); the rest is the body, dispatched from the receive ring as a received frame is. The
// scene is ready and the player has an id, so lines are stored. There is no connection: requests
// the handlers send end in the connection-lost dialog. A crash, a hang, a sanitizer report or a
// chat list over its line count is a finding.
#include "GameFuzzSetup.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/net/NetClient.h"
#include "game/features/chat/ChatMgr.h"
#include "game/features/contacts/ContactMgr.h"
#include "game/features/scene/SceneMgr.h"
#include "game/world/startup/GameSwitchboard.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
constexpr uint8_t kSubtypes[] = {1, 2, 30, 32, 33, 54, 3, 10, 11, 12, 13, 14, 15, 53, 31};

bool InitializeGroup8Fuzz()
{
    InitializeGameFuzzEngine("Group8 Fuzz Domain");
    RegisterGameFeatures();
    NetClient::SetHandlerInstaller(&InstallGameHandlers);
    NetClient::Init();
    AttachGameFuzzUI();
    PlayerDataMgr::get_Instance()->SetPlayerId(1000);
    PlayerDataMgr::get_Instance()->SetFlag(1996, true);
    SceneMgr::get_Instance()->SetSceneReady(true);
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeGroup8Fuzz();
    (void)initialized;
    if (size == 0 || size > 65529)
        return 0;
    DispatchGameFuzzFrame(8, kSubtypes[data[0] % std::size(kSubtypes)], data + 1, size - 1);
    ChatMgr* chat = ChatMgr::get_Instance();
    for (int32_t channel = 0; channel < ChatMgr::kChannelCount; ++channel)
    {
        if (chat->GetChannelCount(channel) > ChatMgr::kLinesPerList)
            std::abort();
    }
    if (chat->CountConversations() > ChatMgr::kConversationCount)
        std::abort();
    ContactMgr* contacts = ContactMgr::get_Instance();
    if (contacts->GetSuggestionCount() > 4 || contacts->GetConfirmedCount() > contacts->GetContactCount())
        std::abort();
    return 0;
}
