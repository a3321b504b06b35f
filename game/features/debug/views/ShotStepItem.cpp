/*
 * Registers the item's tween field by name; the step is not registered.
 */
#include "game/features/debug/views/ShotStepItem.h"

#include "platform/runtime/ClassBuilder.h"

void ShotStepItem::RegisterClass(Runtime::ClassBuilder<ShotStepItem>& builder)
{
    builder.Field("tween", &ShotStepItem::tween);
}
