// The class the scripting manager's common table holds in a slot, for the sources that look up
// engine-known managed classes by slot. Null while there is no scripting manager (or the slot
// is unfilled). Reads only; any thread may call it once the table is filled.
#pragma once

#include "engine/scripting/ScriptingManager.h"

inline ScriptingClassPtr CommonClass(CommonScriptingClassSlot slot)
{
    const ScriptingManager* manager = GetScriptingManagerPtr();
    return manager != nullptr ? manager->GetCommonClass(slot) : nullptr;
}
