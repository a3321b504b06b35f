// The demo's 2D physics, made by script code once the scene is loaded: beside the 3D scene, far
// to its side where the scene's camera does not look, a platform (a flat copy of the scene's
// cube with a BoxCollider2D) and a box (a small copy with a Rigidbody2D and a BoxCollider2D) a
// little above it, seen by an orthographic overlay camera that clears only depth and draws over
// the right part of the screen. The box's `Demo::RestReporter` logs once, through the engine's
// log, "Demo 2D physics: box at rest at (x, y)" when the box has not moved for a quarter of a
// second of game time.
//
// `RegisterDemoPhysics2DScripts` registers the reporter in the demo assembly (with the other
// demo scripts); `StartDemoPhysics2D` makes the objects once on the main thread after the scene
// loaded, before a frame; false with a message when the scene has no "Cube" to copy.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"

#include <string>

extern const char* const kDemoRestReporterClassName;

namespace Demo
{
class RestReporter : public NuvraEngine::MonoBehaviour
{
public:
    void Update();
    static void RegisterClass(Runtime::ClassBuilder<RestReporter>& builder);

private:
    NuvraEngine::Vector3 m_Last{0, 0, 0};
    float m_StillSince = -1;
    bool m_Reported = false;
};
} // namespace Demo

void RegisterDemoPhysics2DScripts();
bool StartDemoPhysics2D(std::string& error);
