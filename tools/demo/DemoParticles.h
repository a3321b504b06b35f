// The demo's particles: `Demo::ParticleBurstWatcher` ("NuvraGameScript.dll", namespace "Demo",
// base NuvraEngine.MonoBehaviour) sits on the looping particle burst that the demo scene puts
// above the lit cube. It counts the frames it is updated in and, at its 120th, logs "Demo
// particles: N alive after M frames" through the engine's log, once (N: the live particles of the
// burst's system, read through the script's ParticleSystem).
//
// `RegisterDemoParticleScripts` registers the class (main thread, after the scripting API,
// idempotent); the demo's script assembly calls it.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"

#include <cstdint>

extern const char* const kParticleBurstWatcherClassName;

namespace Demo
{
class ParticleBurstWatcher : public NuvraEngine::MonoBehaviour
{
public:
    void Update();
    static void RegisterClass(Runtime::ClassBuilder<ParticleBurstWatcher>& builder);

private:
    int32_t m_Frames = 0;
    bool m_Reported = false;
};
} // namespace Demo

void RegisterDemoParticleScripts();

// ---- The writer's part (not in the script assembly) ----
#include <functional>
#include <string>
#include <vector>

namespace Nuvra
{
class GameObject;
class Object;
} // namespace Nuvra

// The looping burst above the lit cube, appended to `scene`: "Demo Particles" at (0, 1.9, 0)
// with its cone turned upwards, a particle system bursting 60 orange particles every second that
// fade and shrink, and its renderer in a material of the scene file in our "Particles/Alpha
// Blended" (the shader is handed back in `shader`, for the shared assets); `attach` puts the
// watcher on the effect's game object.
bool AddDemoParticles(const std::function<Nuvra::Object*(int32_t)>& make,
                      const std::function<Nuvra::GameObject*(const char*)>& makeGameObject,
                      const std::function<bool(Nuvra::GameObject&)>& attach, std::vector<Nuvra::Object*>& scene,
                      Nuvra::Object*& shaderOut, std::string& error);
