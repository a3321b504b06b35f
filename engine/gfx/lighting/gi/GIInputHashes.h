// Change detection of the realtime GI inputs: 128-bit hashes (SpookyHash128 chained value by
// value from the seeds (0, 0), floats quantised to thousandths) of a light, of the environment
// and of a skybox material; the lights that take part in GI; their conversion into the kit's
// input light; and lookups by instance ID that never load. Main thread.
#pragma once

#include "engine/core/Utilities/Hash128.h"
#include "platform/kits/gi/EnlightenUpdateManager.h"

#include <cstdint>
#include <vector>

class Light;
class MeshRenderer;
namespace Nuvra
{
class Material;
class Object;
} // namespace Nuvra

// v x 1000 + 0.5, toward zero (saturated; NaN gives 0).
int32_t QuantiseGIFloat(float v);

// Hashing value after value, each with the pair the previous one left.
class GIHasher
{
public:
    GIHasher() = default;
    explicit GIHasher(const Hash128& seeds);
    GIHasher& Bytes(const void* data, size_t size);
    GIHasher& Int(int32_t v) { return Bytes(&v, 4); }
    GIHasher& Float(float v) { return Bytes(&v, 4); }
    GIHasher& Quantised(const float* values, size_t count);
    GIHasher& Hash(const Hash128& h) { return Bytes(h.bytes, 16); }
    Hash128 Result() const;

private:
    uint64_t m_A = 0;
    uint64_t m_B = 0;
};

Nuvra::Object* FindObjectIfLoaded(int32_t instanceID);
MeshRenderer* FindGIMeshRenderer(int32_t instanceID);
Nuvra::Object* FindGITerrain(int32_t instanceID);
Light* FindGILight(int32_t instanceID);

// Lights of the light manager, in its order: not assets, enabled, active in the hierarchy, with
// no lightmapping bit outside the mask (every such light with `includeAll`).
int CollectGILights(std::vector<Light*>& out, int32_t mask, bool includeAll);

Hash128 HashGILight(const Light& light);
Hash128 HashGIMaterial(const Nuvra::Material* material);
// Zero: no environment light.
Hash128 HashGIEnvironment();

// False for area lights (type -1) and lights without bounce intensity.
bool ConvertLightForGI(const Light& light, Enlighten::InputLight& out);
