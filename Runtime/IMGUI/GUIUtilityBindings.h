// The internal calls behind NuvraEngine.GUIUtility (the clipboard over the engine's system copy
// buffer; control IDs, hot and keyboard control, mouse-used flag, GUI depth and the pass exit over
// the GUI state) and NuvraEngine.GUI::set_changed. Without the GUI module's state the state calls
// answer 0 and change nothing; GetControlID then hands out nothing (0). Call
// `RegisterGUIUtilityInternalCalls` once at start-up on the main thread.
#pragma once

void RegisterGUIUtilityInternalCalls();
