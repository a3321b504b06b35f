// The demo's scene effects (the writer's part): the red point lamp draws a halo and a lens flare
// of the demo flare asset (its atlas a texture of the scene file), the main camera carries a
// flare layer, and "Demo Smoke" beside the cube's right face puffs dark grey smoke through a
// legacy emitter, animator and renderer in a material of the given particle shader.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Nuvra
{
class GameObject;
class Object;
} // namespace Nuvra

// Finds the lamp ("Lamp"), the camera ("Main Camera") and the cube ("Cube") among `scene`, and
// appends what it makes to it; false, with `error`, when one is missing or cannot be made.
bool AddDemoSceneEffects(const std::function<Nuvra::Object*(int32_t)>& make,
                         const std::function<Nuvra::GameObject*(const char*)>& makeGameObject,
                         Nuvra::Object* particleShader, std::vector<Nuvra::Object*>& scene, std::string& error);
