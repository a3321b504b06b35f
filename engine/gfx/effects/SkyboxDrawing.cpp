/*
 * Draws a sky material either for a camera, with matrices and sun constants set up first, or with
 * whatever the device currently holds. The three draw functions end in DrawSkyPasses, which picks
 * the cube or the sphere by the material's pass count, uploads that mesh on first use and issues
 * one draw per accepted pass. Both meshes live in file-level globals shared between materials and
 * cameras. Their vertex buffers can be released and are rebuilt by the next draw that needs them,
 * while the vertex formats stay.
 */
#include "engine/gfx/effects/SkyboxDrawing.h"

#include "engine/core/Math/Color.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Math/Vector4f.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/shaders/SavedDeviceMatrices.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GfxDeviceTypes.h"
#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/lighting/ReflectionProbes.h"
#include "engine/gfx/device/VertexDeclarationCache.h"
#include "engine/gfx/lighting/Light.h"
#include "engine/gfx/lighting/LightManager.h"
#include "engine/gfx/lighting/LightShaderConstants.h"
#include "engine/gfx/lighting/RenderSettings.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/device/MeshVertexFormat.h"
#include "engine/gfx/mesh/VertexData.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/Pass.h"
#include "engine/gfx/shaders/RuntimeShader.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/shaders/SubShader.h"

#include <cmath>
#include <cstring>

namespace Nuvra
{
namespace
{
constexpr uint32_t kWhite = 0xFFFFFFFFu;

#define SKY_VERTEX(x, y, z, u, v) {x, y, z, kWhite, u, v}
// DrawSkyPasses finds face i at vertex i * 6 and draws it with pass i, so reordering the faces
// here would put images on the wrong sides.
const SkyboxCubeVertex kCubeVertices[kSkyboxCubeVertexCount] = {
    // +z
    SKY_VERTEX(-1, 1, 1, 0, 1), SKY_VERTEX(1, 1, 1, 1, 1), SKY_VERTEX(1, -1, 1, 1, 0),
    SKY_VERTEX(-1, 1, 1, 0, 1), SKY_VERTEX(1, -1, 1, 1, 0), SKY_VERTEX(-1, -1, 1, 0, 0),
    // -z
    SKY_VERTEX(1, 1, -1, 0, 1), SKY_VERTEX(-1, 1, -1, 1, 1), SKY_VERTEX(-1, -1, -1, 1, 0),
    SKY_VERTEX(1, 1, -1, 0, 1), SKY_VERTEX(-1, -1, -1, 1, 0), SKY_VERTEX(1, -1, -1, 0, 0),
    // +x
    SKY_VERTEX(1, 1, 1, 0, 1), SKY_VERTEX(1, 1, -1, 1, 1), SKY_VERTEX(1, -1, -1, 1, 0),
    SKY_VERTEX(1, 1, 1, 0, 1), SKY_VERTEX(1, -1, -1, 1, 0), SKY_VERTEX(1, -1, 1, 0, 0),
    // -x
    SKY_VERTEX(-1, 1, -1, 0, 1), SKY_VERTEX(-1, 1, 1, 1, 1), SKY_VERTEX(-1, -1, 1, 1, 0),
    SKY_VERTEX(-1, 1, -1, 0, 1), SKY_VERTEX(-1, -1, 1, 1, 0), SKY_VERTEX(-1, -1, -1, 0, 0),
    // +y
    SKY_VERTEX(-1, 1, -1, 0, 1), SKY_VERTEX(1, 1, -1, 1, 1), SKY_VERTEX(1, 1, 1, 1, 0),
    SKY_VERTEX(-1, 1, -1, 0, 1), SKY_VERTEX(1, 1, 1, 1, 0), SKY_VERTEX(-1, 1, 1, 0, 0),
    // -y
    SKY_VERTEX(-1, -1, 1, 0, 1), SKY_VERTEX(1, -1, 1, 1, 1), SKY_VERTEX(1, -1, -1, 1, 0),
    SKY_VERTEX(-1, -1, 1, 0, 1), SKY_VERTEX(1, -1, -1, 1, 0), SKY_VERTEX(-1, -1, -1, 0, 0),
};
#undef SKY_VERTEX

// -0.999998987 (0xBF7FFFEF) and the single-precision value just above -2.
constexpr float kInfiniteFarDepth = -0.999998987f;
// With w equal to the view distance d and near plane n, depth after the divide is 0.999998987 -
// 1.999999046 * n / d: about -1 at d = n and below 1 however large d gets, so the far plane cannot
// clip the sky.
constexpr float kInfiniteFarOffset = -1.999999046f;

struct SkyMesh
{
    VertexBuffer* buffer = nullptr;
    MeshVertexFormat* format = nullptr;
    int vertexCount = 0;
    int stride = 0;
};
SkyMesh gCube;
SkyMesh gSphere;

struct Triangle
{
    Vector3f a, b, c;
};

Vector3f NormalizedMidpoint(const Vector3f& p, const Vector3f& q)
{
    return Normalize((p + q) * 0.5f);
}

void SubdivideUniformly(std::vector<Triangle>& triangles)
{
    std::vector<Triangle> out;
    out.reserve(triangles.size() * 4);
    for (const Triangle& t : triangles)
    {
        // Three new corners turn one triangle into four, each listed in the parent's winding so
        // that the facing stays uniform.
        const Vector3f ab = NormalizedMidpoint(t.a, t.b);
        const Vector3f ac = NormalizedMidpoint(t.a, t.c);
        const Vector3f bc = NormalizedMidpoint(t.b, t.c);
        out.push_back({t.a, ab, ac});
        out.push_back({ab, t.b, bc});
        out.push_back({bc, ac, ab});
        out.push_back({t.c, ac, bc});
    }
    triangles.swap(out);
}

void RefineNearHorizon(std::vector<Triangle>& triangles, float threshold)
{
    std::vector<Triangle> out;
    out.reserve(triangles.size() * 3);
    for (const Triangle& t : triangles)
    {
        // One corner beyond the threshold leaves the triangle whole, so cuts happen only fully
        // inside the band. With 0.25, heights 0.1, 0.2 and 0.3 pass through untouched.
        if (std::fabs(t.a.y) > threshold || std::fabs(t.b.y) > threshold || std::fabs(t.c.y) > threshold)
        {
            out.push_back(t);
            continue;
        }
        // Height differences choose the edge that stays whole: it becomes s-p, and q is the corner
        // opposite. For heights 0, 0.02 and 0.2, d01 is the smallest, so a-b is kept and the two
        // edges meeting at c are halved. The comparisons are strict, so ties go to the last
        // branch. Each branch rotates a, b, c, which keeps the winding.
        const float d01 = std::fabs(t.a.y - t.b.y);
        const float d12 = std::fabs(t.b.y - t.c.y);
        const float d20 = std::fabs(t.c.y - t.a.y);
        Vector3f s, p, q;
        if (d01 < d12 && d01 < d20)
        {
            s = t.a;
            p = t.b;
            q = t.c;
        }
        else if (d12 < d01 && d12 < d20)
        {
            s = t.b;
            p = t.c;
            q = t.a;
        }
        else
        {
            s = t.c;
            p = t.a;
            q = t.b;
        }
        const Vector3f l = NormalizedMidpoint(q, s);
        const Vector3f v = NormalizedMidpoint(q, p);
        out.push_back({q, l, v});
        // What remains beside q's triangle is a quad l, s, p, v, cut along its shorter diagonal to
        // avoid thin triangles. One input triangle thus gives three.
        if (Magnitude(v - s) > Magnitude(l - p))
        {
            out.push_back({l, s, p});
            out.push_back({v, l, p});
        }
        else
        {
            out.push_back({v, l, s});
            out.push_back({v, s, p});
        }
    }
    triangles.swap(out);
}

VertexChannelsLayout SkyLayout(int texCoordDimension)
{
    // Both vertex structs put position at 0, colour at 12 and texture coordinates at 16, so the
    // layouts differ just in the coordinate count, 2 or 3. A change to either struct must be
    // matched here.
    VertexChannelsLayout layout = {};
    layout.channels[kShaderChannelVertex] = {0, 0, kChannelFormatFloat, 3};
    layout.channels[kShaderChannelColor] = {0, 12, kChannelFormatColor, 4};
    layout.channels[kShaderChannelTexCoord0] = {0, 16, kChannelFormatFloat, uint8_t(texCoordDimension)};
    return layout;
}

bool EnsureMesh(GfxDevice& device, SkyMesh& mesh, const void* data, int vertexCount, int stride, int texDimension)
{
    // The data is read only while no buffer exists. The format is tested separately because it
    // outlives a released buffer.
    if (mesh.buffer == nullptr)
    {
        mesh.buffer = device.CreateVertexBuffer();
        if (mesh.buffer == nullptr)
            return false;
        device.UpdateVertexBuffer(mesh.buffer, 0, 0, size_t(vertexCount) * size_t(stride), data, 0);
        mesh.vertexCount = vertexCount;
        mesh.stride = stride;
    }
    if (mesh.format == nullptr)
        mesh.format = new MeshVertexFormat(SkyLayout(texDimension), 1);
    return true;
}

int DrawMesh(GfxDevice& device, SkyMesh& mesh, const ChannelMap& channels, int firstVertex, int vertexCount)
{
    VertexDeclaration* declaration = mesh.format->GetVertexDeclaration(device, channels.channelMask);
    const VertexStreamSource stream{mesh.buffer, uint16_t(mesh.stride), 0, 0};
    const DrawBuffersRange range{kPrimitiveTriangles, 0, 0, 0, firstVertex, vertexCount, 1};
    device.DrawBuffers(nullptr, &stream, 1, &range, 1, declaration, channels);
    return 1;
}

const Marliq::SubShader* ActiveSubShader(const Material& material)
{
    const Shader* shader = material.GetShader();
    const Marliq::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    return runtime != nullptr ? runtime->GetSubShader(shader->GetActiveSubShaderIndex()) : nullptr;
}
} // namespace

const SkyboxCubeVertex* GetSkyboxCubeVertices()
{
    return kCubeVertices;
}

std::vector<SkyboxSphereVertex> BuildSkyboxSphereVertices()
{
    const Vector3f px(1, 0, 0), nx(-1, 0, 0), py(0, 1, 0), ny(0, -1, 0), pz(0, 0, 1), nz(0, 0, -1);
    std::vector<Triangle> triangles = {
        {py, nz, px}, {py, px, pz}, {py, pz, nx}, {py, nx, nz},
        {ny, px, nz}, {ny, pz, px}, {ny, nx, pz}, {ny, nz, nx},
    };
    // Each round quadruples the count: 8 triangles become 32, 128, then 512. The wide band is
    // refined before the narrow one, so triangles closest to the horizon are cut twice.
    for (int round = 0; round < 3; ++round)
        SubdivideUniformly(triangles);
    RefineNearHorizon(triangles, 0.5f);
    RefineNearHorizon(triangles, 0.25f);
    std::vector<SkyboxSphereVertex> vertices;
    vertices.reserve(triangles.size() * 3);
    for (const Triangle& t : triangles)
    {
        for (const Vector3f& p : {t.a, t.b, t.c})
            vertices.push_back({p.x, p.y, p.z, kWhite, p.x, p.y, p.z});
    }
    return vertices;
}

void CalculateSkyboxMatrices(const Camera& camera, Matrix4x4f& world, Matrix4x4f& projection)
{
    const Vector3f position = camera.GetPosition();
    // Near shrinks to a hundredth and the mesh grows to ten times far: near 0.3 and far 1000 give
    // 0.003 and 10000. The camera position in column 3 keeps the mesh centred on the viewer, so
    // moving shows no parallax.
    const float nearPlane = camera.GetNear() * 0.01f;
    const float scale = camera.GetFar() * 10.0f;
    world.SetScale(Vector3f(scale, scale, scale));
    world.Get(0, 3) = position.x;
    world.Get(1, 3) = position.y;
    world.Get(2, 3) = position.z;
    if (camera.GetOrthographic())
    {
        // An orthographic camera still gets a perspective sky: row 3 makes w = d + 1 at view
        // distance d, and the identity x and y terms then give about a 90 degree view on both
        // axes.
        projection.SetIdentity();
        projection.Get(2, 2) = kInfiniteFarDepth;
        projection.Get(3, 2) = -1.0f;
        projection.Get(2, 3) = nearPlane * kInfiniteFarOffset;
        projection.Get(3, 3) = 1.0f;
    }
    else
    {
        projection = camera.GetSkyboxProjectionMatrix(nearPlane);
        projection.Get(2, 2) = kInfiniteFarDepth;
        projection.Get(3, 2) = -1.0f;
        projection.Get(2, 3) = nearPlane * kInfiniteFarOffset;
    }
}

void SetupSkyboxSunLight()
{
    // The light manager is asked only when there is no render settings object; settings that
    // answer a null sun lead to the black default.
    const Light* sun = nullptr;
    if (const RenderSettings* settings = GetRenderSettingsPtr())
        sun = settings->GetSun();
    else if (LightManager* manager = LightManager::Get())
        sun = manager->FindMainLight(false);
    Vector4f direction(0.0f, 0.0f, -1.0f, 0.0f);
    Vector4f color(0.0f, 0.0f, 0.0f, 0.0f);
    if (sun != nullptr)
    {
        // The vector points towards the light, hence the negated forward, and w = 0 marks a
        // direction rather than a position.
        direction = Vector4f(-sun->GetWorldForward(), 0.0f);
        const ColorRGBAf& finalColor = sun->GetFinalColor();
        // A cube probe that renders sees no sun: its light would reach the probe's objects twice.
        if (GetReflectionProbeUpdating() == 0)
            color = Vector4f(finalColor.r, finalColor.g, finalColor.b, finalColor.a);
    }
    SetBuiltinVectorValue("_WorldSpaceLightPos0", direction);
    SetBuiltinVectorValue("_LightColor0", color);
    // No vertex lights and no ambient probe for the sky.
    const Vector4f zero(0.0f, 0.0f, 0.0f, 0.0f);
    for (const char* name : {"nuvra_LightColor0", "nuvra_LightColor1", "nuvra_LightColor2", "nuvra_LightColor3"})
        SetBuiltinVectorValue(name, zero);
    for (const char* name : {"nuvra_SHAr", "nuvra_SHAg", "nuvra_SHAb", "nuvra_SHBr", "nuvra_SHBg", "nuvra_SHBb",
                             "nuvra_SHC"})
        SetBuiltinVectorValue(name, zero);
}

namespace
{
// The sky's passes with the device's current matrices: a six-pass material draws cube face
// `onlyFace` (every face for -1) with the pass of the same index; any other the sphere.
int DrawSkyPasses(Material& material, GfxDevice& device, int onlyFace)
{
    // Tested here as well as in DrawSkybox, because DrawSkyboxFace and DrawSkyboxAround arrive
    // without this check and the shader is used directly below.
    const Marliq::SubShader* subShader = ActiveSubShader(material);
    if (subShader == nullptr)
        return 0;
    GlobalShaderState& state = GetGlobalShaderState();
    const int subShaderIndex = material.GetShader()->GetActiveSubShaderIndex();
    int draws = 0;
    if (material.GetPassCount() == kSkyboxCubeFacePasses)
    {
        if (!EnsureMesh(device, gCube, kCubeVertices, kSkyboxCubeVertexCount, int(sizeof(SkyboxCubeVertex)), 2))
            return 0;
        // Face 2 (+x) is set up by pass 2 and draws vertices 12 to 17. A pass for which SetPass
        // answers null is skipped and not counted.
        for (int face = 0; face < kSkyboxCubeFacePasses; ++face)
        {
            if (onlyFace >= 0 && face != onlyFace)
                continue;
            if (const ChannelMap* channels = material.SetPass(face, state, subShaderIndex))
                draws += DrawMesh(device, gCube, *channels, face * 6, 6);
        }
        return draws;
    }
    if (gSphere.buffer == nullptr)
    {
        const std::vector<SkyboxSphereVertex> vertices = BuildSkyboxSphereVertices();
        if (!EnsureMesh(device, gSphere, vertices.data(), int(vertices.size()), int(sizeof(SkyboxSphereVertex)), 3))
            return 0;
    }
    for (int p = 0; p < subShader->GetPassCount(); ++p)
    {
        const int kind = subShader->GetPass(p)->GetKind();
        if (kind != 0 && kind != 1 && kind != 4)
            continue;
        if (const ChannelMap* channels = material.SetPass(p, state, subShaderIndex))
            draws += DrawMesh(device, gSphere, *channels, 0, gSphere.vertexCount);
    }
    return draws;
}
} // namespace

int DrawSkybox(Material* material, const Camera& camera)
{
    if (material == nullptr || !IsGfxDeviceCreated())
        return 0;
    GfxDevice& device = GetGfxDevice();
    // Tested before any device state changes, so a material without an active subshader leaves the
    // matrices and sun constants as they were.
    if (ActiveSubShader(*material) == nullptr)
        return 0;
    // Must be constructed before the matrices are set, since it keeps the current ones and puts
    // them back on return, after the passes are drawn.
    SavedDeviceMatrices saved(device);
    Matrix4x4f world;
    Matrix4x4f projection;
    CalculateSkyboxMatrices(camera, world, projection);
    device.SetWorldMatrix(world);
    device.SetProjectionMatrix(projection);
    SetupSkyboxSunLight();
    return DrawSkyPasses(*material, device, -1);
}

int DrawSkyboxFace(Material* material, int face)
{
    // The pass count test keeps a sphere material from drawing its whole sky for a single face.
    if (material == nullptr || !IsGfxDeviceCreated() || face < 0 || face >= kSkyboxCubeFacePasses ||
        material->GetPassCount() != kSkyboxCubeFacePasses)
        return 0;
    return DrawSkyPasses(*material, GetGfxDevice(), face);
}

int DrawSkyboxAround(Material* material)
{
    if (material == nullptr || !IsGfxDeviceCreated())
        return 0;
    return DrawSkyPasses(*material, GetGfxDevice(), -1);
}

void ReleaseSkyboxBuffers()
{
    if (!IsGfxDeviceCreated())
        return;
    for (SkyMesh* mesh : {&gCube, &gSphere})
    {
        if (mesh->buffer != nullptr)
            GetGfxDevice().DeleteVertexBuffer(mesh->buffer);
        // A null buffer is what makes the next draw upload again; the format is kept and reused.
        mesh->buffer = nullptr;
        mesh->vertexCount = 0;
    }
}
} // namespace Nuvra
