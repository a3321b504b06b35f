#include "game/windows/scene/SceneMgr.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/SceneRequestEntry.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/windows/entries/EntryCacheMgr.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/windows/prompts/PromptMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/MetadataRegistry.h"

int32_t SceneMgr::GetLineCount() const
{
    return lineFlags == nullptr ? 0 : lineFlags->GetLength();
}

bool SceneMgr::IsLineFlagged(int32_t index) const
{
    return index >= 0 && index < GetLineCount() && lineFlags->At(index) != 0;
}

void SceneMgr::SetLines(int32_t current, System::ArrayOf<uint8_t>* flags)
{
    currentLine = current;
    lineFlags = flags;
}

void SceneMgr::SwitchLine(int32_t line)
{
    if (line < 1 || line > GetLineCount())
    {
        PromptMgr::get_Instance()->ShowMessage(7, TextUtil::GetText(kNoSuchLineText));
        return;
    }
    if (line == currentLine)
    {
        PromptMgr::get_Instance()->ShowMessage(7, TextUtil::GetText(kSameLineText));
        return;
    }
    PacketCodec::WriteByte(static_cast<uint8_t>(line));
    NetClient::Send(2, 17, true);
}

void SceneMgr::RegisterClass(Runtime::ClassBuilder<SceneMgr>& builder)
{
    builder.Field("sceneValue", &SceneMgr::sceneValue);
    builder.Field("currentLine", &SceneMgr::currentLine);
    builder.Field("lineFlags", &SceneMgr::lineFlags);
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
