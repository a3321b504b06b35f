// `ReflectionProbes`: the one global manager of reflection probes (`GetReflectionProbes`). It
// keeps the list of enabled probes, the default reflection (texture and intensity from the render
// settings) and the default per-renderer blend data made from it, rebuilds every frame the cube
// probe arrays renderers are matched against, selects for a renderer up to two cube probes with a
// blend factor, and runs the queues of realtime probe renders: full renders in the immediate list
// run at the next update, time-sliced steps one per update, first in first out. With realtime
// probes off in the quality level the queued steps wait.
//
// It also answers the per-renderer light-probe queries of the render loops, which share the
// renderer's probe settings. Created and destroyed by the render settings' class hooks. Main
// thread only.
#pragma once

#include "engine/core/Geometry/AABB.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Math/Vector4f.h"
#include "engine/gfx/lighting/PerObjectLightingConstants.h"

#include <cstdint>
#include <deque>
#include <vector>

class BaseRenderer;
class ReflectionProbe;
class SphericalHarmonicsL2;
struct VisibleNode;

namespace Nuvra
{
class Camera;
class RenderTexture;
class Texture;
} // namespace Nuvra

// One cube probe as the selection reads it.
struct CubeProbeData
{
    uint32_t textureID = 0;
    Vector4f hdrDecode = Vector4f(0, 0, 0, 0);
    Vector3f position = Vector3f(0, 0, 0);
    float boxProjection = 0.0f;
    int32_t importance = 0;
};

enum ProbeUpdateKind : int32_t
{
    kProbeUpdateRenderFaces = 0,
    kProbeUpdateFilter = 1,
    kProbeUpdateFinish = 2,
    kProbeUpdateFullRender = 3,
};

struct ProbeUpdateEntry
{
    ReflectionProbe* probe = nullptr;
    int32_t faceMask = 63;
    int32_t kind = 0;
};

// A cached pair of render textures a realtime probe renders into.
struct ProbeRenderTextureSet
{
    uint64_t key[2] = {0, 0};
    bool free = true;
    Nuvra::RenderTexture* texture = nullptr;
    Nuvra::RenderTexture* scratch = nullptr;
};

class ReflectionProbes
{
public:
    ReflectionProbes();
    ~ReflectionProbes();
    ReflectionProbes(const ReflectionProbes&) = delete;
    ReflectionProbes& operator=(const ReflectionProbes&) = delete;

    void SetDefaultReflection(int32_t texture, float intensity);
    // The default texture when it resolves, else the built-in black cube.
    int32_t GetDefaultTexture() const;
    Vector4f GetDefaultHDRDecodeValues() const;
    const ReflectionProbePair& GetDefaultBlendData() const { return m_DefaultBlendData; }

    void AddProbe(ReflectionProbe& probe);
    // Moves the last probe into its place, drops its queued steps, clears its culling index.
    void RemoveProbe(ReflectionProbe& probe);
    bool IsInList(const ReflectionProbe& probe) const;
    const std::vector<ReflectionProbe*>& GetProbes() const { return m_Probes; }
    void Enqueue(int32_t kind, ReflectionProbe& probe, int32_t faceMask);
    // Rewrites the texture ID and decode values of a cube probe's entry (null: the black cube).
    void UpdateProbeTexture(ReflectionProbe& probe, const Nuvra::Texture* texture);
    void UpdateProbeCullingData(ReflectionProbe& probe);
    void RebuildCullingData();
    // The per-frame step: every-frame probes request renders, the arrays are rebuilt, the queues run.
    void Update();

    void SelectProbesForRenderer(const AABB& bounds, int32_t anchor, int32_t usage, ReflectionProbePair& out) const;

    // Probe rendering (the steps of the queues).
    Nuvra::Camera* GetProbeCamera();
    ProbeRenderTextureSet* AcquireRenderTextureSet(ReflectionProbe& probe);
    void RenderProbeFaces(ReflectionProbe& probe, int32_t faceMask);
    void FilterProbeFaces(ReflectionProbe& probe, int32_t faceMask);
    void FilterProbeRemainingMips(ReflectionProbe& probe);
    void FinishProbeRender(ReflectionProbe& probe);

    const std::vector<AABB>& GetCubeBounds() const { return m_CubeBounds; }
    const std::vector<CubeProbeData>& GetCubeData() const { return m_CubeData; }
    const std::vector<ProbeRenderTextureSet*>& GetRenderTextureSets() const { return m_RenderTextureSets; }
    size_t GetImmediateCount() const { return m_Immediate.size(); }
    size_t GetTimeSlicedCount() const { return m_TimeSliced.size(); }
    const std::deque<ProbeUpdateEntry>& GetTimeSliced() const { return m_TimeSliced; }

private:
    ReflectionProbePair MakeDefaultBlendData() const;
    void DestroyProbeCamera();
    void ProcessQueues();
    void ProcessEntry(const ProbeUpdateEntry& entry);
    void FillCubeData(ReflectionProbe& probe, size_t index);

    int32_t m_DefaultTexture;
    float m_DefaultIntensity;
    // The probe camera's game object (instance ID) and its camera.
    int32_t m_ProbeCameraObject;
    Nuvra::Camera* m_ProbeCamera;
    std::vector<ReflectionProbe*> m_Probes;
    int32_t m_RealtimeAllowed;
    std::vector<ProbeRenderTextureSet*> m_RenderTextureSets;
    std::vector<ProbeUpdateEntry> m_Immediate;
    std::deque<ProbeUpdateEntry> m_TimeSliced;
    std::vector<AABB> m_CubeBounds;
    std::vector<CubeProbeData> m_CubeData;
    ReflectionProbePair m_DefaultBlendData;
};

void CreateReflectionProbes();
void DestroyReflectionProbes();
// Null outside the render settings' class life.
ReflectionProbes* GetReflectionProbes();

// A new render texture for the probe: its resolution, the HDR or default format, a cube for
// cube probes, with mip levels when asked.
Nuvra::RenderTexture* CreateProbeTexture(const ReflectionProbe& probe, bool withMips);
// The 128-bit key of the render-texture sets a probe may share.
void ComputeProbeTextureKey(const ReflectionProbe& probe, uint64_t key[2]);

// Raised while a cube probe renders (the sun then shines black in the built-in shader state).
int GetReflectionProbeUpdating();
// Raises it for its life: a cube probe's render.
struct ReflectionProbeUpdateScope
{
    ReflectionProbeUpdateScope();
    ~ReflectionProbeUpdateScope();
    ReflectionProbeUpdateScope(const ReflectionProbeUpdateScope&) = delete;
    ReflectionProbeUpdateScope& operator=(const ReflectionProbeUpdateScope&) = delete;
};

// The blend factor of the best two candidates (a single candidate: i1 -1, w1 0).
float ComputeProbeBlendFactor(int32_t i0, const AABB& b0, int32_t i1, const AABB& b1, const AABB& bounds,
                              int32_t usage, float w0, float w1);
// The volume of the intersection (at least 0.00001), or -1 when the boxes do not meet.
float ProbeOverlapVolume(const AABB& a, const AABB& b);

// The renderer's probes: the selection when its reflection-probe usage is above 0, else `fallback`.
void GetRendererReflectionProbes(BaseRenderer& renderer, const AABB& bounds, const ReflectionProbePair& fallback,
                                 ReflectionProbePair& out);
// Light probes apply: usage 1 with blending allowed or 2 with the probe index allowed, and
// neither a baked nor a realtime lightmap.
bool RendererUsesLightProbes(const BaseRenderer& renderer, bool blendAllowed, bool probeIndexAllowed);
// Usage 2: the coefficients of the renderer's probe index; usage 1: interpolated at the anchor's
// position (else the bounds' centre) with the renderer's cached tetrahedron. False otherwise or
// without probes.
bool GetRendererLightProbeSH(BaseRenderer& renderer, const AABB& bounds, SphericalHarmonicsL2& out);
// `GetRendererLightProbeSH` for a visible node's renderer and world bounds when `usesProbes` is set
// and it succeeds, else a copy of `fallback`.
void GetRendererLightProbeSHOrDefault(const VisibleNode& node, const SphericalHarmonicsL2& fallback, bool usesProbes,
                                      SphericalHarmonicsL2& out);
