/*
 * Reduces lights, a skybox material and the ambient settings to hashes that a caller can compare
 * with earlier ones, and fills the kit's light record from a scene light. GIHasher carries a
 * 16-byte state from call to call, so the order and grouping of the calls are part of the result.
 * Light values and the sun direction pass through QuantiseGIFloat, which hides tiny jitter, while
 * material values and ambient colours are hashed bit for bit. HashGIEnvironment seeds its skybox
 * hash with the result of HashGIMaterial. The lookups compare the class ID before they cast.
 */
#include "engine/gfx/lighting/gi/GIInputHashes.h"

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transform.h"
#include "engine/core/Utilities/HashSpooky.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/lighting/Light.h"
#include "engine/gfx/lighting/LightManager.h"
#include "engine/gfx/lighting/RenderSettings.h"
#include "engine/gfx/lighting/gi/EnlightenRuntimeManager.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/materials/NuvraPropertySheet.h"
#include "engine/gfx/renderers/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr int32_t kTerrainClassID = 218;

// Goes into the environment hash so that a switch of colour space changes it even when the
// settings stay the same.
int32_t LinearFlag() { return GetActiveColorSpace() == kLinearColorSpace ? 1 : 0; }

Hash128 HashColour(GIHasher h, const ColorRGBAf& c)
{
    const float v[4] = {c.r, c.g, c.b, c.a};
    return h.Bytes(v, 16).Result();
}

// Alpha is scaled along with the colour channels.
ColorRGBAf Scaled(const ColorRGBAf& c, float k) { return ColorRGBAf(c.r * k, c.g * k, c.b * k, c.a * k); }
} // namespace

// Works in double and checks the range before the cast, because converting an out-of-range or NaN
// value to int32_t is undefined. For example 0.25 becomes 250.5 and gives 250, while -0.25 becomes
// -249.5 and gives -249.
int32_t QuantiseGIFloat(float v)
{
    const double q = double(v) * 1000.0 + 0.5;
    // Only NaN differs from itself.
    if (!(q == q))
        return 0;
    if (q >= 2147483647.0)
        return INT32_MAX;
    if (q <= -2147483648.0)
        return INT32_MIN;
    return int32_t(q);
}

// Takes the seeds in the byte layout that Result writes, so a finished hash can be continued as a
// new chain.
GIHasher::GIHasher(const Hash128& seeds)
{
    std::memcpy(&m_A, seeds.bytes, 8);
    std::memcpy(&m_B, seeds.bytes + 8, 8);
}

GIHasher& GIHasher::Bytes(const void* data, size_t size)
{
    // The two state words are both the seeds and the output of the call, which is what chains one
    // value to the next.
    ComputeHash128(data, size, &m_A, &m_B);
    return *this;
}

// Hashes all the rounded values as one block, so one call with four floats is not the same chain
// as four calls with one float.
GIHasher& GIHasher::Quantised(const float* values, size_t count)
{
    std::vector<int32_t> q(count);
    for (size_t i = 0; i < count; ++i)
        q[i] = QuantiseGIFloat(values[i]);
    return Bytes(q.data(), q.size() * 4);
}

Hash128 GIHasher::Result() const
{
    Hash128 h;
    std::memcpy(h.bytes, &m_A, 8);
    std::memcpy(h.bytes + 8, &m_B, 8);
    return h;
}

Nuvra::Object* FindObjectIfLoaded(int32_t instanceID)
{
    return instanceID != 0 ? Nuvra::Object::IDToPointer(instanceID) : nullptr;
}

// The class ID must match exactly, so an object of a derived class with its own ID is not found.
MeshRenderer* FindGIMeshRenderer(int32_t instanceID)
{
    Nuvra::Object* o = FindObjectIfLoaded(instanceID);
    return o != nullptr && o->GetClassID() == MeshRenderer::kClassID ? static_cast<MeshRenderer*>(o) : nullptr;
}

Nuvra::Object* FindGITerrain(int32_t instanceID)
{
    Nuvra::Object* o = FindObjectIfLoaded(instanceID);
    return o != nullptr && o->GetClassID() == kTerrainClassID ? o : nullptr;
}

Light* FindGILight(int32_t instanceID)
{
    Nuvra::Object* o = FindObjectIfLoaded(instanceID);
    return o != nullptr && o->GetClassID() == Light::kClassID ? static_cast<Light*>(o) : nullptr;
}

// Appends to the list without clearing it and returns only the number added by this call.
int CollectGILights(std::vector<Light*>& out, int32_t mask, bool includeAll)
{
    LightManager* manager = LightManager::Get();
    if (manager == nullptr)
        return 0;
    int added = 0;
    for (Light& light : *manager)
    {
        if (light.IsPersistent() || !light.GetEnabled() || light.GetGameObjectPtr() == nullptr ||
            !light.GetGameObject().IsActiveInHierarchy())
            continue;
        // With mask 4, a light whose value is 4 passes and one with 5 is skipped for its extra bit
        // 1. A value of 0 passes any mask.
        if (!includeAll && (light.GetEffectiveLightmapping() & ~mask) != 0)
            continue;
        out.push_back(&light);
        ++added;
    }
    return added;
}

Hash128 HashGILight(const Light& light)
{
    Matrix4x4f m = light.GetWorldToLocalMatrix();
    if (light.GetType() == kLightDirectional)
    {
        // A directional light shines the same from anywhere, so the translation is cleared and
        // moving the light leaves its hash alone.
        m.Get(0, 3) = m.Get(1, 3) = m.Get(2, 3) = 0.0f;
        m.Get(3, 3) = 1.0f;
    }
    const Hash128 matrix = GIHasher().Quantised(m.GetPtr(), 16).Result();
    const ColorRGBAf& c = light.GetColor();
    const float colour[4] = {c.r, c.g, c.b, c.a};
    const float range = light.GetRange(), spot = light.GetSpotAngle(), intensity = light.GetIntensity(),
                bounce = light.GetBounceIntensity();
    // These zero blocks are links in the chain: dropping or merging them would change the hash of
    // every light.
    const uint8_t zeros[8] = {};
    return GIHasher()
        .Int(light.GetType())
        .Hash(matrix)
        .Quantised(&range, 1)
        .Quantised(&spot, 1)
        .Quantised(colour, 4)
        .Quantised(&intensity, 1)
        .Quantised(&bounce, 1)
        .Int(light.GetShadowType())
        .Bytes(zeros, 4)
        .Bytes(zeros, 4)
        .Bytes(zeros, 8)
        .Result();
}

// Each property gets its own hash, started from its name's text rather than its numeric ID. The
// lightmap flags and keywords are chained after the properties.
Hash128 HashGIMaterial(const Nuvra::Material* material)
{
    if (material == nullptr)
        return Hash128();
    std::vector<Hash128> entries;
    const NuvraPropertySheet& sheet = material->GetSavedProperties();
    auto nameHash = [](int32_t id) {
        const char* name = ShaderPropertyName::GetName(id);
        return GIHasher().Bytes(name, std::strlen(name));
    };
    DynamicArray<NuvraPropertySheet::TexEnvRecord> textures;
    sheet.GetSortedTexEnvs(textures);
    // A texture counts by property name, scale and offset; which texture is bound does not enter
    // the hash.
    for (const auto& t : textures)
        entries.push_back(nameHash(t.name).Bytes(&t.value.m_Scale, 8).Bytes(&t.value.m_Offset, 8).Result());
    DynamicArray<NuvraPropertySheet::FloatRecord> floats;
    sheet.GetSortedFloats(floats);
    for (const auto& f : floats)
        entries.push_back(nameHash(f.name).Float(f.value).Result());
    DynamicArray<NuvraPropertySheet::ColorRecord> colours;
    sheet.GetSortedColors(colours);
    for (const auto& c : colours)
    {
        const float v[4] = {c.value.r, c.value.g, c.value.b, c.value.a};
        entries.push_back(nameHash(c.name).Bytes(v, 16).Result());
    }
    // Sorting by hash makes the result independent of the order in which the sheet returned the
    // properties.
    std::sort(entries.begin(), entries.end());
    GIHasher h;
    for (const Hash128& e : entries)
        h.Hash(e);
    const uint32_t flags = material->GetLightmapFlags();
    h.Bytes(&flags, 4);
    const auto& keywords = material->GetShaderKeywordString();
    if (!keywords.empty())
        h.Bytes(keywords.c_str(), keywords.size());
    return h.Result();
}

Hash128 HashGIEnvironment()
{
    const Nuvra::RenderSettings* rs = Nuvra::GetRenderSettingsPtr();
    // Written as a negated comparison so that a NaN intensity also counts as no light.
    if (rs == nullptr || !(rs->m_AmbientIntensity > 0.0f))
        return Hash128();
    const Nuvra::Material* skybox = PPtr<Nuvra::Material>(rs->m_SkyboxMaterial).Get();
    // Mode 0 without a skybox material falls through to the single sky colour at the end.
    if (rs->m_AmbientMode == 0 && skybox != nullptr)
    {
        Vector3f sun(0, 0, -1);
        if (const Light* light = rs->GetSun())
            sun = light->GetTransform().TransformDirection(Vector3f(0, 0, -1));
        const float dir[3] = {sun.x, sun.y, sun.z};
        const Hash128 direction = GIHasher().Quantised(dir, 3).Result();
        const Hash128 material = HashGIMaterial(skybox);
        return GIHasher(material).Hash(direction).Int(LinearFlag()).Float(rs->m_AmbientIntensity).Result();
    }
    // Intensity is folded into the colours here, so colour 0.5 at intensity 2 hashes like colour 1
    // at intensity 1.
    const float k = rs->m_AmbientIntensity;
    if (rs->m_AmbientMode == 1)
    {
        const ColorRGBAf sky = Scaled(rs->m_AmbientSkyColor, k), equator = Scaled(rs->m_AmbientEquatorColor, k),
                         ground = Scaled(rs->m_AmbientGroundColor, k);
        const float v[12] = {sky.r, sky.g, sky.b, sky.a, equator.r, equator.g, equator.b, equator.a,
                             ground.r, ground.g, ground.b, ground.a};
        return GIHasher().Bytes(v, 16).Bytes(v + 4, 16).Bytes(v + 8, 16).Int(LinearFlag()).Result();
    }
    const ColorRGBAf sky = Scaled(rs->m_AmbientSkyColor, k);
    // Black gives the zero hash whatever its alpha is.
    if (sky.r == 0.0f && sky.g == 0.0f && sky.b == 0.0f)
        return Hash128();
    return HashColour(GIHasher(), sky);
}

// On false the record is not fully written: an unsupported type sets only the none type, and zero
// bounce sets only the type. Use the other fields only after true.
bool ConvertLightForGI(const Light& light, Enlighten::InputLight& out)
{
    // Indexed by the engine's light type, 0 to 2, hence the range check before the lookup.
    static const int32_t kKitType[3] = {Enlighten::kInputLightSpot, Enlighten::kInputLightDirectional,
                                        Enlighten::kInputLightPoint};
    const int32_t type = light.GetType();
    if (type < 0 || type > 2)
    {
        out.m_Type = Enlighten::kInputLightNone;
        return false;
    }
    out.m_Type = kKitType[type];
    const float bounce = light.GetBounceIntensity();
    if (bounce == 0.0f)
        return false;
    const Vector3f& p = light.GetWorldPosition();
    const float position[4] = {p.x, p.y, p.z, 1.0f};
    std::memcpy(out.m_Position, position, sizeof position);
    if (type == kLightPoint)
        std::memset(out.m_Direction, 0, sizeof out.m_Direction);
    else
    {
        // The light's local +Z in world space, opposite to the -Z used for the sun direction in
        // HashGIEnvironment. The fourth component is 0 for a direction and 1 for the position.
        const Vector3f f = light.GetTransform().TransformDirection(Vector3f(0, 0, 1));
        const float direction[4] = {f.x, f.y, f.z, 0.0f};
        std::memcpy(out.m_Direction, direction, sizeof direction);
    }
    const ColorRGBAf& c = light.GetColor();
    const float intensity = light.GetIntensity();
    // The conversion is applied to the whole product; it is not linear, so converting the colour
    // first and scaling afterwards would give another brightness. Alpha is not converted.
    out.m_Colour[0] = GammaToLinearSpace(intensity * c.r * bounce);
    out.m_Colour[1] = GammaToLinearSpace(intensity * c.g * bounce);
    out.m_Colour[2] = GammaToLinearSpace(intensity * c.b * bounce);
    out.m_Colour[3] = intensity * c.a * bounce;
    out.m_Reserved = 0;
    out.m_Range = light.GetRange();
    if (type == kLightSpot)
    {
        // Degrees to radians for the full cone. The inner cone scales the tangent of the half
        // angle: 60 degrees gives 1.047 radians outside and about 0.787 (45 degrees) inside.
        out.m_SpotAngle = light.GetSpotAngle() / 360.0f * 2.0f * 3.14159265358979f;
        out.m_SpotInnerAngle = 2.0f * std::atan(0.71875f * std::tan(out.m_SpotAngle * 0.5f));
    }
    else
        out.m_SpotAngle = out.m_SpotInnerAngle = 0.0f;
    EnlightenRuntimeManager* manager = GetEnlightenRuntimeManager();
    // The record borrows the manager's table, so it must not be used after the manager is gone.
    out.m_FalloffTable = manager != nullptr ? &manager->GetLightFalloffTable() : nullptr;
    return true;
}
