// The set-up the UI test programs share, in the order the player makes it on its main thread:
// the managed runtime, the main-thread identifier and allocator, the command line (when given),
// the built-in shader names and runtime statics, the canvas and text classes, the message
// registry, the API test host's classes, the canvas and text internal calls and the UI classes.
// Each program registers its own classes after it, then builds the message masks.
#pragma once

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/shaders/BuiltinShaderParamNames.h"
#include "engine/core/Utilities/CommandLine.h"
#include "engine/ui/UIClasses.h"
#include "engine/ui/canvas/CanvasBindings.h"
#include "engine/ui/canvas/CanvasClassRegistration.h"
#include "engine/ui/text/TextRenderingModule.h"
#include "engine/ui/text/TextScriptBindings.h"
#include "platform/runtime/ManagedRuntime.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

// False when the managed runtime does not start. argv may be null: no command line then.
inline bool StartUIScriptTestHost(const char* domain, int argc = 0, char** argv = nullptr)
{
    if (!Runtime::ManagedRuntime::Initialize(domain))
        return false;
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    if (argv != nullptr)
        InitCommandLine(argc, argv);
    InstallBuiltinShaderNameTables();
    InitializeRuntimeStatics();
    RegisterCanvasClassCallbacks();
    RegisterTextRenderingClasses();
    // The messages the canvas classes and the UI behaviours handle, numbered before the classes
    // register their handlers.
    InitializeMessageRegistry();
    RegisterApiTestClasses();
    RegisterCanvasInternalCalls();
    RegisterTextInternalCalls();
    RegisterNuvraEngineUIClasses();
    return true;
}
