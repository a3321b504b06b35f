// The demo's procedural reporter and its scene-start hook (see DemoProcedural.h).
#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/gfx/textures/procedural/ProceduralTexture.h"
#include "engine/gfx/textures/procedural/SubstanceSystem.h"
#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tools/demo/DemoProcedural.h"
#include "tools/demo/DemoScripts.h"

#include <cstdio>

const char* const kDemoProceduralReporterClassName = "ProceduralReporter";

namespace Demo
{
// Polls every frame until generation has finished, then logs one time. Each early return simply
// means trying again in the next frame, so nothing is lost if the system does not exist yet or is
// still working.
void ProceduralReporter::Update()
{
    const Nuvra::SubstanceSystem* system = Nuvra::GetSubstanceSystem();
    if (m_Reported || system == nullptr || system->IsBusy())
        return;
    // Every procedural texture holds its generated output (upload state 4).
    DynamicArray<Nuvra::Object*> textures;
    FindObjectsOfClass(Nuvra::ProceduralTexture::kClassID, textures, false);
    // Without this test an empty list would pass the loop below and report before there is a
    // texture.
    if (textures.empty())
        return;
    // One texture in another state postpones the whole report.
    for (Nuvra::Object* object : textures)
        if (static_cast<Nuvra::ProceduralTexture*>(object)->GetOutput().uploadState != 4)
            return;
    m_Reported = true;
    const unsigned long long computed = system->GetKitOutputs(), cached = system->GetCachedOutputs();
    char line[128];
    // Any computed output selects the first wording. With 2 computed and 3 cached the line says
    // "computed 2 outputs" and leaves the cached ones out; with 0 computed and 3 cached it says
    // "read 3 outputs from cache".
    if (computed != 0)
        std::snprintf(line, sizeof(line), "Demo procedural: computed %llu outputs", computed);
    else
        std::snprintf(line, sizeof(line), "Demo procedural: read %llu outputs from cache", cached);
    NuvraEngine::Debug::Log(System::String::NewUtf8(line));
}

void ProceduralReporter::RegisterClass(Runtime::ClassBuilder<ProceduralReporter>& builder)
{
    builder.Method<&ProceduralReporter::Update>("Update");
}
} // namespace Demo

void RegisterDemoProceduralScripts()
{
    // The class goes into the image named by kDemoAssemblyName, and the lookup makes a repeated
    // call harmless.
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage(kDemoAssemblyName);
    if (Runtime::MetadataRegistry::FindClass(game, kDemoNamespace, kDemoProceduralReporterClassName) == nullptr)
        Runtime::RegisterClass<Demo::ProceduralReporter, NuvraEngine::MonoBehaviour>(game, kDemoNamespace,
                                                                                    kDemoProceduralReporterClassName);
}

// The reporter gets a game object of its own, so it does not depend on finding the cube. The error
// text is written only on failure.
bool StartDemoProcedural(std::string& error)
{
    auto* holder = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Demo Procedural Reporter"));
    if (holder == nullptr || holder->AddComponent<Demo::ProceduralReporter>() == nullptr)
    {
        error = "cannot make the procedural demo's reporter";
        return false;
    }
    return true;
}
