/*
 * Runs the light pass of the deferred paths and supplies the materials, buffers, device states and
 * geometry helpers around it. DrawLights sets up the matrices and light meshes, then sends each
 * light through DrawOneLight, which fills the shared material, fetches a shadow map, optionally
 * marks pixels in the stencil, and draws the light as a quad or a volume. The geometry passes
 * write stencil classes through DrawStencilClassedObject, and the light draws test those values,
 * so both sides must agree on the bits. Materials and meshes are cached in file-level variables as
 * instance IDs.
 */
#include "engine/gfx/renderloops/DeferredLighting.h"

#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/renderloops/CameraDepthTextures.h"
#include "engine/gfx/shaders/CameraUtils.h"
#include "engine/gfx/effects/CommandBuffer.h"
#include "engine/gfx/shadows/ForwardShadows.h"
#include "engine/gfx/shadows/ShadowReceivers.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/renderloops/DeferredRenderLoop.h"
#include "engine/gfx/effects/RenderBufferManager.h"
#include "engine/gfx/renderloops/RenderLoopContext.h"
#include "engine/gfx/renderloops/RenderLoopHelpers.h"
#include "engine/gfx/renderloops/RenderPathShaders.h"
#include "engine/gfx/shaders/SavedDeviceMatrices.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GfxDeviceStates.h"
#include "engine/gfx/image/RenderTargetUtilities.h"
#include "engine/gfx/camera/ActiveLights.h"
#include "engine/gfx/lighting/Light.h"
#include "engine/gfx/camera/VisibleNode.h"
#include "engine/gfx/shaders/Pass.h"
#include "engine/gfx/shaders/SubShader.h"
#include "engine/gfx/lighting/RenderSettings.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/mesh/DrawUtil.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/gfx/shaders/RuntimeShader.h"
#include "engine/gfx/shaders/ScriptMapper.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/textures/BuiltinTextures.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/serialize/assets/BuiltinResourceManager.h"

#include <cmath>

namespace deferred_lighting
{
namespace
{
constexpr int32_t kMeshClassID = 43;
constexpr int32_t kShaderClassID = 48;
constexpr const char* kCombineShaderName = "Hidden/Internal-CombineDepthNormals";
constexpr const char* kCombineShaderFile = "Internal-CombineDepthNormals.shader";

// Instance IDs, so a destroyed material or mesh is never used.
int32_t gMaterialIDs[kMaterialSlotCount] = {};
int32_t gIcosahedron = 0;
int32_t gIcosphere = 0;
int32_t gPyramid = 0;
// Set by the first lookup, whether or not it finds the meshes.
bool gLightMeshesLooked = false;

int32_t ID(const char* name)
{
    return ShaderPropertyName::NameToID(name);
}

// ID 0 means nothing has been made yet. Callers treat null as a sign to make the material again.
Nuvra::Material* Resolve(int32_t id)
{
    return id != 0 ? PPtr<Nuvra::Material>(id).Get() : nullptr;
}

Mesh* LightMesh(int32_t id)
{
    return id != 0 ? PPtr<Mesh>(id).Get() : nullptr;
}

// The camera-space point of a viewport position at a depth.
Vector3f ViewRay(const Matrix4x4f& inverseProjection, float x, float y, float depth)
{
    // The clip depth only has to pick some point on the ray, since the result is rescaled to z =
    // -depth. An unprojected (2, 1, -4) with depth 1 is multiplied by -1 / -4 = 0.25 and becomes
    // (0.5, 0.25, -1).
    const Vector3f clip(x * 2.0f - 1.0f, y * 2.0f - 1.0f, 0.95f);
    Vector3f p = inverseProjection.MultiplyPoint3(clip);
    // A zero z cannot be rescaled, so the point is returned as it is instead of dividing by zero.
    if (p.z != 0.0f)
        p = p * (-depth / p.z);
    return p;
}

// The light's screen rectangle (the whole viewport for directional lights) as a quad whose
// normals carry camera-space points at 1.001 x the near plane.
void DrawLightQuad(GfxDevice& device, const ChannelMap& channels, const Rectf& rect, const Nuvra::Camera& camera)
{
    Matrix4x4f inverseProjection;
    InvertMatrix4x4Full(camera.GetProjectionMatrix(), inverseProjection);
    const float depth = camera.GetNear() * 1.001f;
    // Replaces the device matrices; the caller holds a SavedDeviceMatrices around this function to
    // get them back.
    LoadFullScreenOrthoMatrix(0, device, -1.0f, 100.0f);
    const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
    const float corners[4][2] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    device.ImmediateBegin(kPrimitiveQuads, &channels);
    for (const auto& c : corners)
    {
        const Vector3f ray = ViewRay(inverseProjection, c[0], c[1], depth);
        // The normal and texture coordinate come before the vertex because in immediate mode the
        // vertex call emits the corner with the attributes set so far.
        device.ImmediateNormal(ray.x, ray.y, ray.z);
        device.ImmediateTexCoordAll(c[0], c[1], 0.0f);
        device.ImmediateVertex(c[0], c[1], 0.1f);
    }
    device.ImmediateEnd();
}
} // namespace

Nuvra::Material* RenderPathMaterial(BuiltinMaterialSlot slot, int minimumPasses)
{
    RenderPathShaders shaders;
    if (!GetRenderPathShaders(shaders))
        return nullptr;
    int32_t shader = 0;
    switch (slot)
    {
    case kMaterialDeferred: shader = shaders.deferred; break;
    case kMaterialDeferredReflections: shader = shaders.deferredReflections; break;
    case kMaterialLegacyDeferred: shader = shaders.legacyDeferred; break;
    default: return nullptr;
    }
    // Null on first use or after the material was destroyed; the preparation step below deals with
    // both cases.
    Nuvra::Material* material = Resolve(gMaterialIDs[slot]);
    if (Nuvra::PrepareRenderPathMaterial(shader, material, minimumPasses) == nullptr)
        return nullptr;
    // The ID is taken from the material as it stands after preparation, so the next call resolves
    // that one. When preparation fails, the stored ID is left alone.
    gMaterialIDs[slot] = material != nullptr ? material->GetInstanceID() : 0;
    return material;
}

Nuvra::Material* CombineDepthNormalsMaterial()
{
    // A live cached material ends the call here. Once it is destroyed the ID resolves to null and
    // the shader is looked up again.
    if (Nuvra::Material* material = Resolve(gMaterialIDs[kMaterialCombineDepthNormals]))
        return material;
    Shader* shader = nullptr;
    if (ScriptMapper* mapper = GetScriptMapper())
        shader = mapper->FindShader(kCombineShaderName);
    // The built-in resources are asked only when the script mapper has no such shader, and the
    // resource is loaded only if it has a nonzero ID.
    if (shader == nullptr && GetBuiltinResourceManager().GetResourceInstanceID(kShaderClassID, kCombineShaderFile) != 0)
        shader = static_cast<Shader*>(GetBuiltinResourceManager().GetResource(kShaderClassID, kCombineShaderFile));
    if (shader == nullptr)
        return nullptr;
    Nuvra::Material* material = Nuvra::Material::CreateMaterial(shader, Nuvra::RenderBufferManager::kTempBufferHideFlags);
    gMaterialIDs[kMaterialCombineDepthNormals] = material != nullptr ? material->GetInstanceID() : 0;
    return material;
}

Nuvra::RenderTexture* TakeCameraBuffer(RenderLoopContext& context, int slot, const char* name, int depthFormat,
                                       int colorFormat, uint32_t flags, int readWrite)
{
    Nuvra::RenderBufferManager& pool = Nuvra::GetRenderBufferManager();
    Nuvra::RenderTexture* texture = pool.GetTempBuffer(0, 0, depthFormat, colorFormat, flags, readWrite, 1);
    if (texture == nullptr)
        return nullptr;
    texture->SetName(name);
    texture->SetFilterMode(0);
    // A pooled texture may come back already created, and then Create is skipped. On failure it
    // goes back to the pool at once, as no slot refers to it yet.
    if (!texture->IsCreated() && !texture->Create())
    {
        pool.ReleaseTempBuffer(texture);
        return nullptr;
    }
    // With a slot outside the range, such as -1, the texture is returned without being recorded,
    // and handing it back to the pool is then up to the caller.
    if (slot >= 0 && slot < RenderLoopContext::kBuiltinTextureCount)
    {
        // The slot's former texture is released before it is overwritten, or its pool entry would
        // be lost. If the pool gave the same texture again, releasing it would give away the one
        // just taken.
        if (context.builtinTextures[slot] != nullptr && context.builtinTextures[slot] != texture)
            pool.ReleaseTempBuffer(context.builtinTextures[slot]);
        context.builtinTextures[slot] = texture;
    }
    return texture;
}

RenderSurfaceBase* CameraTargetDepth(RenderLoopContext& context, GfxDevice& device)
{
    const Nuvra::Camera& camera = *context.camera;
    // The order matters: the texture being rendered to now wins, then a depth surface set on the
    // camera, then the camera's target texture, and last the back buffer.
    if (Nuvra::RenderTexture* current = camera.GetCurrentTargetTexture())
        return current->GetDepthSurface();
    if (RenderSurfaceBase* depth = camera.GetTargetDepthSurface())
        return depth;
    Nuvra::RenderTexture* target = camera.GetTargetTexture();
    return target != nullptr ? target->GetDepthSurface() : device.GetBackBufferDepthSurface();
}

void BindTargets(int count, RenderSurfaceBase* const* colors, Nuvra::RenderTexture* const* textures,
                 RenderSurfaceBase* depth)
{
    Nuvra::RenderTexture::SetActiveSurfaces(count, colors, depth, textures, 0, -1, 0);
}

void SetStencil(GfxDevice& device, bool enabled, uint8_t readMask, uint8_t writeMask, int compare, int passOp,
                int failOp, int depthFailOp, int reference)
{
    GfxStencilState state;
    state.enabled = enabled ? 1 : 0;
    state.readMask = readMask;
    state.writeMask = writeMask;
    // Front and back faces get the same state, so the stencil result does not depend on which
    // faces the cull mode lets through.
    state.frontCompare = state.backCompare = uint8_t(compare);
    state.frontPass = state.backPass = uint8_t(passOp);
    state.frontFail = state.backFail = uint8_t(failOp);
    state.frontDepthFail = state.backDepthFail = uint8_t(depthFailOp);
    device.SetStencilState(device.CreateStencilState(state), reference);
}

void SetStencilOff(GfxDevice& device)
{
    SetStencil(device, false, 255, 255, 8, 0, 0, 0, 0);
}

void SetRasterDepth(GfxDevice& device, int cullMode, int depthCompare, bool depthWrite)
{
    GfxRasterState raster;
    raster.cullMode = cullMode;
    device.SetRasterState(device.CreateRasterState(raster));
    GfxDepthState depth;
    depth.compare = uint8_t(depthCompare);
    depth.writeEnable = depthWrite ? 1 : 0;
    device.SetDepthState(device.CreateDepthState(depth));
}

void SetColorWrites(GfxDevice& device, bool on)
{
    GfxBlendState blend;
    // The mask has one bit per colour channel: 15 writes all four and 0 writes none, which lets a
    // draw touch only the stencil.
    blend.colorMask = on ? 15 : 0;
    device.SetBlendState(device.CreateBlendState(blend));
}

void LoadLightMeshes()
{
    // The icosahedron stands for all three meshes here: when it no longer resolves, all three are
    // looked up again.
    if (gLightMeshesLooked && LightMesh(gIcosahedron) != nullptr)
        return;
    gLightMeshesLooked = true;
    BuiltinResourceManager& resources = GetBuiltinResourceManager();
    auto find = [&](const char* name) {
        // A name without an ID gives 0, which LightMesh turns into null, and DrawLightShape then
        // skips the draw.
        if (resources.GetResourceInstanceID(kMeshClassID, name) == 0)
            return int32_t(0);
        Nuvra::Object* mesh = resources.GetResource(kMeshClassID, name);
        return mesh != nullptr ? mesh->GetInstanceID() : int32_t(0);
    };
    gIcosahedron = find("icosahedron.fbx");
    gIcosphere = find("icosphere.fbx");
    gPyramid = find("pyramid.fbx");
}

const Marliq::SubShader* ObjectPathSubShader(const RenderObjectData& object, int shaderPath, int& index)
{
    const Marliq::RuntimeShader* runtime = object.shader != nullptr ? object.shader->GetRuntimeShader() : nullptr;
    index = -1;
    if (runtime == nullptr)
        return nullptr;
    // A field with all mask bits set means the object has no chosen subshader, and the shader's
    // table for the render path decides. `index` stays negative when that finds none.
    index = object.subShaderAndFlags & kSubShaderIndexMask;
    if (index == kSubShaderIndexMask)
        index = runtime->GetRenderPathSubShader(shaderPath);
    return index >= 0 ? runtime->GetSubShader(index) : nullptr;
}

void DrawStencilClassedObject(DrawBatcher& batcher, GfxDevice& device, const RenderObjectData& object,
                              const Marliq::SubShader& subShader, int subShaderIndex, int passType,
                              uint8_t reference, GeometryPassState& state)
{
    // Changed object state makes the prepared pass stale; -1 matches no pass index, so the next
    // matching pass is set up again.
    if (ChangeObjectState(batcher, object, state.key, state.haveKey))
        state.pass = -1;
    const VisibleNode& node = *object.node;
    for (int p = 0; p < subShader.GetPassCount(); ++p)
    {
        const Marliq::Pass& pass = *subShader.GetPass(p);
        if (pass.GetLightMode() != passType)
            continue;
        // The remembered reference starts at -1, which no uint8_t equals, so the first draw always
        // prepares its pass.
        if (p != state.pass || reference != state.reference)
        {
            // Objects already batched were added under the previous pass and stencil reference, so
            // they must be drawn before either changes.
            batcher.Flush();
            state.channels = object.material->SetPass(p, GetGlobalShaderState(), subShaderIndex);
            // Mask 0xEF leaves out bit 16, which the light pass uses for marking. Writing 0xC5
            // over a stored 0x10 therefore gives 0xD5.
            SetStencil(device, true, 255, 0xEF, 8, 2, 0, 0, reference);
            state.pass = p;
            state.reference = reference;
        }
        // Null channels are remembered too, so a pass that could not be set is skipped for the
        // following objects until the state changes.
        if (state.channels != nullptr)
            batcher.Add(*node.renderer, node, object.subMeshIndex, &pass, *state.channels, true);
    }
}

const ChannelMap* SetBuiltinPass(Nuvra::Material& material, int pass)
{
    const Shader* shader = material.GetShader();
    return shader != nullptr ? material.SetPass(pass, GetGlobalShaderState(), shader->GetActiveSubShaderIndex())
                             : nullptr;
}

void DrawFullScreenPass(GfxDevice& device, Nuvra::Material& material, int pass)
{
    // Saves the matrices before the orthographic ones are loaded and restores them when the
    // function ends, on the early return as well.
    SavedDeviceMatrices saved(device);
    const ChannelMap* channels = SetBuiltinPass(material, pass);
    if (channels == nullptr)
        return;
    LoadFullScreenOrthoMatrix(0, device, -1.0f, 100.0f);
    DrawFullScreenQuad(device, *channels, false, 1.0f, 1.0f);
}

namespace
{
// The light's shape under the prepared pass.
void DrawLightShape(GfxDevice& device, const ChannelMap& channels, const ActiveLight& active, bool asQuad,
                    const Nuvra::Camera& camera)
{
    const Light& light = *active.light;
    if (asQuad)
    {
        SavedDeviceMatrices saved(device);
        const Rectf full(0.0f, 0.0f, 1.0f, 1.0f);
        DrawLightQuad(device, channels, active.type == kLightDirectional ? full : active.screenRect, camera);
        return;
    }
    if (active.type == kLightPoint)
    {
        // The finer mesh is used for lights taller than a quarter of the viewport: a height of 0.3
        // takes the icosphere, 0.25 still the icosahedron.
        Mesh* mesh = LightMesh(active.screenRect.height > 0.25f ? gIcosphere : gIcosahedron);
        if (mesh == nullptr)
            return;
        Matrix4x4f m;
        // The sphere needs only scale and translation, as its rotation does not matter. The scale
        // is the light's range and the last column its position.
        m.SetScale(Vector3f(active.range, active.range, active.range));
        m.Get(0, 3) = active.position.x;
        m.Get(1, 3) = active.position.y;
        m.Get(2, 3) = active.position.z;
        DrawUtil::DrawMeshWithMatrix(channels, *mesh, m, -1);
        return;
    }
    if (active.type == kLightSpot)
    {
        Mesh* mesh = LightMesh(gPyramid);
        if (mesh == nullptr)
            return;
        // The pyramid's half width at full range is range / cot. A half angle of 30 degrees has a
        // cotangent of about 1.732, so a range of 10 gives about 5.77. A cotangent of 0 is
        // replaced by 1 to avoid the division by zero.
        const float cot = light.GetCotanHalfSpotAngle() != 0.0f ? light.GetCotanHalfSpotAngle() : 1.0f;
        Matrix4x4f localToWorld;
        InvertMatrix4x4Full(light.GetWorldToLocalMatrix(), localToWorld);
        Matrix4x4f scale;
        scale.SetScale(Vector3f(active.range / cot, active.range / cot, active.range));
        localToWorld.MultiplyInPlace(scale);
        DrawUtil::DrawMeshWithMatrix(channels, *mesh, localToWorld, -1);
    }
}

Matrix4x4f LightMatrix(const ActiveLight& active)
{
    const Light& light = *active.light;
    const Matrix4x4f& w = light.GetWorldToLocalMatrix();
    // Point lights use the plain world-to-light matrix, without the shift to texture coordinates.
    if (active.type == kLightPoint)
        return w;
    Matrix4x4f toTexture;
    toTexture.SetIdentity();
    toTexture.Get(0, 3) = 0.5f;
    toTexture.Get(1, 3) = 0.5f;
    if (active.type == kLightDirectional)
    {
        // One cookie tile spans `size` units around the light's axis: with size 10, a light-space
        // x of 2 lands at 0.5 + 0.2 = 0.7. A size of 0 counts as 1, and z is flattened to 0.
        const float size = light.GetCookieSize() != 0.0f ? light.GetCookieSize() : 1.0f;
        Matrix4x4f scale;
        scale.SetScale(Vector3f(1.0f / size, 1.0f / size, 0.0f));
        toTexture.MultiplyInPlace(scale);
        toTexture.MultiplyInPlace(w);
        return toTexture;
    }
    // Light-space z becomes w, so the shader has to divide by w. With cot 2, the point (1, 0, 2)
    // lies on the cone's edge: x is -1 + 0.5 * 2 = 0 and w is 2, giving u = 0, while points on the
    // axis give 0.5.
    const float cot = light.GetCotanHalfSpotAngle();
    Matrix4x4f projection;
    projection.SetZero();
    projection.Get(0, 0) = cot;
    projection.Get(1, 1) = cot;
    projection.Get(2, 2) = 1.0f;
    projection.Get(3, 2) = 1.0f;
    Matrix4x4f flip;
    flip.SetScale(Vector3f(-0.5f, -0.5f, 1.0f));
    toTexture.MultiplyInPlace(projection);
    toTexture.MultiplyInPlace(flip);
    toTexture.MultiplyInPlace(w);
    return toTexture;
}

void DrawOneLight(RenderLoopContext& context, GfxDevice& device, const ActiveLight& active, Nuvra::Material& material,
                  bool prePass, bool hdr, const Vector4f& fade, const uint8_t layerStencil[32],
                  const LightPassTarget& target)
{
    Light& light = *active.light;
    const Nuvra::Camera& camera = *context.camera;
    const int drawMode = DeferredLightDrawMode(active);
    // Must come before the matrix, position, direction and colour are read below, so that they are
    // taken after the update.
    light.UpdateDerivedValues();
    // One material serves all lights of the pass, so the values below are set again for each
    // light, or it would be drawn with those of the light before it.
    Nuvra::Material& properties = material;
    GlobalShaderState& global = GetGlobalShaderState();
    global.GetGlobalProperties().SetMatrix(ID("_LightMatrix0"), LightMatrix(active).GetPtr());
    const bool asQuad = DeferredLightAsQuad(active);
    properties.SetFloat(ID("_LightAsQuad"), asQuad ? 1.0f : 0.0f);
    const Vector3f position = light.GetWorldPosition();
    // Directional lights have no falloff: 0 in w.
    const float falloff = active.type != kLightDirectional && active.range > 0.0f ? 1.0f / (active.range * active.range) : 0.0f;
    // w is the inverse square of the range: a range of 10 gives 0.01.
    properties.SetColor(ID("_LightPos"), ColorRGBAf(position.x, position.y, position.z, falloff));
    const Vector3f forward = light.GetWorldForward();
    properties.SetColor(ID("_LightDir"), ColorRGBAf(forward.x, forward.y, forward.z, 0.0f));
    const ColorRGBAf& colour = light.GetFinalColor();
    properties.SetColor(ID("_LightColor"), colour);
    if (Nuvra::Texture2D* white = Nuvra::GetWhiteTexture())
    {
        properties.SetTexture(ID("_LightTexture0"), white);
        properties.SetTexture(ID("_LightTextureB0"), white);
    }
    ShaderKeywordSet& keywords = global.GetEnabledKeywords();
    // A directional map is kept for the leftovers only as a screen-space mask (a stereo camera
    // keeps every map for its next eye).
    const bool store =
        target.storeShadows && (active.type != kLightDirectional || GetGraphicsCaps().hasScreenSpaceShadows);
    // This may draw the shadow map now, which can change the bound targets; that is why the light
    // target is checked again further down.
    const ShadowedLightEntry* shadowed =
        target.shadows != nullptr ? target.shadows->RenderFor(&active, keywords, store) : nullptr;
    float shadowX = 1.0f;
    if (shadowed != nullptr)
    {
        target.shadows->SetupReceiver(*shadowed, keywords);
        properties.SetTexture(ID("_ShadowMapTexture"), shadowed->map.texture);
        // Shadow strength is turned into the light that remains in full shadow: strength 0.8
        // leaves 0.2. Unshadowed lights keep 1.
        shadowX = 1.0f - light.GetShadowSettings().m_Strength;
    }
    else
        SetNoShadowKeywords(keywords);
    properties.SetColor(ID("_LightShadowData"), ColorRGBAf(shadowX, fade.y, fade.z, fade.w));

    // Only the first colour surface is compared, so a repeated bind is skipped while the light
    // target is still in place.
    if (device.GetActiveRenderColorSurface(0) != target.colors[0] && target.colorCount > 0)
        BindTargets(target.colorCount, target.colors, target.textures, target.depth);

    const uint8_t exclusion = LightExclusionMask(layerStencil, active.cullingMask);
    const bool marked = DeferredLightNeedsMarking(active, drawMode);
    const int32_t lightmapFade = ID("nuvra_LightmapFade");
    if (marked)
    {
        // The volume's depth-failing pixels are marked (bit 16 inverted), colour writes off.
        if (Nuvra::Material* plain = Nuvra::Material::GetDefaultMaterial())
        {
            if (const ChannelMap* channels = SetBuiltinPass(*plain, 0))
            {
                SetRasterDepth(device, 0, 4, false);
                SetColorWrites(device, false);
                SetStencil(device, true, 255, 16, DeferredMarkingCompare(exclusion), 0, 0, 5, exclusion | 192);
                // The marks come from the volume's own depth test, so the shape is drawn as a
                // volume here and never as a quad.
                DrawLightShape(device, *channels, active, false, camera);
            }
        }
        // Runs even if the default material or its pass was missing, so colour writes are on for
        // the lighting draws below.
        SetColorWrites(device, true);
    }
    // Mode 2 splits the light into two draws. The first has zero in z and w of the lightmap fade;
    // the second has the whole fade vector but zero in z and w of the shadow data. The stencil
    // state differs by draw index.
    const int draws = drawMode == 2 ? 2 : 1;
    for (int draw = 0; draw < draws; ++draw)
    {
        if (draw == 0)
            global.GetGlobalProperties().SetVector(lightmapFade, Vector4f(fade.x, fade.y, 0.0f, 0.0f));
        else
        {
            global.GetGlobalProperties().SetVector(lightmapFade, fade);
            properties.SetColor(ID("_LightShadowData"), ColorRGBAf(shadowX, fade.y, 0.0f, 0.0f));
        }
        int pass = 0;
        if (prePass)
            pass = hdr ? 1 : 0;
        else
        {
            // The blend factors are material properties, so they have to be set before the pass is
            // prepared below.
            properties.SetFloat(ID("_SrcBlend"), hdr ? 1.0f : 2.0f);
            properties.SetFloat(ID("_DstBlend"), hdr ? 1.0f : 0.0f);
        }
        const ChannelMap* channels = SetBuiltinPass(material, pass);
        // Skips only this draw; the function still reaches the shadow release at its end.
        if (channels == nullptr)
            continue;
        // The stencil and raster states are set after the pass, because preparing a pass applies
        // the shader's own states and would override them.
        const DeferredLightStencil stencil = DeferredLightStencilState(drawMode, draw, exclusion, marked);
        SetStencil(device, true, stencil.readMask, stencil.writeMask, 3, stencil.operation, stencil.operation,
                   stencil.operation, stencil.reference);
        const DeferredLightRaster raster = DeferredLightRasterState(active);
        SetRasterDepth(device, raster.cullMode, raster.depthCompare, false);
        DrawLightShape(device, *channels, active, asQuad, camera);
    }
    // Has to wait until all draws of the light are done, since they sample the map.
    if (shadowed != nullptr)
        target.shadows->ReleaseUnstored(&active);
}
} // namespace

bool LeftoversNeedDepth(const RenderLoopContext& context, const ActiveLights& lights)
{
    if (!GetGraphicsCaps().hasDepthTextures)
        return false;
    if ((context.camera->GetDepthTextureMode() & kDepthTextureModeDepth) != 0)
        return true;
    // When there is a main light it is the first entry of the list, which is why index 0 is read
    // below.
    if (!lights.hasMainLight || lights.lights.empty())
        return false;
    const ActiveLight& main = lights.lights[0];
    return main.type == kLightDirectional && main.light != nullptr && main.light->GetShadowType() != 0 &&
           AreShadowsEnabled(true);
}

int DrawLights(RenderLoopContext& context, const ActiveLights& lights, Nuvra::Material& material, bool prePass,
               bool hdr, const Vector4f& fade, const uint8_t layerStencil[32], LightPassTarget& target)
{
    if (!IsGfxDeviceCreated())
        return 0;
    GfxDevice& device = GetGfxDevice();
    LoadLightMeshes();
    device.SetInvertWinding(false);
    // Taken before the world matrix is set to identity and the lights load their own matrices, so
    // the caller's matrices return when the function ends.
    SavedDeviceMatrices saved(device);
    SetStencilOff(device);
    // The light shaders rebuild world positions from the depth texture with the inverse of the
    // device's view-projection.
    Matrix4x4f viewProjection;
    Matrix4x4f inverseViewProjection;
    MultiplyMatrices4x4(device.GetDeviceProjectionMatrix(), device.GetViewMatrix(), viewProjection);
    if (InvertMatrix4x4Full(viewProjection, inverseViewProjection))
        GetGlobalShaderState().GetGlobalProperties().SetMatrix(ID("_LightPassInverseViewProjection"),
                                                               inverseViewProjection.GetPtr());
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetWorldMatrix(identity);
    Nuvra::ExecuteCameraCommandBuffers(*context.camera, Nuvra::kCameraEventBeforeLighting);

    const size_t count = lights.lights.size();
    // The main light sits at index 0 and is drawn last: three lights with a main one go 1, 2, 0,
    // and without one 0, 1, 2.
    const size_t first = lights.hasMainLight && count > 0 ? 1 : 0;
    int drawn = 0;
    auto drawAt = [&](size_t index) {
        const ActiveLight& active = lights.lights[index];
        // An entry without a light is skipped and not counted, so it does not set off the hook
        // below.
        if (active.light == nullptr)
            return true;
        // The hook runs just before the first real light, so with no lights it is not called at
        // all. `target` is held by reference, so surfaces the hook stores in it are seen by
        // DrawOneLight. A false answer ends the whole pass, the main light included.
        if (drawn == 0 && target.beforeFirstLight != nullptr && !target.beforeFirstLight(target.user))
            return false;
        DrawOneLight(context, device, active, material, prePass, hdr, fade, layerStencil, target);
        ++drawn;
        return true;
    };
    bool going = true;
    for (size_t i = first; i < count && going; ++i)
        going = drawAt(i);
    if (going && first == 1)
        drawAt(0);
    // Shadow keywords are global and the last light may have left some on, so they are cleared
    // before other rendering goes on.
    SetNoShadowKeywords(GetGlobalShaderState().GetEnabledKeywords());
    SetStencilOff(device);
    // The light draws turn depth writes off and change the cull mode; this puts depth writing back
    // on for whatever draws next.
    SetRasterDepth(device, 2, 4, true);
    return drawn;
}
} // namespace deferred_lighting
