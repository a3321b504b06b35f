/*
 * Registers three managed base classes in one image, running from base to derived because each
 * registration names its parent as a type that should already be there. Each name is looked up
 * first, so a class that is already present is left alone.
 */
#include "engine/scripting/NuvraEngine/MonoBehaviour.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

void NuvraEngine::MonoBehaviour::RegisterClass(Runtime::ClassBuilder<MonoBehaviour>&)
{
}

void RegisterNuvraEngineBehaviourClasses()
{
    Runtime::Image* engine = Runtime::MetadataRegistry::CreateImage("NuvraEngine.dll");
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "Component") == nullptr)
        Runtime::RegisterClass<NuvraEngine::Component, NuvraEngine::Object>(engine, "NuvraEngine", "Component");
    // Keep this after Component and before MonoBehaviour: it is the child of one and the parent of
    // the other.
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "Behaviour") == nullptr)
        Runtime::RegisterClass<NuvraEngine::Behaviour, NuvraEngine::Component>(engine, "NuvraEngine", "Behaviour");
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "MonoBehaviour") == nullptr)
        Runtime::RegisterClass<NuvraEngine::MonoBehaviour, NuvraEngine::Behaviour>(engine, "NuvraEngine",
                                                                                  "MonoBehaviour");
}
