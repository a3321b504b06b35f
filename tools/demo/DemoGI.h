// The demo's realtime GI: the 8 x 8 ground is one GI system of 16 x 16 texels in one atlas.
//
// `AddDemoGI` (the demo writer) writes the system's data files (the GI data writer's plane, grey
// albedo, full sky) and a probe set over the scene's light probes into "Data/GI/mainData", the
// GI folder of the first scene, and fills the scene's lightmap settings' scene mapping: the
// ground's terrain in the system, the system in atlas 0 at (0, 0); the terrain draws with
// realtime lightmap 0 and the red lamp bounces twice its light into GI. The kit's solve lights the
// system by the sun, the red lamp and the ambient light (the albedo is the terrain's base map
// drawn by its meta pass), the terrain shader adds the GI lightmap to the ground, and the scene's
// light probes receive their realtime part.
// At scene start, script code (`StartDemoGI`) adds a `Demo::GIReporter` that logs once, through
// the engine's log, "Demo GI: N systems, M probes updated" after the first GI update.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Nuvra
{
class Object;
}

extern const char* const kDemoGIReporterClassName;

namespace Demo
{
class GIReporter : public NuvraEngine::MonoBehaviour
{
public:
    void Update();
    static void RegisterClass(Runtime::ClassBuilder<GIReporter>& builder);

private:
    bool m_Reported = false;
};
} // namespace Demo

bool AddDemoGI(const std::function<Nuvra::Object*(int32_t)>& make, const std::filesystem::path& dataFolder,
               std::vector<Nuvra::Object*>& scene, std::string& error);
void RegisterDemoGIScripts();
bool StartDemoGI(std::string& error);
