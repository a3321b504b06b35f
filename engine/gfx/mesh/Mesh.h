// `Mesh` (class 43 "Mesh", base NamedObject 130): vertex channels in a `VertexData`, 16-bit
// indices grouped into submeshes, bounds, bone weights, bind poses and blend shapes, with the
// device buffers made from them. The geometry sits in a reference-counted `SharedMeshData` so
// other threads (the device, skinning, batching) may hold a frozen copy: every operation that
// changes geometry first calls `MakeSharedDataPrivate` (copy on write). The blend shapes are
// shared the same way on their own (`SharedBlendShapeData`, written through
// `GetWritableBlendShapes`). The mesh itself is used on the main thread only.
//
// Device buffers are uploaded lazily by `GetDrawBuffers` when the state bits say the vertices or
// the indices changed; strip and quad submeshes get triangle-list copies appended to the
// uploaded indices. A mesh whose submesh ranges, indices or bone weights do not fit its
// vertices and index buffer after a load is emptied with an error and draws nothing.
//
// Serialized record "Mesh", version 8 (`TransferFields`); a level above 0 in
// "m_MeshCompression" stores the geometry as a `CompressedMesh`; levels above 3 are refused.
#pragma once

#include "engine/core/Geometry/AABB.h"
#include "engine/core/Geometry/MinMaxAABB.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/VertexKernels.h"
#include "engine/core/Objects/NamedObject.h"
#include "engine/core/Utilities/ThreadSharedObject.h"
#include "engine/gfx/device/GfxDeviceTypes.h"
#include "engine/gfx/mesh/VertexData.h"

#include <cstdint>
#include <string>
#include <vector>

class IndexBuffer;
class MeshVertexFormat;
class VertexBuffer;
struct ColorRGBA32;
struct ColorRGBAf;
struct MeshBuffers;
struct MeshChannelData;
struct MessageIdentifier;
struct Vector2f;
struct Vector4f;

// One submesh: its topology and its index range (byte offset into the index buffer, count), the
// vertex range it uses, the range of its triangle-list copy (strips and quads, filled at upload)
// and its bounds.
struct SubMesh
{
    int32_t topology = kPrimitiveTriangles;
    uint32_t firstByte = 0;
    uint32_t indexCount = 0;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    uint32_t triangleFirstByte = 0;
    uint32_t triangleIndexCount = 0;
    AABB localAABB;
};

struct BoneInfluence
{
    float weight[4];
    int32_t boneIndex[4];
};
static_assert(sizeof(BoneInfluence) == 32);

// `BoneInfluence2` (two weights, then two bone indices) is the skinning kernels' record.

struct BlendShapeVertex
{
    Vector3f vertex;
    Vector3f normal;
    Vector3f tangent;
    uint32_t index;
};

struct MeshBlendShape
{
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    bool hasNormals = false;
    bool hasTangents = false;
};

struct MeshBlendShapeChannel
{
    std::string name;
    uint32_t nameHash = 0;
    int32_t frameIndex = 0;
    int32_t frameCount = 0;
};

struct BlendShapeData
{
    std::vector<BlendShapeVertex> vertices;
    std::vector<MeshBlendShape> shapes;
    std::vector<MeshBlendShapeChannel> channels;
    std::vector<float> fullWeights;

    // The first channel whose name equals `name` byte for byte, or -1.
    int GetChannelIndexByName(const char* name) const;
    void Clear();
};

// The CPU geometry of a mesh, shared by reference count. Writers hold the only reference.
class SharedMeshData : public ThreadSharedObject
{
public:
    SharedMeshData();
    // A deep copy of every field.
    explicit SharedMeshData(const SharedMeshData& other);

    VertexData vertexData;
    std::vector<uint8_t> indexBuffer;
    std::vector<SubMesh> subMeshes;
    std::vector<Matrix4x4f> bindPose;
    std::vector<BoneInfluence> skin;
    std::vector<BoneInfluence2> skin2;
    std::vector<int32_t> skin1;

    uint32_t GetIndexCount() const { return static_cast<uint32_t>(indexBuffer.size() / 2); }
    const uint16_t* GetIndices() const { return reinterpret_cast<const uint16_t*>(indexBuffer.data()); }

protected:
    ~SharedMeshData() override = default;
};

// The blend shapes of a mesh, shared by reference count as its geometry is: a skinning request
// holds the ones it applies, and the mesh changes them only while it holds the only reference.
class SharedBlendShapeData : public ThreadSharedObject
{
public:
    SharedBlendShapeData() = default;
    explicit SharedBlendShapeData(const SharedBlendShapeData& other) : shapes(other.shapes) {}

    BlendShapeData shapes;

protected:
    ~SharedBlendShapeData() override = default;
};

// A component that uses a mesh: notified of "OnDidModifyMesh", "OnDidModifyMeshBounds" and
// "OnDidModifyMeshDelete". The node is the user's; the mesh only links it.
struct MeshUserNode
{
    void* owner = nullptr;
    void (*notify)(void* owner, const MessageIdentifier& message, class Mesh& mesh) = nullptr;
    MeshUserNode* prev = nullptr;
    MeshUserNode* next = nullptr;
    bool IsLinked() const { return next != nullptr; }
};

// The 24-bit mesh handles (0 = none; the first given out is 1).
uint32_t AllocateMeshHandle();
void FreeMeshHandle(uint32_t handle);

class Mesh : public Nuvra::NamedObject
{
public:
    static constexpr int32_t kClassID = 43;
    static constexpr uint32_t kMaxVertices = 65535;

    // State bits.
    enum : uint8_t
    {
        kVerticesDirty = 1,
        kIndicesDirty = 2,
        kDynamicHint = 4,
        kSecondDeviceHint = 8,
        kColorsInDeviceOrder = 16,
    };
    // Options of `SetSubMeshIndicesWithOptions`.
    enum : uint32_t
    {
        kIndices16 = 1,
        kMarkCollisionStale = 4,
        kDontCheckIndices = 8,
        kUseMeshVertexRange = 16,
        kDontComputeBounds = 32,
    };

    explicit Mesh(MemLabel label = kMemGeometry, ObjectCreationMode mode = kCreateObjectDefault);
    // A mesh from ready streams: `layout` names each channel's stream; `streams` holds
    // `vertexCount` vertices of each of `streamCount` streams (stride from `strides`). The layout
    // is repacked by channel order; indices beyond the vertex count are refused as on load.
    Mesh(const VertexChannelsLayout& layout, const std::vector<uint8_t>* streams, const uint32_t* strides,
         int streamCount, uint32_t vertexCount, std::vector<uint16_t> indices, std::vector<SubMesh> submeshes);
    ~Mesh() override;

    // ---- Object operations ----
    void CleanupBeforeDestroy() override;
    void OnAfterLoad(int mode) override;
    void OnAfterLoadThreaded() override;
    int64_t GetRuntimeMemorySize() const override { return 0; }
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;
    static void RegisterClassRecord();

    // ---- Sharing ----
    void MakeSharedDataPrivate();
    // One more reference to the shared data; the taker releases it (`Release(kMemVertexData)`,
    // or through `GfxDevice::ReleaseSharedMeshData`).
    SharedMeshData* TakeSharedDataReference();
    SharedMeshData* AcquireSharedData() { return TakeSharedDataReference(); }
    const SharedMeshData& GetSharedData() const { return *m_Shared; }
    // The shared data made private, for writers that fill it directly (decoders, loaders).
    SharedMeshData& GetWritableSharedData()
    {
        MakeSharedDataPrivate();
        return *m_Shared;
    }
    const VertexData& GetVertexData() const { return m_Shared->vertexData; }

    // ---- Vertex layout ----
    void SetVertexCountAndChannels(uint32_t vertexCount, uint32_t channels, uint32_t resetChannels,
                                   const ChannelFormat* formats, const uint32_t* streamMasks);
    void ChooseStreamMasks(uint32_t* masks) const;
    void SetChannelFormat(int channel, int format, int dimension);
    void RemoveChannel(int channel);
    void SwizzleColorsToDevice(bool convert);
    void UnswizzleColors(bool convert);

    // ---- Change tracking ----
    void MarkChanged(uint32_t channels, bool indices);
    void SendToUsers(const MessageIdentifier& message);
    void AddObjectUser(MeshUserNode& node);
    static void RemoveObjectUser(MeshUserNode& node);
    void SetDynamicHint() { m_State |= kDynamicHint; }
    uint8_t GetState() const { return m_State; }

    // ---- Bounds ----
    void ComputeBounds();
    void RecalculateBounds();
    void ComputeSubMeshBounds(int submesh);
    void ComputeSubMeshVertexRange(int submesh);
    const AABB& GetBounds() const { return m_LocalAABB; }

    // ---- Submeshes ----
    int GetSubMeshCount() const { return static_cast<int>(m_Shared->subMeshes.size()); }
    int GetSubmeshCount() const { return GetSubMeshCount(); }
    const SubMesh& GetSubMesh(int index) const { return m_Shared->subMeshes[static_cast<size_t>(index)]; }
    const SubMesh& GetSubmesh(int index) const { return GetSubMesh(index); }
    // The submesh's first index; null when the index buffer does not hold it.
    const uint16_t* GetSubMeshIndexData(int submesh) const;
    // A copy of the submesh; strips (with `stripsAsTriangles`) and quads name their
    // triangle-list copy with topology triangles.
    SubMesh GetSubMeshDrawRange(int submesh, bool stripsAsTriangles) const;
    // The device range of a submesh as uploaded (quads as their triangle list); an unknown
    // submesh draws nothing.
    DrawBuffersRange GetSubmeshDrawRange(int submesh, bool tessellation) const;
    int CountPrimitives() const;
    const uint16_t* GetIndices() const { return m_Shared->GetIndices(); }
    uint32_t GetIndexCount() const { return m_Shared->GetIndexCount(); }

    // ---- Device buffers ----
    // Fills `out` for a draw wanting `channels`, after the streams of `extraStreams` (or none);
    // bit 0 of `append` leaves the default streams and the declaration out. Answers whether the
    // record has an index buffer or a stream; false when the streams would exceed four.
    bool GetDrawBuffers(MeshBuffers& out, uint32_t channels, Mesh* extraStreams, uint32_t append);
    bool PrepareForDraw(MeshBuffers& out, uint32_t channels, Mesh* extraStreams, uint32_t flags)
    {
        return GetDrawBuffers(out, channels, extraStreams, flags);
    }
    void CreateGpuBuffers();
    void FreeGpuBuffers();
    void FinishDataUpload(bool markNotReadable);
    void FreeSkinBuffers();
    void ClearSkinCaches();
    void ConvertUnsupportedChannelFormats();

    // ---- Channel access ----
    uint32_t GetVertexCount() const { return m_Shared->vertexData.GetVertexCount(); }
    uint32_t GetAvailableChannels() const { return m_Shared->vertexData.GetChannelMask(); }
    const VertexChannelsLayout& GetChannelLayout() const { return m_Shared->vertexData.GetLayout(); }
    // The format of the uploaded layout (null before the first upload).
    const MeshVertexFormat* GetVertexFormat() const { return m_Format; }
    // The descriptors and stream bytes of the shared data (valid while it is held).
    void GetChannelInfo(MeshChannelData& out) const;
    // Strided access to a channel stored with exactly `format` and at least `dimension`
    // components; {null, 0} otherwise. End is one past the last vertex.
    StrideIterator GetChannelBegin(int channel, int format, int dimension) const;
    StrideIterator GetChannelEnd(int channel, int format, int dimension) const;
    void CopyPositionsOut(Vector3f* out) const;
    void CopyColors32Out(ColorRGBA32* out) const;
    void CopyColorsOut(ColorRGBAf* out) const;
    void CopyUvOut(int uvChannel, int components, float* out) const;
    void ByteSwapIndices();
    // Whether the CPU copy of the vertices is kept (dynamic batching needs it).
    bool KeepsVertexData() const { return m_KeepVertexData && m_Shared->vertexData.GetDataPtr() != nullptr; }
    void SetKeepsVertexData(bool keep) { m_KeepVertexData = keep; }

    // ---- Editing ----
    void SetVertices(const Vector3f* positions, uint32_t count);
    void SetNormals(const Vector3f* normals, uint32_t count);
    void SetTangents(const Vector4f* tangents, uint32_t count);
    void SetUvChannel(int uvChannel, const float* values, int components, uint32_t count);
    void SetUv(int uvChannel, const Vector2f* values, uint32_t count);
    void SetColors32(const ColorRGBA32* colors, uint32_t count);
    void SetColors(const ColorRGBAf* colors, uint32_t count);
    void SetSubMeshCount(int count, bool recomputeBounds);
    bool SetSubMeshIndicesWithOptions(const void* indices, uint32_t count, int submesh, int topology,
                                      uint32_t options);
    bool SetSubMeshIndices(const int32_t* indices, uint32_t count, int submesh, int topology)
    {
        return SetSubMeshIndicesWithOptions(indices, count, submesh, topology, kMarkCollisionStale);
    }
    bool SetSubMeshIndices16(const uint16_t* indices, uint32_t count, int submesh, int topology)
    {
        return SetSubMeshIndicesWithOptions(indices, count, submesh, topology, kIndices16 | kMarkCollisionStale);
    }
    void ResizeSubMeshIndices(int submesh, uint32_t count, const void* indices, int topology, uint32_t options);
    // 1 submesh out of range, 4 lines or points, 8 done.
    int GetSubMeshTriangles(std::vector<int32_t>& out, int submesh) const;
    void AddSubMeshTrianglesChecked(std::vector<int32_t>& out, int submesh) const;
    void GetTriangles(std::vector<int32_t>& out, int submesh) const;
    void GetAllTriangles(std::vector<int32_t>& out) const;
    void GetIndices(std::vector<int32_t>& out, int submesh) const;
    // The submesh's own indices in place and their count (null and 0 for a submesh without
    // indices); an index out of bounds is reported as GetIndices reports it.
    const uint16_t* GetSubMeshIndices(int submesh, uint32_t& count) const;
    bool SetBoneWeights(const BoneInfluence* weights, uint32_t count);
    void SetBindposes(const Matrix4x4f* matrices, uint32_t count);
    void SetBounds(const AABB& bounds);
    void RecalculateNormals();
    void Clear(bool keepLayout);
    void AssignTransformedCopy(Mesh& source, const Matrix4x4f& matrix);
    // The private copy of `current` that belongs to `owner` (a mesh filter's `mesh`): `current`
    // itself when it already belongs to the owner; else a new mesh copied from it (named with
    // " Instance" appended) while it holds CPU vertices; else `current` (or a new mesh) reset and
    // taken over under the owner's name.
    static Mesh* GetInstantiatedMesh(Mesh* current, Nuvra::Object& owner);
    int32_t GetOwnerInstanceID() const { return m_OwnerInstanceID; }

    // ---- Other fields ----
    // -- Skinning data (MeshSkinning.cpp) --
    // Per-vertex influences of `bonesPerVertex` (4, 2 or 1) bones, built on first request; none
    // without bone weights or for another count. 2: {weight0, weight1, boneIndex0, boneIndex1}
    // with the two weights scaled to sum 1; 1: boneIndex0.
    const void* GetSkinData(int bonesPerVertex);
    // The device buffer of those influences, uploaded once; none without skin data or without
    // device buffers of the mesh.
    VertexBuffer* GetSkinBuffer(int bonesPerVertex);
    // Whether every bone index lies in [0, boneCount); a negative index fails for every count
    // until the caches are cleared.
    bool CheckBoneIndices(int boneCount);
    // One box per bind pose of the positions each bone influences in bind space (empty boxes for
    // bones without influence); empty, with an error, when a bone index is out of range.
    const std::vector<MinMaxAABB>& GetBoneBounds();
    // -- end of skinning data --
    const std::vector<BoneInfluence>& GetBoneWeights() const { return m_Shared->skin; }
    const std::vector<Matrix4x4f>& GetBindposes() const { return m_Shared->bindPose; }
    const BlendShapeData& GetBlendShapes() const;
    // The blend shapes made private, for writers (copy on write, as the geometry).
    BlendShapeData& GetWritableBlendShapes();
    // One more reference to the blend shapes, or null when the mesh has none; the taker releases
    // it (`Release(kMemGeometry)`).
    SharedBlendShapeData* TakeBlendShapesReference();
    uint8_t GetMeshCompression() const { return m_MeshCompression; }
    void SetMeshCompression(uint8_t level) { m_MeshCompression = level; }
    bool IsReadable() const { return m_IsReadable; }
    void SetIsReadable(bool readable) { m_IsReadable = readable; }
    bool GetKeepVertices() const { return m_KeepVertices; }
    bool GetKeepIndices() const { return m_KeepIndices; }
    int32_t GetMeshUsageFlags() const { return m_MeshUsageFlags; }
    void SetMeshUsageFlags(int32_t flags) { m_MeshUsageFlags = flags; }
    // The collision meshes of the physics module, cooked on first request (null without one).
    void* GetTriangleCollisionMesh();
    void* GetConvexCollisionMesh();
    bool IsCollisionDataStale() const { return m_CollisionStale; }
    uint32_t GetMeshHandle() const { return m_MeshHandle; }
    std::vector<uint32_t>& GetBoneNameHashes() { return m_BoneNameHashes; }
    uint32_t GetRootBoneNameHash() const { return m_RootBoneNameHash; }
    // Largest bone index cache: -1 not computed, -2 a negative index was found.
    int32_t& LargestBoneIndexCache() { return m_LargestBoneIndex; }
    VertexBuffer*& SkinBuffer(int kind) { return m_SkinBuffers[kind]; }

private:
    void ReleaseSharedData();
    void ClearBlendShapes();
    // After a load: refuses (empties) geometry whose ranges or counts do not fit.
    bool ValidateLoadedGeometry();
    void ClearGeometryAfterRefusal();
    void TransferOldVertexArrays(Transfer& transfer);
    void SetChannelFromFloats(int channel, const void* values, int format, int dimension, uint32_t count);
    void NotifyBoundsChanged();
    void ReleaseCollisionData();
    void SetCookedCollisionMesh(bool convex, const std::vector<uint8_t>& bytes);

    IndexBuffer* m_IndexBuffer = nullptr;
    VertexBuffer* m_VertexBuffers[kMaxVertexStreams] = {};
    int32_t m_VertexStrides[kMaxVertexStreams] = {};
    SharedMeshData* m_Shared = nullptr;
    MeshVertexFormat* m_Format = nullptr;
    uint8_t m_MeshCompression = 0;
    bool m_IsReadable = true;
    bool m_KeepVertices = false;
    bool m_KeepIndices = false;
    uint8_t m_State = kVerticesDirty | kIndicesDirty;
    AABB m_LocalAABB;
    // Null while the mesh has had no blend shapes.
    SharedBlendShapeData* m_Shapes = nullptr;
    std::vector<uint32_t> m_BoneNameHashes;
    std::vector<MinMaxAABB> m_BoneBounds;
    uint32_t m_RootBoneNameHash = 0;
    int32_t m_LargestBoneIndex = -1;
    VertexBuffer* m_SkinBuffers[3] = {};
    bool m_CollisionStale = false;
    void* m_ConvexCollisionMesh = nullptr;
    void* m_TriangleCollisionMesh = nullptr;
    int32_t m_MeshUsageFlags = 0;
    uint32_t m_MeshHandle = 0;
    MeshUserNode m_Users;
    int32_t m_OwnerInstanceID = 0;
    bool m_KeepVertexData = true;
};

// Appends the triangle-list copies of the strip and quad submeshes to `indices` and records
// their ranges in the submeshes.
void ConvertStripsAndQuads(std::vector<uint16_t>& indices, std::vector<SubMesh>& submeshes);
