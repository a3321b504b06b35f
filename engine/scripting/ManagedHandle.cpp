/*
 * Forwards handle creation, release and lookup to the runtime's GCHandle, keeping the runtime
 * header out of callers' includes.
 */
#include "engine/scripting/ManagedHandle.h"

#include "platform/runtime/GCHandle.h"

uint32_t ManagedHandle::Acquire(ScriptingObjectPtr object)
{
    return Runtime::GCHandle::New(object);
}

void ManagedHandle::Release(uint32_t handle)
{
    Runtime::GCHandle::Free(handle);
}

ScriptingObjectPtr ManagedHandle::GetTarget(uint32_t handle)
{
    return Runtime::GCHandle::GetTarget(handle);
}
