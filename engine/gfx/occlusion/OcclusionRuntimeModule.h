// `OcclusionRuntimeModule`: the `UmbraModule` over the occlusion runtime (platform/kits/occlusion),
// the only implementation. One instance per process, a runtime static: created with the runtime
// statics (it then becomes `GetUmbraModule` and installs the renderer scene's occlusion rebuild)
// and destroyed with them.
#pragma once

#include "engine/gfx/camera/UmbraModule.h"

class OcclusionRuntimeModule final : public UmbraModule
{
public:
    OcclusionData* LoadOcclusionData(const uint8_t* bytes, size_t byteCount) const override;
    void UnloadOcclusionData(OcclusionData* data) const override;
    size_t GetOcclusionDataSize(const OcclusionData* data) const override;
    int GetObjectCount(const OcclusionData* data) const override;
    int32_t GetObjectUserNumber(const OcclusionData* data, int objectIndex) const override;
    ShadowVisibility* CreateShadowVisibility() const override;
    void DestroyShadowVisibility(ShadowVisibility* buffer) const override;
    const OcclusionBuffer* GetOcclusionBuffer(const OcclusionVisibility* visibility) const override;
    OcclusionVisibility* CreateVisibility(const OcclusionData* data, int32_t* output, MemLabel label) const override;
    void DestroyVisibility(OcclusionVisibility* visibility, bool freeOutput, MemLabel label) const override;
    void SetPortalOpen(const OcclusionData* data, PortalGates* gates, int portalIndex, bool open) const override;
    PortalGates* CreatePortalGates() const override;
    int OcclusionCullLights(LightOcclusionCullingRecord& record, int first, int end) const override;
    int CullShadowCastersByShadowVisibility(ShadowCasterCullingRecord& record, int first, int end,
                                            uint32_t flags) const override;
    void MergeVisibilities(OcclusionResult& result, const OcclusionData* data, OcclusionVisibility* const* visibilities,
                           int count) const override;
    bool RunOcclusionQuery(OcclusionVisibility* visibility, const SceneCullingParameters& parameters,
                           uint32_t queryFlags, int jobIndex, int jobCount) const override;
    void QueryShadowVisibility(const OcclusionVisibility* camera, ShadowVisibility* buffer,
                               const SceneCullingParameters& parameters, const Vector3f& lightDirection,
                               const Vector3f* receiverBounds, int boxCount) const override;
    void CullBoxesByOcclusion(const AABB* bounds, const OcclusionBuffer* buffer, IndexList& list) const override;
    void CullSpheresByOcclusion(const Sphere* spheres, const OcclusionBuffer* buffer, int first, int end,
                                uint8_t* states, uint8_t bit, bool clearInvisible) const override;
};

// Registers the module's runtime static, once however often it is called: while the static
// initialisers run, before the runtime statics are created. The graphics start-up installer
// calls it, which also links the module into every program that renders.
void RegisterOcclusionRuntimeModule();
