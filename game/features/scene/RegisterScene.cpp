#include "game/data/tables/ModelRecordTable.h"
#include "game/features/scene/SceneHandlers.h"
#include "game/features/scene/SceneMgr.h"
#include "game/script/EventScriptHost.h"

namespace
{
// The event-script gate's scene test: the scene manager's ready flag (set as a scene is entered,
// cleared on arrival), so no script starts while the player is between scenes.
bool IsCurrentSceneReady()
{
    return SceneMgr::get_Instance()->IsSceneReady();
}
} // namespace

// The scene change's messages; the appearance rule of a scene takes its looks from the model
// record table.
void RegisterScene()
{
    EventScriptHost scriptHost = EventScriptHost::Get();
    scriptHost.isSceneReady = &IsCurrentSceneReady;
    EventScriptHost::Install(scriptHost);
    SceneMgr::SetAppearanceModelSource(&ModelRecordTable::GetModelRecord);
}

// Its message handlers, stored when the network client builds its handler table.
void RegisterSceneHandlers()
{
    SceneHandlers::Register();
}
