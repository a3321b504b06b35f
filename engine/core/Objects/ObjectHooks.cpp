/*
 * Holds one copy of each hook table: the setters copy the caller's table, or store an empty one
 * for null, and the getters return references to these copies, whose members callers must test
 * before calling.
 */
#include "engine/core/Objects/ObjectHooks.h"

namespace
{
constinit PersistentManagerHooks gPersistentManagerHooks{};
constinit ScriptingWrapperHooks gScriptingWrapperHooks{};
} // namespace

void SetPersistentManagerHooks(const PersistentManagerHooks* hooks)
{
    gPersistentManagerHooks = hooks != nullptr ? *hooks : PersistentManagerHooks{};
}

const PersistentManagerHooks& GetPersistentManagerHooks()
{
    return gPersistentManagerHooks;
}

void SetScriptingWrapperHooks(const ScriptingWrapperHooks* hooks)
{
    gScriptingWrapperHooks = hooks != nullptr ? *hooks : ScriptingWrapperHooks{};
}

const ScriptingWrapperHooks& GetScriptingWrapperHooks()
{
    return gScriptingWrapperHooks;
}
