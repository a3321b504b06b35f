// The internal call behind NuvraEngine.Event::PopEvent over the GUI's input queue. Call
// `RegisterGUIEventInternalCalls` once at start-up on the main thread.
#pragma once

void RegisterGUIEventInternalCalls();
