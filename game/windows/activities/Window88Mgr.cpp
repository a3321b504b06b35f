/*
 * Registers the login counter as a field of the runtime class.
 */
#include "game/windows/activities/Window88Mgr.h"

#include "platform/runtime/ClassBuilder.h"

void Window88Mgr::RegisterClass(Runtime::ClassBuilder<Window88Mgr>& builder)
{
    builder.Field("logins", &Window88Mgr::logins);
}
