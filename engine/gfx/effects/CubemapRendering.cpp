/*
 * Filters cube render textures on the GPU and renders a camera into the faces of a cube. The
 * filters fetch a lazily made material, fill a CubeFilterDrawState and go through DrawFaces, which
 * sets the pass up once and has RenderCubeFace draw one quad per face in the mask. CubemapBlur
 * bounces between two partner textures and can then build a gloss chain from the result.
 * Camera::RenderToCubemap works apart from the filters: it draws each face into one flat temporary
 * and copies it over, with the camera's fields saved before and put back after.
 */
#include "engine/gfx/effects/CubemapRendering.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/shaders/CameraUtils.h"
#include "engine/gfx/effects/ImageFilters.h"
#include "engine/gfx/effects/RenderBufferManager.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/gfx/shaders/SavedDeviceMatrices.h"
#include "engine/gfx/camera/SavedDeviceState.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/camera/CullResults.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/renderers/Renderer.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/ScriptMapper.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/textures/Cubemap.h"
#include "engine/gfx/textures/RenderTexture.h"

#include <cmath>

namespace Nuvra
{
namespace
{
// Equals 2^-16, the distance by which kCubeFaceFirstDepth stays below 1: the first quad lies at 1
// - 1/65536, the next at 1 - 2/65536, so quads of one series never share a depth.
constexpr float kCubeFaceDepthStep = 1.0f / 65536.0f;
constexpr int kCubeFilterHideFlags = 61;
constexpr int kFilterPoint = 0;
constexpr int kFilterTrilinear = 2;

// Corner directions c0..c3 of each face at the quad corners (0,0), (1,0), (1,1), (0,1).
constexpr float kFaceCorners[6][4][3] = {
    {{1, 1, 1}, {1, 1, -1}, {1, -1, -1}, {1, -1, 1}},     {{-1, 1, -1}, {-1, 1, 1}, {-1, -1, 1}, {-1, -1, -1}},
    {{-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}},     {{-1, -1, 1}, {1, -1, 1}, {1, -1, -1}, {-1, -1, -1}},
    {{-1, 1, 1}, {1, 1, 1}, {1, -1, 1}, {-1, -1, 1}},     {{1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}},
};

// Rows right, up and backward of each face's world-to-camera rotation.
constexpr float kFaceAxes[6][3][3] = {
    {{0, 0, -1}, {0, -1, 0}, {-1, 0, 0}}, {{0, 0, 1}, {0, -1, 0}, {1, 0, 0}},  {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},   {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}, {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
};

struct FilterNames
{
    int32_t mainTex, texel, level, scale, radius, texA, texB, value;
};

const FilterNames& Names()
{
    static const FilterNames names{ShaderPropertyName::NameToID("_MainTex"), ShaderPropertyName::NameToID("_Texel"),
                                   ShaderPropertyName::NameToID("_Level"),   ShaderPropertyName::NameToID("_Scale"),
                                   ShaderPropertyName::NameToID("_Radius"),  ShaderPropertyName::NameToID("_TexA"),
                                   ShaderPropertyName::NameToID("_TexB"),    ShaderPropertyName::NameToID("_value")};
    return names;
}

// The filter material of a shader, made on first use; null while the shader is missing.
Material* FilterMaterial(int32_t& cached, const char* shaderName)
{
    // The cache holds an instance ID, not a pointer: if the material has been destroyed elsewhere,
    // the lookup finds no Material and a new one is made below, where a stored pointer would
    // dangle.
    if (auto* material = dynamic_cast<Material*>(Object::IDToPointer(cached)))
        return material;
    ScriptMapper* mapper = GetScriptMapper();
    Shader* shader = mapper != nullptr ? mapper->FindShader(shaderName) : nullptr;
    if (shader == nullptr)
        return nullptr;
    Shader::ParseIfPending(shader);
    Material* material = Material::CreateMaterial(shader, kCubeFilterHideFlags);
    cached = material != nullptr ? material->GetInstanceID() : 0;
    return material;
}

int32_t gBlurMaterial = 0;
int32_t gCopyMaterial = 0;
int32_t gBlendMaterial = 0;

// Sets up the pass with `mainTex` (when given) and draws mip `mip` of every face in the mask,
// each at its own depth.
void DrawFaces(GfxDevice& device, CubeFilterDrawState& state, Texture* mainTex, RenderTexture* target, int mip,
               uint32_t faceMask, float& z)
{
    if (mainTex != nullptr)
        state.material->SetTexture(Names().mainTex, mainTex);
    Shader* shader = state.material->GetShader();
    // One SetPass serves all faces of the level, so textures must be on the material before this
    // point. A null result is kept, and RenderCubeFace then binds the face but draws no quad.
    state.channels =
        state.material->SetPass(state.pass, GetGlobalShaderState(), shader != nullptr ? shader->GetActiveSubShaderIndex() : 0);
    for (int face = 0; face < 6; ++face)
    {
        if ((faceMask & (1u << face)) == 0)
            continue;
        RenderCubeFace(device, state, target, mip, face, z);
        // z belongs to the caller and drops only for faces in the mask, so consecutive calls
        // continue the series; mask 0x3F lowers it by 6/65536.
        z -= kCubeFaceDepthStep;
    }
}

// Target level and sampled level are separate because the gloss chain reads between levels, for
// example 2.73 when writing level 1.
void CopyLevel(GfxDevice& device, CubeFilterDrawState& copy, RenderTexture* from, RenderTexture* to, int level,
               float sampleLevel, uint32_t faceMask, float& z)
{
    copy.properties.SetFloat(Names().level, sampleLevel);
    DrawFaces(device, copy, from, to, level, faceMask, z);
}

// Index of the level one texel wide: 128 gives 7, as 128 >> 7 is 1 and 128 >> 8 is 0. Sizes 0 and
// 1 give 0.
uint32_t LastLevel(uint32_t size)
{
    uint32_t level = 0;
    while ((size >> (level + 1)) >= 1)
        ++level;
    return level;
}
} // namespace

void RenderCubeFace(GfxDevice& device, CubeFilterDrawState& state, RenderTexture* target, int mip, int face, float z)
{
    RenderTexture::SetActive(target, mip, face, 0);
    if (GetGraphicsCaps().allClearsThroughDevice)
        device.Clear(1, ColorRGBAf(1, 0, 0, 0), 1.0f, 0);
    LoadFullScreenOrthoMatrix(0, device, -1.0f, 100.0f);
    if (state.channels == nullptr)
        return;
    device.SetShaderProperties(state.properties);
    const float(&c)[4][3] = kFaceCorners[face];
    // (0, 0) with c0, (0, 1) with c3, (1, 1) with c2, (1, 0) with c1.
    const struct
    {
        // corner indexes kFaceCorners, whose own order goes round the square the other way, hence
        // 0, 3, 2, 1 for the vertices drawn here.
        float x, y;
        int corner;
    } order[4] = {{0, 0, 0}, {0, 1, 3}, {1, 1, 2}, {1, 0, 1}};
    device.ImmediateBegin(kPrimitiveQuads, state.channels);
    for (const auto& v : order)
    {
        // The coordinate is an unnormalized direction with one component fixed, so interpolation
        // over the quad sweeps exactly one cube face. Face 0 keeps x at 1 while y and z run
        // between 1 and -1.
        device.ImmediateTexCoordAll(c[v.corner][0], c[v.corner][1], c[v.corner][2]);
        device.ImmediateVertex(v.x, v.y, z);
    }
    device.ImmediateEnd();
}

bool CubemapBlend(Texture* textureA, Texture* textureB, RenderTexture* target, float blend)
{
    Material* material = FilterMaterial(gBlendMaterial, "Hidden/CubeBlend");
    if (material == nullptr || target == nullptr || !IsGfxDeviceCreated())
        return false;
    GfxDevice& device = GetGfxDevice();
    CubeFilterDrawState state;
    state.material = material;
    state.pass = 0;
    material->SetTexture(Names().texA, textureA);
    material->SetTexture(Names().texB, textureB);
    state.properties.SetFloat(Names().value, blend < 0.0f ? 0.0f : (blend > 1.0f ? 1.0f : blend));
    // Runs down to the level one texel wide, so width 128 gives levels 0 to 7. Depth starts over
    // for each of them.
    for (int level = 0; (target->GetWidth() >> level) > 0; ++level)
    {
        state.properties.SetFloat(Names().level, float(level));
        float z = kCubeFaceFirstDepth;
        DrawFaces(device, state, nullptr, target, level, 0x3F, z);
        (void)z;
    }
    RenderTexture::SetActive(nullptr, 0, -1, 0);
    return true;
}

void CleanupCubemapFilterMaterials()
{
    for (int32_t* cached : {&gBlurMaterial, &gCopyMaterial, &gBlendMaterial})
    {
        if (Object* material = Object::IDToPointer(*cached))
            DestroySingleObject(material);
        *cached = 0;
    }
}

// Odd levels are written to the destination and even ones to the source, each from the level
// before it in the other texture. Work can be split over calls by mip range, because a call
// without a gloss chain copies its odd levels back and so leaves every finished level in the
// source.
int32_t CubemapBlur(RenderTexture* source, RenderTexture* destination, uint32_t skipCopy, uint32_t faceMask,
                    uint32_t firstMip, uint32_t lastMip, bool buildGlossChain)
{
    if (source == nullptr || destination == nullptr || !IsGfxDeviceCreated())
        return -1;
    Material* blurMaterial = FilterMaterial(gBlurMaterial, "Hidden/CubeBlur");
    Material* copyMaterial = FilterMaterial(gCopyMaterial, "Hidden/CubeCopy");
    if (blurMaterial == nullptr || copyMaterial == nullptr)
        return -1;
    GfxDevice& device = GetGfxDevice();
    source->SetFilterMode(kFilterPoint);
    destination->SetFilterMode(kFilterPoint);
    SavedDeviceMatrices saved(device);
    const bool beganFrame = !device.IsInsideFrame();
    if (beganFrame)
        device.BeginFrame();

    CubeFilterDrawState blur;
    blur.material = blurMaterial;
    CubeFilterDrawState copy;
    copy.material = copyMaterial;
    const uint32_t s = uint32_t(source->GetWidth());
    const bool partners = source != destination;
    float z = kCubeFaceFirstDepth;
    bool reachedLast = false;
    if (s >= 2)
    {
        // Texel size of the level being written: for s = 128 it is 1/64 at level 1 and 1 at level
        // 7. It doubles in the loop header so that skipped levels count too.
        float texel = 1.0f / float(s >> 1);
        for (uint32_t i = 1; (s >> i) >= 1; ++i, texel *= 2.0f)
        {
            if (i > lastMip)
                continue;
            if (i < firstMip)
            {
                // Level firstMip is blurred from firstMip - 1. For firstMip = 4 that is level 3 of
                // the destination, which this call has not written, so it is copied from the
                // source first. An odd firstMip reads the source, which needs no copy. Bit 0 of
                // skipCopy leaves the copy out.
                if (partners && i == firstMip - 1 && (i & 1) != 0 && (skipCopy & 1) == 0)
                    CopyLevel(device, copy, source, destination, int(i), float(i), faceMask, z);
            }
            else
            {
                blur.properties.SetFloat(Names().texel, texel);
                blur.properties.SetFloat(Names().scale, 1.0f);
                blur.properties.SetFloat(Names().radius, 3.0f);
                blur.properties.SetFloat(Names().level, float(i - 1));
                const bool odd = (i & 1) != 0;
                // Level 1 reads source level 0 and writes the destination; level 2 reads that and
                // writes the source. With two distinct partners no pass samples the texture it
                // renders to.
                DrawFaces(device, blur, odd ? source : destination, odd ? destination : source, int(i), faceMask, z);
            }
            reachedLast = (s >> i) == 1;
        }
    }

    int32_t result = 0;
    if (reachedLast && buildGlossChain)
    {
        const uint32_t last = LastLevel(s);
        // Fills the gaps in the destination: odd levels from firstMip on were blurred into it,
        // while even ones and those below firstMip come from the source.
        for (uint32_t j = 0; j <= last; ++j)
            if (j < firstMip || (j & 1) == 0)
                CopyLevel(device, copy, source, destination, int(j), float(j), faceMask, z);
        // The gloss levels below are sampled at fractional positions, which need blending between
        // mips.
        destination->SetFilterMode(kFilterTrilinear);
        const float step = 1.0f / float(last);
        float r = step;
        for (uint32_t t = 1; t <= last; ++t, r += step)
        {
            float w = std::pow(r, 1.5f);
            float level = 7.0f;
            if ((s >> t) > 1)
            {
                w = w * 2.0f * float(s);
                // Approximates log2(w) - 1 by straight lines between powers of two. With s = 128
                // and t = 1, r is 1/7 and w is 0.054 * 256 = 13.82; e halves from 256 to 8, and
                // the level is 3 - 1 + 5.82 / 8 = 2.73.
                float e = 256.0f;
                while (e > w && e > 1.0f)
                    e *= 0.5f;
                level = std::log2(e) - 1.0f + (w - e) / e;
            }
            CopyLevel(device, copy, destination, source, int(t), level, faceMask, z);
        }
        // Face 5 is the last in drawing order, so work split into one call per face reports
        // completion only on the call that includes it.
        result = int32_t((faceMask >> 5) & 1);
    }
    else if (partners && s >= 2)
    {
        // Brings the odd levels of this call back, so that the source alone holds the chain; even
        // ones were written there directly.
        for (uint32_t i = 1; (s >> i) >= 1; i += 2)
        {
            if (i < firstMip || i > lastMip)
                continue;
            CopyLevel(device, copy, destination, source, int(i), float(i), faceMask, z);
            result = ((s >> i) == 1 && (faceMask & 0x20) != 0) ? 1 : 0;
        }
    }

    RenderTexture::SetActive(nullptr, 0, -1, 0);
    if (result == 1)
        source->SetFilterMode(kFilterTrilinear);
    if (beganFrame)
        device.EndFrame();
    return result;
}

// Renders the selected faces from the camera's position but along the world axes, so its own
// rotation plays no part. Every failure returns before the camera's fields are changed; after that
// the code runs through to the restore.
bool Camera::RenderToCubemap(Texture* target, uint32_t faceMask)
{
    Cubemap* cubemap = dynamic_cast<Cubemap*>(target);
    RenderTexture* renderTexture = dynamic_cast<RenderTexture*>(target);
    int renderFormat = 0;
    int antiAliasing = 1;
    if (cubemap != nullptr)
    {
        if (!cubemap->GetIsReadable())
        {
            NUVRA_ERROR_MSG("Unable to render to cubemap, make sure it's marked as'Readable'");
            return false;
        }
        const int format = cubemap->GetTextureFormat();
        const bool unknownEmpty = format == -1 && cubemap->GetPixelData() == nullptr;
        if (format != 5 && format != 3 && !unknownEmpty)
        {
            NUVRA_ERROR_OBJ("Unsupported cubemap format - needs to be ARGB32 or RGB24", GetInstanceID());
            return false;
        }
        renderFormat = IsGfxDeviceCreated() ? GetGfxDevice().GetDefaultRenderTextureFormat() : 0;
    }
    else if (renderTexture != nullptr)
    {
        if (renderTexture->GetDimension() != 4)
        {
            NUVRA_ERROR_OBJ("Render texture must be a cubemap", GetInstanceID());
            return false;
        }
        renderFormat = renderTexture->GetColorFormat();
        antiAliasing = renderTexture->GetAntiAliasing();
    }
    else
    {
        NUVRA_ERROR_OBJ("A valid Cubemap texture or render texture must be provided", GetInstanceID());
        return false;
    }
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (!caps.supportsRenderTextures || !caps.supportsRenderToCubemap || !IsGfxDeviceCreated())
        return false;
    GfxDevice& device = GetGfxDevice();
    if (!device.IsInsideFrame())
        device.BeginFrame();
    if (!device.IsValidState())
    {
        device.EndFrame();
        return false;
    }

    FlushPendingRendererUpdates(false);
    const int size = target->GetDataWidth();
    // One flat temporary of the face size takes all faces in turn, with the sample count of a
    // render texture target or 1 for a Cubemap.
    RenderTexture* temporary = GetRenderBufferManager().GetTempBuffer(size, size, 2, renderFormat, 0, 0, antiAliasing);
    if (temporary == nullptr)
    {
        NUVRA_ERROR_OBJ("Error while rendering to cubemap - failed to get temporary render texture", GetInstanceID());
        return false;
    }

    SavedDeviceState savedState;
    SaveDeviceState(savedState);
    GetRenderManager().SetCurrentCamera(this);
    const int32_t savedTarget = m_TargetTexture;
    RenderSurfaceBase* savedColors[kMaxTargetBuffers];
    int32_t savedOwners[kMaxTargetBuffers];
    for (int i = 0; i < kMaxTargetBuffers; ++i)
    {
        savedColors[i] = m_TargetColorSurfaces[i];
        savedOwners[i] = m_TargetBufferOwners[i];
    }
    const int savedColorCount = m_TargetColorSurfaceCount;
    RenderSurfaceBase* savedDepth = m_TargetDepthSurface;
    const int32_t savedPath = m_RenderingPath;
    const float savedAspect = m_Aspect;
    const bool savedImplicitAspect = m_ImplicitAspect;
    const float savedFov = m_FieldOfView;
    // With aspect 1, a 90 degree view covers exactly one cube face, since tan 45 degrees is 1, and
    // neighbouring faces meet without gap or overlap.
    m_FieldOfView = 90.0f;
    SetTargetTexture(temporary);
    m_Aspect = 1.0f;
    m_ImplicitAspect = false;
    // The fields above were written directly, so the projection must be marked stale by hand, here
    // and again after the restore.
    MarkProjectionDirty();
    if (CalculateRenderingPath() > kRenderPathForward)
        m_RenderingPath = kRenderPathForward;

    // Face 4 in kFaceAxes looks along +z with right +x but up -y. Compared with up +y that is a
    // mirror image, and mirroring reverses the winding of triangles, so it is inverted while the
    // faces are drawn.
    device.SetInvertWinding(true);
    Matrix4x4f translation;
    translation.SetTranslate(-GetPosition());
    for (int face = 0; face < 6; ++face)
    {
        if ((faceMask & (1u << face)) == 0)
            continue;
        // Needed for every face: with a render texture target, the copy of the previous face has
        // left that target active.
        RenderTexture::SetActive(temporary, 0, -1, 0);
        Matrix4x4f rotation;
        rotation.SetIdentity();
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                rotation.Get(row, column) = kFaceAxes[face][row][column];
        Matrix4x4f worldToCamera;
        MultiplyMatrices4x4(rotation, translation, worldToCamera);
        SetWorldToCameraMatrix(worldToCamera);

        CullResults results;
        CullWithReplacement(nullptr, EngineString(), results);
        CustomRender(results, GetGlobalShaderState(), nullptr, kRenderFlagExplicitRender | kRenderFlagSetViewport);
        if (cubemap != nullptr)
        {
            // Reads from the temporary while it is still active; Apply runs once, after all faces
            // are in.
            cubemap->ReadPixels(face, 0, 0, size, size, 0, 0, device.GetInvertProjectionMatrix(), false);
        }
        else if (Material* copy = GetBlitCopyMaterial())
        {
            // The blit is told not to bind a target, yet BlitWithMaterial binds again when this
            // one is multisampled, which is why it gets the face index as well.
            RenderTexture::SetActive(renderTexture, 0, face, 0);
            ImageFilters::BlitWithMaterial(temporary, renderTexture, *copy, -1, false, face);
        }
        // results is destroyed at the end of this iteration, so its jobs are synced before that.
        results.SyncJobs();
    }

    m_RenderingPath = savedPath;
    ResetWorldToCameraMatrix();
    m_FieldOfView = savedFov;
    m_Aspect = savedAspect;
    m_ImplicitAspect = savedImplicitAspect;
    MarkProjectionDirty();
    m_TargetTexture = savedTarget;
    for (int i = 0; i < kMaxTargetBuffers; ++i)
    {
        m_TargetColorSurfaces[i] = savedColors[i];
        m_TargetBufferOwners[i] = savedOwners[i];
    }
    m_TargetColorSurfaceCount = savedColorCount;
    m_TargetDepthSurface = savedDepth;
    RestoreDeviceState(savedState);
    device.SetInvertWinding(false);
    GetRenderBufferManager().ReleaseTempBuffer(temporary);
    if (cubemap != nullptr)
        cubemap->Apply(false, false);
    return true;
}
} // namespace Nuvra
