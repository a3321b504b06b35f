// The demo's GI reporter and its scene-start hook (see DemoGI.h).
#include "engine/core/Objects/GameObject.h"
#include "engine/gfx/lighting/gi/EnlightenRuntimeManager.h"
#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tools/demo/DemoGI.h"
#include "tools/demo/DemoScripts.h"

#include <cstdio>

// The extern declaration in the header gives this constant external linkage; a namespace-scope
// const would otherwise be local to this source file.
const char* const kDemoGIReporterClassName = "GIReporter";

namespace Demo
{
void GIReporter::Update()
{
    const EnlightenRuntimeManager* manager = GetEnlightenRuntimeManager();
    // Until the manager exists and has finished an update, each frame returns here and tries
    // again, so the counts below are not read before there is something to report.
    if (m_Reported || manager == nullptr || manager->GetUpdateCount() == 0)
        return;
    m_Reported = true;
    char line[128];
    // The buffer holds the longest line: two 11-character integers and the text come to 56
    // characters. The size is cast because %d takes an int.
    std::snprintf(line, sizeof(line), "Demo GI: %d systems, %d probes updated", int(manager->GetActiveSystems().Size()),
                  manager->GetUpdatedProbeCount());
    NuvraEngine::Debug::Log(System::String::NewUtf8(line));
}

void GIReporter::RegisterClass(Runtime::ClassBuilder<GIReporter>& builder)
{
    builder.Method<&GIReporter::Update>("Update");
}
} // namespace Demo

void RegisterDemoGIScripts()
{
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage(kDemoAssemblyName);
    // A class already found in the image is left alone, so a repeated call does not register it
    // twice.
    if (Runtime::MetadataRegistry::FindClass(game, kDemoNamespace, kDemoGIReporterClassName) == nullptr)
        Runtime::RegisterClass<Demo::GIReporter, NuvraEngine::MonoBehaviour>(game, kDemoNamespace, kDemoGIReporterClassName);
}

bool StartDemoGI(std::string& error)
{
    auto* holder = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Demo GI Reporter"));
    // The null test comes first, so AddComponent is not called on a holder that could not be made.
    if (holder == nullptr || holder->AddComponent<Demo::GIReporter>() == nullptr)
    {
        error = "cannot make the GI demo's reporter";
        return false;
    }
    return true;
}
