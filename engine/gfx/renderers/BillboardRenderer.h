// `BillboardRenderer` (class 227 "BillboardRenderer", base Renderer, renderer type 9): draws one
// `BillboardAsset` as a camera-facing billboard at its game object's position, scaled by the
// transform (x and y of the lossy scale) and turned by the transform's rotation about the
// vertical axis. It owns no geometry: while in the scene its asset is registered with the
// billboard batch manager, which builds and draws the quads, alone or many renderers of one batch
// material in one call. Renderers of one asset share a group (`RefreshGroups` hands the group's
// batch material to each, before every camera render).
//
// Serialized form: the Renderer fields, "m_Billboard" (PPtr<BillboardAsset>). Main thread only.
#pragma once

#include "engine/core/Math/Vector3f.h"
#include "engine/gfx/renderers/BillboardAsset.h"
#include "engine/gfx/renderers/Renderer.h"

#include <cstdint>

namespace Nuvra
{
class Material;
}
class BillboardRenderer;

// One billboard of a batched run, with the world position it is drawn at.
struct BillboardBatchEntry
{
    BillboardRenderer* renderer = nullptr;
    Vector3f position;
};

class BillboardRenderer : public Renderer
{
public:
    static constexpr int32_t kClassID = 227;
    // A run of one batched draw ends after the instance that takes it past these.
    static constexpr int kMaxRunIndices = 32000;
    static constexpr int kMaxRunVertices = 65535;

    BillboardRenderer(MemLabel label, ObjectCreationMode mode);
    ~BillboardRenderer() override;

    void CleanupBeforeDestroy() override;
    // The Renderer's, the cached asset; re-registered when registered.
    void OnAfterLoad(int mode) override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;

    void UpdateTransformInfo() override;
    // Centre (0, bottom + height / 2, 0), extent (width / 2, height / 2, width / 2); zero without.
    void UpdateLocalAABB() override;
    void UpdateRenderer() override;
    void AddToScene() override;
    void RemoveFromScene() override;
    void Render(int subsetIndex, const ChannelMap& channels) override;
    bool CanBatch(const ChannelMap&) const override { return m_BatchMaterial != nullptr; }
    // A collected run goes to `RenderBatched`, each billboard at its node's position, merged.
    void RenderBatch(const RenderNode* nodes, int count, const ChannelMap& channels) override;
    int32_t GetMaterialCount() const override { return m_BatchMaterial != nullptr ? 1 : 0; }
    int32_t GetMaterial(int index) const override;

    // Runs of instances drawn through the batch manager (each instance alone when `merge` is off).
    static void RenderBatched(const BillboardBatchEntry* entries, int count, const ChannelMap& channels, bool merge);
    // Hands every group its manager's current batch material (before each camera render).
    static void RefreshGroups();
    static int GetGroupCount();

    void SetBillboard(int32_t assetID);
    int32_t GetBillboardID() const { return m_Billboard; }
    int GetManagerIndex() const { return m_Index; }
    Nuvra::Material* GetBatchMaterial() const { return m_BatchMaterial; }
    float GetWidthScale() const { return m_WidthScale; }
    float GetHeightScale() const { return m_HeightScale; }
    float GetAngle() const { return m_Angle; }
    // The wind phase a tree component writes (its wind's first oscillation phase).
    float GetWindPhase() const { return m_InstanceValue; }
    void SetWindPhase(float phase) { m_InstanceValue = phase; }

    static void RegisterClassRecord();
    static void CleanupClass();

    // Group membership (circular list per manager index).
    struct GroupLink
    {
        GroupLink* previous = nullptr;
        GroupLink* next = nullptr;
        BillboardRenderer* owner = nullptr;
    };

private:
    static void NotifyFromAsset(void* owner, const MessageIdentifier& message);
    void UpdateCachedAsset();
    void RegisterWithBatchManager();
    void UnregisterFromBatchManager();

    int32_t m_Billboard;
    BillboardAsset* m_CachedAsset;
    BillboardUserNode m_AssetUser;
    bool m_Registered;
    int m_Index;
    Nuvra::Material* m_BatchMaterial;
    float m_WidthScale;
    float m_HeightScale;
    float m_Angle;
    float m_InstanceValue;
    GroupLink m_GroupLink;
};
