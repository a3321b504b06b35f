#include "game/windows/scene/SceneMgr.h"

#include "game/windows/scene/SceneSkipState.h"

#include "game/data/records/SceneRequestEntry.h"
#include "game/windows/entries/EntryCacheMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

void SceneMgr::RegisterClass(Runtime::ClassBuilder<SceneMgr>& builder)
{
    builder.Field("sceneValue", &SceneMgr::sceneValue);
}

void SceneSkipState::SetSkip(uint8_t value)
{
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
    // Scene requests carry the scene value of the scene being shown.
    SceneRequestEntry::SetSceneValueSource(
        []() -> uint16_t { return SceneMgr::get_Instance()->GetSceneValue(); });
}
