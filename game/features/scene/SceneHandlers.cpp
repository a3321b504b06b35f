/*
 * Decodes the scene messages from a packet body and hands the values to the scene manager, the
 * player data and the text and window systems. The functions that read a body check the bytes left
 * before their first read and return without a change when there are too few. Entering a scene is
 * the longest path: the player data and the scene flags are updated first, then the entry routine
 * is created and started, with listeners called before and after.
 */
#include "game/features/scene/SceneHandlers.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/scene/SceneEnterRoutine.h"
#include "game/features/scene/SceneMgr.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace
{
void ShowText(uint32_t text)
{
    PromptMgr::get_Instance()->ShowMessage(SceneHandlers::kMessageStyle, TextUtil::GetText(text));
}
} // namespace

void SceneHandlers::OnEnter(Packet& packet)
{
    PacketReader& body = packet.body;
    // The fixed fields add up to 19 bytes; the text after them has no fixed length and is not
    // counted here.
    if (body.Remaining() < kEnterFixedSize)
        return;
    // Each read moves the reader on, so the order of these lines is the message layout; swapping
    // two of them would misread the fields that follow.
    const uint16_t sceneId = PacketCodec::ReadUInt16(body);
    const float x = PacketCodec::ReadSingle(body);
    const float z = PacketCodec::ReadSingle(body);
    const uint8_t line = PacketCodec::ReadByte(body);
    const uint32_t arrival = PacketCodec::ReadUInt32(body);
    const uint8_t returnFlag = PacketCodec::ReadByte(body);
    const uint16_t returnId = PacketCodec::ReadUInt16(body);
    const bool reload = PacketCodec::ReadBool(body);
    System::String* text = PacketCodec::ReadString(body);

    SceneMgr* scene = SceneMgr::get_Instance();
    scene->SetSceneText(text);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    if (s_MapEnterListener != nullptr)
        s_MapEnterListener();
    const ScenePlaceRecord& kept = player->GetPlaceRecord();
    // This must run before SetMapId, as it compares with the map being left. With a record for
    // scene 20, leaving map 20 clears it, while leaving map 12 keeps it.
    if (kept.sceneId != 0 && kept.sceneId == player->GetMapId())
        player->SetPlaceRecord(ScenePlaceRecord{});
    player->SetSceneStatus(0);
    player->SetMapId(sceneId);
    player->SetPosition(x, 0.0f, z);
    scene->SetSceneReady(true);
    scene->SetSceneChanging(true);
    if (returnId != 0)
        player->SetPlaceRecord(ScenePlaceRecord{sceneId, returnFlag, returnId, x, z});
    // EnterScene only builds the routine, so the player data and flags set above are in place
    // before its first step.
    SceneEnterRoutine* entry = scene->EnterScene(sceneId, line, arrival, reload, x, z);
    if (s_EntryStarter != nullptr)
        s_EntryStarter(entry);
    else
        CoroutineMgr::StartRoutine(entry);
    if (s_EntryListener != nullptr)
        s_EntryListener(x, z);
}

void SceneHandlers::OnArrived(Packet&)
{
    // The arrival ends the scene change the entry (2/1) began; the scene stays ready (its scripts
    // and chat go on: clearing that flag here shut them out for the rest of the visit).
    SceneMgr::get_Instance()->SetSceneChanging(false);
    if (s_ArrivalListener != nullptr)
        s_ArrivalListener();
}

void SceneHandlers::OnCounters(Packet& packet)
{
    PacketReader& body = packet.body;
    if (body.Remaining() < 1)
        return;
    const int32_t count = PacketCodec::ReadByte(body);
    SceneMgr* scene = SceneMgr::get_Instance();
    scene->ClearCounters();
    // A count larger than the body stops early: count 5 with 7 bytes left stores two pairs and
    // leaves one byte unread.
    for (int32_t i = 0; i < count && body.Remaining() >= 3; ++i)
    {
        const uint8_t index = PacketCodec::ReadByte(body);
        scene->SetCounterValue(index, PacketCodec::ReadUInt16(body));
    }
}

void SceneHandlers::OnCounter(Packet& packet)
{
    PacketReader& body = packet.body;
    if (body.Remaining() < 3)
        return;
    const uint8_t index = PacketCodec::ReadByte(body);
    SceneMgr::get_Instance()->SetCounterValue(index, PacketCodec::ReadUInt16(body));
}

void SceneHandlers::OnLineResult(Packet& packet)
{
    static constexpr uint32_t kTexts[] = {980003, 980004, 21653, 21649};
    if (packet.body.Remaining() < 1)
        return;
    const uint8_t code = PacketCodec::ReadByte(packet.body);
    // Code 1 reads entry 0 and code 4 entry 3; 0 and codes above 4 show nothing.
    if (code >= 1 && code <= 4)
        ShowText(kTexts[code - 1]);
}

void SceneHandlers::OnLines(Packet& packet)
{
    PacketReader& body = packet.body;
    if (body.Remaining() < 1)
        return;
    const int32_t count = PacketCodec::ReadByte(body);
    SceneMgr* scene = SceneMgr::get_Instance();
    // This returns before SetLines, so an earlier list of lines stays in place.
    if (count < 2)
    {
        ShowText(scene->MapRule18() ? kSingleLineRuleText : kSingleLineText);
        return;
    }
    if (body.Remaining() < count)
        return;
    auto* open = System::ArrayOf<uint8_t>::New(count);
    for (int32_t i = 0; i < count; ++i)
        open->At(i) = PacketCodec::ReadBool(body) ? 1 : 0;
    // SetLines replaces both values, so the current line is read back and passed in again.
    scene->SetLines(scene->GetCurrentLine(), open);
    if (UIMgr::HasInstance())
    {
        auto* args = System::ArrayOf<int32_t>::New(1);
        args->At(0) = 1;
        UIMgr::get_Instance()->ShowWindow(kLineWindow, args);
    }
}

void SceneHandlers::Register()
{
    NetClient::RegisterHandler(kGroup, 1, &OnEnter);
    NetClient::RegisterHandler(kGroup, 2, &OnArrived);
    NetClient::RegisterHandler(kGroup, 10, &OnCounters);
    NetClient::RegisterHandler(kGroup, 12, &OnCounter);
    NetClient::RegisterHandler(kGroup, 17, &OnLineResult);
    NetClient::RegisterHandler(kGroup, 18, &OnLines);
}
