// The demo's joints: at scene start, script code (`StartDemoJoints`) hangs "Demo Hinge", a cube
// drawn like the falling cube with a box collider and a rigid body, from a hinge about the world z
// axis 1.2 above its centre, started 40° out so that it swings beside the falling cube. Its
// `Demo::HingeReporter` logs once, through the engine's log, "Demo joints: hinge angle A" (the
// hinge angle in degrees after 60 fixed steps). `RegisterDemoJointScripts` registers the reporter
// in the demo assembly.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"

#include <cstdint>
#include <string>

extern const char* const kDemoHingeReporterClassName;

namespace Demo
{
class HingeReporter : public NuvraEngine::MonoBehaviour
{
public:
    void FixedUpdate();
    static void RegisterClass(Runtime::ClassBuilder<HingeReporter>& builder);

private:
    int32_t m_Steps = 0;
    bool m_Reported = false;
};
} // namespace Demo

void RegisterDemoJointScripts();
bool StartDemoJoints(std::string& error);
