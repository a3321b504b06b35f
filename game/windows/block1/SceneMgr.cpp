/*
 * Registers SceneMgr's field and the four manager and table classes of this block with the
 * runtime. RegisterGameBlock1Classes does its work on the first call only.
 */
#include "game/windows/block1/SceneMgr.h"

#include "game/windows/block1/DataTable53Lists.h"
#include "game/windows/block1/DataTable71RowCount.h"
#include "game/windows/block1/EntryCacheMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

void SceneMgr::RegisterClass(Runtime::ClassBuilder<SceneMgr>& builder)
{
    builder.Field("sceneValue", &SceneMgr::sceneValue);
}

void RegisterGameBlock1Classes()
{
    // A plain flag without a lock, set before the registrations start; a class added to this block
    // needs its own line below.
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("Assembly-CSharp.dll");
    Runtime::RegisterClass<SceneMgr, System::Object>(game, "", "SceneMgr");
    Runtime::RegisterClass<EntryCacheMgr, System::Object>(game, "", "EntryCacheMgr");
    Runtime::RegisterClass<DataTable53Lists, System::Object>(game, "", "DataTable53Lists");
    Runtime::RegisterClass<DataTable71RowCount, System::Object>(game, "", "DataTable71RowCount");
}
