// The demo's procedural material: the lit cube ("Cube") draws in "Demo Procedural", a procedural
// material of the built-in "Standard" shader (white) whose output "Demo Procedural Albedo" is the
// blend of the demo cube package's value noise and gradient (64 x 64, light stone and warm-to-cool
// tones), with its archive "Demo Procedural Package", bound to the shader's "_MainTex".
//
// `AddDemoProcedural` (the demo writer) makes the three objects, loading behaviour 4 (generated
// at load through the disk cache of outputs), gives the cube's renderer (found in `scene`) the
// material and hands the objects back in `assets`, material first, for the shared assets file. At
// scene start, script code (`StartDemoProcedural`) adds a `Demo::ProceduralReporter` that logs
// once, through the engine's log, when the material's texture holds its generated output:
// "Demo procedural: computed N outputs" when the kit computed them, "Demo procedural: read N
// outputs from cache" when they came from the disk cache (the player's asset-bundle cache in its
// library folder, which an earlier run with the same folder filled).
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

extern const char* const kDemoProceduralReporterClassName;

namespace Demo
{
class ProceduralReporter : public NuvraEngine::MonoBehaviour
{
public:
    void Update();
    static void RegisterClass(Runtime::ClassBuilder<ProceduralReporter>& builder);

private:
    bool m_Reported = false;
};
} // namespace Demo

bool AddDemoProcedural(const std::function<Nuvra::Object*(int32_t)>& make, int32_t standardShaderID,
                       const std::vector<Nuvra::Object*>& scene, std::vector<Nuvra::Object*>& assets,
                       std::string& error);
void RegisterDemoProceduralScripts();
bool StartDemoProcedural(std::string& error);
