#include "game/windows/scene/SceneMgr.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/SceneRequestEntry.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/windows/entries/EntryCacheMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

void SceneMgr::RegisterClass(Runtime::ClassBuilder<SceneMgr>& builder)
{
    builder.Field("sceneValue", &SceneMgr::sceneValue);
    builder.Field("sceneKind", &SceneMgr::sceneKind);
}

bool SceneMgr::SendMove(float x, float z)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    if (player->GetMovePending())
        return false;
    player->SetMovePending(true);
    PacketCodec::WriteSingle(x);
    PacketCodec::WriteSingle(z);
    NetClient::Send(kMoveGroup, kMoveSubtype, false);
    return true;
}

void RegisterSceneClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("Assembly-CSharp.dll");
    Runtime::RegisterClass<SceneMgr, System::Object>(game, "", "SceneMgr");
    Runtime::RegisterClass<EntryCacheMgr, System::Object>(game, "", "EntryCacheMgr");
    // Scene requests carry the scene value of the scene being shown.
    SceneRequestEntry::SetSceneValueSource(
        []() -> uint16_t { return SceneMgr::get_Instance()->GetSceneValue(); });
}
