#include "game/features/progress/Window87Mgr.h"

#include "platform/runtime/ClassBuilder.h"

void Window87Mgr::RegisterClass(Runtime::ClassBuilder<Window87Mgr>& builder)
{
    builder.Field("refreshes", &Window87Mgr::refreshes);
}
