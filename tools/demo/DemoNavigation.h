// The demo's navigation: the scene's navigation mesh around the lit cube, and an agent that walks
// across the ground around it.
//
// `AddDemoNavigation` (the demo writer) appends to the scene a `NavMeshData` written with the tile
// writer (the 8 x 8 ground as 4 x 4 tiles of 2 units, 1-unit quads, with the 2 x 2 quads under the
// cube left out: a pillar) and the scene's `NavMeshSettings` naming it. At scene start, script
// code (`StartDemoNavigation`) makes "Demo Walker" at (-3, 0, 0), drawn by a small copy of the
// scene's cube, gives it a `NavMeshAgent` and sends it to (3, 0, 0); its `Demo::ArrivalReporter`
// logs once, through the engine's log, "Demo navigation: agent arrived at (x, y, z) after N
// frames" when the agent stands at its destination.
//
// `RegisterDemoNavigationScripts` registers the reporter in the demo assembly.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Nuvra
{
class Object;
}

extern const char* const kDemoArrivalReporterClassName;

namespace Demo
{
class ArrivalReporter : public NuvraEngine::MonoBehaviour
{
public:
    void Update();
    static void RegisterClass(Runtime::ClassBuilder<ArrivalReporter>& builder);

private:
    int32_t m_Frames = 0;
    bool m_Reported = false;
};
} // namespace Demo

bool AddDemoNavigation(const std::function<Nuvra::Object*(int32_t)>& make, std::vector<Nuvra::Object*>& scene,
                       std::string& error);
void RegisterDemoNavigationScripts();
bool StartDemoNavigation(std::string& error);
