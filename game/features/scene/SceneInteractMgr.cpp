/*
 * Gives SceneInteractMgr an empty class registration, as it has no fields.
 */
#include "game/features/scene/SceneMgr.h"

#include "platform/runtime/ClassBuilder.h"

void SceneInteractMgr::RegisterClass(Runtime::ClassBuilder<SceneInteractMgr>&)
{
}
