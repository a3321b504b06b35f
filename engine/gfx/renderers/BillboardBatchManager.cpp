/*
 * Keeps private copies of billboard assets, packs those with matching materials into shared
 * batches and draws many instances with one call. AddBillboard gives an index into m_Entries, and
 * PrepareForCamera later collects released entries, compares the rest with their assets and sets
 * the camera values. A batch draw runs BeginBatch with a generated material, AddInstance per
 * billboard, then FlushBatch, which expands the instances into the device's dynamic buffer.
 * Changes merely mark materials dirty; GetBatchMaterial and GetTreeBatchMaterial rebuild them on
 * request. Freed entry and batch slots are reused in place, so the indices of the others never
 * shift.
 */
#include "engine/gfx/renderers/BillboardBatchManager.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/QualitySettings.h"
#include "engine/core/Utilities/HashCRC32.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/device/DynamicVBO.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/device/MeshVertexFormat.h"
#include "engine/gfx/mesh/VertexData.h"
#include "engine/gfx/shaders/Shader.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
BillboardBatchManager* gBillboardBatchManager = nullptr;

constexpr const char* kFaceCameraKeyword = "BILLBOARD_FACE_CAMERA_POS";
constexpr uint32_t kBatchMaterialHideFlags = 61;

// "_TreeInfo0" … "_TreeInfo3", "_TreeSize0" … "_TreeSize3", "_ImageTexCoords0" … "_ImageTexCoords31".
struct BillboardPropertyIDs
{
    int32_t treeInfo[4];
    int32_t treeSize[4];
    int32_t imageTexCoords[BillboardBatchManager::kMaxImagesPerBatch];
    int32_t tangent;
    int32_t normal;
    int32_t angle;
};

const BillboardPropertyIDs& PropertyIDs()
{
    // The function-local static looks the names up once, on the first call; later calls return the
    // same table.
    static const BillboardPropertyIDs ids = [] {
        BillboardPropertyIDs out{};
        char name[32];
        for (int j = 0; j < 4; ++j)
        {
            std::snprintf(name, sizeof(name), "_TreeInfo%d", j);
            out.treeInfo[j] = ShaderPropertyName::NameToID(name);
            std::snprintf(name, sizeof(name), "_TreeSize%d", j);
            out.treeSize[j] = ShaderPropertyName::NameToID(name);
        }
        for (int k = 0; k < BillboardBatchManager::kMaxImagesPerBatch; ++k)
        {
            std::snprintf(name, sizeof(name), "_ImageTexCoords%d", k);
            out.imageTexCoords[k] = ShaderPropertyName::NameToID(name);
        }
        out.tangent = ShaderPropertyName::NameToID("_BillboardTangent");
        out.normal = ShaderPropertyName::NameToID("_BillboardNormal");
        out.angle = ShaderPropertyName::NameToID("_CameraXZAngle");
        return out;
    }();
    return ids;
}

bool FaceCameraPosition()
{
    // Without loaded quality settings the answer is false, so the keyword stays off.
    const Nuvra::QualitySettings* quality = Nuvra::GetQualitySettingsIfLoaded();
    return quality != nullptr && quality->GetCurrentLevel().billboardsFaceCameraPosition;
}

Nuvra::Material* ResolveMaterial(int32_t id)
{
    return PPtr<Nuvra::Material>(id).Get();
}

BillboardAsset* ResolveAsset(int32_t id)
{
    return PPtr<BillboardAsset>(id).Get();
}
} // namespace

// Works in two passes, all indices first and then all vertices, both walking the instances in the
// same order so that the running offset matches the vertex positions. With firstVertex 0 and two
// instances of a 6-vertex shape, the second instance's index 2 is written as 8. The caller must
// provide room for the summed index and vertex counts of the instances.
void ExpandBillboardInstances(uint8_t* vertices, uint16_t* indices, int firstVertex, const BillboardData members[4],
                              const BillboardInstance* instances, int count)
{
    int running = firstVertex;
    for (int i = 0; i < count; ++i)
    {
        // The mask keeps the slot inside the four-element array whatever the top byte holds.
        const int slot = int(instances[i].slotWord >> 24) & 3;
        const BillboardData& d = members[slot];
        for (int k = 0; k < d.indexCount; ++k)
            *indices++ = uint16_t(d.indices[k] + running);
        running += d.vertexCount;
    }
    for (int i = 0; i < count; ++i)
    {
        const BillboardInstance& instance = instances[i];
        const BillboardData& d = members[int(instance.slotWord >> 24) & 3];
        for (int v = 0; v < d.vertexCount; ++v)
        {
            float* out = reinterpret_cast<float*>(vertices);
            out[0] = instance.x;
            out[1] = instance.y;
            out[2] = instance.z;
            // Copied as raw bits, because assigning the integer to a float would convert its value
            // and lose the slot byte.
            std::memcpy(&out[3], &instance.slotWord, 4);
            out[4] = d.vertices[v].x;
            out[5] = d.vertices[v].y;
            out[6] = instance.p0;
            out[7] = instance.p1;
            out[8] = instance.p2;
            out[9] = instance.p3;
            vertices += BillboardBatchManager::kVertexStride;
        }
    }
}

// Update compares this value for the live asset with the one stored for the entry to decide
// whether to copy the data again.
uint32_t ComputeBillboardDataChecksum(const BillboardData& data)
{
    uint32_t crc = CRC32Init();
    crc = CRC32Update(crc, &data.width, 4);
    crc = CRC32Update(crc, &data.height, 4);
    crc = CRC32Update(crc, &data.bottom, 4);
    // An empty image array may have a null pointer, so it is not handed to the CRC.
    if (data.imageCount > 0)
        crc = CRC32Update(crc, data.imageTexCoords, size_t(data.imageCount) * sizeof(Vector4f));
    for (int i = 0; i < data.imageCount; ++i)
    {
        // Missing flags are hashed as 0, so an asset with a short flag array gives the same
        // checksum as the entry's copy, which CopyData pads to one flag per image.
        const uint8_t flag = i < data.rotatedCount ? data.rotated[i] : 0;
        crc = CRC32Update(crc, &flag, 1);
    }
    return CRC32Finish(crc);
}

// Stores the colour among the material's saved values (adding it) and in its sheet.
static void SetBatchColor(Nuvra::Material& material, int32_t nameID, const ColorRGBAf& color)
{
    material.GetSavedProperties().m_Colors[nameID] = color;
    material.SetColor(nameID, color);
}

// Writes to the material it is given: the per-billboard colours are added or overwritten with zero
// there. Two materials that differ only in those values therefore get the same hash and can share
// a batch.
uint32_t ComputeBillboardMaterialKey(Nuvra::Material* material)
{
    if (material == nullptr)
        return 0;
    const BillboardPropertyIDs& ids = PropertyIDs();
    const ColorRGBAf zero(0.0f, 0.0f, 0.0f, 0.0f);
    for (int j = 0; j < 4; ++j)
    {
        SetBatchColor(*material, ids.treeInfo[j], zero);
        SetBatchColor(*material, ids.treeSize[j], zero);
    }
    for (int k = 0; k < BillboardBatchManager::kMaxImagesPerBatch; ++k)
        SetBatchColor(*material, ids.imageTexCoords[k], zero);
    return material->ComputeContentHash();
}

BillboardBatchManager::BillboardBatchManager() : m_CameraProperties(kMemRenderer)
{
    // These offsets describe what ExpandBillboardInstances writes: 12 bytes of position, 4 of slot
    // word, 8 of shape vertex and 16 of p0 to p3, together the 40 of kVertexStride. A change to
    // one side needs the same change to the other.
    VertexChannelsLayout layout{};
    layout.channels[kShaderChannelVertex] = {0, 0, kChannelFormatFloat, 3};
    layout.channels[kShaderChannelColor] = {0, 12, kChannelFormatColor, 4};
    layout.channels[kShaderChannelTexCoord0] = {0, 16, kChannelFormatFloat, 2};
    layout.channels[kShaderChannelTexCoord1] = {0, 24, kChannelFormatFloat, 4};
    m_Format = GetMeshVertexFormatManager().GetVertexFormat(layout);
}

BillboardBatchManager::~BillboardBatchManager()
{
    // The generated materials belong to the batches; the source materials the assets refer to are
    // left alone.
    for (Batch& batch : m_Batches)
    {
        DestroySingleObject(batch.material);
        DestroySingleObject(batch.treeMaterial);
    }
}

// Makes the entry independent of the asset's arrays. It leaves entry.checksum alone, so the caller
// has to refresh that, either directly or through AssignToBatch.
void BillboardBatchManager::CopyData(Entry& entry, const BillboardData& source)
{
    entry.imageTexCoords.assign(source.imageTexCoords, source.imageTexCoords + source.imageCount);
    entry.rotated.assign(size_t(source.imageCount), 0);
    for (int i = 0; i < source.imageCount && i < source.rotatedCount; ++i)
        entry.rotated[size_t(i)] = source.rotated[i];
    entry.vertices.assign(source.vertices, source.vertices + source.vertexCount);
    entry.indices.assign(source.indices, source.indices + source.indexCount);
    BillboardData& d = entry.data;
    // The whole view is copied first, then its pointers are moved to the entry's own arrays; in
    // the other order they would point back into the asset. Copying an Entry would likewise leave
    // data aimed at the original's arrays, while moving one keeps the vector buffers and so the
    // pointers.
    d = source;
    d.imageTexCoords = entry.imageTexCoords.data();
    d.rotated = entry.rotated.data();
    d.rotatedCount = source.imageCount;
    d.vertices = entry.vertices.data();
    d.indices = entry.indices.data();
    // Indices past the shape's vertices would read outside it when expanded.
    for (uint16_t& index : entry.indices)
        if (index >= entry.vertices.size())
            index = 0;
    // With no vertices even index 0 is out of range, so nothing may be indexed.
    if (entry.vertices.empty())
        d.indexCount = 0;
}

int BillboardBatchManager::AddBillboard(int32_t assetID)
{
    // ID 0 marks a free entry, so it can never be a real key in the search below.
    if (assetID == 0)
        return -1;
    for (size_t i = 0; i < m_Entries.size(); ++i)
        if (m_Entries[i].asset == assetID)
        {
            // This also revives an entry whose count fell to zero but which CollectUnused has not
            // yet freed.
            ++m_Entries[i].references;
            return int(i);
        }
    int index;
    if (!m_FreeEntries.empty())
    {
        index = m_FreeEntries.back();
        m_FreeEntries.pop_back();
    }
    else
    {
        index = int(m_Entries.size());
        m_Entries.emplace_back();
    }
    // Taken only after emplace_back, which may move the entries and invalidate earlier references.
    Entry& entry = m_Entries[size_t(index)];
    entry = Entry();
    entry.asset = assetID;
    entry.references = 1;
    if (const BillboardAsset* asset = ResolveAsset(assetID))
        CopyData(entry, asset->GetData());
    // A failure here is not fatal: the entry keeps batch -1 and Update tries again.
    AssignToBatch(index);
    return index;
}

void BillboardBatchManager::RemoveBillboard(int index)
{
    // The count stops at zero, and the entry keeps its data and batch place until collection.
    if (ValidEntry(index) && m_Entries[size_t(index)].references > 0)
        --m_Entries[size_t(index)].references;
}

BillboardData BillboardBatchManager::GetEntryData(int index) const
{
    return ValidEntry(index) ? m_Entries[size_t(index)].data : BillboardData();
}

int BillboardBatchManager::GetEntryBatch(int index) const
{
    return ValidEntry(index) ? m_Entries[size_t(index)].batch : -1;
}

int BillboardBatchManager::GetEntryReferences(int index) const
{
    return ValidEntry(index) ? m_Entries[size_t(index)].references : 0;
}

int BillboardBatchManager::GetLiveBatchCount() const
{
    // Freed batches stay in m_Batches for reuse, so this can be lower than GetBatchCount.
    int count = 0;
    for (const Batch& batch : m_Batches)
        count += batch.live ? 1 : 0;
    return count;
}

// Passing -1 as the index finds the first free slot, since empty slots hold -1.
int BillboardBatchManager::MemberSlot(const Batch& batch, int index) const
{
    for (int j = 0; j < kMaxBillboardsPerBatch; ++j)
        if (batch.members[j] == index)
            return j;
    return -1;
}

// Passing -1 as the exception counts every member; passing an entry's index gives the images of
// the others.
int BillboardBatchManager::BatchImageCount(const Batch& batch, int except) const
{
    int images = 0;
    for (int member : batch.members)
        if (member >= 0 && member != except)
            images += m_Entries[size_t(member)].data.imageCount;
    return images;
}

// First fit: takes the first live batch with an equal key, a free slot and enough room for the
// images, otherwise opens a new one. A batch holding 20 images accepts a billboard with 12,
// reaching exactly 32, but not one with 13. On failure the entry's batch is left as it was, so
// callers pass entries that are in no batch.
bool BillboardBatchManager::AssignToBatch(int index)
{
    Entry& entry = m_Entries[size_t(index)];
    Nuvra::Material* material = ResolveMaterial(entry.data.material);
    if (material == nullptr || entry.data.imageCount == 0)
        return false;
    if (entry.data.imageCount > kMaxImagesPerBatch)
    {
        char message[64];
        std::snprintf(message, sizeof(message), "Tree has too many billboard images (max %d).", kMaxImagesPerBatch);
        NUVRA_ERROR_OBJ(message, entry.asset);
        return false;
    }
    const uint32_t key = ComputeBillboardMaterialKey(material);
    int chosen = -1;
    for (size_t b = 0; b < m_Batches.size() && chosen < 0; ++b)
    {
        const Batch& batch = m_Batches[b];
        if (!batch.live || batch.key != key || MemberSlot(batch, -1) < 0)
            continue;
        if (BatchImageCount(batch, -1) + entry.data.imageCount <= kMaxImagesPerBatch)
            chosen = int(b);
    }
    if (chosen < 0)
    {
        if (!m_FreeBatches.empty())
        {
            chosen = m_FreeBatches.back();
            m_FreeBatches.pop_back();
        }
        else
        {
            chosen = int(m_Batches.size());
            m_Batches.emplace_back();
        }
        // A recycled slot starts from defaults: no materials, four empty members and both dirty
        // flags set.
        m_Batches[size_t(chosen)] = Batch();
        m_Batches[size_t(chosen)].live = true;
        m_Batches[size_t(chosen)].key = key;
    }
    Batch& batch = m_Batches[size_t(chosen)];
    batch.materialDirty = batch.treeMaterialDirty = true;
    batch.members[MemberSlot(batch, -1)] = index;
    entry.batch = chosen;
    entry.checksum = ComputeBillboardDataChecksum(entry.data);
    return true;
}

// Empties the entry's slot without shifting the other members, whose slot numbers select their
// shader properties. The entry's data and references stay, so it can be assigned again straight
// away.
void BillboardBatchManager::RemoveFromBatch(int index)
{
    Entry& entry = m_Entries[size_t(index)];
    if (entry.batch >= 0 && size_t(entry.batch) < m_Batches.size())
    {
        Batch& batch = m_Batches[size_t(entry.batch)];
        const int slot = MemberSlot(batch, index);
        if (slot >= 0)
            batch.members[slot] = -1;
        // The last member has left, so the generated materials are destroyed and the batch slot is
        // queued for reuse. Pointers earlier returned by GetBatchMaterial for this batch are dead
        // from here on.
        if (MemberSlot(batch, -1) >= 0 && BatchImageCount(batch, -1) == 0 &&
            batch.members[0] < 0 && batch.members[1] < 0 && batch.members[2] < 0 && batch.members[3] < 0)
        {
            DestroySingleObject(batch.material);
            DestroySingleObject(batch.treeMaterial);
            batch = Batch();
            m_FreeBatches.push_back(entry.batch);
        }
        else
            batch.materialDirty = batch.treeMaterialDirty = true;
    }
    entry.checksum = 0;
    entry.batch = -1;
}

// The material is taken by reference to the batch's pointer, so a newly created one is stored in
// the batch. A rebuild fills the existing object again, and pointers to it stay valid.
void BillboardBatchManager::BuildBatchMaterial(Batch& batch, Nuvra::Material*& material)
{
    if (material == nullptr)
    {
        material = Nuvra::Material::CreateMaterial(nullptr, kBatchMaterialHideFlags);
        if (material == nullptr)
            return;
        material->SetName("BillboardBatchManager Material");
    }
    // Any member can serve as the source, since equal keys mean that the materials agree apart
    // from the per-billboard values; the first occupied slot is used.
    int first = -1;
    for (int member : batch.members)
        if (member >= 0)
        {
            first = member;
            break;
        }
    Nuvra::Material* source = first >= 0 ? ResolveMaterial(m_Entries[size_t(first)].data.material) : nullptr;
    if (source == nullptr)
    {
        // No source material is available, so the generated one is left without a shader.
        material->SetShader(nullptr);
        return;
    }
    // The shader first: giving a shader rebuilds the sheet, which must then take the copied values.
    material->SetShader(source->GetShader());
    // This has to precede the per-billboard colours, because the source carries zeros for them,
    // written by ComputeBillboardMaterialKey, which would overwrite the real ones.
    material->CopyPropertiesFromMaterial(*source);
    const BillboardPropertyIDs& ids = PropertyIDs();
    // Running position in the shared image table; each member's images follow those of the member
    // before.
    int k = 0;
    for (int j = 0; j < kMaxBillboardsPerBatch; ++j)
    {
        if (batch.members[j] < 0)
            continue;
        const BillboardData& d = m_Entries[size_t(batch.members[j])].data;
        const float count = float(d.imageCount);
        // Holds the image count, the images per radian, and the member's first place in the image
        // table. If slot 0 has 8 images and slot 1 has 4, slot 0 gets (8, 1.273, 0) and slot 1
        // gets (4, 0.637, 8).
        SetBatchColor(*material, ids.treeInfo[j], ColorRGBAf(count, 1.0f / (6.2831855f / count), float(k), 0.0f));
        SetBatchColor(*material, ids.treeSize[j], ColorRGBAf(d.width, d.height, d.bottom, 0.0f));
        for (int i = 0; i < d.imageCount && k < kMaxImagesPerBatch; ++i, ++k)
        {
            const Vector4f& r = d.imageTexCoords[i];
            const bool turned = d.rotated[i] != 0;
            // A rotated image is marked by negating the rectangle's z and w, so no extra property
            // is needed for the flag.
            SetBatchColor(*material, ids.imageTexCoords[k], ColorRGBAf(r.x, r.y, turned ? -r.z : r.z, turned ? -r.w : r.w));
        }
    }
    // Replaces the whole keyword set, so the camera keyword can be switched only afterwards.
    material->SetShaderKeywordSet(source->GetShaderKeywordSet());
    if (FaceCameraPosition())
        material->EnableKeyword(kFaceCameraKeyword);
    else
        material->DisableKeyword(kFaceCameraKeyword);
    material->MarkHashesStale();
}

Nuvra::Material* BillboardBatchManager::GetBatchMaterial(int index)
{
    const int b = GetEntryBatch(index);
    if (b < 0)
        return nullptr;
    Batch& batch = m_Batches[size_t(b)];
    // The null test also retries when an earlier creation failed, although the dirty flag was
    // cleared then.
    if (batch.materialDirty || batch.material == nullptr)
    {
        BuildBatchMaterial(batch, batch.material);
        batch.materialDirty = false;
    }
    return batch.material;
}

Nuvra::Material* BillboardBatchManager::GetTreeBatchMaterial(int index)
{
    const int b = GetEntryBatch(index);
    if (b < 0)
        return nullptr;
    Batch& batch = m_Batches[size_t(b)];
    // This material has its own flag, so building the other one does not hide a pending change
    // here.
    if (batch.treeMaterialDirty || batch.treeMaterial == nullptr)
    {
        BuildBatchMaterial(batch, batch.treeMaterial);
        batch.treeMaterialDirty = false;
    }
    return batch.treeMaterial;
}

void BillboardBatchManager::CollectUnused()
{
    for (size_t i = 0; i < m_Entries.size(); ++i)
    {
        Entry& entry = m_Entries[i];
        // Skips slots that are already free; queuing one twice would hand the same index to two
        // assets.
        if (entry.asset == 0 || entry.references != 0)
            continue;
        // Must come before the reset, which would wipe the batch number needed to leave the batch.
        RemoveFromBatch(int(i));
        entry = Entry();
        m_FreeEntries.push_back(int(i));
    }
}

// Brings each live entry in line with its asset, moving it to another batch when it no longer fits
// its present one. References to entries survive the loop because only m_Batches can grow, but
// references to batches do not survive AssignToBatch, hence the continue after each move.
void BillboardBatchManager::Update()
{
    const bool faceCamera = FaceCameraPosition();
    for (size_t i = 0; i < m_Entries.size(); ++i)
    {
        Entry& entry = m_Entries[i];
        if (entry.asset == 0)
            continue;
        const int index = int(i);
        if (entry.batch < 0 && !AssignToBatch(index))
            continue;
        const BillboardAsset* asset = ResolveAsset(entry.asset);
        if (asset == nullptr)
        {
            RemoveFromBatch(index);
            continue;
        }
        Batch& batch = m_Batches[size_t(entry.batch)];
        // True when no other member contributes images, so the batch can be changed without
        // affecting anyone else.
        const bool alone = BatchImageCount(batch, index) == 0;
        const uint32_t key = ComputeBillboardMaterialKey(ResolveMaterial(asset->material));
        if (key != batch.key || faceCamera != m_LastFaceCamera)
        {
            // The other members still rely on the old key, so this entry leaves and looks for a
            // batch again with fresh data.
            if (!alone)
            {
                RemoveFromBatch(index);
                CopyData(entry, asset->GetData());
                AssignToBatch(index);
                continue;
            }
            // A sole member keeps its batch, which simply takes over the new key.
            batch.key = key;
            batch.materialDirty = batch.treeMaterialDirty = true;
        }
        const BillboardData current = asset->GetData();
        // The new image count may overflow the batch. With 20 images from others, growing from 8
        // to 13 would make 33, so the entry moves; growing to 12 makes 32 and stays.
        if (current.imageCount != entry.data.imageCount &&
            BatchImageCount(batch, index) + current.imageCount > kMaxImagesPerBatch)
        {
            RemoveFromBatch(index);
            CopyData(entry, current);
            AssignToBatch(index);
            continue;
        }
        const uint32_t checksum = ComputeBillboardDataChecksum(current);
        if (checksum != entry.checksum)
        {
            Batch& owner = m_Batches[size_t(entry.batch)];
            owner.materialDirty = owner.treeMaterialDirty = true;
            CopyData(entry, current);
            // Stored together with the copy, so the next update sees no difference and leaves the
            // materials clean.
            entry.checksum = checksum;
        }
    }
    // Set after the loop, so that every entry has been compared with the previous setting.
    m_LastFaceCamera = faceCamera;
}

// Derives horizontal axes from the matrix's third column z. For z = (0, 0, 1) the tangent is (-1,
// 0, 0), the normal (0, 0, 1) and the angle atan2(1, 0), about 1.571.
void BillboardBatchManager::SetCameraProperties(const Matrix4x4f& cameraToWorld)
{
    const Vector3f z(cameraToWorld[8], cameraToWorld[9], cameraToWorld[10]);
    Vector3f t(-z.z, 0.0f, z.x);
    const float length2 = t.x * t.x + t.z * t.z;
    // Looking almost straight up or down leaves no usable horizontal direction, and dividing by
    // its length would blow up, so the first column stands in.
    if (length2 <= 0.000001f)
        t = Vector3f(cameraToWorld[0], cameraToWorld[1], cameraToWorld[2]);
    else
        t = t / std::sqrt(length2);
    Vector3f n(t.z, 0.0f, -t.x);
    const float nl = std::sqrt(n.x * n.x + n.z * n.z);
    if (nl > 0.0f)
        n = n / nl;
    // atan2 can be negative, so a full turn is added: z = (0, 0, -1) gives -1.571, which becomes
    // about 4.712.
    float a = std::atan2(-t.x, t.z);
    if (a < 0.0f)
        a += 6.2831855f;
    const BillboardPropertyIDs& ids = PropertyIDs();
    // The block holds these three values only: replacing them empties it of the last camera's.
    const float tangent[4] = {t.x, t.y, t.z, 0.0f};
    const float normal[4] = {n.x, n.y, n.z, 0.0f};
    m_CameraProperties.SetVector(ids.tangent, tangent);
    m_CameraProperties.SetVector(ids.normal, normal);
    m_CameraProperties.SetFloat(ids.angle, a);
    // Comes last, after the three values the hash has to reflect.
    m_CameraProperties.ComputeHash();
}

void BillboardBatchManager::PrepareForCamera(const Matrix4x4f& cameraToWorld)
{
    // Collecting first spares released entries the update and frees their image room for entries
    // that need a batch.
    CollectUnused();
    Update();
    SetCameraProperties(cameraToWorld);
}

void BillboardBatchManager::ApplyProperties(const PropertyBlock* rendererProperties)
{
    GfxDevice& device = GetGfxDevice();
    device.SetShaderProperties(m_CameraProperties);
    if (rendererProperties != nullptr && rendererProperties != &m_CameraProperties)
        device.SetShaderProperties(*rendererProperties);
}

// Finds the live batch that owns the generated material and starts an empty instance list for it.
// On false the earlier batch state is untouched. The channel map is kept by pointer and has to
// live until FlushBatch.
bool BillboardBatchManager::BeginBatch(const Nuvra::Material* material, const ChannelMap& channels)
{
    if (material == nullptr)
        return false;
    for (size_t b = 0; b < m_Batches.size(); ++b)
    {
        const Batch& batch = m_Batches[b];
        if (!batch.live || (batch.material != material && batch.treeMaterial != material))
            continue;
        m_CurrentBatch = int(b);
        m_Channels = &channels;
        m_Instances.clear();
        m_VertexTotal = m_IndexTotal = 0;
        return true;
    }
    return false;
}

bool BillboardBatchManager::AddInstance(int index, float x, float y, float z, float p0, float p1, float p2, float p3)
{
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!ValidEntry(index) || !(p0 > 0.0f) || !(p1 > 0.0f) || m_CurrentBatch < 0)
        return false;
    const Entry& entry = m_Entries[size_t(index)];
    if (entry.batch != m_CurrentBatch)
        return false;
    const int slot = MemberSlot(m_Batches[size_t(m_CurrentBatch)], index);
    m_Instances.push_back(BillboardInstance{x, y, z, uint32_t(slot) << 24, p0, p1, p2, p3});
    // FlushBatch reserves buffer space from these sums but reads the shapes again when expanding,
    // so entries must not be updated between the two.
    m_VertexTotal += entry.data.vertexCount;
    m_IndexTotal += entry.data.indexCount;
    return true;
}

void BillboardBatchManager::MemberData(const Batch& batch, BillboardData out[4]) const
{
    for (int j = 0; j < kMaxBillboardsPerBatch; ++j)
        out[j] = batch.members[j] >= 0 ? m_Entries[size_t(batch.members[j])].data : BillboardData();
}

void BillboardBatchManager::FlushBatch()
{
    // Vertex indices are 16-bit, so a batch totalling more than 65535 vertices is not drawn.
    if (!m_Instances.empty() && m_CurrentBatch >= 0 && m_Channels != nullptr && m_VertexTotal <= 65535)
    {
        BillboardData members[4];
        MemberData(m_Batches[size_t(m_CurrentBatch)], members);
        GfxDevice& device = GetGfxDevice();
        DynamicVBO& buffer = device.GetDynamicVBO();
        DynamicVBOWriteHandle chunk;
        if (buffer.Reserve(kVertexStride, uint32_t(m_VertexTotal), uint32_t(m_IndexTotal), kPrimitiveTriangles, chunk))
        {
            ExpandBillboardInstances(chunk.vertices, chunk.indices, 0, members, m_Instances.data(),
                                     int(m_Instances.size()));
            buffer.Commit(chunk, uint32_t(m_VertexTotal), uint32_t(m_IndexTotal));
            Matrix4x4f identity;
            identity.SetIdentity();
            // Instance positions are already in the vertices, so the world matrix must not move
            // them again.
            device.SetWorldMatrix(identity);
            buffer.Draw(chunk, *m_Channels, GetVertexDeclaration(m_Channels->channelMask));
        }
    }
    // Runs whether or not anything was drawn, so AddInstance refuses further instances until the
    // next BeginBatch.
    m_CurrentBatch = -1;
    m_Channels = nullptr;
    m_Instances.clear();
    m_VertexTotal = m_IndexTotal = 0;
}

// Draws immediately, without touching the current batch or its collected instances, and leaves the
// world matrix as the caller set it.
void BillboardBatchManager::DrawSingle(const ChannelMap& channels, int index, float p0, float p1, float p2, float p3)
{
    if (!ValidEntry(index) || !(p0 > 0.0f) || !(p1 > 0.0f))
        return;
    const Entry& entry = m_Entries[size_t(index)];
    if (entry.data.vertexCount == 0 || entry.data.indexCount == 0)
        return;
    BillboardData members[4];
    members[0] = entry.data;
    const BillboardInstance instance{0.0f, 0.0f, 0.0f, 0u, p0, p1, p2, p3};
    DynamicVBO& buffer = GetGfxDevice().GetDynamicVBO();
    DynamicVBOWriteHandle chunk;
    if (!buffer.Reserve(kVertexStride, uint32_t(entry.data.vertexCount), uint32_t(entry.data.indexCount),
                        kPrimitiveTriangles, chunk))
        return;
    ExpandBillboardInstances(chunk.vertices, chunk.indices, 0, members, &instance, 1);
    buffer.Commit(chunk, uint32_t(entry.data.vertexCount), uint32_t(entry.data.indexCount));
    buffer.Draw(chunk, channels, GetVertexDeclaration(channels.channelMask));
}

VertexDeclaration* BillboardBatchManager::GetVertexDeclaration(uint32_t wantedChannels)
{
    return m_Format != nullptr ? m_Format->GetVertexDeclaration(wantedChannels, nullptr) : nullptr;
}

// Creation is a plain null check without locking, in keeping with main-thread use.
BillboardBatchManager& GetBillboardBatchManager()
{
    if (gBillboardBatchManager == nullptr)
        gBillboardBatchManager = new BillboardBatchManager();
    return *gBillboardBatchManager;
}

void DestroyBillboardBatchManager()
{
    delete gBillboardBatchManager;
    // Clearing the pointer lets a later GetBillboardBatchManager build a new manager, for which
    // indices from the old one mean nothing.
    gBillboardBatchManager = nullptr;
}
