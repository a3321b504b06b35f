// NuvraEngine.GUIUtility: the script side of the immediate-mode GUI's per-pass state: control IDs,
// the hot control (the control holding the mouse) and the keyboard control, the begin and end of
// a GUI pass that the native side calls by name, and the system clipboard's text. Everything but
// the pass protocol is an internal call whose function the GUI's native side registers.
// `GUIExitException` is the exception a GUI pass may end with on purpose; EndGUIFromException
// takes it (or an exception wrapping it) and lets the pass end quietly.
// Registered in "NuvraEngine.dll" by RegisterNuvraEngineGUIEventClass (Event.h). Main thread.
#pragma once

#include "engine/scripting/api/core/InternalCall.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class Type;
}

namespace NuvraEngine
{
class GUISkin;
class GUIExitException final : public System::Exception
{
};

class GUIUtility : public System::Object
{
public:
    // The clipboard's text ("" when it holds none).
    static System::String* get_systemCopyBuffer();
    // Null empties the clipboard.
    static void set_systemCopyBuffer(System::String* value);

    // IDs by hint within the running pass; -1 for every request during a Used event.
    static int32_t GetControlID(int32_t hint, int32_t focus);
    // Hint 0.
    static int32_t GetControlID(int32_t focus) { return GetControlID(0, focus); }
    // The object kept for the control when its class is exactly `type`'s; otherwise a new one made
    // with the class's public constructor without arguments, kept under the ID in place of any
    // other. The runtime's instance-creation error (nothing kept) for null or such a class
    // without that constructor. Kept objects live for the process.
    static System::Object* GetControlState(System::Type* type, int32_t controlID);
    static System::Object* GetStateObject(System::Type* type, int32_t controlID) { return GetControlState(type, controlID); }
    static int32_t get_hotControl();
    static void set_hotControl(int32_t value);
    static int32_t get_keyboardControl();
    static void set_keyboardControl(int32_t value);
    static bool get_mouseUsed();
    static void set_mouseUsed(bool value);
    // A text field with keyboard focus took this event's input.
    static void set_textFieldInput(bool value);
    // The OnGUI nesting depth: 0 outside every GUI pass.
    static int32_t Internal_GetGUIDepth() { return s_GetGUIDepthCall(); }
    // ArgumentException "You can only call GUI functions from inside OnGUI." outside a GUI pass.
    static void CheckInsideGUIPass()
    {
        if (Internal_GetGUIDepth() <= 0)
            ThrowOutsideGUIPass();
    }

    // The native side's calls at the start and end of one behaviour's pass. Begin keeps the skin
    // mode and view ID, makes the default skin the GUI's skin, with layout on selects the view's
    // layout state and begins its layout, and clears the GUI changed flag. End runs the layout pass
    // on the layout event (layoutType 1: within the screen and the tree's maximum sizes, 2: the
    // whole screen), selects the view's state again and empties the shared temporary contents; it
    // ends the pass whatever of that raised.
    // The built-in default skin; null when the built-in resources lack it.
    static GUISkin* GetDefaultSkin();
    static void BeginGUI(int32_t skinMode, int32_t viewId, int32_t useLayout);
    static void EndGUI(int32_t layoutType);
    // True (the pass ended) for a GUIExitException or an exception that directly wraps one.
    static bool EndGUIFromException(System::Exception* exception);

    static int32_t GetSkinMode() { return s_SkinMode; }
    static int32_t GetPassViewID() { return s_PassViewID; }

    static void RegisterClass(Runtime::ClassBuilder<GUIUtility>& builder);

private:
    [[noreturn]] static void ThrowOutsideGUIPass();

    // The depth getter's internal call, here so that the pass check is read inline.
    static inline InternalCall<int32_t()> s_GetGUIDepthCall{"NuvraEngine.GUIUtility::Internal_GetGUIDepth()"};
    static inline int32_t s_SkinMode = 0;
    static inline int32_t s_PassViewID = 0;
};
} // namespace NuvraEngine
