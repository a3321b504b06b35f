// OpenWindowCall: a window to open later with an argument array the caller may still change
// (the action table's shared window buffer): pressing a dialog button bound to OnPressed opens
// the window with the array's contents at that moment (UIMgr::OpenWindow; nothing without a UI
// manager). A managed object, registered with the event-script classes. Main thread.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

class OpenWindowCall final : public System::Object
{
public:
    OpenWindowCall() {}

    static OpenWindowCall* New(int32_t windowId, System::ArrayOf<int32_t>* args);
    void Invoke();
    // A dialog button's action: (the dialog window, the button's value).
    void OnPressed(System::Object* window, int32_t value);

    int32_t GetWindowId() const { return windowId; }

    static void RegisterClass(Runtime::ClassBuilder<OpenWindowCall>& builder);

private:
    int32_t windowId = 0;
    System::ArrayOf<int32_t>* args = nullptr;
};
