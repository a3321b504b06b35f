// WindowStep: a step of a staged sequence that opens a window when the sequence reaches it: a
// copy of its step record, the window id and a copy of the argument array (UIMgr::OpenWindow
// with both when the window id is not 0 and the arguments are set; nothing without a UI
// manager). A managed object, registered with the event-script classes. Main thread.
#pragma once

#include "game/script/SequenceStep.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

class WindowStep final : public System::Object
{
public:
    WindowStep() {}

    // The arguments are copied (null stays null).
    static WindowStep* New(const SequenceStep& step, int32_t windowId, System::ArrayOf<int32_t>* args);

    const SequenceStep& GetStep() const { return step; }
    int32_t GetWindowId() const { return windowId; }
    System::ArrayOf<int32_t>* GetArgs() const { return args; }
    void Invoke();
    int32_t GetInvokeCount() const { return invokes; }

    static void RegisterClass(Runtime::ClassBuilder<WindowStep>& builder);

private:
    SequenceStep step{};
    int32_t windowId = 0;
    System::ArrayOf<int32_t>* args = nullptr;
    int32_t invokes = 0;
};
