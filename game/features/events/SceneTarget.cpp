/*
 * Registers the target's two fields by name, each with its member pointer.
 */
#include "game/features/events/SceneTarget.h"

#include "platform/runtime/ClassBuilder.h"

void SceneTarget::RegisterClass(Runtime::ClassBuilder<SceneTarget>& builder)
{
    builder.Field("Target", &SceneTarget::Target);
    builder.Field("Kind", &SceneTarget::Kind);
}
