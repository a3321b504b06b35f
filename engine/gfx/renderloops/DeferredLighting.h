// What the deferred shading and light pre-pass loops share: the built-in materials of the paths,
// temporary buffers taken from the pool, stencil and raster states, the light shapes and the
// light pass itself. Main thread only.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Math/Vector4f.h"
#include "engine/gfx/renderloops/DrawBatcher.h"

#include <cstdint>

class ChannelMap;
class ForwardShadows;
class GfxDevice;
class Matrix4x4f;
struct RenderObjectData;
class RenderLoopContext;
struct ActiveLight;
struct ActiveLights;
struct RenderSurfaceBase;

namespace Marliq
{
class SubShader;
}
namespace Nuvra
{
class Material;
class RenderTexture;
} // namespace Nuvra

namespace deferred_lighting
{
// Pass types of the deferred paths.
constexpr int kPassPrePassBase = 6;
constexpr int kPassPrePassFinal = 7;
constexpr int kPassDeferred = 10;
// Render paths of a runtime shader's subshader table.
constexpr int kShaderPathPrePass = 3;
constexpr int kShaderPathDeferred = 4;

enum BuiltinMaterialSlot
{
    kMaterialDeferred,
    kMaterialDeferredReflections,
    kMaterialLegacyDeferred,
    kMaterialCombineDepthNormals,
    kMaterialSlotCount,
};

// The material of a graphics-settings slot (null without a usable shader).
Nuvra::Material* RenderPathMaterial(BuiltinMaterialSlot slot, int minimumPasses);
// The depth-normals combine material, made once from "Hidden/Internal-CombineDepthNormals".
Nuvra::Material* CombineDepthNormalsMaterial();

// A created temporary texture of the camera's pixel size with point filtering, stored in the
// camera's temp slot; null (nothing kept) when the pool cannot give it.
Nuvra::RenderTexture* TakeCameraBuffer(RenderLoopContext& context, int slot, const char* name, int depthFormat,
                                       int colorFormat, uint32_t flags, int readWrite);
// The depth surface of the camera's target (its texture's, else the back buffer's).
RenderSurfaceBase* CameraTargetDepth(RenderLoopContext& context, GfxDevice& device);
// Binds colour surfaces with a depth surface.
void BindTargets(int count, RenderSurfaceBase* const* colors, Nuvra::RenderTexture* const* textures,
                 RenderSurfaceBase* depth);

void SetStencil(GfxDevice& device, bool enabled, uint8_t readMask, uint8_t writeMask, int compare, int passOp,
                int failOp, int depthFailOp, int reference);
void SetStencilOff(GfxDevice& device);
void SetRasterDepth(GfxDevice& device, int cullMode, int depthCompare, bool depthWrite);
// Colour writes on or off, blending one, zero.
void SetColorWrites(GfxDevice& device, bool on);

// Makes sure the light meshes are known (looked up once by name).
void LoadLightMeshes();

// One full light pass: every non-main light, then the main light, into the bound target.
// `prePass`: light pre-pass rules (its material's pass 0 in LDR, 1 in HDR, the pass's own
// blending); else deferred shading rules (pass 0 with `_SrcBlend`/`_DstBlend`). `fade` is the
// shadow fade vector. `beforeFirstLight` runs once before the first light is drawn (the light
// pre-pass makes its light buffer there); it answers false to stop the pass.
struct LightPassTarget
{
    bool (*beforeFirstLight)(void* user) = nullptr;
    void* user = nullptr;
    // Bound again before each light.
    int colorCount = 0;
    RenderSurfaceBase* colors[4] = {};
    Nuvra::RenderTexture* textures[4] = {};
    RenderSurfaceBase* depth = nullptr;
    // The loop's shadows: a shadow-casting light with a map (cached or drawn before it) is drawn
    // shadowed; a drawn map goes to the camera's cache only when `storeShadows`.
    ForwardShadows* shadows = nullptr;
    bool storeShadows = false;
};
int DrawLights(RenderLoopContext& context, const ActiveLights& lights, Nuvra::Material& material, bool prePass,
               bool hdr, const Vector4f& fade, const uint8_t layerStencil[32], LightPassTarget& target);
// The objects sorted in place for the deferred paths (`withSecondary`: the light pre-pass's last
// step, `secondarySortValue` descending).
void SortDeferredObjects(DynamicArray<RenderObjectData>& objects, bool withSecondary);
// `nuvra_Ambient` from the render settings' ambient colour, linear in linear colour space.
void SetDeferredAmbient();
// Whether the object lies wholly beyond the shadow distance.
// Whether a deferred path draws its leftovers' depth: the device has depth textures and the camera
// asks for a depth texture or the main light is a shadowed directional light.
bool LeftoversNeedDepth(const RenderLoopContext& context, const ActiveLights& lights);
bool IsBeyondShadowDistance(const RenderObjectData& object, const Matrix4x4f& worldToCamera, float shadowDistance);
// The object's chosen subshader, else its shader's subshader of the render path (`index` set), or
// null.
const Marliq::SubShader* ObjectPathSubShader(const RenderObjectData& object, int shaderPath, int& index);
// What the geometry passes of the deferred paths remember from draw to draw.
struct GeometryPassState
{
    DrawStateKey key;
    bool haveKey = false;
    int pass = -1;
    int reference = -1;
    const ChannelMap* channels = nullptr;
};
// Draws the object's passes of `passType` through the batcher, writing its stencil class
// `reference` (write mask 0xEF, replace); the pass is prepared again when it or the reference
// changes.
void DrawStencilClassedObject(DrawBatcher& batcher, GfxDevice& device, const RenderObjectData& object,
                              const Marliq::SubShader& subShader, int subShaderIndex, int passType,
                              uint8_t reference, GeometryPassState& state);
// Prepares a pass of a built-in material's active subshader.
const ChannelMap* SetBuiltinPass(Nuvra::Material& material, int pass);
// A full-screen quad with pass `pass` of the material, under the full-screen orthographic matrix.
void DrawFullScreenPass(GfxDevice& device, Nuvra::Material& material, int pass);
} // namespace deferred_lighting
