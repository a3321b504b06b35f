// NuvraEngine.GUIStyleState: one interaction state of a GUI style (background texture and text
// colour) as scripts see it. The object either owns a record of its own (made by the constructor
// without arguments: no background, colour (0, 0, 0, 1)) or points into the record of the style
// it came from and keeps that style alive for as long as it is referenced; only an own record is
// freed, by the finaliser. Every access is an internal call of the GUI's native side; calls on a
// state without a record raise NullReferenceException "GetRef". Registered in "NuvraEngine.dll"
// with Event (RegisterNuvraEngineGUIEventClass). Main thread.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "platform/runtime/System/Object.h"

namespace NuvraEngine
{
class GUIStyle;
class Texture2D;

class GUIStyleState : public System::Object
{
public:
    GUIStyleState();
    // A view of the state at `record` inside `source`'s record; reads the background once.
    GUIStyleState(GUIStyle* source, void* record);
    void Finalize() override;

    // The background last read from or written to the record.
    Texture2D* get_background() const { return m_Background; }
    void set_background(Texture2D* value);
    void set_textColor(Color value);

    static void RegisterClass(Runtime::ClassBuilder<GUIStyleState>& builder);

    // The native record (a GUIStyleStateRecord), first field.
    void* m_Ptr = nullptr;

private:
    GUIStyle* m_SourceStyle = nullptr;
    Texture2D* m_Background = nullptr;
};
} // namespace NuvraEngine
