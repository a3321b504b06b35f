// `BaseRenderer`: the interface of everything the render loops draw: scene renderers (`Renderer`,
// whose second base it is), one-frame intermediate renderers, canvas batches, terrain and tree
// renderers. It is not an engine object (no base class, no class ID). The renderer scene keeps a
// pointer to it per scene node; culling reads its bounds and layer; the render-object lists read
// its materials and sorting data; the render loops call its draw operations.
//
// The transform info (world matrix, world and local bounds, transform type) is refreshed by
// `UpdateTransformInfo` and read through `GetTransformInfo` / `GetWorldAABB`, which refresh it
// first when the transform or the bounds are marked dirty. Main thread only.
#pragma once

#include "engine/core/Geometry/AABB.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Vector4f.h"

#include <cstdint>

class ChannelMap;
class GfxDevice;
class PropertyBlock;
struct RenderNode;

// Renderer types given by the subclasses to the constructor; the batching of the render loops
// only combines renderers of one type.
enum RendererType : uint8_t
{
    kRendererUnknown = 0,
    kRendererMesh = 1,
    kRendererSkinnedMesh = 2,
    kRendererSprite = 4,
    kRendererParticle = 5,
    kRendererTrail = 6,
    kRendererLine = 7,
    kRendererParticleSystem = 8,
    kRendererBillboard = 9,
    kRendererIntermediate = 10,
};

// Shadow casting modes: 3 casts shadows only and is never drawn by a camera's own passes.
enum ShadowCastingMode : uint8_t
{
    kShadowCastingOff = 0,
    kShadowCastingOn = 1,
    kShadowCastingTwoSided = 2,
    kShadowCastingShadowsOnly = 3,
};

// Bit of the transform type: the matrix mirrors (odd negative scale).
constexpr int32_t kTransformTypeOddNegativeScale = 4;

struct TransformInfo
{
    Matrix4x4f worldMatrix;
    AABB worldAABB;
    AABB localAABB;
    int32_t transformType = 0;
};

class BaseRenderer
{
public:
    // The value of a lightmap index that means no lightmap.
    static constexpr uint16_t kNoLightmap = 0xFFFF;
    // The key of sorting layer 0, order 0.
    static constexpr uint32_t kDefaultSortingKey = 0x80008000u;

    explicit BaseRenderer(uint8_t rendererType);

    // ---- Virtual operations, in this order ----
    virtual ~BaseRenderer();
    // Draws one subset with the bound pass.
    virtual void Render(int subsetIndex, const ChannelMap& channels) = 0;
    // Whether the render loops may collect this renderer's draws into a batch (asked only when
    // the pass allows batching).
    virtual bool CanBatch(const ChannelMap& channels) const;
    // Draws a collected batch of two or more renderers of this kind (a single collected draw goes
    // through `Render`). Nothing here.
    virtual void RenderBatch(const RenderNode* nodes, int count, const ChannelMap& channels);
    // Set and clear the visible-in-a-camera flag.
    virtual void RendererBecameVisible();
    virtual void RendererBecameInvisible();
    virtual int32_t GetLayer() const = 0;
    // Subtracted from the camera distance when sorting; 0 here.
    virtual float GetSortingDistanceBias() const;
    virtual int32_t GetMaterialCount() const = 0;
    // The material's instance ID (0 = none).
    virtual int32_t GetMaterial(int index) const = 0;
    // The submesh a material slot draws; the slot itself here.
    virtual int32_t GetSubsetIndex(int materialIndex) const;
    // 0 = not statically batched.
    virtual int32_t GetStaticBatchIndex() const;
    // A value of the renderer's mesh for the render loops' grouping; 0 here.
    virtual int32_t GetMeshSortKey() const;
    // Copied into the render-object data; 0 here.
    virtual uint16_t GetSortingExtra() const;
    // Refreshes the world matrix and bounds.
    virtual void UpdateTransformInfo() = 0;

    // ---- Transform info ----
    // Refreshes first (clearing both dirty flags) when the transform or the bounds are dirty.
    const TransformInfo& GetTransformInfo()
    {
        if (m_TransformDirty || m_BoundsDirty)
        {
            UpdateTransformInfo();
            m_TransformDirty = false;
            m_BoundsDirty = false;
        }
        return m_TransformInfo;
    }
    void GetWorldAABB(AABB& out) { out = GetTransformInfo().worldAABB; }
    bool IsTransformDirty() const { return m_TransformDirty; }
    bool IsBoundsDirty() const { return m_BoundsDirty; }
    void SetTransformDirty() { m_TransformDirty = true; }
    void SetBoundsDirty() { m_BoundsDirty = true; }

    // ---- Lightmaps ----
    // `which` 0 baked, 1 realtime. -1 stores `kNoLightmap`; a value below 65536 is stored as is; a
    // larger one stores `kNoLightmap` with the error "Lightmap index must be less than 65535".
    void SetLightmapIndex(int32_t value, int which);
    uint16_t GetLightmapIndex(int which) const { return m_LightmapIndex[which & 1]; }
    void SetLightmapST(int which, const Vector4f& scaleOffset) { m_LightmapST[which & 1] = scaleOffset; }
    const Vector4f& GetLightmapST(int which) const { return m_LightmapST[which & 1]; }

    // ---- Probe settings (scene renderers; 0, -1 and 0 elsewhere) ----
    // Light probes: 0 off, 1 blend probes, 2 proxy volume; reflection probes 0 off, 1 blend
    // probes, 2 blend with the default, 3 simple.
    int32_t GetLightProbeUsage() const { return m_LightProbeUsage; }
    int32_t GetReflectionProbeUsage() const { return m_ReflectionProbeUsage; }
    // The anchor Transform's instance ID (0 none).
    int32_t GetProbeAnchor() const { return m_ProbeAnchor; }
    void SetProbeAnchor(int32_t transformID) { m_ProbeAnchor = transformID; }
    // The light-probe index, which doubles as the cached tetrahedron of the probe lookups.
    int32_t& GetLightProbeHint() { return m_LightProbeHint; }

    // ---- Plain fields ----
    uint8_t GetRendererType() const { return m_RendererType; }
    uint8_t GetShadowCastingMode() const { return m_CastShadows; }
    void SetShadowCastingMode(uint8_t mode) { m_CastShadows = mode; }
    bool GetReceiveShadows() const { return m_ReceiveShadows; }
    void SetReceiveShadows(bool receive) { m_ReceiveShadows = receive; }
    bool IsVisibleInScene() const { return m_IsVisibleInScene; }
    uint32_t GetSortingKey() const { return m_SortingKey; }
    // The per-renderer property values applied before each draw, or null.
    PropertyBlock* GetCustomProperties() const { return m_CustomProperties; }

protected:
    Vector4f m_LightmapST[2];
    uint16_t m_LightmapIndex[2];
    uint8_t m_RendererType;
    uint8_t m_CastShadows;
    bool m_ReceiveShadows;
    bool m_IsVisibleInScene;
    // Scene renderers: reflection-probe usage.
    int32_t m_ReflectionProbeUsage;
    bool m_TransformDirty;
    bool m_BoundsDirty;
    TransformInfo m_TransformInfo;
    PropertyBlock* m_CustomProperties;
    uint32_t m_SortingKey;
    // Scene renderers: light-probe usage, the light-probe tetrahedron hint and the probe anchor
    // (a Transform's instance ID).
    int32_t m_LightProbeUsage;
    int32_t m_LightProbeHint;
    int32_t m_ProbeAnchor;
};

// Hands the block's values to the device for the next draw (after the pass is set); nothing for
// null.
void ApplyPropertyBlock(GfxDevice& device, const PropertyBlock* block);
