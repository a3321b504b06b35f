// Sets the process up as the player does on its main thread: the managed runtime, the main-thread
// identifier, the allocators, the runtime statics (the shader property names among them), the
// engine's classes with the text classes, the scripting API's classes and the internal calls of
// the core API and of the text module, then runs the tests.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/shaders/BuiltinShaderParamNames.h"
#include "engine/scripting/ScriptingBridge.h"
#include "engine/scripting/ScriptingClassRegistration.h"
#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "engine/scripting/bindings/CoreBindings.h"
#include "engine/ui/text/TextMesh.h"
#include "engine/ui/text/TextRenderingModule.h"
#include "engine/ui/text/TextScriptBindings.h"
#include "platform/runtime/ManagedRuntime.h"

#include <gtest/gtest.h>

// Fontconfig (the host's installed-font lookup) keeps its configuration and caches for the life
// of the process; the leak checker reports them at exit, and they are the library's.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!Runtime::ManagedRuntime::Initialize("Text Test Domain"))
        return 1;
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    InstallBuiltinShaderNameTables();
    InitializeRuntimeStatics();
    RegisterCoreClassCallbacks();
    RegisterScriptingClassCallbacks();
    RegisterGfxClassCallbacks();
    RegisterTextRenderingClasses();
    InitializeClassRegistry();
    // The messages the text classes handle.
    InitializeMessageRegistry();
    TextRenderingPrivate::TextMesh::InitializeClass();
    BuildMessageMasks();
    RegisterScriptingBridgeClasses();
    RegisterNuvraEngineCoreClasses();
    RegisterNuvraEngineGraphicsClasses();
    RegisterCoreInternalCalls();
    RegisterTextInternalCalls();
    // The manager and the runtime statics stay up: blocks the test framework frees after main
    // returns must still find their allocator.
    return RUN_ALL_TESTS();
}
