#include "game/ui/WindowBase.h"

#include "engine/scripting/api/core/GameObject.h"
#include "platform/runtime/ClassBuilder.h"

void WindowBase::SetVisible(bool visible)
{
    shown = visible;
    get_CachedGameObject()->SetActive(visible);
}

void WindowBase::Show(System::ArrayOf<int32_t>*)
{
    SetVisible(true);
}

void WindowBase::RegisterClass(Runtime::ClassBuilder<WindowBase>& builder)
{
    builder.Field("windowId", &WindowBase::windowId);
    builder.Field("shown", &WindowBase::shown);
}
