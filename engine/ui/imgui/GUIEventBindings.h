// The internal calls behind NuvraEngine.Event: each event object's native record (made, copied,
// adopted and freed here), its fields, the type filters of the GUI state, the current-event
// switch and the GUI's input queue. A call on an event without a record raises
// NullReferenceException "GetRef" (Cleanup excepted: it does nothing then). Without the GUI
// module's state the type reads unfiltered and the native-event switch does nothing. Call
// `RegisterGUIEventInternalCalls` once at start-up on the main thread.
#pragma once

void RegisterGUIEventInternalCalls();
