// WindowDeferredCall: a window's SetVisible or Show put off while the window's loading mark is
// set. Its first step waits on CoroutineUtil::PollUntil (the mark clear, ten seconds at most);
// its second repeats the call on the window (which defers again when the mark is still set)
// and ends. Main thread.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

class WindowBase;

class WindowDeferredCall final : public System::Object, public System::Collections::IEnumerator
{
public:
    WindowDeferredCall() {}
    // SetVisible (visible).
    WindowDeferredCall(WindowBase* target, bool visible) : window(target), visibleArg(visible) {}
    // Show (args).
    WindowDeferredCall(WindowBase* target, System::ArrayOf<int32_t>* args)
        : window(target), showArgs(args), isShow(true)
    {
    }

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }
    bool IsWindowReady();

    static void RegisterClass(Runtime::ClassBuilder<WindowDeferredCall>& builder);

private:
    WindowBase* window = nullptr;
    System::ArrayOf<int32_t>* showArgs = nullptr;
    bool visibleArg = false;
    bool isShow = false;
    int32_t step = 0;
    System::Object* current = nullptr;
};
