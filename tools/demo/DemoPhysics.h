// The demo's physics: `Demo::FallingCubeWatcher` ("NuvraGameScript.dll", namespace "Demo", base
// NuvraEngine.MonoBehaviour) sits on the rigid-body cube that the demo scene drops onto its
// plane. It counts the cube's "OnCollisionEnter" messages and, once the cube has kept its place
// for ten fixed steps after its first collision, logs "Demo physics: cube at rest at (x, y, z),
// collisions N" through the engine's log, once.
//
// `RegisterDemoPhysicsScripts` registers the class (main thread, after the scripting API,
// idempotent); the demo's script assembly calls it.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/api/math/Vector3.h"

#include <cstdint>

extern const char* const kFallingCubeWatcherClassName;

namespace Demo
{
class FallingCubeWatcher : public NuvraEngine::MonoBehaviour
{
public:
    void OnCollisionEnter();
    void FixedUpdate();
    static void RegisterClass(Runtime::ClassBuilder<FallingCubeWatcher>& builder);

private:
    int32_t m_Collisions = 0;
    int32_t m_StillSteps = 0;
    bool m_Reported = false;
    NuvraEngine::Vector3 m_Last{0.0f, 0.0f, 0.0f};
};
} // namespace Demo

void RegisterDemoPhysicsScripts();
