// The internal calls of the script-side GUIStyle and GUIStyleState over their native records
// (GUIStyleRecord, GUIStyleStateRecord): making, copying and freeing records, the addresses of a
// style's states and offsets, copying offsets in, and the record's fields. Backgrounds and fonts
// are held by instance ID and handed back as their script wrappers (null when gone). Calls on an
// object without a record and a copy of a null style raise NullReferenceException "GetRef"; a
// state or offset index out of range has address 0. Call `RegisterGUIStyleInternalCalls` once at start-up on the
// main thread (RegisterGUIUtilityInternalCalls does).
#pragma once

#include <cstdint>

void RegisterGUIStyleInternalCalls();

// Whether `record` is a script-made style or state record not yet freed (the leak checker cannot
// see into managed objects; the records are listed so that live ones at exit do not count as
// leaks).
bool IsLiveGUIStyleRecord(const void* record);
