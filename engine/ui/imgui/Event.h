// NuvraEngine.Event: the immediate-mode GUI's input event record, as far as the UI system reads
// it: a new record is empty (type 11, nothing typed), and `PopEvent` fills it with the next event
// of the GUI's input queue. Types: 0 mouse down, 1 mouse up, 2 mouse move, 3 mouse drag, 4 key
// down, 13 validate command, 14 execute command; modifiers: 1 shift, 2 control, 4 alt, 8 command.
// Registered in "NuvraEngine.dll" (with GUIUtility) by RegisterNuvraEngineGUIEventClass;
// `PopEvent` is an internal call whose function the immediate-mode GUI's native side registers.
// Main thread.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class Event : public System::Object
{
public:
    static constexpr int32_t kTypeIgnore = 11;
    static constexpr int32_t kTypeUsed = 12;

    int32_t get_rawType() const { return m_Type; }
    // The raw type, or 12 (used) once the event was used.
    int32_t get_type() const { return m_Used ? kTypeUsed : m_Type; }
    int32_t get_modifiers() const { return m_Modifiers; }
    // The typed UTF-16 unit, 0 when none.
    char16_t get_character() const { return m_Character; }
    int32_t get_keyCode() const { return m_KeyCode; }
    // The command of a command event, or null.
    System::String* get_commandName() const { return m_CommandName; }
    void Use() { m_Used = true; }

    // Takes the next queued input event into the record; false (record unchanged) when the queue
    // is empty.
    static bool PopEvent(Event* outEvent);

    // Filled by the native side of PopEvent.
    void Assign(int32_t type, int32_t modifiers, char16_t character, int32_t keyCode, System::String* commandName);

    static void RegisterClass(Runtime::ClassBuilder<Event>& builder);

private:
    int32_t m_Type = kTypeIgnore;
    int32_t m_Modifiers = 0;
    char16_t m_Character = 0;
    int32_t m_KeyCode = 0;
    System::String* m_CommandName = nullptr;
    bool m_Used = false;
};

void RegisterNuvraEngineGUIEventClass();
} // namespace NuvraEngine
