// The demo's terrain: a small terrain patch in place of the demo's plane, under the lit cube.
//
// `AddDemoTerrain` (the demo writer) appends to the scene a `TerrainData` of 33 x 33 samples over
// the 8 x 8 ground (flat at the ground's height where the scene's objects stand and walk, rising
// in soft mounds along its far edge), two light stone-coloured splat layers with an alpha map of
// blended blocks, and "Demo Terrain", a game object placed at the ground's corner with a terrain
// component drawing it with the diffuse terrain shaders.
//
// At scene start, script code (`StartDemoTerrain`) makes "Demo Terrain Reporter" with a
// `Demo::TerrainReporter`, which logs once, through the engine's log, "Demo terrain: N patches
// drawn" for the patches the terrain manager queued in the last cull of "Main Camera" (on the
// third frame, when the first frames have been drawn), and then "Demo trees: N full, M billboards"
// for the trees of that cull (DemoTrees.h). `RegisterDemoTerrainScripts` registers
// the reporter in the demo assembly.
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

extern const char* const kDemoTerrainReporterClassName;

namespace Demo
{
class TerrainReporter : public NuvraEngine::MonoBehaviour
{
public:
    void Update();
    static void RegisterClass(Runtime::ClassBuilder<TerrainReporter>& builder);

private:
    int32_t m_Frames = 0;
    bool m_Reported = false;
};
} // namespace Demo

void RegisterDemoTerrainScripts();
bool StartDemoTerrain(std::string& error);
// `make` produces an engine object of a class (with an instance ID, reset); every object made is
// appended to `scene`.
bool AddDemoTerrain(const std::function<Nuvra::Object*(int32_t)>& make, std::vector<Nuvra::Object*>& scene,
                    std::string& error);
