#include "game/world/startup/GameSessionRun.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/windows/session/Group1Handlers.h"
#include "game/windows/session/SessionMgr.h"
#include "game/world/main/GameMain.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

namespace
{
std::string& GameHost()
{
    static std::string s_Host;
    return s_Host;
}
} // namespace

void GameSessionRun::Update()
{
    SessionMgr* session = SessionMgr::get_Instance();
    if (!session->IsLoggedIn())
    {
        reported = false;
        return;
    }
    if (reported)
        return;
    reported = true;
    const PlayerBaseRecord& record = PlayerDataMgr::get_Instance()->GetBaseRecord();
    const std::string line = "Session: logged in as " +
                             System::String::ToUtf8(PacketCodec::CleanFixedString(record.name)) + ", character " +
                             std::to_string(record.id);
    NuvraEngine::Debug::Log(System::String::NewUtf8(line.c_str()));
}

void GameSessionRun::RegisterClass(Runtime::ClassBuilder<GameSessionRun>& builder)
{
    builder.Field("reported", &GameSessionRun::reported);
    builder.Method<&GameSessionRun::Update>("Update");
}

void ConfigureGameSession(const std::string& gameHost)
{
    GameHost() = gameHost;
}

void RegisterGameSessionRun()
{
    RegisterGameMainClasses();
    RegisterGroup1Classes();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("Assembly-CSharp.dll");
    if (Runtime::MetadataRegistry::FindClass(game, "", "GameSessionRun") == nullptr)
        Runtime::RegisterClass<GameSessionRun, NuvraEngine::MonoBehaviour>(game, "", "GameSessionRun");
    NetClient::SetHandlerInstaller(&Group1Handlers::Register);
}

void StartGameSessionRun()
{
    SessionMgr::SetGameHost(System::String::NewUtf8(GameHost().c_str()));
    auto* holder = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Game Session"));
    holder->AddComponent<GameMain>();
    holder->AddComponent<GameSessionRun>();
}
