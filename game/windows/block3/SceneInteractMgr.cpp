/*
 * SceneInteractMgr registers no fields, so its registration body is empty.
 */
#include "game/windows/block3/SceneInteractMgr.h"

#include "platform/runtime/ClassBuilder.h"

void SceneInteractMgr::RegisterClass(Runtime::ClassBuilder<SceneInteractMgr>&)
{
}
