/*
 * Renders a camera's depth and depth-normals textures. `Camera::RenderDepthTextures` decides which
 * are needed, takes pooled targets and runs a scene pass for each; `AppendDepthTextures` adds the
 * objects of a render list to textures that exist already. The scene passes share one shape:
 * gather an entry per renderer and material, sort the entries, then draw them. Entries hold plain
 * pointers to the caller's nodes, which must stay in place until the pass returns. The depth pass
 * batches neighbours of equal state, while the depth-normals pass draws entry by entry.
 */
#include "engine/gfx/renderloops/CameraDepthTextures.h"

#include "engine/core/Math/Color.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/QualitySettings.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/effects/CommandBuffer.h"
#include "engine/gfx/renderloops/DrawBatcher.h"
#include "engine/gfx/effects/RenderBufferManager.h"
#include "engine/gfx/renderloops/RenderLoopContext.h"
#include "engine/gfx/shadows/ShadowReceivers.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/camera/CullResults.h"
#include "engine/gfx/lighting/Light.h"
#include "engine/gfx/lighting/LightShaderConstants.h"
#include "engine/gfx/lighting/PerObjectLightingConstants.h"
#include "engine/gfx/camera/VisibleNode.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/renderers/BaseRenderer.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/Pass.h"
#include "engine/gfx/shaders/RuntimeShader.h"
#include "engine/gfx/shaders/ScriptMapper.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/shaders/ShaderTagRegistry.h"
#include "engine/gfx/shaders/SubShader.h"
#include "engine/gfx/textures/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr int kKeywordSoftParticles = 25;
constexpr int kDepthColorFormat = 1;
constexpr const char* kDepthNormalsShaderName = "Hidden/Camera-DepthNormalTexture";

// One material slot of one node. The depth pass stores the shadow-caster pass found for it and
// sorts by `key` alone. The depth-normals pass leaves `pass` null, because it runs every pass of
// the subshader, and sorts by `sortingKey`, `key` and `extra`.
struct DepthPassEntry
{
    uint32_t key;
    int32_t subShader;
    Nuvra::Material* material;
    const VisibleNode* node;
    Shader* shader;
    Marliq::Pass* pass;
    int32_t passIndex;
    int32_t materialIndex;
    uint32_t sortingKey;
    uint16_t extra;
};

// Sorting needs just the view z, so the third row of the matrix is enough.
float ViewSpaceZ(const Matrix4x4f& worldToCamera, const Vector3f& p)
{
    return worldToCamera.Get(2, 0) * p.x + worldToCamera.Get(2, 1) * p.y + worldToCamera.Get(2, 2) * p.z +
           worldToCamera.Get(2, 3);
}

// The subshader of a material for a pass: the replacement's by the material's tag value, else
// its own shader's active one.
int ChooseDepthSubShader(Nuvra::Material& material, Shader* replacement, int32_t tag, Shader*& outShader)
{
    Shader* own = material.GetShader();
    if (replacement != nullptr)
    {
        // Tag -1 means there is no tag to match: the material is not asked and -1 is handed on as
        // the value. The list version of the depth pass works this way.
        const int32_t value = tag == -1 ? -1 : material.GetTagID(tag, true);
        outShader = replacement;
        return GetReplacementSubShader(own, replacement, tag, value);
    }
    outShader = own;
    return own != nullptr ? own->GetActiveSubShaderIndex() : -1;
}

// Materials beyond the last opaque queue, without a usable subshader or without a shadow-caster
// pass add no entry, so their surfaces leave no mark in the depth texture.
void AppendDepthEntry(DynamicArray<DepthPassEntry>& entries, const VisibleNode& node, Nuvra::Material* material,
                      int materialIndex, Shader* replacement, int32_t tag, float viewZ)
{
    if (material == nullptr || material->GetRenderQueue() > kLastOpaqueQueue)
        return;
    Shader* shader = nullptr;
    const int subShader = ChooseDepthSubShader(*material, replacement, tag, shader);
    if (subShader < 0 || shader == nullptr)
        return;
    // `GetShadowCasterPass` reports the index through this variable; the entry keeps pass and
    // index, since `PrepareForPass` takes both.
    int passIndex = 0;
    Marliq::Pass* pass = shader->GetShadowCasterPass(subShader, passIndex);
    if (pass == nullptr)
        return;
    BaseRenderer& renderer = *node.renderer;
    entries.PushBack(DepthPassEntry{
        CalculateDepthPassSortKey(subShader, renderer.GetStaticBatchIndex(), viewZ, material->GetInstanceID()),
        subShader, material, &node, shader, pass, passIndex, materialIndex, renderer.GetSortingKey(), 0});
}

void DrawDepthEntries(DynamicArray<DepthPassEntry>& entries, bool staticBatchFlush, const Nuvra::Camera& camera)
{
    // Groups equal subshaders and then equal static batches, which gives longer runs of shared
    // state. `std::sort` is not stable, so entries with equal keys come in no particular order.
    std::sort(entries.begin(), entries.end(),
              [](const DepthPassEntry& a, const DepthPassEntry& b) { return a.key < b.key; });
    if (!IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    device.SetViewMatrix(camera.GetWorldToCameraMatrix());
    GlobalShaderState& global = GetGlobalShaderState();
    ShaderKeywordSet& keywords = global.GetEnabledKeywords();
    // The shadow-caster passes are reused here for the camera's view, so they get
    // directional-light keywords and a zero bias; a bias left over from a light would shift the
    // stored depths. The keyword set is global, which is why `SetNoShadowKeywords` ends the
    // function.
    SetShadowKeywords(keywords, kLightDirectional, 1, false, false);
    SetBuiltinVectorValue("nuvra_LightShadowBias", Vector4f(0, 0, 0, 0));
    DrawBatcher batcher(true);
    const DepthPassEntry* previous = nullptr;
    const ChannelMap* channels = nullptr;
    for (const DepthPassEntry& entry : entries)
    {
        const VisibleNode& node = *entry.node;
        // The sort key holds a few material bits and no shader or pass, so equal keys do not prove
        // equal state and the real values are compared. LOD fade is compared in sixteenths: 0.50
        // and 0.55 both give 8 and can share a batch, 0.57 gives 9 and starts a new one.
        const bool changed = previous == nullptr || previous->material != entry.material ||
                             previous->shader != entry.shader || previous->pass != entry.pass ||
                             int(previous->node->lodFade * 16.0f) != int(node.lodFade * 16.0f) ||
                             previous->node->transformInfo.transformType != node.transformInfo.transformType;
        if (changed)
        {
            // Must come before the state calls below: the renderers gathered so far belong to the
            // previous state and would otherwise be drawn with the new one.
            batcher.Flush();
            SetLODFadeState(node.lodFade);
            SetOddNegativeScale((node.transformInfo.transformType & kTransformTypeOddNegativeScale) != 0);
            // A null result stands for the whole run of entries with this state. They are skipped,
            // and because `previous` still advances, the preparation is not tried again until the
            // state changes.
            channels = entry.material->PrepareForPass(*entry.pass, global, *entry.shader, entry.passIndex);
        }
        else if (staticBatchFlush && node.renderer->GetStaticBatchIndex() == 0)
        {
            // With `staticBatchFlush`, a renderer whose static batch index is 0 starts a new batch
            // even though the state is unchanged.
            batcher.Flush();
        }
        previous = &entry;
        if (channels != nullptr)
            batcher.Add(*node.renderer, node, node.renderer->GetSubsetIndex(entry.materialIndex), entry.pass,
                        *channels, true);
    }
    // The last batch is still pending and must be drawn before the shadow keywords are taken away.
    batcher.Flush();
    SetNoShadowKeywords(keywords);
}

void AppendDepthNormalsEntry(DynamicArray<DepthPassEntry>& entries, const VisibleNode& node,
                             Nuvra::Material* material, int materialIndex, Shader& shader, int32_t tag, float viewZ)
{
    // A slot without a material falls back to the default one instead of being dropped. There is
    // no queue limit here either: what counts is whether the replacement shader has a subshader
    // for the material's tag value.
    if (material == nullptr)
        material = Nuvra::Material::GetDefaultMaterial();
    if (material == nullptr)
        return;
    const int32_t value = material->GetTagID(tag, true);
    const int subShader = GetReplacementSubShader(material->GetShader(), &shader, tag, value);
    if (subShader < 0)
        return;
    BaseRenderer& renderer = *node.renderer;
    entries.PushBack(DepthPassEntry{
        CalculateDepthPassSortKey(subShader, renderer.GetStaticBatchIndex(), viewZ, material->GetInstanceID()),
        subShader, material, &node, &shader, nullptr, 0, materialIndex, renderer.GetSortingKey(),
        renderer.GetSortingExtra()});
}

void DrawDepthNormalsEntries(DynamicArray<DepthPassEntry>& entries, Shader& shader, const Nuvra::Camera& camera)
{
    // The renderer's sorting key leads, the packed key breaks ties, and then the larger `extra`
    // goes first. Each field is looked at only when the earlier ones are equal, which gives the
    // strict ordering `std::sort` requires.
    std::sort(entries.begin(), entries.end(), [](const DepthPassEntry& a, const DepthPassEntry& b) {
        if (a.sortingKey != b.sortingKey)
            return a.sortingKey < b.sortingKey;
        if (a.key != b.key)
            return a.key < b.key;
        return a.extra > b.extra;
    });
    Marliq::RuntimeShader* runtime = shader.GetRuntimeShader();
    if (!IsGfxDeviceCreated() || runtime == nullptr)
        return;
    GfxDevice& device = GetGfxDevice();
    device.SetViewMatrix(camera.GetWorldToCameraMatrix());
    GlobalShaderState& global = GetGlobalShaderState();
    DrawBatcher batcher(false);
    for (const DepthPassEntry& entry : entries)
    {
        const VisibleNode& node = *entry.node;
        // `DrawNow` is called for each entry with nothing gathered in between, so the state is set
        // every time and neither a comparison with the previous entry nor a flush is needed.
        SetLODFadeState(node.lodFade);
        SetOddNegativeScale((node.transformInfo.transformType & kTransformTypeOddNegativeScale) != 0);
        Marliq::SubShader* subShader = runtime->GetSubShader(entry.subShader);
        if (subShader == nullptr)
            continue;
        // A pass whose preparation yields no channels is left out; the remaining passes of the
        // subshader are still drawn.
        for (int p = 0; p < subShader->GetPassCount(); ++p)
        {
            const ChannelMap* channels = entry.material->PrepareForPass(*subShader->GetPass(p), global, shader, p);
            if (channels != nullptr)
                batcher.DrawNow(*node.renderer, node, node.renderer->GetSubsetIndex(entry.materialIndex), *channels);
        }
    }
}

// Null when the mapper, the shader or the support for it is missing; both callers then skip the
// depth-normals work.
Shader* FindDepthNormalsShader()
{
    ScriptMapper* mapper = GetScriptMapper();
    Shader* shader = mapper != nullptr ? mapper->FindShader(kDepthNormalsShaderName) : nullptr;
    return shader != nullptr && shader->IsSupported() ? shader : nullptr;
}

bool IsDeferredPath(int32_t path)
{
    return path == 2 || path == 3;
}
} // namespace

// Starts from the bits the camera asks for. On path 3 with both bits set (3), native depth
// textures lead to 0; without them depth stays and depth-normals goes, giving 1. Other paths lose
// no bit: a request of 2 becomes 3 when the shadow conditions hold and stays 2 otherwise.
uint32_t CalculateDepthTextureMode(const DepthTextureRequest& request)
{
    uint32_t mode = request.cameraMode;
    const bool deferred = IsDeferredPath(request.renderPath);
    if (deferred && !request.nativeDepthTextures)
        mode |= kDepthTextureModeDepth;
    // This test can add the depth bit but not remove it, so a camera that asked for depth itself
    // keeps it even with an oblique projection.
    if (!deferred && request.nativeShadowMaps && request.replacementAllowsDepth &&
        request.screenSpaceShadowsNeedDepth && request.depthFormatSupported && !request.obliqueProjection)
        mode |= kDepthTextureModeDepth;
    if (deferred && request.nativeDepthTextures)
        mode &= ~uint32_t(kDepthTextureModeDepth);
    if (deferred)
        mode &= ~uint32_t(kDepthTextureModeDepthNormals);
    return mode;
}

// Example: subshader 1, batch index 2, z -2 and material ID 6 give 0x08000000 | 0x00100000 |
// 0x00060000 | 0x30 = 0x08160030. The fields are lossy: batch indices 1 and 257 look alike, as do
// material IDs 6, 7 and 70. The key can therefore group entries but not identify them.
uint32_t CalculateDepthPassSortKey(int subShader, int32_t staticBatchIndex, float viewZ, int32_t materialID)
{
    // Copies the raw float bits, as a pointer cast would break the aliasing rules. For negative z
    // the bits grow with distance, so nearer nodes sort first. Sign, exponent and one mantissa bit
    // survive the mask: -2 and -2.9 are equal, -3 comes next.
    uint32_t zBits;
    std::memcpy(&zBits, &viewZ, sizeof(zBits));
    // The masks keep batch, depth and material bits out of each other's fields. The subshader has
    // the five bits above them, so indices from 32 up would lose their high bits.
    return uint32_t(subShader) << 27 |
           ((((uint32_t(staticBatchIndex) << 19) & 0x7FFFFFFu) | (zBits >> 13)) & 0x7FFFE00u) |
           ((uint32_t(materialID) >> 1) & 0x1Fu) << 4;
}

void RenderSceneDepthPass(const VisibleNode* nodes, int nodeCount, Shader* replacement, int32_t replacementTag,
                          bool staticBatchFlush, const Nuvra::Camera& camera)
{
    DynamicArray<DepthPassEntry> entries(kMemTempAlloc);
    // A starting size, not a limit: a node can give several entries or none.
    entries.Reserve(size_t(nodeCount / 2));
    const Matrix4x4f& worldToCamera = camera.GetWorldToCameraMatrix();
    for (int n = 0; n < nodeCount; ++n)
    {
        const VisibleNode& node = nodes[n];
        BaseRenderer* renderer = node.renderer;
        // A shadows-only renderer is not seen by the camera, so its depth would put an invisible
        // surface into the texture.
        if (renderer == nullptr || renderer->GetShadowCastingMode() == kShadowCastingShadowsOnly)
            continue;
        // Measured at the centre of the world box and shared by all materials of the node, so
        // these differ in the key by subshader and material bits alone.
        const float viewZ = ViewSpaceZ(worldToCamera, node.transformInfo.worldAABB.m_Center);
        for (int m = 0; m < renderer->GetMaterialCount(); ++m)
            AppendDepthEntry(entries, node, PPtr<Nuvra::Material>(renderer->GetMaterial(m)).Get(), m, replacement,
                             replacementTag, viewZ);
    }
    DrawDepthEntries(entries, staticBatchFlush, camera);
}

void RenderSceneDepthPass(const DynamicArray<RenderObjectData>& list, Shader* replacement, bool staticBatchFlush,
                          const Nuvra::Camera& camera)
{
    DynamicArray<DepthPassEntry> entries(kMemTempAlloc);
    entries.Reserve(list.size());
    for (const RenderObjectData& object : list)
    {
        // The queue is tested here on the list's own value, and `AppendDepthEntry` tests the
        // material's queue again.
        if (object.node == nullptr || object.node->renderer == nullptr || object.queue > kLastOpaqueQueue)
            continue;
        // Negating `viewDepth` gives the sign that `ViewSpaceZ` produces, so keys mean the same in
        // both versions of the pass. The -1 is the "no tag" value.
        AppendDepthEntry(entries, *object.node, object.material, object.materialIndex, replacement, -1,
                         -object.viewDepth);
    }
    DrawDepthEntries(entries, staticBatchFlush, camera);
}

void RenderSceneDepthNormalsPass(const VisibleNode* nodes, int nodeCount, Shader& shader, int32_t tag,
                                 const Nuvra::Camera& camera)
{
    DynamicArray<DepthPassEntry> entries(kMemTempAlloc);
    entries.Reserve(size_t(nodeCount / 4));
    const Matrix4x4f& worldToCamera = camera.GetWorldToCameraMatrix();
    for (int n = 0; n < nodeCount; ++n)
    {
        const VisibleNode& node = nodes[n];
        BaseRenderer* renderer = node.renderer;
        if (renderer == nullptr)
            continue;
        const float viewZ = ViewSpaceZ(worldToCamera, node.transformInfo.worldAABB.m_Center);
        for (int m = 0; m < renderer->GetMaterialCount(); ++m)
            AppendDepthNormalsEntry(entries, node, PPtr<Nuvra::Material>(renderer->GetMaterial(m)).Get(), m, shader,
                                    tag, viewZ);
    }
    DrawDepthNormalsEntries(entries, shader, camera);
}

void RenderSceneDepthNormalsPass(const DynamicArray<RenderObjectData>& list, Shader& shader, int32_t tag,
                                 const Nuvra::Camera& camera)
{
    DynamicArray<DepthPassEntry> entries(kMemTempAlloc);
    for (const RenderObjectData& object : list)
    {
        if (object.node == nullptr || object.node->renderer == nullptr)
            continue;
        // The depth is negated for the same reason as in the list version of the depth pass.
        AppendDepthNormalsEntry(entries, *object.node, object.material, object.materialIndex, shader, tag,
                                -object.viewDepth);
    }
    DrawDepthNormalsEntries(entries, shader, camera);
}

namespace Nuvra
{
void Camera::RenderDepthTextures(CullResults& results)
{
    GlobalShaderState& passContext = GetGlobalShaderState();
    ShaderKeywordSet& keywords = passContext.GetEnabledKeywords();
    // The keyword set is shared, so the choice made for an earlier camera is cleared first.
    // Deferred paths can turn it on right away, even if the depth bit is removed below; other
    // paths must wait until it is known that depth will be drawn.
    keywords.Disable(kKeywordSoftParticles);
    const QualitySettings* quality = GetQualitySettingsIfLoaded();
    const bool softParticles = !m_Orthographic && quality != nullptr && quality->GetLevelCount() > 0 &&
                               quality->GetCurrentLevel().softParticles;
    const int32_t path = results.cameraData.renderPath;
    if (softParticles && IsDeferredPath(path))
        keywords.Enable(kKeywordSoftParticles);

    const GraphicsCaps& caps = GetGraphicsCaps();
    DepthTextureRequest request;
    request.cameraMode = m_DepthTextureMode;
    request.renderPath = path;
    request.nativeDepthTextures = caps.hasDepthTextures;
    request.nativeShadowMaps = caps.hasShadowMaps;
    request.screenSpaceShadowsNeedDepth = results.shadowsNeedCameraDepth;
    request.depthFormatSupported = caps.renderTextureFormatSupported[kDepthColorFormat];
    const Matrix4x4f& projection = GetProjectionMatrix();
    // A non-zero entry 2 or 6 of the projection marks it as oblique, which keeps screen-space
    // shadows from requesting depth.
    request.obliqueProjection = projection.GetPtr()[2] != 0.0f || projection.GetPtr()[6] != 0.0f;
    const uint32_t mode = CalculateDepthTextureMode(request);
    // Leaving here keeps the textures of an earlier render, since they are released in the two
    // functions below.
    if (mode == 0 || !caps.renderTextureFormatSupported[kDepthColorFormat] || !IsValidToRender() ||
        !RenderTexture::IsEnabled())
        return;
    // On a forward path soft particles depend on the depth texture, so the keyword follows the
    // depth bit.
    if ((mode & kDepthTextureModeDepth) != 0 && softParticles)
        keywords.Enable(kKeywordSoftParticles);
    if ((mode & kDepthTextureModeDepth) != 0)
        RenderDepthTexture(results, passContext);
    if ((mode & kDepthTextureModeDepthNormals) != 0)
        RenderDepthNormalsTexture(results, passContext);
}

void Camera::RenderDepthTexture(CullResults& results, GlobalShaderState& passContext)
{
    RenderBufferManager& pool = GetRenderBufferManager();
    // The previous texture goes back before a new one is requested, so the camera holds at most
    // one. The new one is kept after the return, as later shaders read it through its global name.
    if (m_DepthTexture != nullptr)
        pool.ReleaseTempBuffer(m_DepthTexture);
    m_DepthTexture = pool.GetTempBuffer(-1, -1, 2, kDepthColorFormat, 0, 1, 1);
    if (m_DepthTexture == nullptr || !IsGfxDeviceCreated())
        return;
    m_DepthTexture->SetName("Camera DepthTexture");
    m_DepthTexture->SetFilterMode(0);
    RenderTexture::SetActive(m_DepthTexture, 0, -1, 0);
    GfxDevice& device = GetGfxDevice();
    // Pixels that no entry covers keep 1, the far end of the depth range.
    device.Clear(kGfxClearAll, ColorRGBAf(1, 1, 1, 1), 1.0f, 0);
    SetupRender(passContext, nullptr, 0);
    // Runs once the target and the camera are set up, so these buffers draw into the depth
    // texture. The "after" buffers run when the global name is bound and can already sample the
    // result.
    ExecuteCameraCommandBuffers(*this, kCameraEventBeforeDepthTexture);
    RenderSceneDepthPass(results.nodes.data(), int(results.nodes.size()), results.replacementShader,
                         results.replacementTag, false, *this);
    device.SetInvertWinding(false);
    m_DepthTexture->SetGlobalShaderTexture("_CameraDepthTexture");
    ExecuteCameraCommandBuffers(*this, kCameraEventAfterDepthTexture);
}

void Camera::RenderDepthNormalsTexture(CullResults& results, GlobalShaderState& passContext)
{
    // Looked up before the pool is touched: without the shader, the texture held so far stays as
    // it is.
    Shader* shader = FindDepthNormalsShader();
    if (shader == nullptr)
        return;
    RenderBufferManager& pool = GetRenderBufferManager();
    if (m_DepthNormalsTexture != nullptr)
        pool.ReleaseTempBuffer(m_DepthNormalsTexture);
    m_DepthNormalsTexture = pool.GetTempBuffer(-1, -1, 1, 0, 0, 1, 1);
    if (m_DepthNormalsTexture == nullptr || !IsGfxDeviceCreated())
        return;
    m_DepthNormalsTexture->SetName("Camera DepthNormalsTexture");
    m_DepthNormalsTexture->SetFilterMode(0);
    RenderTexture::SetActive(m_DepthNormalsTexture, 0, -1, 0);
    GfxDevice& device = GetGfxDevice();
    device.Clear(kGfxClearAll, ColorRGBAf(0.5f, 0.5f, 1.0f, 1.0f), 1.0f, 0);
    SetupRender(passContext, nullptr, 0);
    ExecuteCameraCommandBuffers(*this, kCameraEventBeforeDepthNormalsTexture);
    // The camera's own replacement shader plays no part here; each material's "RenderType" value
    // picks the subshader of the depth-normals shader.
    RenderSceneDepthNormalsPass(results.nodes.data(), int(results.nodes.size()), *shader,
                                ShaderTagRegistry::NameToID("RenderType"), *this);
    device.SetInvertWinding(false);
    m_DepthNormalsTexture->SetGlobalShaderTexture("_CameraDepthNormalsTexture");
    ExecuteCameraCommandBuffers(*this, kCameraEventAfterDepthNormalsTexture);
}

bool Camera::AppendDepthTextures(RenderTexture* depthTexture, RenderTexture* depthNormalsTexture,
                                 DynamicArray<RenderObjectData>& list, Shader* replacement, bool depthIsActive,
                                 bool forwardRemainder, uint32_t setupFlags, GlobalShaderState& passContext)
{
    (void)setupFlags;
    // Without a depth texture nothing is added, not even to a depth-normals texture that was
    // passed in.
    if (depthTexture == nullptr || list.empty() || !IsGfxDeviceCreated())
        return false;
    bool setUpAgain = false;
    const uint32_t flags = forwardRemainder ? 2u : 18u;
    // Must be read before a target is set below: both blocks may borrow the depth surface of the
    // target that was current on entry.
    RenderTexture* current = GetCurrentTargetTexture();
    // Tests what the camera asked for, not the result of `CalculateDepthTextureMode`, which
    // removes the depth bit on deferred paths with native depth textures. The forward remainder
    // skips this block and can add depth-normals only.
    if (GetGraphicsCaps().hasDepthTextures && !forwardRemainder && (m_DepthTextureMode & kDepthTextureModeDepth) != 0)
    {
        if (depthIsActive)
        {
            RenderTexture::SetActive(depthTexture, 0, -1, 0);
        }
        else
        {
            RenderSurfaceBase* color = depthTexture->GetColorSurface();
            // Pairs the texture's colour with the depth surface of the current target, so the
            // added objects are tested against the scene already drawn there. Without such a
            // surface the texture's own depth is used.
            RenderSurfaceBase* depth = current != nullptr ? current->GetDepthSurface() : nullptr;
            RenderTexture* owners[1] = {depthTexture};
            RenderTexture::SetActiveSurfaces(1, &color, depth != nullptr ? depth : depthTexture->GetDepthSurface(),
                                             owners, 0, -1, 0);
        }
        RenderSceneDepthPass(list, replacement, false, *this);
        // The pass has changed the view matrix and shader state, so the camera is set up again;
        // the return value tells the caller that this happened.
        SetupRender(passContext, nullptr, flags);
        setUpAgain = true;
    }
    if (depthNormalsTexture != nullptr && (m_DepthTextureMode & kDepthTextureModeDepthNormals) != 0)
    {
        // When the shader is missing, the block leaves target and state alone and does not report
        // a new set-up.
        if (Shader* shader = FindDepthNormalsShader())
        {
            RenderSurfaceBase* color = depthNormalsTexture->GetColorSurface();
            RenderSurfaceBase* depth = current != nullptr ? current->GetDepthSurface() : nullptr;
            RenderTexture* owners[1] = {depthNormalsTexture};
            RenderTexture::SetActiveSurfaces(1, &color, depth != nullptr ? depth : depthNormalsTexture->GetDepthSurface(),
                                             owners, 0, -1, 0);
            RenderSceneDepthNormalsPass(list, *shader, ShaderTagRegistry::NameToID("RenderType"), *this);
            SetupRender(passContext, nullptr, flags);
            setUpAgain = true;
        }
    }
    return setUpAgain;
}
} // namespace Nuvra
