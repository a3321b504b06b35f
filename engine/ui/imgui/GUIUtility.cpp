/*
 * Runs the script side of a GUI pass and forwards the rest to native functions through named
 * internal calls. BeginGUI stores the skin mode and view ID that GetDefaultSkin and EndGUI read
 * later, so it has to come first. The pass is then closed by EndGUI or, when an exception cut it
 * short, offered to EndGUIFromException. Control state objects sit in one table that outlasts the
 * passes, while the hot control, the keyboard control and the flags stay on the native side.
 */
#include "engine/ui/imgui/GUIUtility.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "engine/ui/imgui/Event.h"
#include "engine/ui/imgui/GUI.h"
#include "engine/ui/imgui/GUILayoutUtility.h"
#include "engine/ui/imgui/GUIContent.h"
#include "engine/ui/imgui/GUISkin.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Method.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Type.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"

namespace NuvraEngine
{
namespace
{
// The part of each name before the parenthesis is what the native side registers its function
// under, so a rename has to be made in both places.
InternalCall<GUISkin*(int32_t)> s_GetDefaultSkin{"NuvraEngine.GUIUtility::Internal_GetDefaultSkin(System.Int32)"};
InternalCall<System::String*()> s_GetSystemCopyBuffer{"NuvraEngine.GUIUtility::get_systemCopyBuffer()"};
InternalCall<void(System::String*)> s_SetSystemCopyBuffer{"NuvraEngine.GUIUtility::set_systemCopyBuffer(System.String)"};
InternalCall<int32_t(int32_t, int32_t)> s_GetControlID{"NuvraEngine.GUIUtility::GetControlID(System.Int32,NuvraEngine.FocusType)"};
InternalCall<int32_t()> s_GetHotControl{"NuvraEngine.GUIUtility::Internal_GetHotControl()"};
InternalCall<void(int32_t)> s_SetHotControl{"NuvraEngine.GUIUtility::Internal_SetHotControl(System.Int32)"};
InternalCall<int32_t()> s_GetKeyboardControl{"NuvraEngine.GUIUtility::get_keyboardControl()"};
InternalCall<void(int32_t)> s_SetKeyboardControl{"NuvraEngine.GUIUtility::set_keyboardControl(System.Int32)"};
InternalCall<int32_t()> s_GetMouseUsed{"NuvraEngine.GUIUtility::get_mouseUsed()"};
// Booleans cross this boundary as int32_t, so the wrappers below pass 1 or 0 and compare a result
// with 0.
InternalCall<void(int32_t)> s_SetMouseUsed{"NuvraEngine.GUIUtility::set_mouseUsed(System.Boolean)"};
InternalCall<void(int32_t)> s_SetTextFieldInput{"NuvraEngine.GUIUtility::set_textFieldInput(System.Boolean)"};
InternalCall<void()> s_ExitGUI{"NuvraEngine.GUIUtility::Internal_ExitGUI()"};
InternalCall<void(int32_t)> s_GUISetChanged{"NuvraEngine.GUI::set_changed(System.Boolean)"};

// The state objects of controls by control ID; reachable from this static for the collector.
System::Collections::Generic::Dictionary<int32_t, System::Object*>* gGUIControlStateStore = nullptr;

// Compares class pointers, so a type that merely derives from the exit exception would not match.
// Null is accepted and gives false, which lets the caller pass an inner exception unchecked.
bool IsExactlyGUIExit(System::Exception* exception)
{
    return exception != nullptr &&
           exception->GetClass() == Runtime::MetadataRegistry::FindClass(Runtime::MetadataRegistry::CreateImage("NuvraEngine.dll"),
                                                                        "NuvraEngine", "GUIExitException");
}
} // namespace

System::String* GUIUtility::get_systemCopyBuffer()
{
    return s_GetSystemCopyBuffer();
}

void GUIUtility::set_systemCopyBuffer(System::String* value)
{
    s_SetSystemCopyBuffer(value);
}

int32_t GUIUtility::GetControlID(int32_t hint, int32_t focus) { return s_GetControlID(hint, focus); }
int32_t GUIUtility::get_hotControl() { return s_GetHotControl(); }
void GUIUtility::set_hotControl(int32_t value) { s_SetHotControl(value); }
int32_t GUIUtility::get_keyboardControl() { return s_GetKeyboardControl(); }
void GUIUtility::set_keyboardControl(int32_t value) { s_SetKeyboardControl(value); }
bool GUIUtility::get_mouseUsed() { return s_GetMouseUsed() != 0; }
void GUIUtility::set_mouseUsed(bool value) { s_SetMouseUsed(value ? 1 : 0); }
void GUIUtility::set_textFieldInput(bool value) { s_SetTextFieldInput(value ? 1 : 0); }

// One slot per control ID, whatever the type: if ID 7 holds an A and a B is asked for, the A is
// replaced, and asking for A again makes a fresh one with its earlier state lost.
System::Object* GUIUtility::GetControlState(System::Type* type, int32_t controlID)
{
    Runtime::Class* klass = System::Type::GetClassFromTypeObject(type);
    // Made on first use, so nothing is allocated on the runtime's heap during static
    // initialisation.
    if (gGUIControlStateStore == nullptr)
        gGUIControlStateStore = Runtime::New<System::Collections::Generic::Dictionary<int32_t, System::Object*>>();
    System::Object* kept = nullptr;
    if (klass != nullptr && gGUIControlStateStore->TryGetValue(controlID, kept) && kept != nullptr &&
        kept->GetClass() == klass)
        return kept;
    const Runtime::Method* constructor = klass != nullptr ? klass->FindMethod(".ctor", 0, false) : nullptr;
    // The access level is a value within the masked bits, so it is compared whole; a constructor
    // with any other level is treated as absent.
    if (constructor != nullptr && (constructor->GetFlags() & Runtime::kMethodAccessMask) != Runtime::kMethodPublic)
        constructor = nullptr;
    System::Object* created = constructor != nullptr ? Runtime::CreateObject(klass) : nullptr;
    // A null class, a missing constructor and a non-public one all arrive here as a null object
    // and raise the same error, before the table is touched.
    if (created == nullptr)
        Runtime::ThrowMissingMethod(klass != nullptr ? klass->GetFullName().c_str() : "(null)", ".ctor");
    Runtime::RunDefaultConstructor(created, nullptr);
    // Stored only once the constructor has run, so an exception leaving it keeps the ID's earlier
    // entry in place.
    gGUIControlStateStore->Set(controlID, created);
    return created;
}

void GUIUtility::ThrowOutsideGUIPass()
{
    Runtime::ThrowArgument("You can only call GUI functions from inside OnGUI.");
}

// Depends on the mode of the latest BeginGUI; before the first one the mode is 0.
GUISkin* GUIUtility::GetDefaultSkin()
{
    return s_GetDefaultSkin(s_SkinMode);
}

void GUIUtility::BeginGUI(int32_t skinMode, int32_t viewId, int32_t useLayout)
{
    // The mode is stored before the skin is reset because GetDefaultSkin reads it; a null skin
    // stands for the default one.
    s_SkinMode = skinMode;
    s_PassViewID = viewId;
    GUI::SetSkinCore(nullptr);
    if (useLayout != 0)
    {
        // The view's state must be selected before its layout begins. With layout off both steps
        // are skipped, and the layout state selected earlier stays current.
        GUILayoutUtility::SelectState(viewId, false);
        GUILayoutUtility::BeginView(viewId);
    }
    // Cleared last, so a change flagged by the set-up above does not show up as a change made by
    // the pass.
    s_GUISetChanged(0);
}

void GUIUtility::EndGUI(int32_t layoutType)
{
    // Any exception in here, the null-event one included, still reaches the exit call before it
    // goes on to the caller.
    try
    {
        Event* current = Event::get_current();
        if (current == nullptr)
            Runtime::ThrowNullReference();
        // Type 8 is the layout event. For other events, or a layoutType other than 1 and 2, no
        // layout is run, but the state is still selected and the temporaries are cleared.
        if (current->get_type() == 8)
        {
            if (layoutType == 1)
                GUILayoutUtility::RunLayout();
            else if (layoutType == 2)
                GUILayoutUtility::RunScreenLayout();
        }
        // Uses the view ID kept by BeginGUI, since EndGUI is not given one.
        GUILayoutUtility::SelectState(s_PassViewID, false);
        GUIContent::ClearTemps();
    }
    catch (...)
    {
        s_ExitGUI();
        throw;
    }
    s_ExitGUI();
}

bool GUIUtility::EndGUIFromException(System::Exception* exception)
{
    if (exception == nullptr)
        return false;
    // Looks one level deep only: an exit wrapped once is taken, an exit wrapped twice is not. On
    // false the exit call is not made, and the exception remains the caller's to handle.
    if (!IsExactlyGUIExit(exception) && !IsExactlyGUIExit(exception->GetInnerException()))
        return false;
    s_ExitGUI();
    return true;
}

void GUIUtility::RegisterClass(Runtime::ClassBuilder<GUIUtility>& builder)
{
    builder.Method<&GUIUtility::get_systemCopyBuffer>("get_systemCopyBuffer");
    builder.Method<&GUIUtility::set_systemCopyBuffer>("set_systemCopyBuffer");
    // GetControlID has two overloads, so the cast picks the one taking hint and focus; without it
    // the template argument would be ambiguous.
    builder.Method<static_cast<int32_t (*)(int32_t, int32_t)>(&GUIUtility::GetControlID)>("GetControlID");
    builder.Method<&GUIUtility::GetControlState>("GetControlState");
    builder.Method<&GUIUtility::GetStateObject>("GetStateObject");
    builder.Property<&GUIUtility::get_hotControl, &GUIUtility::set_hotControl>("hotControl");
    builder.Property<&GUIUtility::get_keyboardControl, &GUIUtility::set_keyboardControl>("keyboardControl");
    builder.Property<&GUIUtility::get_mouseUsed, &GUIUtility::set_mouseUsed>("mouseUsed");
    builder.Method<&GUIUtility::Internal_GetGUIDepth>("Internal_GetGUIDepth");
    // The native side finds the pass methods by these strings, so they must stay as they are even
    // if the C++ names change.
    builder.Method<&GUIUtility::BeginGUI>("BeginGUI");
    builder.Method<&GUIUtility::GetDefaultSkin>("GetDefaultSkin");
    builder.Method<&GUIUtility::EndGUI>("EndGUI");
    builder.Method<&GUIUtility::EndGUIFromException>("EndGUIFromException");
}
} // namespace NuvraEngine
