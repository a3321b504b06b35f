/*
 * Provides the fallback for sources that expose no single memory range.
 */
#include "engine/serialize/CacheReaderBase.h"

#include "engine/core/Logging/LogAssert.h"

void* CacheReaderBase::GetAddressOfMemory()
{
    NUVRA_ERROR_MSG("GetAddressOfMemory called on CacheReaderBase which does not support it");
    return nullptr;
}
