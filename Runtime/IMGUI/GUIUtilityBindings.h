// The internal calls behind NuvraEngine.GUIUtility::get_systemCopyBuffer and
// set_systemCopyBuffer, over the engine's system copy buffer (SystemCopyBuffer.h). Call
// `RegisterGUIUtilityInternalCalls` once at start-up on the main thread.
#pragma once

void RegisterGUIUtilityInternalCalls();
