// NuvraEngine.GUIUtility, as far as the UI system uses it: the system clipboard's text, over
// internal calls whose functions the immediate-mode GUI's native side registers. Registered in
// "NuvraEngine.dll" by RegisterNuvraEngineGUIEventClass (Event.h). Main thread.
#pragma once

#include "platform/runtime/System/Object.h"

namespace NuvraEngine
{
class GUIUtility : public System::Object
{
public:
    // The clipboard's text ("" when it holds none).
    static System::String* get_systemCopyBuffer();
    // Null empties the clipboard.
    static void set_systemCopyBuffer(System::String* value);

    static void RegisterClass(Runtime::ClassBuilder<GUIUtility>& builder);
};
} // namespace NuvraEngine
