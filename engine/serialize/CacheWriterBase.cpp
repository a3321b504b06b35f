/*
 * Provides the fallback for sinks that expose no single memory range.
 */
#include "engine/serialize/CacheWriterBase.h"

#include "engine/core/Logging/LogAssert.h"

void* CacheWriterBase::GetAddressOfMemory()
{
    NUVRA_ERROR_MSG("GetAddressOfMemory called on CacheWriterBase which does not support it");
    return nullptr;
}
