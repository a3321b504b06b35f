/*
 * Counts the frames a behaviour is updated in and logs, one time, how many particles are alive on
 * its own game object. The registration function enters the class, its frame counter and its
 * Update method in the demo's script image under the class name.
 */
#include "tools/demo/DemoParticles.h"

#include "engine/modules/particles/ParticleSystem.h"
#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/particles/ParticleSystem.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"
#include "tools/demo/DemoScripts.h"

#include <cstdio>

const char* const kParticleBurstWatcherClassName = "ParticleBurstWatcher";

namespace Demo
{
void ParticleBurstWatcher::Update()
{
    ++m_Frames;
    // Frames 1 to 119 return here and the 120th goes on. The counter keeps running after the
    // report, so the flag is what stops a second line at frame 121.
    if (m_Reported || m_Frames < 120)
        return;
    m_Reported = true;
    NuvraEngine::ParticleSystem* script = GetComponent<NuvraEngine::ParticleSystem>();
    // The count is the engine component's: the scripting API of this version has no member for it.
    const auto* system = script != nullptr ? static_cast<const ::ParticleSystem*>(script->GetCachedPtr()) : nullptr;
    char line[120];
    // A missing script component or engine system still produces the line, with 0 alive.
    std::snprintf(line, sizeof(line), "Demo particles: %zu alive after %d frames",
                  system != nullptr ? system->GetParticleCount() : size_t(0), int(m_Frames));
    NuvraEngine::Debug::Log(System::String::NewUtf8(line));
}

void ParticleBurstWatcher::RegisterClass(Runtime::ClassBuilder<ParticleBurstWatcher>& builder)
{
    builder.Field("m_Frames", &ParticleBurstWatcher::m_Frames);
    builder.Method<&ParticleBurstWatcher::Update>("Update");
}
} // namespace Demo

void RegisterDemoParticleScripts()
{
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage(kDemoAssemblyName);
    // The lookup lets a repeated call pass without registering the class twice.
    if (Runtime::MetadataRegistry::FindClass(game, kDemoNamespace, kParticleBurstWatcherClassName) == nullptr)
        Runtime::RegisterClass<Demo::ParticleBurstWatcher, NuvraEngine::MonoBehaviour>(game, kDemoNamespace,
                                                                                      kParticleBurstWatcherClassName);
}
