#include "game/features/scene/SceneInteractMgr.h"

#include "platform/runtime/ClassBuilder.h"

void SceneInteractMgr::RegisterClass(Runtime::ClassBuilder<SceneInteractMgr>&)
{
}
