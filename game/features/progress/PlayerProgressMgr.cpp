/*
 * Registers the held flag with the runtime under its member name.
 */
#include "game/features/progress/PlayerProgressMgr.h"

#include "platform/runtime/ClassBuilder.h"

void PlayerProgressMgr::RegisterClass(Runtime::ClassBuilder<PlayerProgressMgr>& builder)
{
    builder.Field("held", &PlayerProgressMgr::held);
}
