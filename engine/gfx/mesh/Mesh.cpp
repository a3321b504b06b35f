/*
 * Holds a mesh's vertices, indices, bone weights and blend shapes, and keeps device buffers,
 * bounds and collision meshes in step with them. The data sits in reference-counted records that
 * may have other holders, so an editing call first makes its record private, then changes it,
 * raises dirty bits in m_State and notifies a linked list of users. The load step or a later draw
 * uploads what is dirty. Reading a stored mesh ends with a check that submeshes, indices and
 * weights fit the vertices; if they don't, the geometry is emptied.
 */
#include "engine/gfx/mesh/Mesh.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Interfaces/IPhysics.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ObjectRefusals.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Math/Matrix3x3f.h"
#include "engine/core/Math/Vector2f.h"
#include "engine/core/Math/Vector4f.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/core/Math/MathTransfers.h"
#include "engine/gfx/mesh/CompressedMesh.h"
#include "engine/gfx/device/MeshBuffers.h"
#include "engine/gfx/mesh/MeshTransferUtility.h"
#include "engine/gfx/device/MeshChannelData.h"
#include "engine/gfx/device/MeshVertexFormat.h"
#include "engine/serialize/CopySerializedData.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <utility>

// ---- Handles ----

namespace
{
// A free list threaded through the entries themselves. Entry 0 is never handed out, which lets 0
// serve both as the end of the list and as "no handle".
struct MeshHandleTable
{
    std::mutex mutex;
    // Low 24 bits: next free entry (0 = none); high 8 bits: reuse count.
    std::vector<uint32_t> entries{0u};
    uint32_t freeHead = 0;
};

MeshHandleTable& GetMeshHandleTable()
{
    // Created on first use, so it does not depend on the order in which static objects are
    // initialized; the language makes that first call thread-safe.
    static MeshHandleTable table;
    return table;
}
} // namespace

// Reuses the entry freed last, or grows the table when none is free. Returns 0 when another entry
// would no longer fit in 24 bits.
uint32_t AllocateMeshHandle()
{
    MeshHandleTable& table = GetMeshHandleTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    uint32_t handle = table.freeHead;
    if (handle == 0)
    {
        if (table.entries.size() >= 0xFFFFFFu)
            return 0;
        handle = static_cast<uint32_t>(table.entries.size());
        table.entries.push_back(0);
    }
    else
        table.freeHead = table.entries[handle] & 0xFFFFFFu;
    // Clears the link and adds one to the reuse count in the top byte, which wraps after 255: an
    // entry of 0x02000005 becomes 0x03000000. The link has to be moved to freeHead before this
    // line wipes it.
    table.entries[handle] = (table.entries[handle] & 0xFF000000u) + 0x01000000u;
    return handle;
}

// Puts the entry at the head of the free list and keeps its reuse count. A handle must be freed
// once only, since a second call would link the entry to itself; CleanupBeforeDestroy zeroes
// m_MeshHandle for that reason.
void FreeMeshHandle(uint32_t handle)
{
    MeshHandleTable& table = GetMeshHandleTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    if (handle == 0 || handle >= table.entries.size())
        return;
    table.entries[handle] = (table.entries[handle] & 0xFF000000u) | table.freeHead;
    table.freeHead = handle;
}

// ---- Shared data ----

int BlendShapeData::GetChannelIndexByName(const char* name) const
{
    // A linear search by exact name; when two channels share a name, the first one wins.
    for (size_t i = 0; i < channels.size(); ++i)
    {
        if (channels[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

// The arrays refer to one another by position (a shape names a range of vertices, a channel a
// range of frames), so they are emptied together.
void BlendShapeData::Clear()
{
    vertices.clear();
    shapes.clear();
    channels.clear();
    fullWeights.clear();
}

// A fresh record has one empty submesh, the same state that Clear and a refused load go back to.
SharedMeshData::SharedMeshData() : subMeshes(1) {}

// The reference count is not in this list, so the copy starts with a count of its own instead of
// taking over the source's.
SharedMeshData::SharedMeshData(const SharedMeshData& other)
    : indexBuffer(other.indexBuffer), subMeshes(other.subMeshes), bindPose(other.bindPose), skin(other.skin),
      skin2(other.skin2), skin1(other.skin1)
{
    vertexData.CopyWithChannels(other.vertexData, other.vertexData.GetChannelMask());
}

namespace
{
// Uses placement new because the memory comes from the engine's allocator. Its label must match
// the one that is passed to Release for these records.
SharedMeshData* NewSharedMeshData(const SharedMeshData* copyOf)
{
    void* memory = AllocateMemory(sizeof(SharedMeshData), 16, kMemVertexData);
    return copyOf != nullptr ? new (memory) SharedMeshData(*copyOf) : new (memory) SharedMeshData();
}

// Primitives of `count` indices of a topology.
int MeshPrimitiveCount(int topology, uint32_t count)
{
    // A strip of 5 indices counts as 3, degenerate triangles included, and 8 quad indices count as
    // 4, two triangles to a quad. The tests on short strips keep the unsigned subtraction from
    // wrapping.
    switch (topology)
    {
    case kPrimitiveTriangles: return static_cast<int>(count / 3);
    case kPrimitiveTriangleStrip: return count >= 2 ? static_cast<int>(count - 2) : 0;
    case kPrimitiveQuads: return static_cast<int>(count / 4 * 2);
    case kPrimitiveLines: return static_cast<int>(count / 2);
    case kPrimitiveLineStrip: return count >= 1 ? static_cast<int>(count - 1) : 0;
    case kPrimitivePoints: return static_cast<int>(count);
    default: return 0;
    }
}

// Appends the triangles of a strip: degenerate ones skipped, odd ones with the first two swapped.
void AppendStripTriangles(const uint16_t* idx, uint32_t count, std::vector<int32_t>* ints,
                          std::vector<uint16_t>* shorts)
{
    // Written as i + 2 < count because count - 2 would wrap for a strip of fewer than two indices.
    for (uint32_t i = 0; i + 2 < count; ++i)
    {
        uint16_t a = idx[i], b = idx[i + 1];
        const uint16_t c = idx[i + 2];
        if (a == b || a == c || b == c)
            continue;
        // Every second triangle of a strip winds the other way, and the swap turns it round: the
        // strip 0 1 2 3 gives 0 1 2 and 2 1 3. What counts is the position in the strip, so
        // skipped triangles still take part in the alternation.
        if ((i & 1) != 0)
            std::swap(a, b);
        for (uint16_t v : {a, b, c})
        {
            // Exactly one of the two outputs is given; the other one is null.
            if (ints != nullptr)
                ints->push_back(v);
            else
                shorts->push_back(v);
        }
    }
}

// Splits each quad along the diagonal from its first to its third corner: 4 5 6 7 gives 4 5 6 and
// 4 6 7. A tail of fewer than four indices is dropped.
void AppendQuadTriangles(const uint16_t* idx, uint32_t count, std::vector<int32_t>* ints,
                         std::vector<uint16_t>* shorts)
{
    for (uint32_t q = 0; q + 3 < count; q += 4)
    {
        const uint16_t tri[6] = {idx[q], idx[q + 1], idx[q + 2], idx[q], idx[q + 2], idx[q + 3]};
        for (uint16_t v : tri)
        {
            if (ints != nullptr)
                ints->push_back(v);
            else
                shorts->push_back(v);
        }
    }
}

const char* const kOutOfBoundsFormat =
    "Mesh.%s is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array.";

void ReportOutOfBounds(const char* what)
{
    NUVRA_ERROR_MSG(Format(kOutOfBoundsFormat, what).c_str());
}
} // namespace

// Appends a triangle list for each strip or quad submesh behind the existing indices and notes its
// place in the submesh. The original range stays, so either form can be drawn. Positions are kept
// in bytes of 16-bit indices: a list that begins at index 300 is recorded as byte 600.
void ConvertStripsAndQuads(std::vector<uint16_t>& indices, std::vector<SubMesh>& submeshes)
{
    for (SubMesh& sub : submeshes)
    {
        const bool strip = sub.topology == kPrimitiveTriangleStrip && sub.indexCount > 2;
        const bool quads = sub.topology == kPrimitiveQuads && sub.indexCount > 3;
        if (!strip && !quads)
            continue;
        const size_t first = sub.firstByte / 2;
        // A range that reaches past the end of the indices is left unconverted, as copying it
        // would read outside the array.
        if (first + sub.indexCount > indices.size())
            continue;
        const size_t before = indices.size();
        // The source range is copied first: appending may move the array.
        std::vector<uint16_t> source(indices.begin() + static_cast<std::ptrdiff_t>(first),
                                     indices.begin() + static_cast<std::ptrdiff_t>(first + sub.indexCount));
        if (strip)
            AppendStripTriangles(source.data(), sub.indexCount, nullptr, &indices);
        else
            AppendQuadTriangles(source.data(), sub.indexCount, nullptr, &indices);
        sub.triangleFirstByte = static_cast<uint32_t>(2 * before);
        sub.triangleIndexCount = static_cast<uint32_t>(indices.size() - before);
    }
}

// ---- Construction ----

Mesh::Mesh(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode)
{
    // From here until ReleaseSharedData the record exists, which is why the editing methods use
    // m_Shared without a null test.
    m_Shared = NewSharedMeshData(nullptr);
}

// Builds a mesh from raw vertex streams: picks the usable channels, sizes the vertex data once,
// then copies channel by channel. The input passes the same check as a loaded mesh, so
// inconsistent geometry ends up as an empty mesh.
Mesh::Mesh(const VertexChannelsLayout& layout, const std::vector<uint8_t>* streams, const uint32_t* strides,
           int streamCount, uint32_t vertexCount, std::vector<uint16_t> indices, std::vector<SubMesh> submeshes)
    : Mesh()
{
    streamCount = std::clamp(streamCount, 0, kMaxVertexStreams);
    uint32_t masks[kMaxVertexStreams] = {};
    uint32_t present = 0;
    ChannelFormat formats[kShaderChannelCount] = {};
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        const ChannelInfo& info = layout.channels[c];
        if (info.dimension == 0 || info.stream >= streamCount || GetVertexFormatSize(info.format) == 0)
            continue;
        masks[info.stream] |= 1u << c;
        present |= 1u << c;
        formats[c] = {info.format, info.dimension};
    }
    VertexData& data = m_Shared->vertexData;
    data.Resize(vertexCount, present, 0, masks, formats);
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        if ((present & (1u << c)) == 0)
            continue;
        const ChannelInfo& info = layout.channels[c];
        const size_t bytes = static_cast<size_t>(GetVertexFormatSize(info.format)) * info.dimension;
        const std::vector<uint8_t>& source = streams[info.stream];
        StrideIterator dst = data.GetChannelIterator(c, 0);
        for (uint32_t v = 0; v < vertexCount && dst.data != nullptr; ++v)
        {
            // Byte position of the channel in its source stream: with a stride of 32 and an offset
            // of 12, vertex 2 starts at byte 76. Vertices that would read past the end of a short
            // stream are skipped and keep what Resize left there.
            const size_t at = static_cast<size_t>(v) * strides[info.stream] + info.offset;
            if (at + bytes <= source.size())
                std::memcpy(dst.data + static_cast<size_t>(v) * dst.stride, source.data() + at, bytes);
        }
    }
    m_Shared->indexBuffer.resize(indices.size() * 2);
    if (!indices.empty())
        std::memcpy(m_Shared->indexBuffer.data(), indices.data(), indices.size() * 2);
    // An empty list keeps the single default submesh.
    if (!submeshes.empty())
        m_Shared->subMeshes = std::move(submeshes);
    // Checked before the bounds are computed, so that they describe the geometry that was kept.
    if (!ValidateLoadedGeometry())
        ClearGeometryAfterRefusal();
    ComputeBounds();
}

// Covers a mesh that is destroyed without CleanupBeforeDestroy. After a cleanup m_Shared is null
// and the handle 0, so nothing is released a second time.
Mesh::~Mesh()
{
    ReleaseCollisionData();
    if (m_Shapes != nullptr)
        m_Shapes->Release(kMemGeometry);
    if (m_Shared != nullptr)
    {
        FreeGpuBuffers();
        FreeSkinBuffers();
        ReleaseSharedData();
    }
    if (m_MeshHandle != 0)
        FreeMeshHandle(m_MeshHandle);
}

// Gives up this mesh's reference only; the record lives on while another holder has one. The
// pointer is cleared, so a second call does nothing.
void Mesh::ReleaseSharedData()
{
    if (m_Shared == nullptr)
        return;
    m_Shared->Release(kMemVertexData);
    m_Shared = nullptr;
}

void Mesh::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, NamedObject::kClassID, &NamedObject::RegisterClassRecord, "Mesh",
                                 int32_t(sizeof(Mesh)), &ProduceObjectOfClass<Mesh>, false);
}

void Mesh::CleanupBeforeDestroy()
{
    // Sent while the data is still there. The users are unlinked only afterwards, since the
    // message travels along the same list.
    SendToUsers(kOnDidModifyMeshDelete);
    // Each removal moves m_Users.next on, and the loop ends when the head points at itself. A null
    // next means that the list was never used.
    while (m_Users.next != nullptr && m_Users.next != &m_Users)
        RemoveObjectUser(*m_Users.next);
    ReleaseCollisionData();
    FreeGpuBuffers();
    m_Format = nullptr;
    FreeSkinBuffers();
    m_State |= kVerticesDirty | kIndicesDirty;
    ReleaseSharedData();
    if (m_MeshHandle != 0)
        FreeMeshHandle(m_MeshHandle);
    m_MeshHandle = 0;
    NamedObject::CleanupBeforeDestroy();
}

void Mesh::OnAfterLoad(int mode)
{
    NamedObject::OnAfterLoad(mode);
    if (m_Shared == nullptr)
        return;
    // A readable mesh passes false and keeps its data in memory; otherwise the bytes may be
    // dropped once they are uploaded.
    FinishDataUpload(!m_IsReadable);
    // A mesh keeps its handle when it is loaded again. When the table was full the handle is still
    // 0, so the next load asks once more.
    if (m_MeshHandle == 0)
        m_MeshHandle = AllocateMeshHandle();
}

void Mesh::OnAfterLoadThreaded()
{
    if (m_Shared == nullptr)
        return;
    // Cooks the collision meshes the usage flags ask for ahead of their first use. Cooked data
    // that came with the stored mesh has already filled the slots in TransferFields, and those are
    // left alone.
    if ((m_MeshUsageFlags & 4) != 0 && m_TriangleCollisionMesh == nullptr)
        GetTriangleCollisionMesh();
    if ((m_MeshUsageFlags & 2) != 0 && m_ConvexCollisionMesh == nullptr)
        GetConvexCollisionMesh();
}

// Cooked on the first request and then kept. Without a physics module the result is null, and the
// next call tries again.
void* Mesh::GetTriangleCollisionMesh()
{
    IPhysics* physics = GetIPhysics();
    if (m_TriangleCollisionMesh == nullptr && physics != nullptr && m_Shared != nullptr)
        m_TriangleCollisionMesh = physics->CookMesh(*this, 0);
    return m_TriangleCollisionMesh;
}

// Works like the triangle version, with its own slot and with 1 as the second argument of
// CookMesh.
void* Mesh::GetConvexCollisionMesh()
{
    IPhysics* physics = GetIPhysics();
    if (m_ConvexCollisionMesh == nullptr && physics != nullptr && m_Shared != nullptr)
        m_ConvexCollisionMesh = physics->CookMesh(*this, 1);
    return m_ConvexCollisionMesh;
}

void Mesh::ReleaseCollisionData()
{
    IPhysics* physics = GetIPhysics();
    if (physics != nullptr)
    {
        if (m_TriangleCollisionMesh != nullptr)
            physics->ReleaseTriangleMesh(m_TriangleCollisionMesh);
        if (m_ConvexCollisionMesh != nullptr)
            physics->ReleaseConvexMesh(m_ConvexCollisionMesh);
    }
    // Cleared even when there is no physics module to release them to, so that a later request
    // cooks afresh instead of returning an old pointer.
    m_TriangleCollisionMesh = nullptr;
    m_ConvexCollisionMesh = nullptr;
}

// Empty data leaves the slot as it is, so a mesh stored without cooked collision data keeps what
// it has. Otherwise the old object is released first, through the call that matches its kind.
void Mesh::SetCookedCollisionMesh(bool convex, const std::vector<uint8_t>& bytes)
{
    IPhysics* physics = GetIPhysics();
    if (bytes.empty() || physics == nullptr)
        return;
    // A reference to the pointer itself, so that the assignment at the end fills the member.
    void*& slot = convex ? m_ConvexCollisionMesh : m_TriangleCollisionMesh;
    if (slot != nullptr)
    {
        if (convex)
            physics->ReleaseConvexMesh(slot);
        else
            physics->ReleaseTriangleMesh(slot);
    }
    slot = physics->CreateMeshFromCookedData(convex, bytes.data(), bytes.size());
}

// ---- Sharing ----

const BlendShapeData& Mesh::GetBlendShapes() const
{
    // m_Shapes is null for a mesh without blend shapes; this one empty object lets callers loop
    // over the result without a test.
    static const BlendShapeData none;
    return m_Shapes != nullptr ? m_Shapes->shapes : none;
}

// Copy on write: a sole holder gets its shapes in place, otherwise a new record is made, as a copy
// or, when there was none, empty. The old record is released only after the copy, which still
// reads from it.
BlendShapeData& Mesh::GetWritableBlendShapes()
{
    if (m_Shapes == nullptr || m_Shapes->GetRefCount() != 1)
    {
        void* memory = AllocateMemory(sizeof(SharedBlendShapeData), alignof(SharedBlendShapeData), kMemGeometry);
        auto* own = m_Shapes != nullptr ? new (memory) SharedBlendShapeData(*m_Shapes)
                                        : new (memory) SharedBlendShapeData();
        if (m_Shapes != nullptr)
            m_Shapes->Release(kMemGeometry);
        m_Shapes = own;
    }
    return m_Shapes->shapes;
}

// Adds a reference that the caller has to release; null when the mesh has no shapes. While it is
// held, GetWritableBlendShapes finds a count above 1 and copies before the mesh writes.
SharedBlendShapeData* Mesh::TakeBlendShapesReference()
{
    if (m_Shapes != nullptr)
        m_Shapes->AddRef();
    return m_Shapes;
}

void Mesh::ClearBlendShapes()
{
    if (m_Shapes == nullptr)
        return;
    // A holder keeps the shapes it has: the mesh lets go of them rather than copy what it drops.
    if (m_Shapes->GetRefCount() != 1)
    {
        m_Shapes->Release(kMemGeometry);
        m_Shapes = nullptr;
        return;
    }
    m_Shapes->shapes.Clear();
}

// Has to run before a write to the record, so that other holders don't see the change. It may
// replace m_Shared, so pointers and references into the record have to be fetched after the call.
void Mesh::MakeSharedDataPrivate()
{
    if (m_Shared->GetRefCount() == 1)
        return;
    SharedMeshData* copy = NewSharedMeshData(m_Shared);
    m_Shared->Release(kMemVertexData);
    m_Shared = copy;
}

// The caller owes one release for this. CreateGpuBuffers passes its reference back through the
// device's ReleaseSharedMeshData.
SharedMeshData* Mesh::TakeSharedDataReference()
{
    m_Shared->AddRef();
    return m_Shared;
}

// ---- Layout ----

void Mesh::ChooseStreamMasks(uint32_t* masks) const
{
    // Bone weights or blend shapes bring the fixed skinned layout; other meshes keep the streams
    // they have.
    if (!m_Shared->skin.empty() || !GetBlendShapes().channels.empty())
    {
        std::memcpy(masks, kSkinnedStreamMasks, sizeof(kSkinnedStreamMasks));
        return;
    }
    m_Shared->vertexData.GetStreamMasks(masks);
    // Stream 0 takes whatever the other three don't claim, so a channel about to be added already
    // has a place. With 0x18 in stream 1 and nothing in streams 2 and 3, it becomes 0xE7.
    masks[0] = 0xFF & ~(masks[1] | masks[2] | masks[3]);
}

// Reshapes the vertex data in one step. `channels` is the complete set wanted afterwards;
// `resetChannels` are those to be rebuilt in the given formats even when present. With 0x0B
// present, 0x1B wanted and 0x02 reset, the channels 0x12 are added and none is removed.
void Mesh::SetVertexCountAndChannels(uint32_t vertexCount, uint32_t channels, uint32_t resetChannels,
                                     const ChannelFormat* formats, const uint32_t* streamMasks)
{
    VertexData& data = m_Shared->vertexData;
    // Returns before the private copy, so a call that changes nothing does not duplicate a shared
    // record. New formats or stream masks alone do not count as a change: they need a reset
    // channel.
    if (vertexCount == data.GetVertexCount() && resetChannels == 0 && channels == data.GetChannelMask())
        return;
    MakeSharedDataPrivate();
    // Fetched again, because `data` may refer to the record that was just given up.
    VertexData& own = m_Shared->vertexData;
    if (own.HasChannel(kShaderChannelColor) && (resetChannels & (1u << kShaderChannelColor)) != 0 &&
        formats[kShaderChannelColor].format != kChannelFormatColor)
        UnswizzleColors(true);
    const uint32_t current = own.GetChannelMask();
    const uint32_t add = (channels & ~current) | (resetChannels & channels);
    const uint32_t remove = current & ~channels;
    own.Resize(vertexCount, add, remove, streamMasks, formats);
    // Keeps one influence per vertex, with default entries for new ones; a skin of another length
    // would fail ValidateLoadedGeometry.
    if (!m_Shared->skin.empty())
        m_Shared->skin.resize(vertexCount, BoneInfluence{});
    m_State |= kVerticesDirty;
}

// Starts from the formats in use, so that only this channel's entry differs. The channel is also
// passed as reset, which rebuilds it even when it already exists.
void Mesh::SetChannelFormat(int channel, int format, int dimension)
{
    ChannelFormat formats[kShaderChannelCount];
    m_Shared->vertexData.GetChannelFormats(formats);
    formats[channel] = {static_cast<uint8_t>(format), static_cast<uint8_t>(dimension)};
    uint32_t masks[kMaxVertexStreams];
    ChooseStreamMasks(masks);
    SetVertexCountAndChannels(GetVertexCount(), GetAvailableChannels() | (1u << channel), 1u << channel, formats,
                              masks);
}

void Mesh::RemoveChannel(int channel)
{
    if (!m_Shared->vertexData.HasChannel(channel))
        return;
    uint32_t masks[kMaxVertexStreams];
    ChooseStreamMasks(masks);
    SetVertexCountAndChannels(GetVertexCount(), GetAvailableChannels() & ~(1u << channel), 0, kDefaultChannelFormats,
                              masks);
}

void Mesh::SwizzleColorsToDevice(bool)
{
    // Device colour order equals the stored order on this platform: only the state bit follows.
    const VertexData& data = m_Shared->vertexData;
    if (data.HasChannel(kShaderChannelColor) &&
        data.GetChannel(kShaderChannelColor).format == kChannelFormatColor)
        m_State |= kColorsInDeviceOrder;
    else
        m_State &= static_cast<uint8_t>(~kColorsInDeviceOrder);
}

void Mesh::UnswizzleColors(bool)
{
    m_State &= static_cast<uint8_t>(~kColorsInDeviceOrder);
}

// ---- Change tracking ----

void Mesh::MarkChanged(uint32_t channels, bool indices)
{
    if (channels != 0)
        m_State |= kVerticesDirty;
    if (indices)
        m_State |= kIndicesDirty;
    // Bit 0 stands for positions. Only moved vertices or new indices alter the shape from which
    // collision meshes and bone bounds are made. Existing collision meshes are merely marked stale
    // here, while the bone bounds are dropped.
    if ((channels & 1u) != 0 || indices)
    {
        if (m_TriangleCollisionMesh != nullptr || m_ConvexCollisionMesh != nullptr)
            m_CollisionStale = true;
        m_BoneBounds.clear();
    }
    SendToUsers(kOnDidModifyMesh);
}

// Adds the node at the end of a circular list whose head is m_Users, set up on first use. A node
// that is already linked, here or at another mesh, is moved.
void Mesh::AddObjectUser(MeshUserNode& node)
{
    if (node.IsLinked())
        RemoveObjectUser(node);
    if (m_Users.next == nullptr)
        m_Users.next = m_Users.prev = &m_Users;
    node.next = &m_Users;
    // The old tail is read from m_Users.prev twice before the last line overwrites it, so the
    // order of these assignments matters.
    node.prev = m_Users.prev;
    m_Users.prev->next = &node;
    m_Users.prev = &node;
}

// Touches only the node's neighbours, so it works whichever mesh's list the node is in. The null
// links mark it as free, and removing it again does nothing.
void Mesh::RemoveObjectUser(MeshUserNode& node)
{
    if (!node.IsLinked())
        return;
    node.prev->next = node.next;
    node.next->prev = node.prev;
    node.next = node.prev = nullptr;
}

void Mesh::SendToUsers(const MessageIdentifier& message)
{
    if (m_Users.next == nullptr)
        return;
    for (MeshUserNode* node = m_Users.next; node != &m_Users;)
    {
        // Read before the callback runs, since a user may unlink its own node there and so clear
        // its links.
        MeshUserNode* next = node->next;
        if (node->notify != nullptr)
            node->notify(node->owner, message, *this);
        node = next;
    }
}

// ---- Bounds ----

namespace
{
// A box grown one position at a time, kept in six scalars so that the loops hold it in registers.
struct BoundsGrowth
{
    float loX, loY, loZ, hiX, hiY, hiZ;

    // Widens the box by the position stored at p, each axis read straight from the vertex (a NaN
    // coordinate leaves the box as it is).
    void Add(const uint8_t* p)
    {
        float x, y, z;
        std::memcpy(&x, p, 4);
        std::memcpy(&y, p + 4, 4);
        std::memcpy(&z, p + 8, 4);
        // The box value has to be the first argument. std::min and std::max return the first one
        // when the comparison fails, as it does with a NaN; the other way round a NaN would enter
        // the box.
        loX = std::min(loX, x);
        loY = std::min(loY, y);
        loZ = std::min(loZ, z);
        hiX = std::max(hiX, x);
        hiY = std::max(hiY, y);
        hiZ = std::max(hiZ, z);
    }
};
} // namespace

// The mesh box covers each vertex, whether indexed or not, and also each blend shape vertex moved
// by its full offset. The submesh boxes made at the end cover just the indexed positions, without
// shapes.
void Mesh::ComputeBounds()
{
    const VertexData& data = m_Shared->vertexData;
    const uint32_t count = data.GetVertexCount();
    StrideIterator it = GetChannelBegin(kShaderChannelVertex, kChannelFormatFloat, 3);
    // Positions in a format other than float also give a null iterator, and with it a default box.
    if (count == 0 || it.data == nullptr)
        m_LocalAABB = AABB();
    else
    {
        Vector3f lo(std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::infinity());
        // The box starts inside out, with low ends at plus and high ends at minus infinity, so the
        // first position sets both.
        Vector3f hi = -lo;
        auto grow = [&](const Vector3f& p) {
            lo = Vector3f(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
            hi = Vector3f(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
        };
        BoundsGrowth box{lo.x, lo.y, lo.z, hi.x, hi.y, hi.z};
        const uint8_t* position = it.data;
        const size_t stride = it.stride;
        for (uint32_t v = 0; v < count; ++v, position += stride)
            box.Add(position);
        lo = Vector3f(box.loX, box.loY, box.loZ);
        hi = Vector3f(box.hiX, box.hiY, box.hiZ);
        for (const BlendShapeVertex& shape : GetBlendShapes().vertices)
        {
            // A shape entry that names a vertex the mesh does not have is skipped, because its
            // position would lie outside the data.
            if (shape.index >= count)
                continue;
            Vector3f p;
            std::memcpy(&p, it.data + static_cast<size_t>(shape.index) * it.stride, 12);
            grow(p + shape.vertex);
        }
        // The box is kept as centre and half size: x from -1 to 5 gives centre 2 and extent 3.
        m_LocalAABB = AABB((hi + lo) * 0.5f, (hi - lo) * 0.5f);
    }
    for (int i = 0; i < GetSubMeshCount(); ++i)
        ComputeSubMeshBounds(i);
}

void Mesh::ComputeSubMeshBounds(int submesh)
{
    if (submesh < 0 || submesh >= GetSubMeshCount())
        return;
    SubMesh& sub = m_Shared->subMeshes[static_cast<size_t>(submesh)];
    const uint16_t* idx = GetSubMeshIndexData(submesh);
    StrideIterator it = GetChannelBegin(kShaderChannelVertex, kChannelFormatFloat, 3);
    // A submesh with nothing to measure, or whose range runs past the index buffer, gets a default
    // box and no index is read.
    if (sub.indexCount == 0 || idx == nullptr || it.data == nullptr ||
        sub.firstByte / 2 + sub.indexCount > GetIndexCount())
    {
        sub.localAABB = AABB();
        return;
    }
    const float inf = std::numeric_limits<float>::infinity();
    BoundsGrowth box{inf, inf, inf, -inf, -inf, -inf};
    const uint8_t* positions = it.data;
    const size_t stride = it.stride;
    const uint32_t vertexCount = GetVertexCount();
    const uint32_t indexCount = sub.indexCount;
    for (uint32_t i = 0; i < indexCount; ++i)
    {
        const uint32_t vertex = idx[i];
        if (vertex >= vertexCount)
            continue;
        box.Add(positions + static_cast<size_t>(vertex) * stride);
    }
    const Vector3f lo(box.loX, box.loY, box.loZ), hi(box.hiX, box.hiY, box.hiZ);
    sub.localAABB = AABB((hi + lo) * 0.5f, (hi - lo) * 0.5f);
}

// Finds the lowest and highest vertex a submesh uses, and gaps between them count as well: indices
// 7, 3, 9 give first vertex 3 and a count of 7. A submesh without indices gets a count of 0, which
// DrawUtil takes as nothing to draw.
void Mesh::ComputeSubMeshVertexRange(int submesh)
{
    if (submesh < 0 || submesh >= GetSubMeshCount())
        return;
    MakeSharedDataPrivate();
    SubMesh& sub = m_Shared->subMeshes[static_cast<size_t>(submesh)];
    const uint16_t* idx = GetSubMeshIndexData(submesh);
    if (sub.indexCount == 0 || idx == nullptr)
    {
        sub.firstVertex = 0;
        sub.vertexCount = 0;
        return;
    }
    uint16_t lo = 0xFFFF, hi = 0;
    for (uint32_t i = 0; i < sub.indexCount; ++i)
    {
        lo = std::min(lo, idx[i]);
        hi = std::max(hi, idx[i]);
    }
    sub.firstVertex = lo;
    sub.vertexCount = static_cast<uint32_t>(hi - lo) + 1;
}

void Mesh::NotifyBoundsChanged()
{
    SendToUsers(kOnDidModifyMeshBounds);
}

void Mesh::RecalculateBounds()
{
    ComputeBounds();
    NotifyBoundsChanged();
}

// The box holds until something computes bounds again, such as SetVertices with a different vertex
// count.
void Mesh::SetBounds(const AABB& bounds)
{
    m_LocalAABB = bounds;
    NotifyBoundsChanged();
}

// ---- Submeshes ----

const uint16_t* Mesh::GetSubMeshIndexData(int submesh) const
{
    if (submesh < 0 || submesh >= GetSubMeshCount() || m_Shared->indexBuffer.empty())
        return nullptr;
    const SubMesh& sub = m_Shared->subMeshes[static_cast<size_t>(submesh)];
    // Only the start of the range is checked; how many indices may be read from there is not
    // decided here.
    if (sub.firstByte >= m_Shared->indexBuffer.size())
        return nullptr;
    // Clearing the lowest bit keeps the pointer on a 16-bit boundary: a first byte of 7 is read
    // from 6.
    return reinterpret_cast<const uint16_t*>(m_Shared->indexBuffer.data() + (sub.firstByte & ~1u));
}

SubMesh Mesh::GetSubMeshDrawRange(int submesh, bool stripsAsTriangles) const
{
    SubMesh copy = GetSubMesh(submesh);
    // Quads always switch to their triangle list, strips only on request. ConvertStripsAndQuads
    // fills that range during the index upload.
    if ((copy.topology == kPrimitiveTriangleStrip && stripsAsTriangles) || copy.topology == kPrimitiveQuads)
    {
        copy.topology = kPrimitiveTriangles;
        copy.firstByte = copy.triangleFirstByte;
        copy.indexCount = copy.triangleIndexCount;
    }
    return copy;
}

// Strips stay strips whatever the caller passes, as the bool parameter is not used. A submesh that
// does not exist gives a range with no indices and no vertices.
DrawBuffersRange Mesh::GetSubmeshDrawRange(int submesh, bool) const
{
    if (submesh < 0 || submesh >= GetSubMeshCount())
        return DrawBuffersRange{kPrimitiveTriangles, 0, 0, 0, 0, 0, 1};
    const SubMesh sub = GetSubMeshDrawRange(submesh, false);
    return DrawBuffersRange{sub.topology,
                            static_cast<int32_t>(sub.firstByte),
                            static_cast<int32_t>(sub.indexCount),
                            0,
                            static_cast<int32_t>(sub.firstVertex),
                            static_cast<int32_t>(sub.vertexCount),
                            1};
}

int Mesh::CountPrimitives() const
{
    int total = 0;
    for (const SubMesh& sub : m_Shared->subMeshes)
        total += MeshPrimitiveCount(sub.topology, sub.indexCount);
    return total;
}

// ---- Device buffers ----

void Mesh::FreeGpuBuffers()
{
    // Deleting needs the device. Without one the slots are only cleared, so that nobody deletes or
    // binds the old buffers later.
    const bool device = IsGfxDeviceCreated();
    if (m_IndexBuffer != nullptr && device)
        GetGfxDevice().DeleteIndexBuffer(m_IndexBuffer);
    m_IndexBuffer = nullptr;
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        if (m_VertexBuffers[s] != nullptr && device)
            GetGfxDevice().DeleteVertexBuffer(m_VertexBuffers[s]);
        m_VertexBuffers[s] = nullptr;
        m_VertexStrides[s] = 0;
    }
}

void Mesh::FreeSkinBuffers()
{
    const bool device = IsGfxDeviceCreated();
    for (VertexBuffer*& buffer : m_SkinBuffers)
    {
        if (buffer != nullptr && device)
            GetGfxDevice().DeleteVertexBuffer(buffer);
        buffer = nullptr;
    }
}

// Drops what is kept alongside the bone weights, in this object and in the shared record, together
// with the skin buffers. Clearing a vector keeps its memory, hence the shrink_to_fit calls.
void Mesh::ClearSkinCaches()
{
    m_BoneBounds.clear();
    m_Shared->skin2.clear();
    m_Shared->skin2.shrink_to_fit();
    m_Shared->skin1.clear();
    m_Shared->skin1.shrink_to_fit();
    m_LargestBoneIndex = -1;
    FreeSkinBuffers();
}

// Uploads the parts whose dirty bits are set and clears the bits at the end. Without a device the
// bits stay set, so a later call still does the work.
void Mesh::CreateGpuBuffers()
{
    if ((m_State & (kVerticesDirty | kIndicesDirty)) == 0 || !IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    bool convert = false;
    for (const SubMesh& sub : m_Shared->subMeshes)
        convert |= sub.topology == kPrimitiveQuads || sub.topology == kPrimitiveTriangleStrip;
    // The triangle-list ranges are written into the submeshes: other holders keep their copy.
    if (convert && (m_State & kIndicesDirty) != 0)
        MakeSharedDataPrivate();
    // This reference is held over the whole upload and given back through the device. Until that
    // happens, a write to the mesh finds the record shared and copies it first.
    SharedMeshData* shared = TakeSharedDataReference();
    const int usage = (m_State & kDynamicHint) != 0 ? 1 : 0;
    const int mode = (m_State & kSecondDeviceHint) != 0 ? 1 : 0;
    const VertexData& data = shared->vertexData;
    if ((m_State & kVerticesDirty) != 0)
    {
        FreeSkinBuffers();
        for (int s = 0; s < kMaxVertexStreams; ++s)
        {
            const VertexStreamInfo& stream = data.GetStream(s);
            // A stream with no channels, vertices or bytes loses its old buffer in the other
            // branch. GetDrawBuffers walks the slots up to the first null one, so a left-over
            // buffer would be bound.
            if (stream.channelMask != 0 && data.GetVertexCount() >= 1 && data.GetDataPtr() != nullptr)
            {
                if (m_VertexBuffers[s] == nullptr)
                    m_VertexBuffers[s] = device.CreateVertexBuffer();
                if (m_VertexBuffers[s] != nullptr)
                    device.UpdateVertexBuffer(m_VertexBuffers[s], usage, mode,
                                              static_cast<size_t>(stream.stride) * data.GetVertexCount(),
                                              data.GetDataPtr() + stream.offset, 1);
                m_VertexStrides[s] = stream.stride;
            }
            else
            {
                if (m_VertexBuffers[s] != nullptr)
                    device.DeleteVertexBuffer(m_VertexBuffers[s]);
                m_VertexBuffers[s] = nullptr;
                m_VertexStrides[s] = 0;
            }
        }
        // Looked up from the layout just uploaded. GetDrawBuffers gives no buffers while m_Format
        // is null.
        m_Format = GetMeshVertexFormatManager().GetVertexFormat(data.GetLayout());
    }
    if ((m_State & kIndicesDirty) != 0)
    {
        if (shared->indexBuffer.empty())
        {
            if (m_IndexBuffer != nullptr)
                device.DeleteIndexBuffer(m_IndexBuffer);
            m_IndexBuffer = nullptr;
        }
        else
        {
            if (m_IndexBuffer == nullptr)
                m_IndexBuffer = device.CreateIndexBuffer();
            if (m_IndexBuffer != nullptr && convert)
            {
                // The triangle lists are appended to a temporary copy. The device buffer then
                // holds the original indices and the lists, while the mesh's own index buffer
                // keeps the originals alone.
                std::vector<uint16_t> indices(shared->GetIndices(), shared->GetIndices() + shared->GetIndexCount());
                ConvertStripsAndQuads(indices, shared->subMeshes);
                device.UpdateIndexBuffer(m_IndexBuffer, usage, mode, indices.size() * 2, indices.data(), 0);
            }
            else if (m_IndexBuffer != nullptr)
                device.UpdateIndexBuffer(m_IndexBuffer, usage, mode, shared->indexBuffer.size(),
                                         shared->indexBuffer.data(), 1);
        }
    }
    device.ReleaseSharedMeshData(shared);
    m_State &= static_cast<uint8_t>(~(kVerticesDirty | kIndicesDirty));
    FreeSkinBuffers();
}

// Uploads what is pending, then gathers the mesh's vertex streams and those of `extraStreams` into
// one set. Bit 0 of `append` keeps the streams already in `out` and leaves its declaration and
// default streams alone, so a caller can collect several meshes.
bool Mesh::GetDrawBuffers(MeshBuffers& out, uint32_t channels, Mesh* extraStreams, uint32_t append)
{
    // A mesh that is neither readable nor keeps its vertices may have dropped its bytes after the
    // load, so there its dirty bits are not acted on.
    if ((m_IsReadable || m_KeepVertices) && (m_State & (kVerticesDirty | kIndicesDirty)) != 0)
        CreateGpuBuffers();
    if (m_Format == nullptr || GetVertexCount() == 0)
    {
        out = MeshBuffers();
        return false;
    }
    if ((append & 1u) == 0 || out.streamCount == 0)
    {
        out.indexBuffer = m_IndexBuffer;
        out.streamCount = 0;
    }
    auto appendStreams = [&out](const Mesh& mesh) {
        int added = 0;
        // Stops at the first empty slot. The result is the number of streams added, or -1 when the
        // set is already full.
        for (int s = 0; s < kMaxVertexStreams && mesh.m_VertexBuffers[s] != nullptr; ++s)
        {
            if (out.streamCount >= kMaxVertexStreams)
                return -1;
            out.streams[out.streamCount++] =
                VertexStreamSource{mesh.m_VertexBuffers[s], static_cast<uint16_t>(mesh.m_VertexStrides[s]), 0, 0};
            ++added;
        }
        return added;
    };
    if (appendStreams(*this) < 0)
    {
        out = MeshBuffers();
        return false;
    }
    uint32_t available = m_Format->GetAvailableChannels();
    const MeshVertexFormat* secondary = nullptr;
    // The mesh given as its own extra is ignored, since its streams would otherwise be bound
    // twice.
    if (extraStreams != nullptr && extraStreams != this)
    {
        if ((extraStreams->m_IsReadable || extraStreams->m_KeepVertices) &&
            (extraStreams->m_State & (kVerticesDirty | kIndicesDirty)) != 0)
            extraStreams->CreateGpuBuffers();
        const int added = appendStreams(*extraStreams);
        if (added < 0)
        {
            // Own and additional streams together exceed what a draw binds.
            out = MeshBuffers();
            return false;
        }
        if (added > 0 && extraStreams->m_Format != nullptr)
        {
            available |= extraStreams->m_Format->GetAvailableChannels();
            secondary = extraStreams->m_Format;
        }
    }
    if ((append & 1u) == 0)
    {
        // Needs the channels of both meshes together, so it runs only after the additional streams
        // are in.
        AddDefaultVertexStreams(out, static_cast<int>(GetVertexCount()), channels, available);
        out.declaration = m_Format->GetVertexDeclaration(channels, secondary);
    }
    return out.indexBuffer != nullptr || out.streamCount > 0;
}

void Mesh::ConvertUnsupportedChannelFormats()
{
    // Turns half and byte channels into floats where the device lacks those vertex formats.
    // kChannelFormatColor is a format of its own and is not touched.
    const GraphicsCaps& caps = GetGraphicsCaps();
    const VertexData& data = m_Shared->vertexData;
    ChannelFormat formats[kShaderChannelCount];
    data.GetChannelFormats(formats);
    uint32_t reset = 0;
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        if (!data.HasChannel(c))
            continue;
        const int format = formats[c].format;
        if ((format == kChannelFormatFloat16 && !caps.hasHalfVertices) ||
            (format == kChannelFormatByte && !caps.hasByteVertices))
        {
            // Normals come out with three components whatever they had before; other channels keep
            // their dimension.
            formats[c] = {kChannelFormatFloat,
                          static_cast<uint8_t>(c == kShaderChannelNormal ? 3 : formats[c].dimension)};
            reset |= 1u << c;
        }
    }
    if (reset != 0)
    {
        uint32_t masks[kMaxVertexStreams];
        ChooseStreamMasks(masks);
        SetVertexCountAndChannels(GetVertexCount(), GetAvailableChannels(), reset, formats, masks);
    }
    SwizzleColorsToDevice(true);
}

// Converts, uploads and then possibly frees the bytes, in that order: a conversion raises
// kVerticesDirty, so it has to come before the test that starts the upload. The bytes go only when
// the mesh is not readable and has no bone weights, and the two keep flags can each save their
// part.
void Mesh::FinishDataUpload(bool markNotReadable)
{
    if (markNotReadable)
        m_IsReadable = false;
    ClearSkinCaches();
    ConvertUnsupportedChannelFormats();
    if ((m_State & (kVerticesDirty | kIndicesDirty)) != 0)
        CreateGpuBuffers();
    if (m_IsReadable || !m_Shared->skin.empty())
        return;
    // Other holders of the record keep their vertices and indices; only this mesh's own copy is
    // emptied.
    MakeSharedDataPrivate();
    // The layout stays, since GetDrawBuffers still asks for the vertex count when the bytes are
    // gone.
    if (!m_KeepVertices)
        m_Shared->vertexData.ReleaseBytesKeepLayout();
    if (!m_KeepIndices)
    {
        m_Shared->indexBuffer.clear();
        m_Shared->indexBuffer.shrink_to_fit();
    }
}

// ---- Channel access ----

void Mesh::GetChannelInfo(MeshChannelData& out) const
{
    out = MeshChannelData();
    const VertexData& data = m_Shared->vertexData;
    out.channels = data.GetLayout();
    out.vertexCount = data.GetVertexCount();
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        const VertexStreamInfo& stream = data.GetStream(s);
        if (stream.channelMask == 0 || data.GetDataPtr() == nullptr)
            continue;
        // Points into the mesh's own bytes, so it holds only until the vertex data next changes.
        out.streams[s] = data.GetDataPtr() + stream.offset;
        out.strides[s] = stream.stride;
    }
}

// The format must match exactly and the dimension must be at least the one asked for, so a caller
// can read or write that many components per vertex without looking further. Otherwise the data
// pointer is null.
StrideIterator Mesh::GetChannelBegin(int channel, int format, int dimension) const
{
    const VertexData& data = m_Shared->vertexData;
    if (channel < 0 || channel >= kShaderChannelCount || !data.HasChannel(channel) ||
        data.GetChannel(channel).format != format || data.GetChannel(channel).dimension < dimension)
        return {nullptr, 0};
    return data.GetChannelIterator(channel, 0);
}

StrideIterator Mesh::GetChannelEnd(int channel, int format, int dimension) const
{
    StrideIterator begin = GetChannelBegin(channel, format, dimension);
    if (begin.data == nullptr)
        return begin;
    return m_Shared->vertexData.GetChannelIterator(channel, GetVertexCount());
}

namespace
{
// Wraps the caller's array as vertex data with a single channel, so that CopyChannelsTo writes
// straight into it. The array needs room for the mesh's vertex count; it is left untouched when
// the channel or the bytes are absent.
void CopyChannelOut(const VertexData& data, int channel, void* out, int format, int dimension)
{
    if (!data.HasChannel(channel) || data.GetDataPtr() == nullptr)
        return;
    VertexData wrapped;
    wrapped.WrapChannelArray(out, data.GetVertexCount(), channel, format, dimension);
    data.CopyChannelsTo(data.GetVertexCount(), 1u << channel, wrapped);
}
} // namespace

void Mesh::CopyPositionsOut(Vector3f* out) const
{
    CopyChannelOut(m_Shared->vertexData, kShaderChannelVertex, out, kChannelFormatFloat, 3);
}

void Mesh::CopyColors32Out(ColorRGBA32* out) const
{
    CopyChannelOut(m_Shared->vertexData, kShaderChannelColor, out, kChannelFormatColor, 4);
}

void Mesh::CopyColorsOut(ColorRGBAf* out) const
{
    const VertexData& data = m_Shared->vertexData;
    // Byte colours are copied out as bytes and converted one at a time; colours in other formats
    // take the direct copy below.
    if (data.HasChannel(kShaderChannelColor) && data.GetChannel(kShaderChannelColor).format == kChannelFormatColor)
    {
        std::vector<ColorRGBA32> bytes(data.GetVertexCount());
        CopyColors32Out(bytes.data());
        for (size_t i = 0; i < bytes.size(); ++i)
            out[i] = bytes[i].ToColorRGBAf();
        return;
    }
    CopyChannelOut(data, kShaderChannelColor, out, kChannelFormatFloat, 4);
}

void Mesh::CopyUvOut(int uvChannel, int components, float* out) const
{
    if (uvChannel < 0 || uvChannel > 3 || components < 1 || components > 4)
        return;
    CopyChannelOut(m_Shared->vertexData, kShaderChannelTexCoord0 + uvChannel, out, kChannelFormatFloat, components);
}

// Swaps the two bytes of each 16-bit index, for data stored in the other byte order: bytes 01 02
// become 02 01. A single byte left over at the end is not touched.
void Mesh::ByteSwapIndices()
{
    std::vector<uint8_t>& bytes = m_Shared->indexBuffer;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        std::swap(bytes[i], bytes[i + 1]);
}

// ---- Editing ----

void Mesh::SetChannelFromFloats(int channel, const void* values, int format, int dimension, uint32_t count)
{
    // Despite the method's name the values may be in other formats: they are read as tightly
    // packed elements of `format`, and SetColors32 passes byte colours. A count of 0 just makes
    // sure that the channel exists.
    ChannelFormat formats[kShaderChannelCount];
    std::memcpy(formats, kDefaultChannelFormats, sizeof(formats));
    formats[channel] = {static_cast<uint8_t>(format), static_cast<uint8_t>(dimension)};
    uint32_t masks[kMaxVertexStreams];
    ChooseStreamMasks(masks);
    const VertexData& data = m_Shared->vertexData;
    // A channel that already has this format and dimension is overwritten in place; otherwise it
    // is added or rebuilt first.
    const bool same = data.HasChannel(channel) && data.GetChannel(channel).format == format &&
                      data.GetChannel(channel).dimension == dimension;
    if (!same)
        SetVertexCountAndChannels(GetVertexCount(), GetAvailableChannels() | (1u << channel), 1u << channel, formats,
                                  masks);
    StrideIterator it = m_Shared->vertexData.GetChannelIterator(channel, 0);
    const size_t bytes = static_cast<size_t>(GetVertexFormatSize(format)) * dimension;
    if (it.data == nullptr || count == 0)
        return;
    // The count is not compared with the vertex count here; callers do that, or have just sized
    // the mesh to it.
    CopyStrided(it.data, static_cast<size_t>(it.stride), static_cast<const uint8_t*>(values), bytes, bytes, count);
}

// Refuses to drop vertices that an index still uses, and checks this before anything changes. A
// new count resizes the other channels too. Bounds are computed again only when the count changes,
// so moving vertices in place keeps the old box until RecalculateBounds is called.
void Mesh::SetVertices(const Vector3f* positions, uint32_t count)
{
    if (count > kMaxVertices)
    {
        NUVRA_ERROR_OBJ("Mesh.vertices is too large. A mesh may not have more than 65000 vertices.", GetInstanceID());
        return;
    }
    const uint32_t oldCount = GetVertexCount();
    if (count < oldCount)
    {
        const uint16_t* idx = m_Shared->GetIndices();
        for (uint32_t i = 0; i < GetIndexCount(); ++i)
        {
            if (idx[i] >= count)
            {
                NUVRA_ERROR_OBJ("Mesh.vertices is too small. The supplied vertex array has less vertices than are "
                                "referenced by the triangles array.",
                                GetInstanceID());
                return;
            }
        }
    }
    MakeSharedDataPrivate();
    if (count != oldCount)
    {
        uint32_t masks[kMaxVertexStreams];
        ChooseStreamMasks(masks);
        SetVertexCountAndChannels(count, GetAvailableChannels() | 1u, 0, kDefaultChannelFormats, masks);
        const uint32_t others = GetAvailableChannels() & ~1u;
        // The caller supplies positions only, so the other channels of the added vertices are
        // filled here. Growing from 10 to 15 vertices fills 5, starting at vertex 10.
        if (oldCount != 0 && count > oldCount && others != 0)
            m_Shared->vertexData.FillNewVertices(oldCount, count - oldCount, others);
    }
    // A null array with a count sizes the mesh and makes sure of a float position channel, but
    // writes no values.
    if (positions != nullptr && count > 0)
        SetChannelFromFloats(kShaderChannelVertex, positions, kChannelFormatFloat, 3, count);
    else if (count > 0)
        SetChannelFromFloats(kShaderChannelVertex, nullptr, kChannelFormatFloat, 3, 0);
    MarkChanged(1u, false);
    if (count != oldCount)
        RecalculateBounds();
}

// A null or empty array removes the channel; otherwise there must be one normal per vertex, or the
// call is reported and the normals stay as they were.
void Mesh::SetNormals(const Vector3f* normals, uint32_t count)
{
    MakeSharedDataPrivate();
    if (normals != nullptr && count != 0)
    {
        if (count != GetVertexCount())
        {
            ReportOutOfBounds("normals");
            return;
        }
        SetChannelFromFloats(kShaderChannelNormal, normals, kChannelFormatFloat, 3, count);
    }
    else
        RemoveChannel(kShaderChannelNormal);
    // Normals don't alter the shape, so collision meshes and bone bounds stay valid: the dirty bit
    // and the message are enough.
    m_State |= kVerticesDirty;
    SendToUsers(kOnDidModifyMesh);
}

// Follows SetNormals, with four floats per tangent.
void Mesh::SetTangents(const Vector4f* tangents, uint32_t count)
{
    MakeSharedDataPrivate();
    if (tangents != nullptr && count != 0)
    {
        if (count != GetVertexCount())
        {
            ReportOutOfBounds("tangents");
            return;
        }
        SetChannelFromFloats(kShaderChannelTangent, tangents, kChannelFormatFloat, 4, count);
    }
    else
        RemoveChannel(kShaderChannelTangent);
    m_State |= kVerticesDirty;
    SendToUsers(kOnDidModifyMesh);
}

void Mesh::SetUvChannel(int uvChannel, const float* values, int components, uint32_t count)
{
    if (uvChannel < 0 || uvChannel > 3 || components < 1 || components > 4)
        return;
    // Bad channel numbers and component counts have returned by now, so they don't cost the copy
    // of a shared record.
    MakeSharedDataPrivate();
    const int channel = kShaderChannelTexCoord0 + uvChannel;
    if (values == nullptr || count == 0)
    {
        RemoveChannel(channel);
        MarkChanged(1u << channel, false);
        return;
    }
    if (count != GetVertexCount())
    {
        // The second channel is reported as uv2, the other three as uv.
        ReportOutOfBounds(uvChannel == 1 ? "uv2" : "uv");
        return;
    }
    SetChannelFromFloats(channel, values, kChannelFormatFloat, components, count);
    MarkChanged(1u << channel, false);
}

void Mesh::SetUv(int uvChannel, const Vector2f* values, uint32_t count)
{
    SetUvChannel(uvChannel, reinterpret_cast<const float*>(values), 2, count);
}

void Mesh::SetColors32(const ColorRGBA32* colors, uint32_t count)
{
    MakeSharedDataPrivate();
    if (colors == nullptr || count == 0)
    {
        RemoveChannel(kShaderChannelColor);
        m_State |= kVerticesDirty;
        SendToUsers(kOnDidModifyMesh);
        // The device order bit describes a byte colour channel, so it goes when the channel does.
        m_State &= static_cast<uint8_t>(~kColorsInDeviceOrder);
        return;
    }
    if (count != GetVertexCount())
    {
        ReportOutOfBounds("colors");
        return;
    }
    SetChannelFromFloats(kShaderChannelColor, colors, kChannelFormatColor, 4, count);
    m_State |= kColorsInDeviceOrder | kVerticesDirty;
    SendToUsers(kOnDidModifyMesh);
}

void Mesh::SetColors(const ColorRGBAf* colors, uint32_t count)
{
    MakeSharedDataPrivate();
    if (colors == nullptr || count == 0)
    {
        SetColors32(nullptr, 0);
        return;
    }
    if (count != GetVertexCount())
    {
        ReportOutOfBounds("colors");
        return;
    }
    // Makes the channel float before the copy, so SetChannelFromFloats finds the format it wants
    // and only writes values. The device order bit belongs to byte colours and is cleared with the
    // change.
    SetChannelFormat(kShaderChannelColor, kChannelFormatFloat, 4);
    m_State &= static_cast<uint8_t>(~kColorsInDeviceOrder);
    SetChannelFromFloats(kShaderChannelColor, colors, kChannelFormatFloat, 4, count);
    m_State |= kVerticesDirty;
    SendToUsers(kOnDidModifyMesh);
}

// Submeshes are taken to lie in the index buffer in array order. Shrinking therefore cuts the
// buffer where the first dropped submesh begins, and added submeshes are empty and start at its
// end. A count of 0 removes all of the indices.
void Mesh::SetSubMeshCount(int count, bool recomputeBounds)
{
    if (count < 0)
        return;
    MakeSharedDataPrivate();
    std::vector<SubMesh>& subs = m_Shared->subMeshes;
    const size_t n = static_cast<size_t>(count);
    if (count == 0)
    {
        m_Shared->indexBuffer.clear();
        subs.clear();
    }
    else if (n < subs.size())
    {
        // The smaller of the two sizes is used, so a submesh that starts past the end cannot make
        // the buffer grow.
        m_Shared->indexBuffer.resize(std::min<size_t>(subs[n].firstByte, m_Shared->indexBuffer.size()));
        subs.resize(n);
    }
    else if (n > subs.size())
    {
        SubMesh added;
        added.firstByte = static_cast<uint32_t>(m_Shared->indexBuffer.size());
        subs.resize(n, added);
        if (recomputeBounds)
            RecalculateBounds();
    }
}

// Opens or closes a gap in the common index buffer so that the submesh has room for exactly
// `count` indices. When submesh 0 goes from 6 to 9 indices, 6 bytes are inserted at byte 12 and
// submesh 1 moves to byte 18.
void Mesh::ResizeSubMeshIndices(int submesh, uint32_t count, const void* indices, int topology, uint32_t options)
{
    std::vector<SubMesh>& subs = m_Shared->subMeshes;
    std::vector<uint8_t>& bytes = m_Shared->indexBuffer;
    SubMesh& sub = subs[static_cast<size_t>(submesh)];
    // Start and old length are both limited to the buffer, so the iterators for insert and erase
    // stay inside it.
    const size_t start = std::min<size_t>(sub.firstByte, bytes.size());
    const size_t oldBytes = std::min<size_t>(static_cast<size_t>(sub.indexCount) * 2, bytes.size() - start);
    const size_t newBytes = static_cast<size_t>(count) * 2;
    if (newBytes > oldBytes)
        bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(start + oldBytes), newBytes - oldBytes, 0);
    else if (newBytes < oldBytes)
        bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(start + newBytes),
                    bytes.begin() + static_cast<std::ptrdiff_t>(start + oldBytes));
    sub.firstByte = static_cast<uint32_t>(start);
    sub.indexCount = count;
    sub.topology = topology;
    // Puts the later submeshes end to end behind this one. Each start depends on the one before
    // it, so the loop has to run upwards.
    for (size_t i = static_cast<size_t>(submesh) + 1; i < subs.size(); ++i)
        subs[i].firstByte = subs[i - 1].firstByte + 2 * subs[i - 1].indexCount;
    if ((options & kDontCheckIndices) != 0 || indices == nullptr)
        return;
    // Taken only now, because the insert above may have moved the buffer.
    uint16_t* out = reinterpret_cast<uint16_t*>(bytes.data() + start);
    for (uint32_t i = 0; i < count; ++i)
        out[i] = (options & kIndices16) != 0 ? static_cast<const uint16_t*>(indices)[i]
                                              : static_cast<uint16_t>(static_cast<const int32_t*>(indices)[i]);
}

// Checks the input before it touches the indices, so a false return leaves the submesh as it was.
// Then it resizes the range and brings the submesh's vertex range, its box and the mesh's users up
// to date.
bool Mesh::SetSubMeshIndicesWithOptions(const void* indices, uint32_t count, int submesh, int topology,
                                        uint32_t options)
{
    MakeSharedDataPrivate();
    if (indices == nullptr && count != 0 && (options & kDontCheckIndices) == 0)
    {
        NUVRA_ERROR_OBJ("failed setting triangles. triangles is NULL", GetInstanceID());
        return false;
    }
    if (submesh < 0 || submesh >= GetSubMeshCount())
    {
        NUVRA_ERROR_OBJ("Failed setting triangles. Submesh index is out of bounds.", GetInstanceID());
        return false;
    }
    if (topology == kPrimitiveTriangles && count % 3 != 0)
    {
        NUVRA_ERROR_OBJ("Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.",
                        GetInstanceID());
        return false;
    }
    if (topology < kPrimitiveTriangles || topology > kPrimitivePoints)
        return false;
    if ((options & kDontCheckIndices) == 0)
    {
        const uint32_t vertices = GetVertexCount();
        for (uint32_t i = 0; i < count; ++i)
        {
            // 64 bits hold both index widths, the sign included, so one comparison serves them
            // both.
            const int64_t index = (options & kIndices16) != 0 ? static_cast<const uint16_t*>(indices)[i]
                                                              : static_cast<const int32_t*>(indices)[i];
            // Negative 32-bit indices are out of bounds as well.
            if (index < 0 || index >= static_cast<int64_t>(vertices))
            {
                NUVRA_ERROR_OBJ(Format("Failed setting triangles. Some indices are referencing out of bounds "
                                       "vertices. IndexCount: %d, VertexCount: %d",
                                       static_cast<int>(count), static_cast<int>(vertices))
                                    .c_str(),
                                GetInstanceID());
                return false;
            }
        }
    }
    ResizeSubMeshIndices(submesh, count, indices, topology, options);
    // Submesh 0 can take over the whole mesh's vertex range and box, which saves scanning its
    // indices. For other submeshes the option changes nothing.
    if ((options & kUseMeshVertexRange) != 0 && submesh == 0)
    {
        SubMesh& sub = m_Shared->subMeshes[0];
        sub.firstVertex = 0;
        sub.vertexCount = GetVertexCount();
        sub.localAABB = m_LocalAABB;
    }
    else
    {
        ComputeSubMeshVertexRange(submesh);
        if ((options & kDontComputeBounds) == 0)
        {
            ComputeSubMeshBounds(submesh);
            NotifyBoundsChanged();
        }
    }
    // MarkChanged marks collision data stale only when a collision mesh exists; this option does
    // it regardless.
    if ((options & kMarkCollisionStale) != 0)
        m_CollisionStale = true;
    MarkChanged(0, true);
    return true;
}

// Appends to `out` without clearing it, with strips and quads turned into triangles. Returns 1 for
// a submesh that does not exist, 4 for one made of lines or points, and 8 otherwise, even when
// there were no indices to add. AddSubMeshTrianglesChecked turns 1 and 4 into messages.
int Mesh::GetSubMeshTriangles(std::vector<int32_t>& out, int submesh) const
{
    if (submesh < 0 || submesh >= GetSubMeshCount())
        return 1;
    const SubMesh& sub = GetSubMesh(submesh);
    // Relies on the order of the topology values: from kPrimitiveLines up there are no triangles.
    if (sub.topology >= kPrimitiveLines)
        return 4;
    const uint16_t* idx = GetSubMeshIndexData(submesh);
    if (idx == nullptr)
        return 8;
    // Limits the count to what the buffer holds from the submesh's start. The null test above has
    // shown that the start lies inside the buffer, so the subtraction does not wrap.
    const uint32_t count = std::min<uint32_t>(sub.indexCount, GetIndexCount() - sub.firstByte / 2);
    if (sub.topology == kPrimitiveTriangles)
        out.insert(out.end(), idx, idx + count);
    else if (sub.topology == kPrimitiveQuads)
        AppendQuadTriangles(idx, count, &out, nullptr);
    else if (sub.topology == kPrimitiveTriangleStrip)
        AppendStripTriangles(idx, count, &out, nullptr);
    return 8;
}

void Mesh::AddSubMeshTrianglesChecked(std::vector<int32_t>& out, int submesh) const
{
    const int result = GetSubMeshTriangles(out, submesh);
    if (result == 4)
        NUVRA_ERROR_OBJ("Failed getting triangles. Submesh topology is lines or points.", GetInstanceID());
    else if (result == 1)
        NUVRA_ERROR_OBJ("Failed getting triangles. Submesh index is out of bounds.", GetInstanceID());
}

void Mesh::GetTriangles(std::vector<int32_t>& out, int submesh) const
{
    out.clear();
    AddSubMeshTrianglesChecked(out, submesh);
}

void Mesh::GetAllTriangles(std::vector<int32_t>& out) const
{
    out.clear();
    // Lists follow in submesh order. A submesh of lines or points is reported and adds nothing,
    // and the rest still follow.
    for (int i = 0; i < GetSubMeshCount(); ++i)
        AddSubMeshTrianglesChecked(out, i);
}

// Gives the indices as stored, in the submesh's own topology, without a copy; the pointer holds
// only until the index buffer changes. On failure the count is 0 and the result null.
const uint16_t* Mesh::GetSubMeshIndices(int submesh, uint32_t& count) const
{
    count = 0;
    if (submesh < 0 || submesh >= GetSubMeshCount())
    {
        NUVRA_ERROR_OBJ("Failed getting indices. Submesh index is out of bounds.", GetInstanceID());
        return nullptr;
    }
    const uint16_t* idx = GetSubMeshIndexData(submesh);
    if (idx == nullptr)
        return nullptr;
    const SubMesh& sub = GetSubMesh(submesh);
    count = std::min<uint32_t>(sub.indexCount, GetIndexCount() - sub.firstByte / 2);
    return idx;
}

void Mesh::GetIndices(std::vector<int32_t>& out, int submesh) const
{
    uint32_t count = 0;
    const uint16_t* idx = GetSubMeshIndices(submesh, count);
    // On failure this is an empty range from a null pointer, which simply clears the output.
    out.assign(idx, idx + count);
}

// A count of 0 removes the weights; otherwise there must be exactly one entry per vertex. The
// caches are cleared before that check, so a refused call keeps the weights but still drops the
// data kept alongside them.
bool Mesh::SetBoneWeights(const BoneInfluence* weights, uint32_t count)
{
    MakeSharedDataPrivate();
    ClearSkinCaches();
    if (count != 0)
    {
        if (count != GetVertexCount() || weights == nullptr)
        {
            NUVRA_ERROR_OBJ("Mesh.boneWeights is out of bounds. The supplied array needs to be the same size as the "
                            "Mesh.vertices array.",
                            GetInstanceID());
            return false;
        }
        m_Shared->skin.assign(weights, weights + count);
        SendToUsers(kOnDidModifyMesh);
    }
    else
    {
        m_Shared->skin.clear();
        m_Shared->skin.shrink_to_fit();
    }
    ConvertUnsupportedChannelFormats();
    return true;
}

void Mesh::SetBindposes(const Matrix4x4f* matrices, uint32_t count)
{
    MakeSharedDataPrivate();
    if (count != m_Shared->bindPose.size())
        m_BoneBounds.clear();
    // A null pointer with a count would form a range over nothing; the zero makes it an empty one,
    // which clears the bind poses.
    if (matrices == nullptr)
        count = 0;
    m_Shared->bindPose.assign(matrices, matrices + count);
}

// Adds up the face normals at each vertex and scales the sums to length 1. Vertices are not
// matched by position, so a seam made of doubled vertices stays a hard edge, and a vertex without
// triangles gets a zero normal.
void Mesh::RecalculateNormals()
{
    MakeSharedDataPrivate();
    const uint32_t count = GetVertexCount();
    if (count != 0)
    {
        const VertexData& data = m_Shared->vertexData;
        const bool hasNormals = data.HasChannel(kShaderChannelNormal) &&
                                data.GetChannel(kShaderChannelNormal).format == kChannelFormatFloat &&
                                data.GetChannel(kShaderChannelNormal).dimension == 3;
        if (!hasNormals)
        {
            ChannelFormat formats[kShaderChannelCount];
            std::memcpy(formats, kDefaultChannelFormats, sizeof(formats));
            uint32_t masks[kMaxVertexStreams];
            ChooseStreamMasks(masks);
            // The mask 3 asks for positions and normals, and the reset mask 2 rebuilds the normals
            // alone in their default format.
            SetVertexCountAndChannels(count, GetAvailableChannels() | 3u, 2u, formats, masks);
        }
        std::vector<int32_t> triangles;
        GetAllTriangles(triangles);
        std::vector<Vector3f> positions(count);
        CopyPositionsOut(positions.data());
        std::vector<Vector3f> normals(count, Vector3f(0, 0, 0));
        for (size_t t = 0; t + 2 < triangles.size(); t += 3)
        {
            const uint32_t i0 = static_cast<uint32_t>(triangles[t]), i1 = static_cast<uint32_t>(triangles[t + 1]),
                           i2 = static_cast<uint32_t>(triangles[t + 2]);
            if (i0 >= count || i1 >= count || i2 >= count)
                continue;
            // The cross product is left at its own length, twice the triangle's area, so large
            // triangles count for more: one with legs 2 and 3 at a right angle adds a vector of
            // length 6.
            const Vector3f n = Cross(positions[i1] - positions[i0], positions[i2] - positions[i0]);
            normals[i0] += n;
            normals[i1] += n;
            normals[i2] += n;
        }
        for (Vector3f& n : normals)
        {
            const float length = Magnitude(n);
            // The test avoids a division by zero when nothing was added or the sum cancels out.
            n = length > 0.0f ? n / length : Vector3f(0, 0, 0);
        }
        SetChannelFromFloats(kShaderChannelNormal, normals.data(), kChannelFormatFloat, 3, count);
    }
    m_State |= kVerticesDirty;
    SendToUsers(kOnDidModifyMesh);
}

void Mesh::Clear(bool keepLayout)
{
    if (m_Shared->GetRefCount() != 1)
    {
        // Another holder keeps the current data: this mesh's own record starts with what the
        // clear keeps (the bind poses, the skin until the stream masks are chosen, the vertex
        // layout without vertices) in place of a copy of everything it drops.
        SharedMeshData* own = NewSharedMeshData(nullptr);
        const VertexData& data = m_Shared->vertexData;
        uint32_t masks[kMaxVertexStreams];
        ChannelFormat formats[kShaderChannelCount];
        data.GetStreamMasks(masks);
        data.GetChannelFormats(formats);
        own->vertexData.BuildLayout(data.GetVertexCount(), data.GetChannelMask(), 0, masks, formats);
        own->bindPose = m_Shared->bindPose;
        own->skin = m_Shared->skin;
        m_Shared->Release(kMemVertexData);
        m_Shared = own;
    }
    // Read before the layout is dropped, so that MarkChanged at the end still hears of the
    // channels that went away.
    const uint32_t before = GetAvailableChannels();
    m_Shared->subMeshes.assign(1, SubMesh());
    ClearBlendShapes();
    m_Shared->indexBuffer.clear();
    if (GetVertexCount() != 0)
    {
        if (keepLayout)
        {
            uint32_t masks[kMaxVertexStreams];
            ChooseStreamMasks(masks);
            SetVertexCountAndChannels(0, GetAvailableChannels(), 0, kDefaultChannelFormats, masks);
        }
        else
        {
            // After the swap the old vertex data belongs to the local object and is freed at the
            // end of this block.
            VertexData empty;
            m_Shared->vertexData.Swap(empty);
            m_State |= kVerticesDirty;
        }
    }
    // Cleared only after the stream masks are chosen, since ChooseStreamMasks looks at the
    // weights.
    m_Shared->skin.clear();
    m_State &= static_cast<uint8_t>(~kColorsInDeviceOrder);
    ClearSkinCaches();
    MarkChanged(before, true);
}

void Mesh::AssignTransformedCopy(Mesh& source, const Matrix4x4f& matrix)
{
    MakeSharedDataPrivate();
    // After the private copy no other mesh shares this record, so equal pointers mean that the
    // source is this very mesh. There is nothing to copy then, and the transform works in place.
    const bool sharing = source.m_Shared == m_Shared;
    if (!sharing)
    {
        VertexData copy;
        copy.CopyWithChannels(source.m_Shared->vertexData, source.GetAvailableChannels());
        m_Shared->vertexData.Swap(copy);
        m_Shared->indexBuffer = source.m_Shared->indexBuffer;
        m_Shared->subMeshes = source.m_Shared->subMeshes;
        m_Shared->skin = source.m_Shared->skin;
    }
    VertexData& data = m_Shared->vertexData;
    const uint32_t count = data.GetVertexCount();
    // Normals need the inverse transpose to stay perpendicular to their surface under uneven
    // scale: doubling x turns the direction (1, 1, 0) into (0.5, 1, 0). Tangents lie in the
    // surface and go through the plain 3x3 part.
    Matrix3x3f normalMatrix(matrix);
    normalMatrix.InvertTranspose();
    const Matrix3x3f rotation(matrix);
    StrideIterator p = GetChannelBegin(kShaderChannelVertex, kChannelFormatFloat, 3);
    StrideIterator n = GetChannelBegin(kShaderChannelNormal, kChannelFormatFloat, 3);
    StrideIterator t = GetChannelBegin(kShaderChannelTangent, kChannelFormatFloat, 4);
    auto unit = [](const Vector3f& v) {
        const float length = Magnitude(v);
        // Vectors shorter than 1e-5 become zero, as dividing by such a length would blow up
        // rounding errors.
        return length > 1e-5f ? v / length : Vector3f(0, 0, 0);
    };
    for (uint32_t v = 0; v < count; ++v)
    {
        if (p.data != nullptr)
        {
            Vector3f value;
            std::memcpy(&value, p.data + static_cast<size_t>(v) * p.stride, 12);
            value = matrix.MultiplyPoint3(value);
            std::memcpy(p.data + static_cast<size_t>(v) * p.stride, &value, 12);
        }
        if (n.data != nullptr)
        {
            Vector3f value;
            std::memcpy(&value, n.data + static_cast<size_t>(v) * n.stride, 12);
            value = unit(normalMatrix.MultiplyVector3(value));
            std::memcpy(n.data + static_cast<size_t>(v) * n.stride, &value, 12);
        }
        // Only the first 12 bytes of a tangent are rewritten, so its w stays as copied.
        if (t.data != nullptr)
        {
            Vector3f value;
            std::memcpy(&value, t.data + static_cast<size_t>(v) * t.stride, 12);
            value = unit(rotation.MultiplyVector3(value));
            std::memcpy(t.data + static_cast<size_t>(v) * t.stride, &value, 12);
        }
    }
    // The colour bytes came over unchanged, so the bit that describes their order has to come from
    // the source as well.
    m_State = static_cast<uint8_t>((m_State & ~kColorsInDeviceOrder) | (source.m_State & kColorsInDeviceOrder));
    m_LocalAABB = source.m_LocalAABB;
    m_CollisionStale = true;
    MarkChanged(GetAvailableChannels(), true);
    ClearSkinCaches();
}

// Returns a mesh that belongs to `owner`. One it already owns comes back as is; a mesh with vertex
// bytes is copied; otherwise `current`, or a new mesh when that is null, is reset and assigned to
// the owner.
Mesh* Mesh::GetInstantiatedMesh(Mesh* current, Nuvra::Object& owner)
{
    if (current != nullptr && current->m_OwnerInstanceID == owner.GetInstanceID())
        return current;
    if (!IsWorldPlaying())
        ReportEngineMessage("Instantiating mesh due to calling MeshFilter.mesh during edit mode. This will leak meshes. "
                            "Please use MeshFilter.sharedMesh instead.",
                            0, "", 0, kLogTypeWarning, owner.GetInstanceID());
    if (current != nullptr && current->m_Shared != nullptr && current->m_Shared->vertexData.GetDataPtr() != nullptr)
    {
        auto* copy = static_cast<Mesh*>(Nuvra::Object::Produce(kClassID, 0, kMemGeometry, kCreateObjectDefault));
        // When no object can be made, the caller gets the mesh it already had.
        if (copy == nullptr)
            return current;
        CopySerializedData(*current, *copy);
        copy->SetName((std::string(current->GetName()) + " Instance").c_str());
        // The first test of this method looks for this id, so later calls with the copy return it
        // instead of copying again.
        copy->m_OwnerInstanceID = owner.GetInstanceID();
        return copy;
    }
    Mesh* mesh = current;
    if (mesh == nullptr)
        mesh = static_cast<Mesh*>(Nuvra::Object::Produce(kClassID, 0, kMemGeometry, kCreateObjectDefault));
    if (mesh == nullptr)
        return nullptr;
    mesh->Reset();
    mesh->SetName(owner.GetName());
    mesh->m_OwnerInstanceID = owner.GetInstanceID();
    mesh->OnAfterLoad(kLoadModeCreatedAtRunTime);
    return mesh;
}

// ---- Load checks ----

bool Mesh::ValidateLoadedGeometry()
{
    // Checks what the rest of the class relies on: whole 16-bit indices, submesh ranges inside the
    // buffer, known topologies, indices below the vertex count, and either no weights or one entry
    // per vertex. Stored indices that belong to no submesh are checked as well.
    const uint32_t vertices = GetVertexCount();
    const uint32_t indexCount = GetIndexCount();
    if ((m_Shared->indexBuffer.size() & 1u) != 0)
        return false;
    for (const SubMesh& sub : m_Shared->subMeshes)
    {
        // Added in 64 bits so that a huge count cannot slip through: in 32 bits, 10 + 4294967290
        // would wrap to 4.
        if ((sub.firstByte & 1u) != 0 || static_cast<uint64_t>(sub.firstByte / 2) + sub.indexCount > indexCount)
            return false;
        if (sub.topology < kPrimitiveTriangles || sub.topology > kPrimitivePoints)
            return false;
    }
    const uint16_t* idx = m_Shared->GetIndices();
    for (uint32_t i = 0; i < indexCount; ++i)
    {
        if (idx[i] >= vertices)
            return false;
    }
    if (!m_Shared->skin.empty() && m_Shared->skin.size() != vertices)
        return false;
    return true;
}

void Mesh::ClearGeometryAfterRefusal()
{
    ReportRefusedObject("Mesh data is inconsistent (submesh ranges, indices or bone weights do not fit its vertices); "
                        "the mesh is left empty",
                        *this);
    // Leaves a state that passes the check itself: no vertices, indices or weights, and one
    // default submesh. Both dirty bits are raised so that the next upload also gets rid of the old
    // device buffers.
    VertexData empty;
    m_Shared->vertexData.Swap(empty);
    m_Shared->indexBuffer.clear();
    m_Shared->subMeshes.assign(1, SubMesh());
    m_Shared->skin.clear();
    m_State |= kVerticesDirty | kIndicesDirty;
}

// ---- Serialized form ----

namespace
{
constexpr uint32_t kMeshVector3Flags = 0x200000;
constexpr uint32_t kMeshCloningFlag = 0x4000;

void TransferMeshAABB(Transfer& transfer, const char* name, AABB& box, uint32_t metaFlags)
{
    if (!transfer.BeginField(name, "AABB", metaFlags))
        return;
    TransferVector3f(transfer, "m_Center", box.m_Center, kMeshVector3Flags);
    TransferVector3f(transfer, "m_Extent", box.m_Extent, kMeshVector3Flags);
    transfer.EndField();
}

void TransferSubMesh(Transfer& transfer, SubMesh& sub)
{
    if (!transfer.BeginField("data", "SubMesh", 0))
        return;
    transfer.SetVersion(2);
    TransferField(transfer, "firstByte", sub.firstByte);
    TransferField(transfer, "indexCount", sub.indexCount);
    TransferField(transfer, "topology", sub.topology);
    TransferField(transfer, "firstVertex", sub.firstVertex);
    TransferField(transfer, "vertexCount", sub.vertexCount);
    TransferMeshAABB(transfer, "localAABB", sub.localAABB, 0);
    if (transfer.IsReading() && transfer.IsStoredVersionAtMost(1))
    {
        // Older submeshes say only whether they are a strip; without the field the topology
        // stays as read.
        uint32_t isTriStrip = sub.topology == kPrimitiveTriangleStrip ? 1u : 0u;
        // Tells a missing field from a stored 0; only a field that was found may replace the
        // topology.
        bool found = false;
        if (transfer.BeginField("isTriStrip", "unsigned int", 0))
        {
            transfer.ValueUInt32(isTriStrip);
            transfer.EndField();
            found = true;
        }
        if (found)
            sub.topology = isTriStrip != 0 ? kPrimitiveTriangleStrip : kPrimitiveTriangles;
    }
    // Not a stored field: ConvertStripsAndQuads sets this range at the next index upload.
    sub.triangleFirstByte = 0;
    sub.triangleIndexCount = 0;
    transfer.EndField();
}

void TransferBlendShapes(Transfer& transfer, BlendShapeData& shapes, uint32_t metaFlags)
{
    if (!transfer.BeginField("m_Shapes", "BlendShapeData", metaFlags))
        return;
    TransferVectorField(transfer, "vertices", shapes.vertices, 0, 0, 40, false,
                        [](Transfer& t, BlendShapeVertex& v) {
                            if (!t.BeginField("data", "BlendShapeVertex", 0))
                                return;
                            TransferVector3f(t, "vertex", v.vertex, kMeshVector3Flags);
                            TransferVector3f(t, "normal", v.normal, kMeshVector3Flags);
                            TransferVector3f(t, "tangent", v.tangent, kMeshVector3Flags);
                            TransferField(t, "index", v.index);
                            t.EndField();
                        });
    TransferVectorField(transfer, "shapes", shapes.shapes, 0, 0, 12, false, [](Transfer& t, MeshBlendShape& shape) {
        if (!t.BeginField("data", "MeshBlendShape", 0))
            return;
        TransferField(t, "firstVertex", shape.firstVertex);
        TransferField(t, "vertexCount", shape.vertexCount);
        TransferField(t, "hasNormals", shape.hasNormals);
        TransferField(t, "hasTangents", shape.hasTangents);
        // Follows the two flags, so that the next element starts at an aligned position.
        t.Align();
        t.EndField();
    });
    TransferVectorField(transfer, "channels", shapes.channels, 0, 0, 16, false,
                        [](Transfer& t, MeshBlendShapeChannel& channel) {
                            if (!t.BeginField("data", "MeshBlendShapeChannel", 0))
                                return;
                            // The name travels as an EngineString. The temporary is copied back
                            // only on reading, so a writing pass leaves the channel's name alone.
                            EngineString name(channel.name.c_str());
                            TransferField(t, "name", name);
                            if (t.IsReading())
                                channel.name = name.c_str();
                            TransferField(t, "nameHash", channel.nameHash);
                            TransferField(t, "frameIndex", channel.frameIndex);
                            TransferField(t, "frameCount", channel.frameCount);
                            t.EndField();
                        });
    TransferBasicVectorField(transfer, "fullWeights", shapes.fullWeights, 0);
    transfer.EndField();
}

bool TransferBoneWeights(Transfer& transfer, std::vector<BoneInfluence>& skin, uint32_t metaFlags)
{
    static const char* const kWeightNames[4] = {"weight[0]", "weight[1]", "weight[2]", "weight[3]"};
    static const char* const kBoneNames[4] = {"boneIndex[0]", "boneIndex[1]", "boneIndex[2]", "boneIndex[3]"};
    return TransferVectorField(transfer, "m_Skin", skin, metaFlags, 0, 32, true, [](Transfer& t, BoneInfluence& b) {
        if (!t.BeginField("data", "BoneInfluence", 0))
            return;
        // All four weights come first and then the four bone indices, not in pairs.
        for (int i = 0; i < 4; ++i)
            TransferField(t, kWeightNames[i], b.weight[i]);
        for (int i = 0; i < 4; ++i)
            TransferField(t, kBoneNames[i], b.boneIndex[i]);
        t.EndField();
    });
}

void TransferVertexDataField(Transfer& transfer, VertexData& data, uint32_t metaFlags)
{
    if (!transfer.BeginField("m_VertexData", "VertexData", metaFlags))
        return;
    data.TransferFields(transfer);
    transfer.EndField();
    transfer.Align();
}
} // namespace

void Mesh::TransferOldVertexArrays(Transfer& transfer)
{
    // Reads the separate vertex arrays of stored versions up to 5 into temporaries, takes the
    // channel set from those that are not empty, sizes the vertex data once and copies the arrays
    // in.
    std::vector<Vector3f> positions, normals;
    std::vector<Vector2f> uv0, uv1;
    std::vector<Vector4f> tangents;
    std::vector<uint32_t> colors;
    auto v3 = [](Transfer& t, Vector3f& v) { TransferVector3f(t, "data", v); };
    auto v2 = [](Transfer& t, Vector2f& v) { TransferVector2f(t, "data", v); };
    auto v4 = [](Transfer& t, Vector4f& v) { TransferVector4f(t, "data", v); };
    TransferVectorField(transfer, "m_Vertices", positions, 1, 0, 12, false, v3);
    TransferVectorField(transfer, "m_UV", uv0, 1, 0, 8, false, v2);
    TransferVectorField(transfer, "m_UV1", uv1, 1, 0, 8, false, v2);
    TransferVectorField(transfer, "m_Tangents", tangents, 1, 0, 16, false, v4);
    TransferVectorField(transfer, "m_Normals", normals, 1, 0, 12, false, v3);
    TransferVectorField(transfer, "m_Colors", colors, 1, 0, 4, false, [](Transfer& t, uint32_t& rgba) {
        if (!t.BeginField("data", "ColorRGBA", 0))
            return;
        TransferField(t, "rgba", rgba);
        t.EndField();
    });
    // Positions alone decide the vertex count, limited to kMaxVertices. Longer arrays are cut to
    // it, and shorter ones fill only their part.
    const uint32_t n = static_cast<uint32_t>(std::min<size_t>(positions.size(), kMaxVertices));
    // One bit per channel: positions, normals and the first texture coordinates together give 0x1
    // | 0x2 | 0x8 = 0xB.
    uint32_t mask = 0;
    mask |= positions.empty() ? 0u : 0x1u;
    mask |= normals.empty() ? 0u : 0x2u;
    mask |= colors.empty() ? 0u : 0x4u;
    mask |= uv0.empty() ? 0u : 0x8u;
    mask |= uv1.empty() ? 0u : 0x10u;
    mask |= tangents.empty() ? 0u : 0x80u;
    if (GetVertexCount() != n || GetAvailableChannels() != mask)
    {
        uint32_t masks[kMaxVertexStreams];
        ChooseStreamMasks(masks);
        SetVertexCountAndChannels(n, mask, mask, kDefaultChannelFormats, masks);
    }
    auto copy = [this, n](int channel, int format, int dimension, const void* values, size_t count, size_t bytes) {
        // Looked up after the resize above, which may have moved the vertex bytes. An array that
        // was empty has no channel, so the iterator is null and nothing is copied.
        StrideIterator it = GetChannelBegin(channel, format, dimension);
        if (it.data == nullptr)
            return;
        const size_t k = std::min<size_t>(n, count);
        for (size_t i = 0; i < k; ++i)
            std::memcpy(it.data + i * static_cast<size_t>(it.stride), static_cast<const uint8_t*>(values) + i * bytes,
                        bytes);
    };
    copy(kShaderChannelVertex, kChannelFormatFloat, 3, positions.data(), positions.size(), 12);
    copy(kShaderChannelNormal, kChannelFormatFloat, 3, normals.data(), normals.size(), 12);
    copy(kShaderChannelTexCoord0, kChannelFormatFloat, 2, uv0.data(), uv0.size(), 8);
    copy(kShaderChannelTexCoord1, kChannelFormatFloat, 2, uv1.data(), uv1.size(), 8);
    copy(kShaderChannelTangent, kChannelFormatFloat, 4, tangents.data(), tangents.size(), 16);
    std::vector<ColorRGBA32> bytes(colors.size());
    for (size_t i = 0; i < colors.size(); ++i)
        bytes[i] = ColorRGBA32::FromUInt32(colors[i]);
    copy(kShaderChannelColor, kChannelFormatColor, 4, bytes.data(), bytes.size(), 4);
}

// Handles reading and writing alike, and the sequence of the calls is the stored order. An
// uncompressed mesh puts its data in the index, weight and vertex fields. A compressed one writes
// those empty and keeps the data in m_CompressedMesh. What was read is checked once, at the end.
void Mesh::TransferFields(Transfer& transfer)
{
    NamedObject::TransferFields(transfer);
    transfer.SetVersion(8);
    if (m_Shared == nullptr)
        return;
    MakeSharedDataPrivate();
    // Remembered because the bit is cleared during the transfer; both ways out after this point
    // set it again where it was set.
    const bool deviceOrder = (m_State & kColorsInDeviceOrder) != 0;
    UnswizzleColors(true);
    // A remapping pass goes no further than the fields of the base class.
    if (transfer.IsRemapping())
    {
        if (deviceOrder)
            SwizzleColorsToDevice(true);
        return;
    }
    const bool reading = transfer.IsReading();
    SharedMeshData& shared = *m_Shared;
    // Failures are collected instead of returned at once, so the remaining fields are still read
    // in their order; the refusal follows at the end.
    bool countsFit = true;

    countsFit &= TransferVectorField(transfer, "m_SubMeshes", shared.subMeshes, 1, 0, 44, false,
                                     [](Transfer& t, SubMesh& sub) { TransferSubMesh(t, sub); });
    if (reading)
    {
        // Reading goes through the writable shapes, so another holder of the old record keeps its
        // own.
        TransferBlendShapes(transfer, GetWritableBlendShapes(), 1);
        const BlendShapeData& read = m_Shapes->shapes;
        // An empty result is turned back into null, the form a mesh without shapes has.
        if (read.vertices.empty() && read.shapes.empty() && read.channels.empty() && read.fullWeights.empty())
        {
            m_Shapes->Release(kMemGeometry);
            m_Shapes = nullptr;
        }
    }
    else
    {
        // The other kinds only look at the shapes: they may stay shared.
        BlendShapeData none;
        TransferBlendShapes(transfer, m_Shapes != nullptr ? m_Shapes->shapes : none, 1);
    }
    countsFit &= TransferVectorField(transfer, "m_BindPose", shared.bindPose, 1, 0, 64, false,
                                     [](Transfer& t, Matrix4x4f& m) { TransferMatrix4x4f(t, "data", m); });
    countsFit &= TransferBasicVectorField(transfer, "m_BoneNameHashes", m_BoneNameHashes, 1);
    TransferField(transfer, "m_RootBoneNameHash", m_RootBoneNameHash, 1);
    TransferField(transfer, "m_MeshCompression", m_MeshCompression, 1);
    TransferField(transfer, "m_IsReadable", m_IsReadable, 1);
    TransferField(transfer, "m_KeepVertices", m_KeepVertices, 1);
    TransferField(transfer, "m_KeepIndices", m_KeepIndices, 1);
    transfer.Align();

    const bool knownLevel = m_MeshCompression <= 3;
    // Cloning takes the uncompressed path, since going through the quantized form would lose
    // precision with each copy. An unknown level counts as uncompressed here and is refused after
    // reading.
    const bool compressed = m_MeshCompression != 0 && knownLevel && !transfer.HasFlag(kMeshCloningFlag);
    const bool swapped = reading && transfer.NeedsSwapBytes();
    if (!compressed)
    {
        countsFit &= TransferByteVectorField(transfer, "m_IndexBuffer", shared.indexBuffer, 1);
        // The indices travel as plain bytes, so their order has to be put right here.
        if (swapped)
            ByteSwapIndices();
        countsFit &= TransferBoneWeights(transfer, shared.skin, 1);
        if (reading && transfer.IsStoredVersionAtMost(5))
            TransferOldVertexArrays(transfer);
        else
        {
            TransferVertexDataField(transfer, shared.vertexData, 1);
            if (swapped)
                shared.vertexData.SwapEndianness();
        }
    }
    else
    {
        // The fields are present for a compressed mesh as well, in the same order, but empty when
        // written. Whatever is read from them lands in these locals and is dropped.
        std::vector<uint8_t> indices;
        std::vector<BoneInfluence> skin;
        VertexData empty;
        TransferByteVectorField(transfer, "m_IndexBuffer", indices, 1);
        TransferBoneWeights(transfer, skin, 1);
        TransferVertexDataField(transfer, empty, 1);
    }
    transfer.Align();

    // The record is transferred for uncompressed meshes too, then with empty streams, so the
    // sequence of fields does not depend on the level.
    CompressedMesh packed;
    if (compressed && transfer.IsWriting())
        packed.Encode(*this, GetMeshCompressionSettings(m_MeshCompression));
    bool packedFound = false;
    if (transfer.BeginField("m_CompressedMesh", "CompressedMesh", 1))
    {
        packed.TransferFields(transfer);
        transfer.EndField();
        packedFound = true;
    }
    // Decode fills in vertices, weights and indices only. The submeshes were read separately
    // above, so whether they fit the decoded indices is settled by ValidateLoadedGeometry.
    bool decodeFailed = false;
    if (compressed && reading && packedFound)
        decodeFailed = !packed.Decode(*this);

    if (deviceOrder)
        SwizzleColorsToDevice(true);

    TransferMeshAABB(transfer, "m_LocalAABB", m_LocalAABB, 1);
    TransferField(transfer, "m_MeshUsageFlags", m_MeshUsageFlags, 1);
    // Cooked collision meshes are never written; stored ones go to the physics module when one
    // is installed and are dropped otherwise.
    std::vector<uint8_t> convex, triangles;
    TransferByteVectorField(transfer, "m_BakedConvexCollisionMesh", convex, 1);
    TransferByteVectorField(transfer, "m_BakedTriangleCollisionMesh", triangles, 1);
    if (reading)
    {
        SetCookedCollisionMesh(true, convex);
        SetCookedCollisionMesh(false, triangles);
    }

    if (!reading)
        return;
    if (!knownLevel)
        NUVRA_ERROR_OBJ(Format("Mesh compression level %d is not supported", int(m_MeshCompression)).c_str(),
                        GetInstanceID());
    // Each kind of failure ends in the same empty geometry. The check comes last in the condition,
    // so it runs only on data that was read completely.
    if (!knownLevel || !countsFit || decodeFailed || !ValidateLoadedGeometry())
        ClearGeometryAfterRefusal();
    // Makes OnAfterLoad upload both parts anew, whatever the device buffers held before.
    m_State |= kVerticesDirty | kIndicesDirty;
    m_LargestBoneIndex = -1;
}
