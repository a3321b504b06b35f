// The GUI's calls into the script side that native GUI code shares: GUIUtility.EndGUIFromException,
// looked up by class and method name. Main thread.
#pragma once

#include "engine/scripting/ScriptingTypes.h"

// Whether the script side took the exception (false without the method, or when it raised
// itself).
bool InvokeEndGUIFromException(ScriptingExceptionPtr exception);
