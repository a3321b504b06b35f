/*
 * Subscribes through ChangeNotifier once per entry of kKinds; the class keeps no state of its own.
 */
#include "game/features/functions/Window19Mgr.h"

#include "game/features/events/GameEventHub.h"
#include "platform/runtime/ClassBuilder.h"

void Window19Mgr::Refresh()
{
    for (int32_t kind : kKinds)
        ChangeNotifier::get_Instance()->Subscribe(kind);
}

void Window19Mgr::RegisterClass(Runtime::ClassBuilder<Window19Mgr>&)
{
}
