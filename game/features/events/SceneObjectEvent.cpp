/*
 * Registers the event's two fields by name, pairing each with its member pointer.
 */
#include "game/features/events/SceneObjectEvent.h"

#include "platform/runtime/ClassBuilder.h"

void SceneObjectEvent::RegisterClass(Runtime::ClassBuilder<SceneObjectEvent>& builder)
{
    builder.Field("Kind", &SceneObjectEvent::Kind);
    builder.Field("Target", &SceneObjectEvent::Target);
}
