// `ReflectionProbe` (class 215 "ReflectionProbe", base Behaviour): supplies a reflection texture
// for the renderers around it. A cube probe (type 0) is a cube map seen from the probe's position,
// used for renderers inside its box; a card probe (type 1) is a flat view rendered
// orthographically in front of it. Its texture is baked (mode 0), realtime (mode 1: rendered by
// the engine into a render texture of its own) or custom (mode 2).
//
// While enabled on an active game object it is listed by the `ReflectionProbes` manager; leaving
// the list drops its queued render steps and destroys its realtime texture. Realtime probes of
// refresh mode 0 render once when loaded, those of mode 1 every frame, mode 2 on request. A
// realtime probe without a completed render provides the built-in black cube.
//
// Main thread only.
#pragma once

#include "engine/core/Geometry/AABB.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Math/Vector4f.h"
#include "engine/core/Objects/Behaviour.h"

#include <cstdint>

class Transfer;
struct ProbeRenderTextureSet;

namespace Nuvra
{
class RenderTexture;
class Texture;
} // namespace Nuvra

class ReflectionProbe : public Nuvra::Behaviour
{
public:
    static constexpr int32_t kClassID = 215;
    static constexpr int32_t kClassVersion = 2;

    enum Type : int32_t
    {
        kTypeCube = 0,
        kTypeCard = 1,
    };
    enum Mode : int32_t
    {
        kModeBaked = 0,
        kModeRealtime = 1,
        kModeCustom = 2,
    };
    enum RefreshMode : int32_t
    {
        kRefreshOnAwake = 0,
        kRefreshEveryFrame = 1,
        kRefreshViaScripting = 2,
    };
    enum TimeSlicing : int32_t
    {
        kTimeSlicingAllFacesAtOnce = 0,
        kTimeSlicingIndividualFaces = 1,
        kTimeSlicingNone = 2,
    };

    ReflectionProbe(MemLabel label, ObjectCreationMode mode);
    ~ReflectionProbe() override;

    int32_t GetClassID() const override { return kClassID; }
    void OnAfterLoad(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    // Class version 2; a stored version 1 or lower converts the intensity from linear to gamma.
    void TransferFields(Transfer& transfer) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Instance ID of the texture the probe provides (0 for an unknown mode, with an error).
    int32_t GetTexture() const;
    Vector4f GetHDRDecodeValues() const;
    // The transform's world position plus the (unrotated) box offset.
    Vector3f GetBoxCenter() const;
    Vector3f GetBoxExtents() const;
    AABB GetBounds() const;

    // A full render of all faces for the next update (realtime probes in the manager's list).
    void ScheduleFullRender();
    // Queues time-sliced steps (or a full render for mode 2); nothing while a render is pending.
    void RequestRender(int32_t timeSlicing);
    void ReleaseRealtimeTexture();

    // ---- Serialized fields ----
    int32_t m_Type;
    int32_t m_Mode;
    int32_t m_RefreshMode;
    int32_t m_TimeSlicingMode;
    int32_t m_Resolution;
    int32_t m_UpdateFrequency;
    int32_t m_Importance;
    Vector3f m_BoxSize;
    Vector3f m_BoxOffset;
    float m_NearClip;
    float m_FarClip;
    float m_ShadowDistance;
    uint32_t m_ClearFlags;
    ColorRGBAf m_BackGroundColor;
    uint32_t m_CullingMask;
    float m_IntensityMultiplier;
    float m_BlendDistance;
    bool m_HDR;
    bool m_BoxProjection;
    bool m_RenderDynamicObjects;
    bool m_UseOcclusionCulling;
    int32_t m_CustomBakedTexture;
    int32_t m_BakedTexture;

    // ---- Run-time state ----
    bool m_RenderPending;
    int64_t m_CullingIndex;
    Nuvra::RenderTexture* m_RealtimeTexture;
    ProbeRenderTextureSet* m_RenderTextureSet;
    bool m_RealtimeTextureValid;

    static void RegisterClassRecord();

private:
    void ResetFields();
};

// The decode values of a texture (or the defaults without one) at an intensity.
Vector4f GetTextureHDRDecodeValues(const Nuvra::Texture* texture, float intensity);
