/*
 * Turns a picked scene object or a bare player id into a server request for that player's summary,
 * and holds the summary once it is handed over. InspectTarget and OnSceneObjectEvent both go
 * through RequestActorPlayer, which finds the id and passes it to RequestBrief. A request leaves
 * no trace here of who asked, so the reply is stored by a separate call, such as StoreInspected.
 */
#include "game/features/players/PlayerInfoMgr.h"

#include "engine/scripting/api/core/GameObject.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/features/events/GameEventHub.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

void HandlerSlot::RegisterClass(Runtime::ClassBuilder<HandlerSlot>& builder)
{
    builder.Field("handler", &HandlerSlot::handler);
    builder.Field("active", &HandlerSlot::active);
}

PlayerInfoMgr::PlayerInfoMgr() : pickedTarget(Runtime::New<SceneTarget>()), slot(Runtime::New<HandlerSlot>())
{
    player.Clear();
}

void PlayerInfoMgr::StoreInspected(int32_t mode, const PlayerSummary& summary, uint32_t partnerId)
{
    if (mode != 1)
        return;
    // The flag is static and stays set until SetInspectActive changes it, while the id and the
    // summary belong to the instance.
    s_InspectActive = true;
    shownPlayerId = partnerId;
    player = summary;
}

void PlayerInfoMgr::RequestBrief(uint32_t id)
{
    // RequestActorPlayer relies on this test too: it passes on the 0 of an actor without player
    // data.
    if (id == 0 || id == PlayerDataMgr::get_Instance()->GetPlayerNumber())
        return;
    // The body is written first, in the order its fields go out; Send then names only the message.
    PacketCodec::WriteSByte(kReplyKind);
    PacketCodec::WriteSByte(1);
    PacketCodec::WriteUInt32(id);
    NetClient::Send(1, 5, true);
}

System::String* PlayerInfoMgr::ValueText(uint32_t value)
{
    // Value 1 gives text 20948; 0 has to be caught first, or it would ask for text 20947.
    return TextUtil::GetText(value == 0 ? kNoneText : kFirstValueText + value);
}

System::String* PlayerInfoMgr::NameOrDefault(System::String* text)
{
    System::String* cleaned = PacketCodec::CleanFixedString(text);
    // The null test comes first, so GetLength isn't called on a null result.
    return cleaned == nullptr || cleaned->GetLength() == 0 ? TextUtil::GetText(kNoneText) : cleaned;
}

void PlayerInfoMgr::RequestActorPlayer(NuvraEngine::GameObject* object)
{
    if (!NuvraEngine::Object::op_Implicit(object) || s_ActorPlayerId == nullptr)
        return;
    uint32_t playerId = 0;
    if (s_ActorPlayerId(object, playerId))
        RequestBrief(playerId);
}

void PlayerInfoMgr::InspectTarget(int32_t mode, NuvraEngine::GameObject* target)
{
    if (mode == 2)
        RequestActorPlayer(target);
}

void PlayerInfoMgr::OnSceneObjectEvent(int32_t event, NuvraEngine::GameObject* object)
{
    if (event == 2)
        RequestActorPlayer(object);
}

void PlayerInfoMgr::RegisterClass(Runtime::ClassBuilder<PlayerInfoMgr>& builder)
{
    builder.Field("pickedTarget", &PlayerInfoMgr::pickedTarget);
    builder.Field("slot", &PlayerInfoMgr::slot);
    builder.Field("player", &PlayerInfoMgr::player);
    builder.Field("shownPlayerId", &PlayerInfoMgr::shownPlayerId);
    builder.Field("privateChatOpened", &PlayerInfoMgr::privateChatOpened);
    builder.Field("targetId", &PlayerInfoMgr::targetId);
    builder.Field("returnWindow", &PlayerInfoMgr::returnWindow);
    builder.Field("cardOpen", &PlayerInfoMgr::cardOpen);
}

void RegisterPlayerInfoClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<HandlerSlot, System::Object>(game, "", "HandlerSlot");
    Runtime::RegisterClass<PlayerInfoMgr, System::Object>(game, "", "PlayerInfoMgr");
}
