/*
 * Gives script event objects access to native event records. Each event keeps one record pointer
 * in `m_Ptr`: the Init functions set it, the field functions reach it through
 * `EventRecordOrRaise`, and `EventCleanup` detaches and deletes it. An Init function therefore has
 * to run before a field is read or written. Created and adopted records are also listed in one
 * process-wide set, which must change together with the allocations. Functions that need the GUI
 * state fetch it on every call and cope with its absence.
 */
#include "engine/ui/imgui/GUIEventBindings.h"

#include "engine/ui/imgui/GUIEventManager.h"
#include "engine/ui/imgui/GUIRuntimeState.h"
#include "engine/scripting/InternalCallRegistration.h"
#include "engine/ui/imgui/Event.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <unordered_set>

namespace
{
using NuvraEngine::Event;
using NuvraEngine::Vector2;

// The records of live script events. Their only owners are managed objects, which the leak
// checker cannot see into; listing them here keeps an event alive at exit (the master event
// always is) from counting as a leak. Freed records leave the list.
std::unordered_set<GUIEventRecord*>& LiveScriptEventRecords()
{
    // Allocated once and never destroyed, so a cleanup that runs while statics are being destroyed
    // still finds a working set.
    static auto* records = new std::unordered_set<GUIEventRecord*>();
    return *records;
}

// Allocates and lists a record in one step. A null source gives a default record; otherwise the
// copy constructor duplicates the command name as well, so the two records share no memory.
GUIEventRecord* NewScriptEventRecord(const GUIEventRecord* source)
{
    auto* record = source != nullptr ? new GUIEventRecord(*source) : new GUIEventRecord();
    LiveScriptEventRecords().insert(record);
    return record;
}

// The returned reference lasts only until `EventCleanup` deletes the record, so callers use it
// within one call and do not keep it.
GUIEventRecord& EventRecordOrRaise(Event* self)
{
    if (self == nullptr || self->m_Ptr == nullptr)
        Runtime::ThrowNullReference("GetRef");
    return *static_cast<GUIEventRecord*>(self->m_Ptr);
}

void EventInit(Event* self)
{
    if (self == nullptr)
        Runtime::ThrowNullReference("GetRef");
    self->m_Ptr = NewScriptEventRecord(nullptr);
}

void EventInitCopy(Event* self, Event* other)
{
    // Resolving the source first means that a bad `other` raises before anything is allocated or
    // `self` is changed.
    const GUIEventRecord& source = EventRecordOrRaise(other);
    if (self == nullptr)
        Runtime::ThrowNullReference("GetRef");
    self->m_Ptr = NewScriptEventRecord(&source);
}

// Takes over an existing record without copying it. Since `EventCleanup` later calls `delete` on
// it, the record must come from `new` and have no other owner. A null record is accepted and
// leaves the event empty, so later field calls raise.
void EventInitPtr(Event* self, void* record)
{
    if (self == nullptr)
        Runtime::ThrowNullReference("GetRef");
    self->m_Ptr = record;
    if (record != nullptr)
        LiveScriptEventRecords().insert(static_cast<GUIEventRecord*>(record));
}

void EventCleanup(Event* self)
{
    if (self == nullptr || self->m_Ptr == nullptr)
        return;
    auto* record = static_cast<GUIEventRecord*>(self->m_Ptr);
    // Clearing the pointer first makes a second cleanup stop at the check above, so the record is
    // deleted once.
    self->m_Ptr = nullptr;
    // A record still current in the GUI state is handed back to the state's own.
    if (GUIRuntimeState* state = GetGUIRuntimeStatePtr())
        state->ReleaseNativeEvent(record);
    // Unlisted before the delete, so that the set keeps no pointer to freed memory.
    LiveScriptEventRecords().erase(record);
    delete record;
}

// Reads the stored type past the GUI state's filter, narrowing the 64-bit field to the int32 that
// scripts use.
int32_t EventGetRawType(Event* self) { return static_cast<int32_t>(EventRecordOrRaise(self).type); }

int32_t EventGetType(Event* self)
{
    const GUIEventRecord& record = EventRecordOrRaise(self);
    const GUIRuntimeState* state = GetGUIRuntimeStatePtr();
    // The filtered type is returned and not stored, so `EventGetRawType` still reports the
    // record's own value afterwards.
    return state != nullptr ? state->GetFilteredEventType(record) : static_cast<int32_t>(record.type);
}

void EventSetType(Event* self, int32_t type) { EventRecordOrRaise(self).type = type; }

int32_t EventGetTypeForControl(Event* self, int32_t controlID)
{
    const GUIEventRecord& record = EventRecordOrRaise(self);
    const GUIRuntimeState* state = GetGUIRuntimeStatePtr();
    return state != nullptr ? state->GetTypeForControl(record, controlID) : static_cast<int32_t>(record.type);
}

void EventGetMousePosition(Event* self, Vector2* out)
{
    // The event is resolved before `out` is looked at, so an event without a record raises even
    // when `out` is null. The other vector accessors keep the same order.
    const GUIEventRecord& record = EventRecordOrRaise(self);
    if (out != nullptr)
        *out = Vector2{record.position[0], record.position[1]};
}

void EventSetMousePosition(Event* self, Vector2* value)
{
    GUIEventRecord& record = EventRecordOrRaise(self);
    if (value != nullptr)
    {
        record.position[0] = value->x;
        record.position[1] = value->y;
    }
}

void EventGetMouseDelta(Event* self, Vector2* out)
{
    const GUIEventRecord& record = EventRecordOrRaise(self);
    if (out != nullptr)
        *out = Vector2{record.delta[0], record.delta[1]};
}

void EventSetMouseDelta(Event* self, Vector2* value)
{
    GUIEventRecord& record = EventRecordOrRaise(self);
    if (value != nullptr)
    {
        record.delta[0] = value->x;
        record.delta[1] = value->y;
    }
}

int32_t EventGetButton(Event* self) { return EventRecordOrRaise(self).button; }
void EventSetButton(Event* self, int32_t value) { EventRecordOrRaise(self).button = value; }
int32_t EventGetModifiers(Event* self) { return EventRecordOrRaise(self).modifiers; }
void EventSetModifiers(Event* self, int32_t value) { EventRecordOrRaise(self).modifiers = value; }
float EventGetPressure(Event* self) { return EventRecordOrRaise(self).pressure; }
void EventSetPressure(Event* self, float value) { EventRecordOrRaise(self).pressure = value; }
int32_t EventGetClickCount(Event* self) { return EventRecordOrRaise(self).clickCount; }
void EventSetClickCount(Event* self, int32_t value) { EventRecordOrRaise(self).clickCount = value; }
char16_t EventGetCharacter(Event* self) { return static_cast<char16_t>(EventRecordOrRaise(self).character); }
void EventSetCharacter(Event* self, char16_t value) { EventRecordOrRaise(self).character = value; }
int32_t EventGetKeyCode(Event* self) { return EventRecordOrRaise(self).keyCode; }
// Only the low 16 bits are kept: setting 65537 reads back as 1, and -1 reads back as 65535.
void EventSetKeyCode(Event* self, int32_t value) { EventRecordOrRaise(self).keyCode = static_cast<uint16_t>(value); }

System::String* EventGetCommandName(Event* self)
{
    // A record without a command name gives an empty string, so scripts need no null check but
    // cannot tell a missing name from an empty one.
    const char* name = EventRecordOrRaise(self).GetCommandName();
    return System::String::NewUtf8(name != nullptr ? name : "");
}

// Command names come from the platform only: a script cannot set one.
void EventSetCommandName(Event* self, System::String*)
{
    // Called only for its check: the new name is ignored, yet an event without a record still
    // raises as in the other setters.
    EventRecordOrRaise(self);
}

// Works on a bare record pointer instead of an event object. The record is not adopted here: it
// does not enter the live set, and whoever owned it before still has to free it.
void EventSetNativeEvent(void* record)
{
    if (GUIRuntimeState* state = GetGUIRuntimeStatePtr())
        state->SetNativeEvent(static_cast<GUIEventRecord*>(record));
}

// Marks the event as consumed by overwriting its type alone; position, button, key and the other
// fields stay readable, but the former type is lost.
void EventUse(Event* self) { EventRecordOrRaise(self).type = kGUIUsed; }

// Overwrites the record the caller's event already has, so `outEvent` must be initialised first.
// Returns 1 when an event was taken; on an empty queue it returns 0 and the record keeps its old
// contents.
int32_t EventPopEvent(Event* outEvent)
{
    GUIEventRecord& record = EventRecordOrRaise(outEvent);
    return GetGUIEventManager().PopEvent(record) ? 1 : 0;
}

int32_t EventGetEventCount()
{
    return static_cast<int32_t>(GetGUIEventManager().GetEventCount());
}

struct EventCall
{
    const char* name;
    // The signature is erased here, so the compiler cannot check it against the script's
    // declaration; changing a function's parameters means changing both sides together.
    const void* function;
};

// Pairs each script method name with its function. The names must match the script side exactly,
// including the longer INTERNAL_CALL_ forms used by the vector setters, which take their value by
// pointer.
const EventCall kEventCalls[] = {
    {"NuvraEngine.Event::Init", reinterpret_cast<const void*>(&EventInit)},
    {"NuvraEngine.Event::InitCopy", reinterpret_cast<const void*>(&EventInitCopy)},
    {"NuvraEngine.Event::InitPtr", reinterpret_cast<const void*>(&EventInitPtr)},
    {"NuvraEngine.Event::Cleanup", reinterpret_cast<const void*>(&EventCleanup)},
    {"NuvraEngine.Event::get_rawType", reinterpret_cast<const void*>(&EventGetRawType)},
    {"NuvraEngine.Event::get_type", reinterpret_cast<const void*>(&EventGetType)},
    {"NuvraEngine.Event::set_type", reinterpret_cast<const void*>(&EventSetType)},
    {"NuvraEngine.Event::GetTypeForControl", reinterpret_cast<const void*>(&EventGetTypeForControl)},
    {"NuvraEngine.Event::Internal_GetMousePosition", reinterpret_cast<const void*>(&EventGetMousePosition)},
    {"NuvraEngine.Event::INTERNAL_CALL_Internal_SetMousePosition", reinterpret_cast<const void*>(&EventSetMousePosition)},
    {"NuvraEngine.Event::Internal_GetMouseDelta", reinterpret_cast<const void*>(&EventGetMouseDelta)},
    {"NuvraEngine.Event::INTERNAL_CALL_Internal_SetMouseDelta", reinterpret_cast<const void*>(&EventSetMouseDelta)},
    {"NuvraEngine.Event::get_button", reinterpret_cast<const void*>(&EventGetButton)},
    {"NuvraEngine.Event::set_button", reinterpret_cast<const void*>(&EventSetButton)},
    {"NuvraEngine.Event::get_modifiers", reinterpret_cast<const void*>(&EventGetModifiers)},
    {"NuvraEngine.Event::set_modifiers", reinterpret_cast<const void*>(&EventSetModifiers)},
    {"NuvraEngine.Event::get_pressure", reinterpret_cast<const void*>(&EventGetPressure)},
    {"NuvraEngine.Event::set_pressure", reinterpret_cast<const void*>(&EventSetPressure)},
    {"NuvraEngine.Event::get_clickCount", reinterpret_cast<const void*>(&EventGetClickCount)},
    {"NuvraEngine.Event::set_clickCount", reinterpret_cast<const void*>(&EventSetClickCount)},
    {"NuvraEngine.Event::get_character", reinterpret_cast<const void*>(&EventGetCharacter)},
    {"NuvraEngine.Event::set_character", reinterpret_cast<const void*>(&EventSetCharacter)},
    {"NuvraEngine.Event::get_commandName", reinterpret_cast<const void*>(&EventGetCommandName)},
    {"NuvraEngine.Event::set_commandName", reinterpret_cast<const void*>(&EventSetCommandName)},
    {"NuvraEngine.Event::get_keyCode", reinterpret_cast<const void*>(&EventGetKeyCode)},
    {"NuvraEngine.Event::set_keyCode", reinterpret_cast<const void*>(&EventSetKeyCode)},
    {"NuvraEngine.Event::Internal_SetNativeEvent", reinterpret_cast<const void*>(&EventSetNativeEvent)},
    {"NuvraEngine.Event::Use", reinterpret_cast<const void*>(&EventUse)},
    {"NuvraEngine.Event::PopEvent", reinterpret_cast<const void*>(&EventPopEvent)},
    {"NuvraEngine.Event::GetEventCount", reinterpret_cast<const void*>(&EventGetEventCount)},
};
} // namespace

// Hands over pointers into a table of static lifetime, so names and functions stay valid for the
// whole process.
void RegisterGUIEventInternalCalls()
{
    for (const EventCall& call : kEventCalls)
        RegisterInternalCall(call.name, call.function);
}
