// NuvraEngine.Event: the immediate-mode GUI's event as scripts see it, a thin wrapper around a
// native event record that the GUI's native side owns, fills and filters: every field is read
// and written through an internal call on the record whose address the object keeps in its one
// field (`m_Ptr`). An event owns its record from construction to finalization (also one adopted
// by address). Calls on an event without a record raise NullReferenceException "GetRef".
//
// Also here: the current-event slot that controls read and the master event the engine makes
// current, the boolean views of the modifiers, hashing and equality (events are table keys of the
// text editor's key bindings), the text form, and `KeyEventFromDescription`, the parser of key
// descriptions ("#" Shift, "^" Control, "&" Alt, "%" Command prefixes, then a key name). Any text
// parses to a defined event; a name that names no key logs one error and leaves key code 0.
//
// Types: 0 mouse down, 1 mouse up, 2 mouse move, 3 mouse drag, 4 key down, 5 key up, 6 scroll
// wheel, 7 repaint, 8 layout, 11 ignore, 12 used, 13 validate command, 14 execute command.
// Modifiers: 1 Shift, 2 Control, 4 Alt, 8 Command, 16 Numeric, 32 CapsLock, 64 FunctionKey.
// Registered in "NuvraEngine.dll" (with GUIUtility, GUIContent, the style and skin classes) by
// RegisterNuvraEngineGUIEventClass; the internal calls' functions are the GUI's native side's.
// Main thread.
#pragma once

#include "engine/scripting/api/core/InternalCall.h"
#include "engine/scripting/api/math/Vector3.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class Event : public System::Object
{
public:
    static constexpr int32_t kTypeMouseDown = 0;
    static constexpr int32_t kTypeMouseUp = 1;
    static constexpr int32_t kTypeMouseDrag = 3;
    static constexpr int32_t kTypeKeyDown = 4;
    static constexpr int32_t kTypeKeyUp = 5;
    static constexpr int32_t kTypeRepaint = 7;
    static constexpr int32_t kTypeLayout = 8;
    static constexpr int32_t kTypeIgnore = 11;
    static constexpr int32_t kTypeUsed = 12;
    static constexpr int32_t kModifierShift = 1;
    static constexpr int32_t kModifierControl = 2;
    static constexpr int32_t kModifierAlt = 4;
    static constexpr int32_t kModifierCommand = 8;
    static constexpr int32_t kModifierNumeric = 16;
    static constexpr int32_t kModifierCapsLock = 32;
    static constexpr int32_t kModifierFunctionKey = 64;

    // A record of its own: type Ignore, all else 0, no command name.
    Event();
    // A copy of other's record; ArgumentNullException for null.
    explicit Event(Event* other);
    // Takes over the record at `record`.
    explicit Event(void* record);
    void Finalize() override;

    int32_t get_rawType() { return s_GetRawTypeCall(this); }
    // The type as the GUI state lets script code see it (input reads Ignore while disabled).
    int32_t get_type() { return s_GetTypeCall(this); }
    void set_type(int32_t type);
    int32_t GetTypeForControl(int32_t controlID);
    Vector2 get_mousePosition();
    void set_mousePosition(Vector2 value);
    Vector2 get_mouseDelta();
    void set_mouseDelta(Vector2 value);
    int32_t get_button();
    void set_button(int32_t value);
    int32_t get_modifiers();
    void set_modifiers(int32_t value);
    float get_pressure();
    void set_pressure(float value);
    int32_t get_clickCount();
    void set_clickCount(int32_t value);
    // The typed UTF-16 unit, 0 when none.
    char16_t get_character();
    void set_character(char16_t value);
    int32_t get_keyCode();
    void set_keyCode(int32_t value);
    // "" when none; the setter is ignored by the native side.
    System::String* get_commandName();
    void set_commandName(System::String* value);
    void Use();

    bool get_shift() { return (get_modifiers() & kModifierShift) != 0; }
    void set_shift(bool value) { SetModifier(kModifierShift, value); }
    bool get_control() { return (get_modifiers() & kModifierControl) != 0; }
    void set_control(bool value) { SetModifier(kModifierControl, value); }
    bool get_alt() { return (get_modifiers() & kModifierAlt) != 0; }
    void set_alt(bool value) { SetModifier(kModifierAlt, value); }
    bool get_command() { return (get_modifiers() & kModifierCommand) != 0; }
    void set_command(bool value) { SetModifier(kModifierCommand, value); }
    bool get_capsLock() { return (get_modifiers() & kModifierCapsLock) != 0; }
    void set_capsLock(bool value) { SetModifier(kModifierCapsLock, value); }
    bool get_numeric() { return (get_modifiers() & kModifierNumeric) != 0; }
    void set_numeric(bool value) { SetModifier(kModifierNumeric, value); }
    bool get_functionKey() { return (get_modifiers() & kModifierFunctionKey) != 0; }
    bool get_isKey();
    bool get_isMouse();

    // The event controls read; null until the master event is first made current.
    static Event* get_current() { return s_Current; }
    // Null selects the master event; the native side is told which record is current.
    static void set_current(Event* value);
    // The engine's call: the master event (made on first need) becomes current.
    static void Internal_MakeMasterEventCurrent();
    static void Internal_SetNativeEvent(void* record);

    // Takes the next queued input event into the record; false (record unchanged) when the queue
    // is empty. ArgumentNullException for null.
    static bool PopEvent(Event* outEvent);
    static int32_t GetEventCount();
    // A new key-down event from a key description.
    static Event* KeyEventFromDescription(System::String* description);

    int32_t GetHashCode() override;
    bool Equals(System::Object* other) override;
    System::String* ToString() override;

    static void RegisterClass(Runtime::ClassBuilder<Event>& builder);

    // The native record, first field.
    void* m_Ptr = nullptr;

private:
    void SetModifier(int32_t flag, bool value);

    static inline Event* s_Current = nullptr;
    static inline Event* s_MasterEvent = nullptr;
    // The type getters' internal calls, here so that the getters are read inline.
    static inline InternalCall<int32_t(Event*)> s_GetTypeCall{"NuvraEngine.Event::get_type()"};
    static inline InternalCall<int32_t(Event*)> s_GetRawTypeCall{"NuvraEngine.Event::get_rawType()"};
};

void RegisterNuvraEngineGUIEventClass();
} // namespace NuvraEngine
