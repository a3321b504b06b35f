// NuvraEngine.SendMouseEvents: the script-side sender of mouse messages to scene objects. What is
// here is the flag the native GUI sets (through `SetMouseMoved`, called by name after a GUI event
// in which the GUI used the mouse) so that the next sending pass hits nothing that frame; the
// pass itself (`DoSendMouseEvents`) is not in this tree yet. Registered in "NuvraEngine.dll" with
// the GUI classes. Main thread.
#pragma once

#include "platform/runtime/System/Object.h"

namespace NuvraEngine
{
class SendMouseEvents : public System::Object
{
public:
    static void SetMouseMoved() { s_MouseUsed = true; }
    static bool GetMouseUsed() { return s_MouseUsed; }
    // The sending pass clears it when it ends.
    static void ClearMouseUsed() { s_MouseUsed = false; }

    static void RegisterClass(Runtime::ClassBuilder<SendMouseEvents>& builder);

private:
    static inline bool s_MouseUsed = false;
};
} // namespace NuvraEngine
