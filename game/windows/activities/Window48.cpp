/*
 * Lets callers that hold no window pointer refresh window 48.
 */
#include "game/windows/activities/Window48.h"

#include "engine/scripting/api/core/Object.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/ClassBuilder.h"

void Window48::RefreshIfLoaded()
{
    UIMgr* ui = UIMgr::HasInstance() ? UIMgr::get_Instance() : nullptr;
    Window48* window = nullptr;
    // The op_Implicit test comes last because it needs the pointer that TryGetWindow fills in.
    if (ui != nullptr && ui->TryGetWindow<Window48>(kWindowId, window) && NuvraEngine::Object::op_Implicit(window))
        window->Refresh();
}

void Window48::RegisterClass(Runtime::ClassBuilder<Window48>& builder)
{
    builder.Field("refreshes", &Window48::refreshes);
}
