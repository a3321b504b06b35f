/*
 * Replays a window call that came too early, as a coroutine of two steps. MoveNext first yields a
 * poll whose condition is IsWindowReady, then makes the stored call with the stored arguments,
 * isShow choosing between Show and SetVisible.
 */
#include "game/ui/WindowDeferredCall.h"

#include "game/ui/CoroutineUtil.h"
#include "game/ui/WindowBase.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/System/Delegate.h"

bool WindowDeferredCall::MoveNext()
{
    current = nullptr;
    switch (step)
    {
    case 0:
        // Moved on before yielding, so the next MoveNext, which comes after the poll has ended,
        // makes the call.
        step = 1;
        current = dynamic_cast<System::Object*>(CoroutineUtil::PollUntil(static_cast<PollCondition*>(
            System::Delegate::Of<&WindowDeferredCall::IsWindowReady>(Runtime::ClassOf<PollCondition>(), this))));
        return true;
    case 1:
        // Set before the call, so this object makes it at most once. The mark is not tested again
        // here: if the poll ran out of time, the window itself queues a new WindowDeferredCall and
        // this one still ends.
        step = 2;
        if (isShow)
            window->Show(showArgs);
        else
            window->SetVisible(visibleArg);
        return false;
    default: return false;
    }
}

bool WindowDeferredCall::IsWindowReady()
{
    return !window->IsLoading();
}

void WindowDeferredCall::RegisterClass(Runtime::ClassBuilder<WindowDeferredCall>& builder)
{
    builder.Field("window", &WindowDeferredCall::window);
    builder.Field("showArgs", &WindowDeferredCall::showArgs);
    builder.Field("visibleArg", &WindowDeferredCall::visibleArg);
    builder.Field("isShow", &WindowDeferredCall::isShow);
    builder.Field("step", &WindowDeferredCall::step);
    builder.Field("current", &WindowDeferredCall::current);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&WindowDeferredCall::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&WindowDeferredCall::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    // Listed beside the two enumerator methods; it is the one MoveNext wraps in a delegate.
    builder.Method<&WindowDeferredCall::IsWindowReady>("IsWindowReady");
}
