/*
 * Keeps a window id and an argument array from New until a button press, when OnPressed drops its
 * own arguments and Invoke gives both stored values to the UI manager.
 */
#include "game/script/OpenWindowCall.h"

#include "game/ui/UIMgr.h"
#include "platform/runtime/New.h"

OpenWindowCall* OpenWindowCall::New(int32_t windowId, System::ArrayOf<int32_t>* args)
{
    OpenWindowCall* call = Runtime::New<OpenWindowCall>();
    call->windowId = windowId;
    // Only the pointer is kept: if the caller changes an element from 3 to 7 before the press, the
    // window gets 7.
    call->args = args;
    return call;
}

void OpenWindowCall::Invoke()
{
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->OpenWindow(windowId, args);
}

void OpenWindowCall::OnPressed(System::Object*, int32_t)
{
    Invoke();
}

void OpenWindowCall::RegisterClass(Runtime::ClassBuilder<OpenWindowCall>& builder)
{
    builder.Field("windowId", &OpenWindowCall::windowId);
    builder.Field("args", &OpenWindowCall::args);
    builder.Method<&OpenWindowCall::OnPressed>("OnPressed");
}
