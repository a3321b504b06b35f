/*
 * Narrows window pointers to their item-list side with a run-time cast across sibling bases, made
 * only after the engine's liveness test has passed.
 */
#include "game/ui/ItemListWindow.h"

#include "game/ui/UIMgr.h"
#include "game/ui/WindowBase.h"

ItemListWindow* ItemListWindow::Of(WindowBase* window)
{
    if (!NuvraEngine::Object::op_Implicit(window))
        return nullptr;
    return dynamic_cast<ItemListWindow*>(window);
}

WindowBase* ItemListWindow::FindRegistered(int32_t id)
{
    if (!UIMgr::HasInstance())
        return nullptr;
    WindowBase* window = UIMgr::get_Instance()->GetWindow(id);
    return Of(window) != nullptr ? window : nullptr;
}
