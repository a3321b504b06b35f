// The internal calls of the GUI's script classes other than Event, over the GUI state:
// GUIUtility (the clipboard over the engine's system copy buffer; control IDs, hot and keyboard
// control, mouse-used and text-field-input flags, GUI depth, pixels per point, the pass exit), GUI
// (tints, enabled and changed flags and the calls without effect), GUISettings' cursor flash
// speed, GUIClip's push and pop on the state's clip stack with the current event, and
// RectOffset's Add and Remove ("GetRef" without a record), and GUIStyle's and GUIStyleState's
// (GUIStyleBindings.h). Without the GUI module's state the
// state calls answer 0 (enabled 1, pixels per point 1) and change nothing. Call
// `RegisterGUIUtilityInternalCalls` once at start-up on the main thread.
#pragma once

void RegisterGUIUtilityInternalCalls();
