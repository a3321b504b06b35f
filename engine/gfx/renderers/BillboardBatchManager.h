// `BillboardBatchManager`: the one global batcher of billboard assets (`GetBillboardBatchManager`,
// made on first use). It keeps a reference-counted private copy of every billboard asset in use
// (an entry), packs up to four billboards whose materials agree (equal material keys) and whose
// images total at most 32 into a batch with generated materials ("BillboardBatchManager
// Material", one for billboard renderers and one for tree renderers), sets per-batch properties
// ("_TreeInfo<j>", "_TreeSize<j>", "_ImageTexCoords<k>") and per-camera ones
// ("_BillboardTangent", "_BillboardNormal", "_CameraXZAngle"), and expands instances into
// vertices on the CPU so that many billboards draw in one call.
//
// Before every camera renders the camera code calls `PrepareForCamera` (collection of released
// entries, the update of keys, image counts and checksums, the camera properties). Main thread.
#pragma once

#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Vector2f.h"
#include "engine/core/Math/Vector4f.h"
#include "engine/gfx/materials/PropertyBlock.h"
#include "engine/gfx/renderers/BillboardAsset.h"

#include <cstdint>
#include <vector>

class ChannelMap;
class VertexDeclaration;
namespace Nuvra
{
class Material;
}

// Instance record of a batch: position, the member slot in the word's top byte (255: not a
// member), four per-instance values (p0 and p1 positive).
struct BillboardInstance
{
    float x, y, z;
    uint32_t slotWord;
    float p0, p1, p2, p3;
};
static_assert(sizeof(BillboardInstance) == 32);

// Writes the indices (offset by `firstVertex` and the vertices of the instances before) and the
// vertices (position, slot word as colour, shape vertex as texture coordinate 0, (p0 … p3) as
// texture coordinate 1; 40 bytes) of the instances, each drawn with its member slot's data.
void ExpandBillboardInstances(uint8_t* vertices, uint16_t* indices, int firstVertex, const BillboardData members[4],
                              const BillboardInstance* instances, int count);
// CRC-32 of width, height, bottom, the image rectangles and one rotated byte per image.
uint32_t ComputeBillboardDataChecksum(const BillboardData& data);
// The material's checksum after its per-billboard properties are set to zero; 0 without one.
uint32_t ComputeBillboardMaterialKey(Nuvra::Material* material);

class BillboardBatchManager
{
public:
    static constexpr int kMaxBillboardsPerBatch = 4;
    static constexpr int kMaxImagesPerBatch = 32;
    static constexpr int kVertexStride = 40;
    static constexpr uint32_t kVertexChannels = 0x1D;

    BillboardBatchManager();
    ~BillboardBatchManager();
    BillboardBatchManager(const BillboardBatchManager&) = delete;
    BillboardBatchManager& operator=(const BillboardBatchManager&) = delete;

    // An entry index for the asset (a reference more on an existing entry), or -1 for ID 0.
    int AddBillboard(int32_t assetID);
    // One reference fewer; the entry is freed by the next `CollectUnused`.
    void RemoveBillboard(int index);
    // The entry's private copy (an empty view for a bad index).
    BillboardData GetEntryData(int index) const;
    // The batch's generated materials, rebuilt first when dirty; null without a batch.
    Nuvra::Material* GetBatchMaterial(int index);
    Nuvra::Material* GetTreeBatchMaterial(int index);
    // The batch index of an entry (-1 none), the number of batch slots and a batch's members.
    int GetEntryBatch(int index) const;
    int GetEntryReferences(int index) const;
    int GetBatchCount() const { return int(m_Batches.size()); }
    int GetLiveBatchCount() const;

    // The camera block, then the renderer's block when given and different.
    void ApplyProperties(const PropertyBlock* rendererProperties);
    bool BeginBatch(const Nuvra::Material* material, const ChannelMap& channels);
    bool AddInstance(int index, float x, float y, float z, float p0, float p1, float p2, float p3);
    // Draws the collected instances and ends the batch.
    void FlushBatch();
    // One instance at the origin with member slot 0 (the world matrix set by the caller places it).
    void DrawSingle(const ChannelMap& channels, int index, float p0, float p1, float p2, float p3);
    VertexDeclaration* GetVertexDeclaration(uint32_t wantedChannels);

    // Collect, update and camera properties, as before every camera render.
    void PrepareForCamera(const Matrix4x4f& cameraToWorld);
    void CollectUnused();
    void Update();
    void SetCameraProperties(const Matrix4x4f& cameraToWorld);
    const PropertyBlock& GetCameraProperties() const { return m_CameraProperties; }

private:
    struct Entry
    {
        int32_t asset = 0;
        int32_t references = 0;
        std::vector<Vector4f> imageTexCoords;
        std::vector<uint8_t> rotated;
        std::vector<Vector2f> vertices;
        std::vector<uint16_t> indices;
        BillboardData data;
        uint32_t checksum = 0;
        int32_t batch = -1;
    };
    struct Batch
    {
        uint32_t key = 0;
        Nuvra::Material* material = nullptr;
        bool materialDirty = true;
        Nuvra::Material* treeMaterial = nullptr;
        bool treeMaterialDirty = true;
        int32_t members[kMaxBillboardsPerBatch] = {-1, -1, -1, -1};
        bool live = false;
    };

    void CopyData(Entry& entry, const BillboardData& source);
    bool AssignToBatch(int index);
    void RemoveFromBatch(int index);
    void BuildBatchMaterial(Batch& batch, Nuvra::Material*& material);
    int MemberSlot(const Batch& batch, int index) const;
    int BatchImageCount(const Batch& batch, int except) const;
    void MemberData(const Batch& batch, BillboardData out[4]) const;
    bool ValidEntry(int index) const { return index >= 0 && size_t(index) < m_Entries.size(); }

    std::vector<Entry> m_Entries;
    std::vector<int> m_FreeEntries;
    std::vector<Batch> m_Batches;
    std::vector<int> m_FreeBatches;
    PropertyBlock m_CameraProperties;
    bool m_LastFaceCamera = false;
    int m_CurrentBatch = -1;
    const ChannelMap* m_Channels = nullptr;
    std::vector<BillboardInstance> m_Instances;
    int m_VertexTotal = 0;
    int m_IndexTotal = 0;
    class MeshVertexFormat* m_Format = nullptr;
};

BillboardBatchManager& GetBillboardBatchManager();
// Frees the global manager (engine shutdown; also used by tests).
void DestroyBillboardBatchManager();
