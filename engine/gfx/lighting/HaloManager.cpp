/*
 * Draws the registered halos as one triangle strip per camera. Entries live in a list ordered by
 * handle; `BuildGeometry` turns those the camera can see into camera-space fans, and
 * `RenderRenderable` sends them through the dynamic vertex buffer: reserve for the largest case,
 * fill, commit what was written, draw. `DrawWarmUp` runs the same steps on a single made-up halo.
 * The manager is a global that must be created before halos can register, and its material is
 * found again through an instance ID.
 */
#include "engine/gfx/lighting/HaloManager.h"

#include "engine/core/Objects/PlayerSettings.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/camera/CullResults.h"
#include "engine/gfx/device/DynamicVBO.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GfxDeviceTypes.h"
#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/device/MeshVertexFormat.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/ScriptMapper.h"
#include "engine/gfx/shaders/Shader.h"

#include <algorithm>

namespace
{
constexpr const char* kHaloShaderName = "Hidden/Internal-Halo";
// Position, colour and the first texture coordinate.
constexpr uint32_t kHaloChannels = 13;

HaloManager* g_HaloManager = nullptr;
int32_t g_HaloMaterial = 0;

// The vertex colours bypass any conversion of material colours, so they are converted here for a
// linear project. Alpha is coverage and keeps its stored value.
ColorRGBA32 ToProjectColor(ColorRGBA32 color)
{
    if (GetActiveColorSpace() != kLinearColorSpace)
        return color;
    const ColorRGBA32 linear(GammaToLinearSpace(color.ToColorRGBAf()));
    return ColorRGBA32(linear.r, linear.g, linear.b, color.a);
}
} // namespace

// Fades a halo out as the camera gets closer than two radii. At z = -2r the factor `k` is 256 and
// leaves the colour as it is; at -1.5r it is 129, turning 255 into 128; at -r it is 1, turning 255
// into 0. `r` must not be zero.
ColorRGBA32 FadeHaloColor(ColorRGBA32 color, float z, float r)
{
    float t = -255.0f * (z / r + 1.0f) + 0.5f;
    // The cast truncates towards zero, so negative values are lowered first to round down instead.
    if (t < 0.0f)
        t -= 0.99999994f;
    const uint32_t k = uint32_t(int32_t(t) + 1);
    const uint32_t word = color.GetUInt32();
    // Red and blue, then green and alpha, each pair in one multiplication.
    const uint32_t redBlue = ((word & 0x00FF00FFu) * k >> 8) & 0x00FF00FFu;
    // This pair was shifted down before multiplying, so the product already sits in the right
    // bytes and needs no shift back. With `k` at most 256 a channel's product fits in 16 bits and
    // does not spill into its neighbour.
    const uint32_t greenAlpha = (((word >> 8) & 0x00FF00FFu) * k) & 0xFF00FF00u;
    return ColorRGBA32::FromUInt32(redBlue | greenAlpha);
}

int32_t HaloManager::AddHalo()
{
    // Handles start at 1, leaving 0 to mean unregistered. The last entry has the highest handle,
    // so one more is unique among the live ones; after 1, 2, 3, removing 3 makes the next handle 3
    // again.
    const int32_t handle = m_Entries.empty() ? 1 : m_Entries.back().handle + 1;
    m_Entries.push_back(HaloEntry{Vector3f(0, 0, 0), ColorRGBA32(0, 0, 0, 255), 1.0f, handle, 1});
    return handle;
}

void HaloManager::UpdateHalo(int32_t handle, const Vector3f& position, ColorRGBA32 color, float size, int32_t layerMask)
{
    for (HaloEntry& entry : m_Entries)
    {
        if (entry.handle != handle)
            continue;
        entry.position = position;
        entry.color = color;
        entry.size = size;
        entry.layerMask = layerMask;
        return;
    }
}

void HaloManager::DeleteHalo(int32_t handle)
{
    const auto it = std::find_if(m_Entries.begin(), m_Entries.end(),
                                 [handle](const HaloEntry& entry) { return entry.handle == handle; });
    // Erasing keeps the order of the rest, which `AddHalo` relies on for unique handles. An
    // unknown handle changes nothing.
    if (it != m_Entries.end())
        m_Entries.erase(it);
}

// `out` needs room for `kVerticesPerHalo` vertices for each entry considered, up to
// `kMaxDrawnHalos`. The cap applies before culling, so hidden entries use it up too. The result
// counts halos, not vertices.
size_t HaloManager::BuildGeometry(const Matrix4x4f& worldToCamera, uint32_t mask, HaloVertex* out) const
{
    const size_t n = std::min(m_Entries.size(), kMaxDrawnHalos);
    size_t written = 0;
    for (size_t i = 0; i < n; ++i)
    {
        const HaloEntry& entry = m_Entries[i];
        const float r = entry.size;
        const Vector3f p = worldToCamera.MultiplyPoint3(entry.position);
        // Also skips a radius that is not a number.
        if (!(p.z <= -r) || (uint32_t(entry.layerMask) & mask) == 0)
            continue;
        const ColorRGBA32 color = ToProjectColor(p.z <= -2.0f * r ? entry.color : FadeHaloColor(entry.color, p.z, r));
        // The centre is pulled a third of a radius towards the camera, making the fan a shallow
        // cone.
        const HaloVertex c{Vector3f(p.x, p.y, p.z + 0.333f * r), color, 0.5f, 0.5f};
        const HaloVertex rim[8] = {
            {Vector3f(p.x - r, p.y, p.z), color, 0.0f, 0.5f},     // W
            {Vector3f(p.x - r, p.y - r, p.z), color, 0.0f, 0.0f}, // SW
            {Vector3f(p.x, p.y - r, p.z), color, 0.5f, 0.0f},     // S
            {Vector3f(p.x + r, p.y - r, p.z), color, 1.0f, 0.0f}, // SE
            {Vector3f(p.x + r, p.y, p.z), color, 1.0f, 0.5f},     // E
            {Vector3f(p.x + r, p.y + r, p.z), color, 1.0f, 1.0f}, // NE
            {Vector3f(p.x, p.y + r, p.z), color, 0.5f, 1.0f},     // N
            {Vector3f(p.x - r, p.y + r, p.z), color, 0.0f, 1.0f}, // NW
        };
        // Each halo takes 1 + 8 * 2 + 4 = 21 vertices, and the step between halos has to match.
        // Indexing by `written` and not by `i` leaves no gaps for culled halos.
        HaloVertex* v = out + written * kVerticesPerHalo;
        // C, C, W, C, SW, C, ... NW, C, W, C, C: the doubled centres join consecutive halos.
        *v++ = c;
        for (const HaloVertex& point : rim)
        {
            *v++ = c;
            *v++ = point;
        }
        *v++ = c;
        *v++ = rim[0];
        *v++ = c;
        *v++ = c;
        ++written;
    }
    return written;
}

void HaloManager::RenderRenderable(int32_t, Nuvra::Camera&, const CullResults* results, Marliq::PropertySheet&)
{
    if (m_Entries.empty() || (results != nullptr && results->replacementShader != nullptr))
        return;
    Nuvra::Material* material = GetHaloMaterial();
    Nuvra::Camera* camera = Nuvra::GetRenderManager().GetCurrentCamera();
    if (material == nullptr || camera == nullptr || !IsGfxDeviceCreated())
        return;
    Shader* shader = material->GetShader();
    const int subShader = shader != nullptr ? shader->GetActiveSubShaderIndex() : 0;
    const size_t n = std::min(m_Entries.size(), kMaxDrawnHalos);
    GfxDevice& device = GetGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    DynamicVBOWriteHandle chunk;
    if (!vbo.Reserve(sizeof(HaloVertex), uint32_t(kVerticesPerHalo * n), 0, kPrimitiveTriangleStrip, chunk))
        return;
    const size_t written = BuildGeometry(camera->GetWorldToCameraMatrix(), camera->GetCullingMask(),
                                         reinterpret_cast<HaloVertex*>(chunk.vertices));
    // Committed before the empty check, so the reserved chunk is closed even when every halo was
    // culled.
    vbo.Commit(chunk, uint32_t(written * kVerticesPerHalo), 0);
    if (written == 0)
        return;

    // The vertices are already in camera space, so an identity view keeps them from being
    // transformed twice. The matrices are put back for whatever draws next.
    const Matrix4x4f savedView = device.GetViewMatrix();
    const Matrix4x4f savedWorld = device.GetWorldMatrix();
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetViewMatrix(identity);
    DrawStrip(*material, subShader, chunk);
    device.SetViewMatrix(savedView);
    device.SetWorldMatrix(savedWorld);
}

bool HaloManager::DrawStrip(Nuvra::Material& material, int subShader, const DynamicVBOWriteHandle& chunk) const
{
    // A null channel map means the pass could not be set up, so nothing is drawn.
    const ChannelMap* channels = material.SetPass(0, GetGlobalShaderState(), subShader);
    if (channels == nullptr)
        return false;
    MeshVertexFormat* format = GetMeshVertexFormatManager().GetDefaultVertexFormat(kHaloChannels);
    VertexDeclaration* declaration =
        format != nullptr ? format->GetVertexDeclaration(channels->channelMask, nullptr) : nullptr;
    GetGfxDevice().GetDynamicVBO().Draw(chunk, *channels, declaration);
    return true;
}

int HaloManager::DrawWarmUp() const
{
    if (m_Entries.empty() || !IsGfxDeviceCreated())
        return 0;
    Nuvra::Material* material = GetHaloMaterial();
    if (material == nullptr)
        return 0;
    Shader* shader = material->GetShader();
    const int subShader = shader != nullptr ? shader->GetActiveSubShaderIndex() : 0;
    DynamicVBO& vbo = GetGfxDevice().GetDynamicVBO();
    DynamicVBOWriteHandle chunk;
    if (!vbo.Reserve(sizeof(HaloVertex), kVerticesPerHalo, 0, kPrimitiveTriangleStrip, chunk))
        return 0;
    // One halo's strip in front of a camera at the origin; the caller's matrices place it.
    Matrix4x4f identity;
    identity.SetIdentity();
    // A local manager lets the normal geometry code run without touching the real entries. At z =
    // -4 with radius 1 and matching layer bits, the halo passes culling and is beyond the fade
    // distance.
    HaloManager one;
    one.m_Entries.push_back(HaloEntry{Vector3f(0, 0, -4.0f), m_Entries.front().color, 1.0f, 1, 1});
    const size_t written = one.BuildGeometry(identity, 1u, reinterpret_cast<HaloVertex*>(chunk.vertices));
    vbo.Commit(chunk, uint32_t(written * kVerticesPerHalo), 0);
    return written != 0 && DrawStrip(*material, subShader, chunk) ? 1 : 0;
}

HaloManager* GetHaloManager()
{
    return g_HaloManager;
}

void CreateHaloManager()
{
    if (g_HaloManager != nullptr)
        return;
    g_HaloManager = new HaloManager();
    Nuvra::GetRenderManager().AddCameraRenderable(g_HaloManager, HaloManager::kQueue);
}

void DestroyHaloManager()
{
    if (g_HaloManager == nullptr)
        return;
    // Unregistering has to come before the delete, or the render manager would keep a pointer to
    // freed memory.
    if (Nuvra::RenderManager* manager = Nuvra::GetRenderManagerPtr())
        manager->RemoveCameraRenderable(g_HaloManager);
    delete g_HaloManager;
    g_HaloManager = nullptr;
}

Nuvra::Material* GetHaloMaterial()
{
    // Holding an ID and not a pointer means a destroyed material is noticed here and replaced.
    // After a failure the ID stays 0, so the next call tries again.
    if (auto* material = dynamic_cast<Nuvra::Material*>(Nuvra::Object::IDToPointer(g_HaloMaterial)))
        return material;
    g_HaloMaterial = 0;
    ScriptMapper* mapper = GetScriptMapper();
    Shader* shader = mapper != nullptr ? mapper->FindShader(kHaloShaderName) : nullptr;
    if (shader == nullptr)
        return nullptr;
    Shader::ParseIfPending(shader);
    Nuvra::Material* material = Nuvra::Material::CreateMaterial(shader, Nuvra::Material::kInternalHideFlags);
    g_HaloMaterial = material != nullptr ? material->GetInstanceID() : 0;
    return material;
}
