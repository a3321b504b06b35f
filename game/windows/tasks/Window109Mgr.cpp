/*
 * Names the manager's three fields for the runtime; the methods that set and read them are inline
 * in the header.
 */
#include "game/windows/tasks/Window109Mgr.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Delegate.h"

void Window109Mgr::RegisterClass(Runtime::ClassBuilder<Window109Mgr>& builder)
{
    builder.Field("callback", &Window109Mgr::callback);
    builder.Field("value", &Window109Mgr::value);
    builder.Field("callbackSets", &Window109Mgr::callbackSets);
}
