// Process set-up shared by the harnesses: the engine's main-thread state (main-thread identifier,
// memory manager, runtime statics), the engine core's classes, the safe read's conversions, and a
// console hook that swallows the expected flood of corruption messages. Runs once, on the
// fuzzing thread, before the first input.
#pragma once

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/serialize/ConversionTable.h"

#include <cstdarg>

inline int SwallowConsole(int, const char*, va_list)
{
    return 0;
}

inline bool InitializeFuzzEngine()
{
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    InitializeRuntimeStatics();
    RegisterCoreClassCallbacks();
    InitializeClassRegistry();
    RegisterDefaultConversions();
    SetPrintfConsoleCallback(&SwallowConsole);
    return true;
}
