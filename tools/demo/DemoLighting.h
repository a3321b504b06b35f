// The demo scene's baked probe lighting: a "Light Probes" game object with a light probe group
// and, written by the lighting-data writer, the probe asset of a 5 x 3 x 5 grid around the lit
// cube (red light arriving from the left, blue from the right) and the scene's lightmap settings
// naming it. Of the scene's mesh renderers only the lit cube "Cube" takes its lighting from the
// probes: the others keep the scene's flat ambient.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Nuvra
{
class Object;
class GameObject;
} // namespace Nuvra

// `make` produces a reset object of a class that the writer owns until it finishes;
// `makeGameObject` a named game object with its Transform. The new objects are appended to
// `scene`; false with `error` when one cannot be made.
bool AddDemoProbeLighting(const std::function<Nuvra::Object*(int32_t classID)>& make,
                          const std::function<Nuvra::GameObject*(const char* name)>& makeGameObject,
                          std::vector<Nuvra::Object*>& scene, std::string& error);
