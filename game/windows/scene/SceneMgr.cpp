/*
 * Holds the state of the scene being shown and sends the requests to move, to switch line and to
 * return to the main screen. A request's fields are written through PacketCodec first and
 * NetClient::Send follows, so the order of the writes is the order in the message. Layers above
 * hook in through static function pointers, which may be null. The file also stores the scene-skip
 * flag and registers the scene classes.
 */
#include "game/windows/scene/SceneMgr.h"

#include "game/windows/scene/DisplayOptions.h"
#include "game/windows/scene/SceneTeamRegistry.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/windows/scene/SceneSkipState.h"

#include "game/data/records/SceneRequestEntry.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/windows/entries/EntryCacheMgr.h"
#include "game/framework/TextUtil.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/ui/UIMgr.h"
#include "game/windows/objectives/ObjectiveMgr.h"
#include "game/windows/prompts/PromptMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/MetadataRegistry.h"

namespace
{
constexpr int32_t kPauseWindow = 52;
}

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
    // With four lines, 0 and 5 are refused and 4 passes. Before SetLines has supplied an array the
    // count is 0 and every line is refused.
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
    // currentLine stays as it is here; it changes when SetLines is called, not when the request
    // goes out.
    PacketCodec::WriteByte(static_cast<uint8_t>(line));
    NetClient::Send(2, 17, true);
}

void SceneMgr::RegisterClass(Runtime::ClassBuilder<SceneMgr>& builder)
{
    builder.Field("sceneValue", &SceneMgr::sceneValue);
    builder.Field("currentLine", &SceneMgr::currentLine);
    builder.Field("lineFlags", &SceneMgr::lineFlags);
    builder.Field("sceneKind", &SceneMgr::sceneKind);
    builder.Field("packedValues", &SceneMgr::packedValues);
    builder.Field("followTarget", &SceneMgr::followTarget);
}

void SceneMgr::PointFollowCamera(NuvraEngine::Transform* target)
{
    followTarget = target;
    if (s_FollowCameraSink != nullptr)
        s_FollowCameraSink(target);
}

bool SceneMgr::SendMove(float x, float z)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    if (player->GetMovePending())
        return false;
    // Set before sending, so another call returns false and writes nothing until the flag is
    // cleared.
    player->SetMovePending(true);
    PacketCodec::WriteSingle(x);
    PacketCodec::WriteSingle(z);
    NetClient::Send(kMoveGroup, kMoveSubtype, false);
    return true;
}

int32_t SceneMgr::GetPackedValue(int32_t index) const
{
    // Index 1 reads element 0 and index 10 element 9.
    return index >= 1 && index <= kPackedValueCount && packedValues != nullptr ? packedValues->At(index - 1) : 0;
}

void SceneMgr::SetPackedValue(int32_t index, int32_t value)
{
    if (index < 1 || index > kPackedValueCount)
        return;
    // Created at the first store. A new array is all zeros, so the nine values not yet stored
    // still read as 0, just as they did without an array.
    if (packedValues == nullptr)
        packedValues = System::ArrayOf<int32_t>::New(kPackedValueCount);
    packedValues->At(index - 1) = value;
}

void SceneMgr::ReturnToMainScreen()
{
    ObjectiveMgr::get_Instance()->Reset(0, false);
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->HideWindow(kPauseWindow, false);
    // The clean-ups run in the order they were added, and all of them finish before the request is
    // sent.
    for (void (*cleanup)() : s_ReturnCleanups)
        if (cleanup != nullptr)
            cleanup();
    NetClient::Send(kReturnGroup, kReturnSubtype, false);
}

void SceneMgr::AddReturnCleanup(void (*cleanup)())
{
    for (void (*&slot)() : s_ReturnCleanups)
    {
        // Slots fill from the front, so one pass finds either the same function or the first free
        // slot, and a function added twice runs once. A null cleanup equals the first free slot
        // and returns without storing anything.
        if (slot == cleanup)
            return;
        if (slot == nullptr)
        {
            slot = cleanup;
            return;
        }
    }
}

void SceneSkipState::SetSkip(uint8_t value)
{
    // The value is kept only while the installed check reports activity; with no check installed,
    // or one that returns false, even SetSkip(1) stores 0.
    skip = s_ActivityCheck != nullptr && s_ActivityCheck() ? value : 0;
}

void SceneSkipState::RegisterClass(Runtime::ClassBuilder<SceneSkipState>& builder)
{
    builder.Field("skip", &SceneSkipState::skip);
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
    Runtime::RegisterClass<SceneSkipState, System::Object>(game, "", "SceneSkipState");
    Runtime::RegisterClass<SceneTeamEntry, System::Object>(game, "", "SceneTeamEntry");
    Runtime::RegisterClass<SceneTeamRegistry, System::Object>(game, "", "SceneTeamRegistry");
    Runtime::RegisterClass<DisplayOptions, System::Object>(game, "", "DisplayOptions");
    // Scene requests carry the scene value of the scene being shown.
    SceneRequestEntry::SetSceneValueSource(
        []() -> uint16_t { return SceneMgr::get_Instance()->GetSceneValue(); });
}
