// `LODGroup` (class 205 "LODGroup", base Component): up to 8 levels of detail of an object, each
// with a screen-relative height threshold, a cross-fade band width (a fraction of the band between
// its height and the previous one's) and the renderers that draw it. While its game object is
// active the group has a record in the global `LODGroupManager` (index `managerIndex`; 0 = the
// reserved record of a disabled group, whose renderers never draw) and its renderers' scene nodes
// carry the record index and their LOD bits.
//
// Stored layout (version 2): the Component fields, "m_LocalReferencePoint" (Vector3f, meta flag
// 0x200000), "m_Size", "m_FadeMode", "m_AnimateCrossFading" (aligned after), "m_LODs" (vector of
// "LOD": "screenRelativeHeight", "fadeTransitionWidth", "renderers" (vector of "LODRenderer" {
// "renderer" PPtr<Renderer> })), "m_Enabled" (meta flag 1, aligned after). Version 1 elements
// ("LODStruct50") also carry a per-LOD "fadeMode"; the first one's 1 becomes fade mode 2 and 2
// becomes 1. Counts a stream cannot hold read as empty. Main thread only.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Objects/Component.h"

#include <cstdint>
#include <vector>

class Renderer;

struct LOD
{
    float screenRelativeHeight = 0.0f;
    float fadeTransitionWidth = 0.0f;
    // Instance IDs of Renderer objects.
    std::vector<int32_t> renderers;
};

class LODGroup : public Nuvra::Component
{
public:
    static constexpr int32_t kClassID = 205;
    static constexpr int32_t kBillboardRendererClassID = 227;
    enum FadeMode : int32_t
    {
        kFadeModeNone = 0,
        kFadeModeCrossFade = 1,
        kFadeModeSpeedTree = 2,
    };

    LODGroup(MemLabel label, ObjectCreationMode mode);
    // Unregisters first when still registered.
    ~LODGroup() override;

    // The component's post-load, then registered again when the game object is active in the
    // hierarchy (unregistered otherwise).
    void OnAfterLoad(int mode) override;
    // Truncates the LODs to 8.
    void CheckConsistency() override;
    void Reset() override;
    // Three LODs of heights 0.6, 0.3 and 0.1.
    void SmartReset() override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;
    void Deactivate(int operation) override;

    void Register();
    void Unregister();
    // Bit 3 (scale) of the change mask rebuilds the record; otherwise only the point moves.
    void TransformChanged(int32_t changeMask);
    // The group's record index and the bits of the LODs that list the renderer.
    void GetLODGroupIndexAndMask(const Renderer& renderer, int32_t& index, uint32_t& mask) const;
    void RemoveRendererFromCache(Renderer& renderer);
    // The manager moved the group's record to `index`: stores it and rewrites its renderers' nodes.
    void SetManagerIndexAndRebind(int32_t index);

    const std::vector<LOD>& GetLODs() const { return m_LODs; }
    // Unregisters, stores the LODs (at most 8) and registers again when it was registered.
    void SetLODs(const LOD* lods, int count);
    int32_t GetFadeMode() const { return m_FadeMode; }
    void SetFadeMode(int32_t mode) { m_FadeMode = mode; }
    bool GetAnimateCrossFading() const { return m_AnimateCrossFading; }
    void SetAnimateCrossFading(bool animate) { m_AnimateCrossFading = animate; }
    const Vector3f& GetLocalReferencePoint() const { return m_LocalReferencePoint; }
    void SetLocalReferencePoint(const Vector3f& point) { m_LocalReferencePoint = point; }
    float GetSize() const { return m_Size; }
    void SetSize(float size) { m_Size = size; }
    bool GetEnabled() const { return m_Enabled; }
    // Stores the flag and registers again when registered.
    void SetEnabled(bool enabled);
    int32_t GetManagerIndex() const { return m_ManagerIndex; }
    int GetCachedRendererCount() const { return int(m_Renderers.size()); }
    // The last LOD holds exactly one renderer and it is a billboard renderer.
    bool IsLastLODBillboard() const;

    static void RegisterClassRecord();
    // "OnTransformChanged".
    static void InitializeClass();

private:
    void ComputeWorldPointAndSize(Vector3f& point, float& size) const;
    void BindRenderers();

    Vector3f m_LocalReferencePoint;
    float m_Size;
    int32_t m_FadeMode;
    bool m_AnimateCrossFading;
    std::vector<LOD> m_LODs;
    int32_t m_ManagerIndex;
    bool m_Enabled;
    DynamicArray<Renderer*> m_Renderers;
};
