// The demo's trees and grass on the demo terrain, under a wind zone.
//
// `AddDemoTrees` (the demo writer) gives the demo terrain's data a grass detail layer (sparse
// tufts of a light blade colour in its far right quarter), a legacy tree prototype (a small
// flat-shaded tree, "Demo Tree", in the built-in "Nature/Tree Soft Occlusion Leaves" shader,
// green) and two instances of it on the flat ground right of and behind the cube, and adds "Demo Wind", a directional wind
// zone with pulses, so the trees sway. The terrain reporter (DemoTerrain.h) then also logs
// "Demo trees: N full, M billboards" for the main camera's last cull.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Nuvra
{
class Object;
class TerrainData;
} // namespace Nuvra

// `make` produces an engine object of a class (with an instance ID, reset); every object made is
// appended to `scene`. `leavesShader` is the instance ID of the leaves shader.
bool AddDemoTrees(const std::function<Nuvra::Object*(int32_t)>& make, Nuvra::TerrainData& data,
                  int32_t leavesShader, std::vector<Nuvra::Object*>& scene, std::string& error);
