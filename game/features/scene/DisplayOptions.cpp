/*
 * Registers the option bits and the follower switch as fields of the runtime class.
 */
#include "game/features/scene/SceneMgr.h"

#include "platform/runtime/ClassBuilder.h"

void DisplayOptions::RegisterClass(Runtime::ClassBuilder<DisplayOptions>& builder)
{
    builder.Field("optionBits", &DisplayOptions::optionBits);
    builder.Field("showFollowers", &DisplayOptions::showFollowers);
}
