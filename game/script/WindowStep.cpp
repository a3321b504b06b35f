/*
 * Keeps what is needed to open a window later and opens it on Invoke.
 */
#include "game/script/WindowStep.h"

#include "game/ui/UIMgr.h"
#include "platform/runtime/New.h"

#include <cstring>

WindowStep* WindowStep::New(const SequenceStep& step, int32_t windowId, System::ArrayOf<int32_t>* args)
{
    WindowStep* made = Runtime::New<WindowStep>();
    made->step = step.Copy();
    made->windowId = windowId;
    if (args != nullptr)
    {
        // The step's own array keeps later writes to the caller's array from changing what gets
        // opened. An empty source gives an empty array, not null, so Invoke still opens the
        // window.
        made->args = System::ArrayOf<int32_t>::New(args->GetLength());
        if (args->GetLength() > 0)
            std::memcpy(made->args->Data(), args->Data(), sizeof(int32_t) * static_cast<size_t>(args->GetLength()));
    }
    return made;
}

void WindowStep::Invoke()
{
    // Counted before the checks, so an invocation that opens nothing counts too.
    ++invokes;
    if (windowId != 0 && args != nullptr && UIMgr::HasInstance())
        UIMgr::get_Instance()->OpenWindow(windowId, args);
}

void WindowStep::RegisterClass(Runtime::ClassBuilder<WindowStep>& builder)
{
    builder.Field("step", &WindowStep::step);
    builder.Field("windowId", &WindowStep::windowId);
    builder.Field("args", &WindowStep::args);
    builder.Method<&WindowStep::Invoke>("Invoke");
}
