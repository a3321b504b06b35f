/*
 * Creates the engine assembly's metadata image, fills in the two bridge classes and then hands
 * over to RegisterKeptInternalCalls. Each class is looked up by namespace and name before it is
 * registered.
 */
#include "engine/scripting/ScriptingBridge.h"

#include "engine/scripting/InternalCallRegistration.h"
#include "engine/scripting/api/core/NuvraException.h"
#include "engine/scripting/api/core/Object.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

void RegisterScriptingBridgeClasses()
{
    Runtime::Image* engine = Runtime::MetadataRegistry::CreateImage("NuvraEngine.dll");
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "Object") == nullptr)
        Runtime::RegisterClass<NuvraEngine::Object, System::Object>(engine, "NuvraEngine", "Object");
    // Tested apart from Object, so either class can be found already present while the other is
    // still registered here.
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "NuvraException") == nullptr)
        Runtime::RegisterClass<NuvraEngine::NuvraException, System::SystemException>(engine, "NuvraEngine",
                                                                                    "NuvraException");
    RegisterKeptInternalCalls();
}
