/*
 * Deforms skinned meshes by bones and blend shapes and draws the result from a vertex buffer each
 * renderer owns. PrepareSkin turns renderer and mesh state into a request, GatherBoneMatrices may
 * fill in bone transforms later, and SubmitSkin sends the request to the GPU or queues a CPU job
 * that RunSkinJobs hands to the device. A frame pass walks a shared list of visible renderers;
 * those with cloth take a second pass that skins into plain memory and uploads afterwards. Each
 * renderer has one job slot, so WaitForSkin must run before its buffer or request is touched
 * again.
 */
#include "engine/gfx/renderers/SkinnedMeshRenderer.h"

#include "engine/core/Containers/KeptArrays.h"
#include "engine/core/Geometry/AABBUtility.h"
#include "engine/core/Interfaces/IAnimation.h"
#include "engine/core/Interfaces/IPhysics.h"
#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Math/VertexKernels.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/OldFieldNameRegistry.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/PlayerLoopServices.h"
#include "engine/core/Objects/QualitySettings.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/core/Containers/VersionedIdPool.h"
#include "engine/core/Utilities/HashCRC32.h"
#include "engine/gfx/device/GPUSkinPoseBuffer.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/mesh/DrawUtil.h"
#include "engine/gfx/device/MeshBuffers.h"
#include "engine/gfx/mesh/MeshTransferUtility.h"
#include "engine/gfx/renderers/BlendshapePropertyBinding.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

namespace
{
// The visible skinned renderers (circular, sentinel owner null).
constinit RendererListNode gVisibleSkinned = {&gVisibleSkinned, &gVisibleSkinned, nullptr};

// Usage values for EnsureSkinVertexBuffer. A renderer that moves between GPU and CPU skinning
// changes usage, and that makes its buffer get specified anew even at the same size.
constexpr int kUsageSkinOnGPU = 3;
constexpr int kUsageDynamic = 1;

// Appends at the tail, so the passes visit renderers in the order they became visible. The node
// must not be linked already. The old tail is reached through the sentinel's previous pointer, so
// that pointer is overwritten last.
void LinkVisible(RendererListNode& node)
{
    node.previous = gVisibleSkinned.previous;
    node.next = &gVisibleSkinned;
    gVisibleSkinned.previous->next = &node;
    gVisibleSkinned.previous = &node;
}

// Does nothing for an unlinked node, which lets Deactivate, cleanup and the destructor all call it
// without checking. The links are nulled at the end so that the node counts as unlinked and can be
// added again.
void UnlinkVisible(RendererListNode& node)
{
    if (!node.IsLinked())
        return;
    node.previous->next = node.next;
    node.next->previous = node.previous;
    node.previous = node.next = nullptr;
}

// The blended matrix of one vertex's influences.
void BlendBones(const SkinMeshInfo& info, int vertex, Matrix4x4f& out)
{
    const Matrix4x4f* bones = info.skinMatrices.data();
    // A single influence carries no weight to apply: the bone's matrix is copied whole.
    if (info.bonesPerVertex == 1)
    {
        out = bones[static_cast<const BoneInfluence1*>(info.influences)[vertex].boneIndex];
        return;
    }
    // Any count other than 1 or 2 is read as the four-influence layout, so the count must match
    // the layout the influences pointer was fetched for. GetBonesPerVertex gives only 1, 2 or 4.
    const int count = info.bonesPerVertex;
    const float* weights;
    const int32_t* indices;
    if (count == 2)
    {
        const BoneInfluence2& b = static_cast<const BoneInfluence2*>(info.influences)[vertex];
        weights = b.weight;
        indices = b.boneIndex;
    }
    else
    {
        const BoneInfluence4& b = static_cast<const BoneInfluence4*>(info.influences)[vertex];
        weights = b.weight;
        indices = b.boneIndex;
    }
    // Weighted sum of all 16 elements, with no normalising, so the stored weights have to add up
    // to 1. With weights 0.75 and 0.25 and bones whose x translations are 4 and 8, the blended
    // translation is 3 + 2 = 5.
    for (int e = 0; e < 16; ++e)
    {
        float sum = 0.0f;
        for (int k = 0; k < count; ++k)
            sum += weights[k] * bones[indices[k]][e];
        out[e] = sum;
    }
}

// Any first-stream layout: each vertex copied, then its position (and normal, and tangent with
// its normal) skinned.
void SkinGeneral(const SkinMeshInfo& info, const uint8_t* source, uint8_t* destination)
{
    Matrix4x4f m;
    for (int v = 0; v < info.vertexCount; ++v)
    {
        const uint8_t* in = source + size_t(v) * size_t(info.stride);
        uint8_t* out = destination + size_t(v) * size_t(info.stride);
        // The whole vertex is copied first, so channels the skin does not change, such as colours
        // or texture coordinates in the same stream, reach the destination as they are.
        std::memcpy(out, in, size_t(info.stride));
        BlendBones(info, v, m);
        Vector3f p;
        // Offsets and stride come from the mesh, so the vectors go through memcpy instead of a
        // pointer cast that would assume an alignment and a type.
        std::memcpy(&p, in, sizeof(p));
        p = m.MultiplyPoint3(p);
        std::memcpy(out, &p, sizeof(p));
        if (!info.hasNormals)
            continue;
        Vector3f n;
        std::memcpy(&n, in + info.normalOffset, sizeof(n));
        // Normals and tangents take the matrix without its translation. They are not normalised
        // again, so a scale in the bones also changes their length.
        n = m.MultiplyVector3(n);
        std::memcpy(out + info.normalOffset, &n, sizeof(n));
        if (!info.hasTangents)
            continue;
        // Only the first three floats of the tangent are transformed; anything stored after them
        // stays as the whole-vertex copy left it.
        Vector3f t;
        std::memcpy(&t, in + info.tangentOffset, sizeof(t));
        t = m.MultiplyVector3(t);
        std::memcpy(out + info.tangentOffset, &t, sizeof(t));
    }
}

// Adds one frame's deltas, scaled by the factor, onto vertices that already hold the base mesh or
// the result of earlier channels. A frame lists only the vertices it moves, so the cost follows
// the deltas and not the mesh size.
void ApplyBlendShapeFrame(const SkinMeshInfo& info, const BlendShapeData& data, int shapeIndex, float factor,
                          uint8_t* vertices)
{
    if (factor <= 0.0001f || shapeIndex < 0 || size_t(shapeIndex) >= data.shapes.size())
        return;
    // Callers may pass more than 1: a single-frame channel with full weight 100 set to 150 asks
    // for 1.5 and gets the frame applied exactly once.
    factor = std::min(factor, 1.0f);
    const MeshBlendShape& shape = data.shapes[size_t(shapeIndex)];
    const size_t first = shape.firstVertex;
    // The end is cut to the stored deltas, so a frame record that reaches past the array applies
    // only what exists; one that starts past it applies nothing.
    const size_t end = std::min<size_t>(data.vertices.size(), first + shape.vertexCount);
    const bool normals = info.hasNormals && shape.hasNormals;
    // Tangents need normals on both sides, the same rule SkinnedChannels follows for the mesh.
    const bool tangents = normals && info.hasTangents && shape.hasTangents;
    for (size_t i = first; i < end; ++i)
    {
        const BlendShapeVertex& delta = data.vertices[i];
        // A delta that names a vertex this mesh does not have is passed over, as writing it would
        // land outside the destination.
        if (delta.index >= uint32_t(info.vertexCount))
            continue;
        uint8_t* vertex = vertices + size_t(delta.index) * size_t(info.stride);
        Vector3f p;
        std::memcpy(&p, vertex, sizeof(p));
        p += delta.vertex * factor;
        std::memcpy(vertex, &p, sizeof(p));
        if (normals)
        {
            std::memcpy(&p, vertex + info.normalOffset, sizeof(p));
            p += delta.normal * factor;
            std::memcpy(vertex + info.normalOffset, &p, sizeof(p));
        }
        if (tangents)
        {
            std::memcpy(&p, vertex + info.tangentOffset, sizeof(p));
            p += delta.tangent * factor;
            std::memcpy(vertex + info.tangentOffset, &p, sizeof(p));
        }
    }
}

// A cloth-driven renderer without bones: the copied positions into the cloth's scaled frame
// (normals and tangents stay as copied).
void ScaleClothPositions(const SkinMeshInfo& info, uint8_t* vertices)
{
    // The flag is set only by PrepareSkin for a cloth renderer without bones, where the single
    // matrix is the root's world scale. Ordinary boneless renderers pass through here unchanged.
    if (!info.clothScale || info.skinMatrices.empty())
        return;
    const Matrix4x4f& m = info.skinMatrices[0];
    for (int v = 0; v < info.vertexCount; ++v)
    {
        uint8_t* vertex = vertices + size_t(v) * size_t(info.stride);
        Vector3f p;
        std::memcpy(&p, vertex, sizeof(p));
        // Transformed as a vector, so a translation in the matrix would have no effect on the
        // positions.
        p = m.MultiplyVector3(p);
        std::memcpy(vertex, &p, sizeof(p));
    }
}

// Worker side of a CPU skin. It finishes the matrices, deforms into the memory the device supplies
// in the output record, and then lets go of the mesh data. The request object stays in the
// renderer's job slot, where WaitForSkin collects it after the fence.
void RunSkinJob(GeometryJobOutput* output)
{
    // The output record is the job record's first member.
    auto* job = reinterpret_cast<SkinnedMeshRenderer::SkinJob*>(output);
    // The slot can be empty by the time the job runs, since WaitForSkin moves the request out.
    if (job->info == nullptr)
        return;
    SkinMeshInfo& info = *job->info;
    const size_t bytes = size_t(info.vertexCount) * size_t(info.stride);
    // Without destination memory, or with less than a full vertex array of it, nothing is
    // deformed, but the references below are still released.
    if (output->vertices != nullptr && output->vertexBytes >= 0 && size_t(output->vertexBytes) >= bytes)
    {
        // Has to come before the release below, because the bind poses it multiplies by lie in the
        // retained mesh data.
        FinishSkinMatrices(info);
        info.destination = output->vertices;
        DeformSkinnedMesh(info);
    }
    // The mesh data goes as soon as the job is done; the request itself stays with the renderer
    // for its next skin.
    if (info.retained != nullptr)
        info.retained->Release(kMemVertexData);
    // Nulled because Clear and the destructor release whatever is still set; leaving the pointer
    // would release the same reference twice.
    info.retained = nullptr;
    if (info.retainedShapes != nullptr)
        info.retainedShapes->Release(kMemGeometry);
    info.retainedShapes = nullptr;
    info.blendShapes = nullptr;
}

// The frame pass's reusable arrays (main thread).
struct SkinPassArrays;

// Whether the skin writes normals and tangents: float channels of the first stream (tangents
// only with normals).
void SkinnedChannels(const VertexData& vertices, bool& normals, bool& tangents)
{
    // Only the first stream is rewritten by the skin, so a normal held in another stream or in a
    // packed format counts as absent and is drawn unskinned. A mesh with a float tangent but no
    // usable normal reports neither channel.
    const ChannelInfo& normal = vertices.GetChannel(kShaderChannelNormal);
    const ChannelInfo& tangent = vertices.GetChannel(kShaderChannelTangent);
    normals = normal.dimension != 0 && normal.stream == 0 && normal.format == kChannelFormatFloat;
    tangents = normals && tangent.dimension != 0 && tangent.stream == 0 && tangent.format == kChannelFormatFloat;
}

// What one GPU skin needs besides its buffers. The flag runNow is set on the last GPU request of a
// frame pass and on a skin that stands alone.
struct GPUSkinRun
{
    int bonesPerVertex;
    int vertexCount;
    bool normals;
    bool tangents;
    bool runNow;
};

// One GPU skinning of the mesh's first stream through its influences into `destination`, the
// pose buffer filled with `matrices` first; false (nothing sent) when the mesh has no influence
// buffer of that kind or no GPU buffers to read.
bool SkinMeshOnGPU(GfxDevice& device, Mesh& mesh, const GPUSkinRun& run, GPUSkinPoseBuffer* pose,
                   const Matrix4x4f* matrices, int boneCount, VertexBuffer* destination)
{
    // Everything that can fail is checked before the pose buffer is written, so a false result
    // leaves the device untouched and the caller can fall back to the CPU.
    MeshBuffers buffers;
    VertexBuffer* influences = mesh.GetSkinBuffer(run.bonesPerVertex);
    if (influences == nullptr || !mesh.GetDrawBuffers(buffers, mesh.GetAvailableChannels(), nullptr, 0) ||
        !buffers.HasGPUBuffers())
        return false;
    device.UpdateSkinPoseBuffer(pose, matrices, boneCount);
    GPUSkinningInputs inputs{};
    inputs.source = buffers.streams[0];
    inputs.skinStream = influences;
    inputs.pose = pose;
    inputs.vertexCount = run.vertexCount;
    inputs.bonesPerVertex = run.bonesPerVertex;
    // Bit 0 is always set; normals add 2 and tangents add 0x80, so a mesh with both sends 0x83 and
    // one with neither sends 1.
    inputs.channelMask = 1u | (run.normals ? 2u : 0u) | (run.tangents ? 0x80u : 0u);
    inputs.runNow = run.runNow;
    device.SkinOnGPU(inputs, destination);
    return true;
}

// The last request dropped by its taker, cleared (`SkinMeshInfo::operator delete`).
std::atomic<SkinMeshInfo*> gDroppedSkinInfo{nullptr};
} // namespace

// Requests come from the plain `new` (`std::make_unique`), which the plain delete below matches.
static_assert(alignof(SkinMeshInfo) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

// A destroying delete: the delete expression does not run the destructor, so this function decides
// what happens to the object. The cleared request is parked in the one global slot with its
// vectors' capacity intact, ready for TakeDropped, and only when the slot is taken is it really
// destroyed. This is what runs when a unique_ptr to a request goes out of scope.
void SkinMeshInfo::operator delete(SkinMeshInfo* info, std::destroying_delete_t)
{
    // Cleared before parking, so a waiting request never keeps mesh data referenced.
    info->Clear();
    SkinMeshInfo* empty = nullptr;
    if (gDroppedSkinInfo.compare_exchange_strong(empty, info, std::memory_order_acq_rel))
        return;
    info->~SkinMeshInfo();
    ::operator delete(info);
}

// Exchanges the slot with null in one atomic step, so two threads cannot receive the same request.
// Gives null when nothing is parked.
std::unique_ptr<SkinMeshInfo> SkinMeshInfo::TakeDropped()
{
    return std::unique_ptr<SkinMeshInfo>(gDroppedSkinInfo.exchange(nullptr, std::memory_order_acq_rel));
}

// Releases only references still held. After Clear both are null, so the path through operator
// delete does not release them twice.
SkinMeshInfo::~SkinMeshInfo()
{
    if (retained != nullptr)
        retained->Release(kMemVertexData);
    if (retainedShapes != nullptr)
        retainedShapes->Release(kMemGeometry);
}

// Makes a used request equal to a new one for its next user. A field added to the struct has to be
// reset here too, because requests are reused far more than they are constructed.
void SkinMeshInfo::Clear()
{
    // Every field back to its initial value (the matrix below is read only while
    // bonesInWorldSpace is set).
    if (retained != nullptr)
        retained->Release(kMemVertexData);
    retained = nullptr;
    if (retainedShapes != nullptr)
        retainedShapes->Release(kMemGeometry);
    retainedShapes = nullptr;
    bonesPerVertex = 4;
    influences = nullptr;
    boneCount = 0;
    activeBlendShapes = 0;
    source = nullptr;
    destination = nullptr;
    stride = 0;
    vertexCount = 0;
    hasNormals = false;
    normalOffset = 0;
    hasTangents = false;
    tangentOffset = 0;
    // Clearing keeps the vectors' capacity, which is the gain from reusing requests instead of
    // allocating them.
    skinMatrices.clear();
    blendWeights.clear();
    blendShapes = nullptr;
    gpu = false;
    clothScale = false;
    gpuInfluences = nullptr;
    bonesPending = false;
    bonesInWorldSpace = false;
    bindPoses = nullptr;
}

// The second half of GatherBoneMatrices, run in the job: each bone's world matrix becomes root
// inverse times bone world times bind pose, in place. Requests whose matrices were completed
// during preparation have the flag unset and pass through untouched.
void FinishSkinMatrices(SkinMeshInfo& info)
{
    if (!info.bonesInWorldSpace)
        return;
    // Reset before the work, since the products overwrite their own inputs and a second run would
    // multiply them again.
    info.bonesInWorldSpace = false;
    if (info.bindPoses == nullptr)
        return;
    // The products CalculateSkinMatrices forms, in its order.
    for (size_t i = 0; i < info.skinMatrices.size(); ++i)
    {
        Matrix4x4f rootBone;
        MultiplyMatrices4x4(info.rootWorldToLocal, info.skinMatrices[i], rootBone);
        MultiplyMatrices4x4(rootBone, info.bindPoses[i], info.skinMatrices[i]);
    }
}

// Copies the base vertices, then adds each channel's frames on top. Channel weights are on the
// scale of the stored full weights, not 0 to 1.
void ApplyBlendShapes(const SkinMeshInfo& info, uint8_t* destination)
{
    std::memcpy(destination, info.source, size_t(info.vertexCount) * size_t(info.stride));
    if (info.blendShapes == nullptr)
        return;
    const BlendShapeData& data = *info.blendShapes;
    // Limited by the request's count, the copied weights and the mesh's channels, so a weight
    // array of another length cannot index past either side.
    const int active = std::min<int>(info.activeBlendShapes, int(std::min(info.blendWeights.size(), data.channels.size())));
    for (int c = 0; c < active; ++c)
    {
        const float w = info.blendWeights[size_t(c)];
        if (w <= 0.0001f)
            continue;
        const MeshBlendShapeChannel& channel = data.channels[size_t(c)];
        const int k = channel.frameCount;
        const int first = channel.frameIndex;
        // A channel whose frame range does not fit the stored full weights is skipped as a whole.
        if (k <= 0 || first < 0 || size_t(first) + size_t(k) > data.fullWeights.size())
            continue;
        const float* s = &data.fullWeights[size_t(first)];
        // Below the first full weight the first frame fades in from the base mesh: with full
        // weights 50 and 100, a weight of 25 applies the first frame at 0.5. A channel with a
        // single frame comes here at any weight and is capped at one full application.
        if (k == 1 || w < s[0])
        {
            ApplyBlendShapeFrame(info, data, first, w / s[0], destination);
            continue;
        }
        int j = 0;
        // Finds the pair of frames around the weight. With full weights 50 and 100, a weight of 75
        // stops at j = 0, while 120 moves to j = 1, which is past the last pair.
        while (j <= k - 2 && s[j + 1] < w)
            ++j;
        if (j > k - 2)
        {
            // Past the last frame's full weight: the last frame, whole.
            ApplyBlendShapeFrame(info, data, first + k - 1, 1.0f, destination);
            continue;
        }
        // Blends between two neighbouring frames with factors that add up to 1. For full weights
        // 50 and 100 and a weight of 75, t is 25 / 50 = 0.5, so both frames apply at half.
        const float t = (w - s[j]) / (s[j + 1] - s[j]);
        ApplyBlendShapeFrame(info, data, first + j, 1.0f - t, destination);
        ApplyBlendShapeFrame(info, data, first + j + 1, t, destination);
    }
}

// Picks the cheapest path for a request: a plain copy, blend shapes straight into the destination,
// bones straight from the mesh, or blend shapes into a scratch buffer that the bones then read. It
// only uses finished matrices, so FinishSkinMatrices must have run if the request was filled by
// GatherBoneMatrices.
void DeformSkinnedMesh(const SkinMeshInfo& info)
{
    if (info.destination == nullptr || info.source == nullptr || info.vertexCount <= 0 || info.stride <= 0)
        return;
    const size_t bytes = size_t(info.vertexCount) * size_t(info.stride);
    auto* destination = static_cast<uint8_t*>(info.destination);
    // The bone count decides, not the matrices alone: a cloth request without bones also has one
    // matrix, but its count is 0, which keeps it out of the bone path.
    const bool bones = info.boneCount > 0 && !info.skinMatrices.empty() && info.influences != nullptr;
    if (!bones && info.activeBlendShapes == 0)
    {
        std::memcpy(destination, info.source, bytes);
        ScaleClothPositions(info, destination);
        return;
    }
    std::vector<uint8_t> scratch;
    const uint8_t* source = info.source;
    if (info.activeBlendShapes > 0)
    {
        if (!bones)
        {
            ApplyBlendShapes(info, destination);
            ScaleClothPositions(info, destination);
            return;
        }
        // Bones have to act on the shaped vertices, so the shapes go to a temporary copy first;
        // the shared mesh data must not be changed.
        scratch.resize(bytes);
        ApplyBlendShapes(info, scratch.data());
        source = scratch.data();
    }
    // The kernels take the packed skinned layouts: position, normal at 12, tangent at 24.
    const bool packed = (!info.hasNormals && !info.hasTangents && info.stride == 12) ||
                        (info.hasNormals && !info.hasTangents && info.normalOffset == 12 && info.stride == 24) ||
                        (info.hasNormals && info.hasTangents && info.normalOffset == 12 && info.tangentOffset == 24 &&
                         info.stride == 40);
    // Names the kernel variant by the channels present. It matters only when the layout is packed.
    const VertexChannelSet set = !info.hasNormals ? kVertexChannelsPosition
                                 : info.hasTangents ? kVertexChannelsPositionNormalTangent
                                                    : kVertexChannelsPositionNormal;
    // The general loop covers the rest, including a packed layout for which no kernel is returned.
    // A first stream of position, normal and a two-float texture coordinate has stride 32, fits
    // none of the packed forms and is skinned there.
    if (SkinVerticesFunction kernel = packed ? GetSkinVerticesFunction(info.bonesPerVertex, set) : nullptr)
        kernel(info.skinMatrices.data(), source, source + bytes, info.influences, destination);
    else
        SkinGeneral(info, source, destination);
}

// The buffer usage starts at -1, which matches no usage passed to EnsureSkinVertexBuffer, so the
// first call always specifies the buffer.
SkinnedMeshRenderer::SkinnedMeshRenderer(MemLabel label, ObjectCreationMode mode)
    : Renderer(kRendererSkinnedMesh, label, mode),
      m_Quality(0),
      m_UpdateWhenOffscreen(false),
      m_Mesh(0),
      m_RootBone(0),
      m_AABB(AABB::zero),
      m_DirtyAABB(true),
      m_CachedMesh(nullptr),
      m_ChannelCount(0),
      m_SkinVertexBuffer(nullptr),
      m_SkinPoseBuffer(nullptr),
      m_SkinBufferUsage(-1),
      m_SkinBufferSize(0),
      m_JobPending(false),
      m_Visible(false),
      m_SkinNow(false),
      m_LastSkinOnGPU(false),
      m_EverSkinned(false)
{
    // The mesh calls NotifyFromMesh with this owner pointer, so the registration has to be removed
    // before the renderer goes away.
    m_MeshUser.owner = this;
    m_MeshUser.notify = &NotifyFromMesh;
    m_VisibleNode.owner = this;
}

// Repeats part of CleanupBeforeDestroy for objects destroyed without it. The wait comes first,
// because a running job writes into members of this object; after a full cleanup the wait and the
// unlinking do nothing.
SkinnedMeshRenderer::~SkinnedMeshRenderer()
{
    WaitForSkin();
    UnlinkVisible(m_VisibleNode);
    Mesh::RemoveObjectUser(m_MeshUser);
}

void SkinnedMeshRenderer::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Renderer::kClassID, &Renderer::RegisterClassRecord, "SkinnedMeshRenderer",
                          int32_t(sizeof(SkinnedMeshRenderer)), &ProduceObjectOfClass<SkinnedMeshRenderer>, false);
}

void SkinnedMeshRenderer::InitializeClass()
{
    // Stored files of earlier layouts name these fields by their former names.
    RegisterAllowNameConversion("SkinnedMeshRenderer", "m_LodMesh", "m_Mesh");
    RegisterAllowNameConversion("SkinnedMeshRenderer", "m_Animation", "m_DisableAnimationWhenOffscreen");
    // The service table is read, changed in one entry and written back, which keeps the entries
    // other modules have set.
    PlayerLoopServices services = GetPlayerLoopServices();
    services.updateSkinnedMeshes = &SkinVisibleSkinnedMeshes;
    SetPlayerLoopServices(services);
    InitializeBlendshapePropertyBinding();
}

void SkinnedMeshRenderer::CleanupClass()
{
    PlayerLoopServices services = GetPlayerLoopServices();
    services.updateSkinnedMeshes = nullptr;
    SetPlayerLoopServices(services);
    CleanupBlendshapePropertyBinding();
}

// The order matters: the cloth and the animator drop their pointers to this renderer first, then
// the pending job is finished, and only then are the buffers it may use deleted. The base class
// cleans up last.
void SkinnedMeshRenderer::CleanupBeforeDestroy()
{
    // The cloth forgets the byte buffer it writes back into.
    if (m_Cloth != nullptr)
        if (IPhysics* physics = GetIPhysics())
            physics->FeedClothSkinning(*m_Cloth, nullptr, nullptr, nullptr, 0, false);
    m_Cloth = nullptr;
    UnbindFromAnimator();
    WaitForSkin();
    Mesh::RemoveObjectUser(m_MeshUser);
    UnlinkVisible(m_VisibleNode);
    if (IsGfxDeviceCreated())
    {
        GfxDevice& device = GetGfxDevice();
        if (m_SkinPoseBuffer != nullptr)
            device.DeleteGPUSkinPoseBuffer(m_SkinPoseBuffer);
        if (m_SkinVertexBuffer != nullptr)
            device.DeleteVertexBuffer(m_SkinVertexBuffer);
    }
    m_SkinPoseBuffer = nullptr;
    m_SkinVertexBuffer = nullptr;
    Renderer::CleanupBeforeDestroy();
}

// The pose buffer is created once and kept across repeated loads. The cached mesh pointer has to
// be resolved again here, since loading changes only the stored reference.
void SkinnedMeshRenderer::OnAfterLoad(int mode)
{
    if (m_SkinPoseBuffer == nullptr && IsGfxDeviceCreated())
        m_SkinPoseBuffer = GetGfxDevice().CreateGPUSkinPoseBuffer();
    Renderer::OnAfterLoad(mode);
    UpdateCachedMesh();
    UpdateVisibleListMembership();
    m_TransformDirty = true;
    BoundsChanged();
}

void SkinnedMeshRenderer::Reset()
{
    Renderer::Reset();
    m_AABB = AABB::zero;
    m_Quality = 0;
    m_UpdateWhenOffscreen = false;
}

void SkinnedMeshRenderer::TransferFields(Transfer& transfer)
{
    Renderer::TransferFields(transfer);
    transfer.SetVersion(2);
    TransferField(transfer, "m_Quality", m_Quality, 0x800);
    TransferField(transfer, "m_UpdateWhenOffscreen", m_UpdateWhenOffscreen, 0x800);
    transfer.Align();
    TransferPPtr(transfer, "m_Mesh", "PPtr<Mesh>", m_Mesh, 0);
    // Each bone reference takes at least 12 bytes (file ID and path ID) when stored.
    std::vector<int32_t> bones(m_Bones);
    // The list is read into a local copy, and the member is replaced by one swap afterwards. When
    // the field is absent, the copy still holds the old bones and the swap changes nothing.
    if (transfer.BeginField("m_Bones", "vector", 1))
    {
        int32_t size = int32_t(bones.size());
        if (transfer.BeginArray(size, 0))
        {
            // A type tree describes the layout of one element, so a single dummy reference stands
            // for all of them and no real bone is visited.
            if (transfer.IsBuildingTypeTree())
            {
                int32_t prototype = 0;
                TransferPPtr(transfer, "data", "PPtr<Transform>", prototype, 0);
            }
            else
            {
                if (transfer.IsReading())
                {
                    // A stored count is accepted only if the remaining bytes could hold that many
                    // references. With 120 bytes left at most 10 bones are taken; 11, or a
                    // negative count, gives an empty list instead of a large allocation.
                    const size_t left = TransferBytesLeft(transfer);
                    bones.assign(size >= 0 && size_t(size) <= left / 12 ? size_t(size) : 0, 0);
                }
                for (int32_t& bone : bones)
                    TransferPPtr(transfer, "data", "PPtr<Transform>", bone, 0);
            }
            transfer.EndArray();
        }
        transfer.EndField();
    }
    m_Bones.swap(bones);
    transfer.Align();
    TransferBasicVectorField(transfer, "m_BlendShapeWeights", m_BlendShapeWeights, 0);
    TransferPPtr(transfer, "m_RootBone", "PPtr<Transform>", m_RootBone, 0);
    if (transfer.BeginField("m_AABB", "AABB", 0))
    {
        TransferVector3f(transfer, "m_Center", m_AABB.m_Center);
        TransferVector3f(transfer, "m_Extent", m_AABB.m_Extent);
        transfer.EndField();
    }
    TransferField(transfer, "m_DirtyAABB", m_DirtyAABB, 1);
    transfer.Align();
}

// Takes the renderer out of the frame pass at once. The visible flag is left alone, so
// UpdateVisibleListMembership can link it again once the object is active.
void SkinnedMeshRenderer::Deactivate(int operation)
{
    Renderer::Deactivate(operation);
    UnlinkVisible(m_VisibleNode);
}

// Messages are told apart by the address of their identifier object. When the mesh is deleted, the
// pending job is finished before the cached pointer is dropped; the stored mesh reference stays,
// so UpdateCachedMesh can resolve it again later.
void SkinnedMeshRenderer::NotifyFromMesh(void* owner, const MessageIdentifier& message, Mesh&)
{
    auto* renderer = static_cast<SkinnedMeshRenderer*>(owner);
    if (&message == &kOnDidModifyMeshDelete)
    {
        renderer->WaitForSkin();
        renderer->m_CachedMesh = nullptr;
        renderer->m_ChannelCount = 0;
    }
    else if (&message == &kOnDidModifyMeshBounds)
    {
        renderer->m_TransformDirty = true;
        renderer->BoundsChanged();
    }
}

// Resolves the mesh reference and moves everything tied to the old mesh to the new one. The job
// for the old mesh finishes first, and the user registration is removed before the new one is
// made, as there is only one registration node.
void SkinnedMeshRenderer::UpdateCachedMesh()
{
    Mesh* mesh = PPtr<Mesh>(m_Mesh).Get();
    if (mesh != m_CachedMesh)
    {
        WaitForSkin();
        m_CachedMesh = mesh;
        m_TransformDirty = true;
        BoundsChanged();
        Mesh::RemoveObjectUser(m_MeshUser);
        if (mesh != nullptr)
            mesh->AddObjectUser(m_MeshUser);
        if (m_Cloth != nullptr)
            UpdateClothSkin();
    }
    // Read again even if the mesh pointer is the same, since its blend shapes may have changed. It
    // bounds each access to the weights.
    m_ChannelCount = m_CachedMesh != nullptr ? int(m_CachedMesh->GetBlendShapes().channels.size()) : 0;
}

void SkinnedMeshRenderer::SetMesh(int32_t meshID)
{
    // The animator's bone indices were looked up from the old mesh's bone names. Dropping them
    // makes PrepareSkin bind again for the new mesh.
    UnbindFromAnimator();
    m_Mesh = meshID;
    UpdateCachedMesh();
}

void SkinnedMeshRenderer::SetBones(const int32_t* transformIDs, int count)
{
    // The renderer's own array is left as it is, because a vector must not be assigned from a
    // range inside itself. A negative count is treated as 0.
    if (transformIDs != m_Bones.data())
        m_Bones.assign(transformIDs, transformIDs + (count > 0 ? count : 0));
}

// Gives the frame in which the vertices are skinned and the bounds are kept. Without a root bone,
// or with one that no longer exists, that is the renderer's own transform; the result can still be
// null.
Nuvra::Transform* SkinnedMeshRenderer::GetRootTransform() const
{
    if (Nuvra::Transform* root = PPtr<Nuvra::Transform>(m_RootBone).Get())
        return root;
    return GetTransformPtr();
}

int SkinnedMeshRenderer::GetBonesPerVertex() const
{
    // Values other than 1, 2 and 4 (stored data) take the quality level's count.
    int count = m_Quality == 1 || m_Quality == 2 || m_Quality == 4 ? m_Quality : 0;
    if (count == 0)
    {
        const Nuvra::QualitySettings* quality = Nuvra::GetQualitySettingsIfLoaded();
        count = quality != nullptr ? quality->GetCurrentLevel().blendWeights : 4;
    }
    // Counts without an influence layout skin with four bones.
    return count == 1 || count == 2 || count == 4 ? count : 4;
}

// Clearing the dirty flag makes the given box final: UpdateTransformInfo then uses it instead of
// working one out from the bones or the mesh.
void SkinnedMeshRenderer::SetLocalAABB(const AABB& box)
{
    m_AABB = box;
    m_DirtyAABB = false;
    BoundsChanged();
}

float SkinnedMeshRenderer::GetBlendShapeWeight(uint32_t index) const
{
    // The weight array may be shorter than the channel list, as it grows only on the first set, or
    // longer if it belonged to another mesh. Anything outside either one reads as 0.
    if (index < std::min<uint32_t>(uint32_t(m_BlendShapeWeights.size()), uint32_t(m_ChannelCount)))
        return m_BlendShapeWeights[index];
    return 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(uint32_t index, float weight)
{
    if (index < uint32_t(m_ChannelCount))
    {
        // Grows to the full channel count with zeros and never shrinks, so weights beyond the
        // current mesh's channels are kept.
        if (m_BlendShapeWeights.size() < size_t(m_ChannelCount))
            m_BlendShapeWeights.resize(size_t(m_ChannelCount), 0.0f);
        m_BlendShapeWeights[index] = weight;
        return;
    }
    char message[96];
    std::snprintf(message, sizeof(message), "Array index (%d) is out of bounds (size=%d)", int(index),
                  int(m_BlendShapeWeights.size()));
    NUVRA_ERROR_OBJ(message, GetInstanceID());
}

// Returns the index of the last channel in use plus one, not how many are in use: weights 0, 30, 0
// give 2. PrepareSkin copies that many weights, and ApplyBlendShapes skips the zero ones among
// them by the same threshold.
int SkinnedMeshRenderer::GetActiveBlendShapeCount() const
{
    const int n = int(std::min<size_t>(m_BlendShapeWeights.size(), size_t(m_ChannelCount)));
    for (int i = n - 1; i >= 0; --i)
        if (m_BlendShapeWeights[size_t(i)] > 0.0001f)
            return i + 1;
    return 0;
}

// All or nothing: every bind pose needs an entry in the bone list. With 20 bind poses, 25 bones
// give 20 and the extra ones are ignored, while 18 bones give 0 and the renderer has no usable
// bones.
size_t SkinnedMeshRenderer::SkinnedBoneCount() const
{
    if (m_CachedMesh == nullptr)
        return 0;
    const size_t B = m_CachedMesh->GetBindposes().size();
    return B <= m_Bones.size() ? B : 0;
}

// Each matrix takes a vertex from mesh space to bone space, to the world, and back into the root's
// frame without its scale. UpdateTransformInfo builds the matching world matrix from position and
// rotation only, so the two have to change together. Returns false if no bone exists at all.
bool SkinnedMeshRenderer::CalculateSkinMatrices(std::vector<Matrix4x4f>& out) const
{
    const size_t B = SkinnedBoneCount();
    if (B == 0)
        return false;
    const std::vector<Matrix4x4f>& bindPoses = m_CachedMesh->GetBindposes();
    const Nuvra::Transform* root = GetRootTransform();
    Matrix4x4f rootInverse;
    if (root != nullptr)
        rootInverse = root->GetWorldToLocalMatrixNoScale();
    else
        rootInverse.SetIdentity();
    out.resize(B);
    bool any = false;
    for (size_t i = 0; i < B; ++i)
    {
        const Nuvra::Transform* bone = PPtr<Nuvra::Transform>(m_Bones[i]).Get();
        if (bone == nullptr)
        {
            // Vertices of a missing bone keep their mesh positions, read in the root's frame.
            out[i].SetIdentity();
            continue;
        }
        any = true;
        Matrix4x4f rootBone;
        MultiplyMatrices4x4(rootInverse, bone->GetLocalToWorldMatrixCached(), rootBone);
        MultiplyMatrices4x4(rootBone, bindPoses[i], out[i]);
    }
    return any;
}

// Gives the answer CalculateSkinMatrices would return without forming a matrix. PrepareSkin uses
// it to reject a renderer early when the bones themselves are read later.
bool SkinnedMeshRenderer::CanCalculateSkinMatrices() const
{
    const size_t B = SkinnedBoneCount();
    for (size_t i = 0; i < B; ++i)
        if (PPtr<Nuvra::Transform>(m_Bones[i]).Get() != nullptr)
            return true;
    return false;
}

// Reads the transforms for a request prepared with bonesPending and leaves the multiplication to
// FinishSkinMatrices in the job. False means the request must be dropped, not submitted.
bool SkinnedMeshRenderer::GatherBoneMatrices(SkinMeshInfo& info) const
{
    info.bonesPending = false;
    const size_t B = SkinnedBoneCount();
    if (B == 0)
        return false;
    // The bind poses of the data the request holds (the mesh's own until it is copied).
    const std::vector<Matrix4x4f>& bindPoses =
        info.retained != nullptr ? info.retained->bindPose : m_CachedMesh->GetBindposes();
    // Bind poses set on the mesh since the request was prepared: a stale request, not skinned.
    if (bindPoses.size() != B)
        return false;
    // The transforms are read in CalculateSkinMatrices' order: the root, then the bones.
    const Nuvra::Transform* root = GetRootTransform();
    if (root != nullptr)
        info.rootWorldToLocal = root->GetWorldToLocalMatrixNoScale();
    else
        info.rootWorldToLocal.SetIdentity();
    info.skinMatrices.resize(B);
    for (size_t i = 0; i < B; ++i)
    {
        const Nuvra::Transform* bone = PPtr<Nuvra::Transform>(m_Bones[i]).Get();
        // A missing bone skins with the identity, which no product gives: all the matrices here.
        if (bone == nullptr)
            return CalculateSkinMatrices(info.skinMatrices);
        bone->GetLocalToWorldMatrixCached(info.skinMatrices[i]);
    }
    // Points into the data the request retains, so it stays valid until the job releases that
    // reference.
    info.bindPoses = bindPoses.data();
    info.bonesInWorldSpace = true;
    return true;
}

// Stores a finished request as the spare for the next skin. If there is a spare already, the
// argument is deleted on return and may land in the global slot instead. It is cleared first, so
// an idle renderer holds no reference to mesh data.
void SkinnedMeshRenderer::KeepSkinInfo(std::unique_ptr<SkinMeshInfo> info)
{
    if (info == nullptr || m_SpareInfo != nullptr)
        return;
    info->Clear();
    m_SpareInfo = std::move(info);
}

// Looks for a request in order of cost: the renderer's own spare, the globally dropped one, then a
// new allocation. Both reused kinds were cleared before they were stored, so the caller gets
// initial values each time.
std::unique_ptr<SkinMeshInfo> SkinnedMeshRenderer::TakeSkinInfo()
{
    if (m_SpareInfo != nullptr)
        return std::move(m_SpareInfo);
    if (std::unique_ptr<SkinMeshInfo> dropped = SkinMeshInfo::TakeDropped())
        return dropped;
    return std::make_unique<SkinMeshInfo>();
}

// Builds a self-contained request for one skin: influences, matrices or the promise of them,
// weights, layout and destination buffer. Null means there is nothing to skin or it cannot be
// done. The flags allow the GPU, put off reading the bones, leave the skin buffer alone, or direct
// the output into the cloth's byte buffer.
std::unique_ptr<SkinMeshInfo> SkinnedMeshRenderer::PrepareSkin(int flags)
{
    m_SkinNow = false;
    Mesh* mesh = m_CachedMesh;
    if (mesh == nullptr || mesh->GetSubMeshCount() == 0 || mesh->GetVertexCount() == 0)
        return nullptr;
    const int B = int(mesh->GetBindposes().size());
    const int active = GetActiveBlendShapeCount();
    const bool hasInfluences = !mesh->GetBoneWeights().empty();
    bool bones = false;
    bool gpu = false;
    if (B > 0)
    {
        // An influence that names a bone outside the bind poses would read past the matrix array
        // during skinning, so the whole renderer is refused.
        if (!mesh->CheckBoneIndices(B))
        {
            NUVRA_ERROR_OBJ("Bone influences do not match bones.", GetInstanceID());
            return nullptr;
        }
        // Without explicit bones an animator gives them; with none the renderer skins without
        // bones.
        if (hasInfluences && m_Bones.empty() && m_Animator == nullptr)
            BindToAnimator();
        if (hasInfluences && (!m_Bones.empty() || m_Animator != nullptr))
        {
            bones = true;
            // Active blend shapes rule out the GPU, as only the CPU path applies them.
            gpu = (flags & kPrepareAllowGPU) != 0 && active == 0 && CanSkinOnGPU();
        }
    }
    std::unique_ptr<SkinMeshInfo> info = TakeSkinInfo();
    info->bonesPerVertex = GetBonesPerVertex();
    // Fetched before the data reference is taken below, so the influences belong to the data the
    // request then holds.
    info->influences = bones ? mesh->GetSkinData(info->bonesPerVertex) : nullptr;
    if (bones && info->influences == nullptr)
        bones = gpu = false;
    // The data the request points into, held from here on: a copy the mesh makes before the job
    // has run (another renderer's first influence layout, a change) leaves this one alone.
    info->retained = mesh->TakeSharedDataReference();
    const VertexData& vertices = info->retained->vertexData;
    const VertexStreamInfo& stream = vertices.GetStream(0);
    info->vertexCount = int(vertices.GetVertexCount());
    info->stride = int(stream.stride);
    info->source = vertices.GetDataPtr() != nullptr ? vertices.GetDataPtr() + stream.offset : nullptr;
    // Returning here deletes the request, which releases the reference just taken.
    if (info->stride <= 0 || info->source == nullptr)
        return nullptr;
    if (bones)
    {
        // Only an explicit bone list on the CPU path can wait. The GPU path uploads the matrices
        // as they are, without FinishSkinMatrices, and an animator's matrices are filled in by its
        // hook right here.
        info->bonesPending = !m_Bones.empty() && (flags & kPrepareBonesForJob) != 0 && !gpu;
        const bool computed = m_Bones.empty()      ? CalculateAnimatorSkinMatrices(info->skinMatrices)
                              : info->bonesPending ? CanCalculateSkinMatrices()
                                                   : CalculateSkinMatrices(info->skinMatrices);
        if (!computed)
            return nullptr;
        info->boneCount = B;
    }
    else if (m_Cloth != nullptr)
    {
        // The plain copy scaled into the cloth's frame: the root's world scale, rotation left out.
        info->skinMatrices.resize(1);
        if (const Nuvra::Transform* root = GetRootTransform())
            root->GetWorldScaleMatrix(info->skinMatrices[0]);
        else
            info->skinMatrices[0].SetIdentity();
        info->clothScale = true;
    }
    info->activeBlendShapes = active;
    // The weights are copied so that setting one while the job runs does not affect it. The active
    // count never exceeds the array's size, so the range is valid.
    info->blendWeights.assign(m_BlendShapeWeights.begin(), m_BlendShapeWeights.begin() + active);
    // The shapes are held as the vertices are: a change to the mesh's blend shapes before the job
    // has run (a clear) leaves the ones the job applies alone.
    if (active > 0)
    {
        info->retainedShapes = mesh->TakeBlendShapesReference();
        info->blendShapes = info->retainedShapes != nullptr ? &info->retainedShapes->shapes : nullptr;
    }
    SkinnedChannels(vertices, info->hasNormals, info->hasTangents);
    // The offsets are filled in whether or not the channels are skinned; they may be used only
    // where the matching flag is set.
    info->normalOffset = vertices.GetChannel(kShaderChannelNormal).offset;
    info->tangentOffset = vertices.GetChannel(kShaderChannelTangent).offset;
    info->gpu = gpu;
    if ((flags & kPrepareKeepSkinBuffer) == 0)
    {
        // The usage follows the path chosen above. SubmitSkin changes it again if the device turns
        // out to be unable to skin this mesh.
        const int usage = gpu ? kUsageSkinOnGPU
                              : (IsGfxDeviceCreated() && GetGfxDevice().GetRenderer() == 0 ? 2 : kUsageDynamic);
        EnsureSkinVertexBuffer(usage, size_t(info->stride) * size_t(info->vertexCount));
    }
    if ((flags & kPrepareCloth) != 0)
    {
        // The resize may move the byte buffer, and the request then points into it, so it must not
        // be resized or cleared until the skin has been handed over.
        WaitForSkin();
        m_ClothSkin.resize(size_t(info->stride) * size_t(info->vertexCount));
        info->destination = m_ClothSkin.data();
    }
    return info;
}

// Finds the nearest animator and maps the mesh's bone names, given as hashes, to its node indices.
// Used when the renderer has no bone list. On any failure it returns false and leaves the renderer
// unbound, and PrepareSkin tries again at the next skin.
bool SkinnedMeshRenderer::BindToAnimator()
{
    UnbindFromAnimator();
    Mesh* mesh = m_CachedMesh;
    if (mesh == nullptr)
        return false;
    const std::vector<uint32_t>& names = mesh->GetBoneNameHashes();
    // Hashes and bind poses are matched by position, so their counts must be equal.
    if (names.size() != mesh->GetBindposes().size())
    {
        NUVRA_ERROR_OBJ("Bones do not match bindpose.", mesh->GetInstanceID());
        return false;
    }
    IAnimation* animation = GetIAnimation();
    if (animation == nullptr || GetGameObjectPtr() == nullptr)
        return false;
    Nuvra::Component* animator = NearestAnimator();
    if (animator == nullptr)
        return false;
    // Waits for a running evaluation before asking the animator for its bones.
    if (JobFence* fence = animation->GetEvaluationFence(animator))
        SyncFence(*fence);
    // Index 0 serves as the root when the animator is on the renderer's own object. Otherwise the
    // root is looked up by the mesh's root bone hash or, if that is 0, by the renderer's path.
    uint16_t root = 0;
    if (&animator->GetGameObject() != GetGameObjectPtr())
    {
        uint32_t rootHash = mesh->GetRootBoneNameHash();
        if (rootHash == 0)
        {
            // The renderer's path below the animator, names joined by "/".
            std::vector<const char*> path;
            for (Nuvra::Transform* t = GetTransformPtr(); t != nullptr && t != &animator->GetGameObject().GetTransform();
                 t = t->GetParent())
                path.push_back(t->GetGameObject().GetName());
            uint32_t crc = CRC32Init();
            // The names were gathered from the renderer upwards, so they are hashed from the back.
            // For a renderer Mesh under Body under the animator the list is Mesh, Body and the
            // hashed text is Body/Mesh, without the animator's own name.
            for (size_t i = path.size(); i-- > 0;)
            {
                if (i + 1 != path.size())
                    crc = CRC32Update(crc, "/", 1);
                crc = CRC32Update(crc, path[i], std::strlen(path[i]));
            }
            rootHash = CRC32Finish(crc);
        }
        if (!animation->GetBoneIndices(animator, &rootHash, 1, &root))
            return false;
    }
    std::vector<uint16_t> indices(names.size(), 0xFFFF);
    if (!names.empty() && !animation->GetBoneIndices(animator, names.data(), int32_t(names.size()), indices.data()))
        return false;
    // The members are set only after every lookup has succeeded, so a half-made binding is never
    // visible.
    m_Animator = animator;
    m_AnimatorBones = std::move(indices);
    m_AnimatorRoot = root;
    // Without this event the animator pointer would outlive the animator.
    animator->AddEvent(&SkinnedMeshRenderer::OnAnimatorEvent, this);
    return true;
}

// Leaves the renderer unbound whether or not it was bound before, so callers need not check. The
// event is removed first, while the pointer is still known.
void SkinnedMeshRenderer::UnbindFromAnimator()
{
    if (m_Animator != nullptr)
        m_Animator->RemoveEvent(&SkinnedMeshRenderer::OnAnimatorEvent, this);
    m_Animator = nullptr;
    m_AnimatorBones.clear();
    m_AnimatorRoot = 0;
}

// Both a destroyed animator and a change to its animation make the stored indices useless. The
// renderer only unbinds here; the next PrepareSkin looks for an animator again.
void SkinnedMeshRenderer::OnAnimatorEvent(void* user, Nuvra::Object*, int eventType)
{
    if (eventType == kObjectEventWillDestroy || eventType == kObjectEventAnimation)
        static_cast<SkinnedMeshRenderer*>(user)->UnbindFromAnimator();
}

Nuvra::Component* SkinnedMeshRenderer::NearestAnimator() const
{
    // The nearest Animator (class 95) on this object or a parent.
    Nuvra::Component* animator = nullptr;
    for (Nuvra::Transform* t = GetTransformPtr(); t != nullptr && animator == nullptr; t = t->GetParent())
        animator = t->GetGameObject().QueryComponentByClassID(95);
    return animator;
}

// Lets the registered hook compute the matrices from the bound animator. The index list must match
// the current bind poses one to one, otherwise nothing is computed.
bool SkinnedMeshRenderer::CalculateAnimatorSkinMatrices(std::vector<Matrix4x4f>& out)
{
    SkinMatrixFunction hook = GetSkinMatrixHook();
    const std::vector<Matrix4x4f>& bindPoses = m_CachedMesh->GetBindposes();
    if (hook == nullptr || m_Animator == nullptr || bindPoses.empty() || m_AnimatorBones.size() != bindPoses.size())
        return false;
    // Sized before the request is filled, since the request holds a raw pointer into this array.
    out.resize(bindPoses.size());
    // The bone job runs after the animator's evaluation, here on the preparing thread.
    if (IAnimation* animation = GetIAnimation())
        if (JobFence* fence = animation->GetEvaluationFence(m_Animator))
            SyncFence(*fence);
    auto* request = new SkinMatrixRequest();
    request->animator = m_Animator;
    request->boneNodeIndices = m_AnimatorBones.data();
    request->rootNodeIndex = m_AnimatorRoot;
    request->boneCount = int32_t(bindPoses.size());
    request->bindPoses = bindPoses.front().GetPtr();
    request->output = out.front().GetPtr();
    hook(request);
    return true;
}

// Creates the buffer on first use and specifies it again only if the usage or the size changes. A
// pending job still writes to the old storage, so it is finished before the change; an unchanged
// buffer needs no wait here.
void SkinnedMeshRenderer::EnsureSkinVertexBuffer(int usage, size_t bytes)
{
    if (!IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    if (m_SkinVertexBuffer == nullptr)
        m_SkinVertexBuffer = device.CreateVertexBuffer();
    if (m_SkinVertexBuffer == nullptr || (usage == m_SkinBufferUsage && bytes == m_SkinBufferSize))
        return;
    WaitForSkin();
    device.UpdateVertexBuffer(m_SkinVertexBuffer, usage, 0, bytes, nullptr, 0);
    m_SkinBufferUsage = usage;
    m_SkinBufferSize = bytes;
}

// Finishes the pending job, if there is one, and recovers its request as the spare. It blocks
// until the fence is passed; with nothing pending it costs one test.
void SkinnedMeshRenderer::WaitForSkin()
{
    if (!m_JobPending)
        return;
    m_JobPending = false;
    if (IsGfxDeviceCreated())
        GetGfxDevice().WaitOnAsyncFence(m_Job.data.fence);
    if (m_Job.info != nullptr)
    {
        m_Job.info->Clear();
        // If a spare exists already, this assignment deletes it, which may park it in the global
        // slot.
        m_SpareInfo = std::move(m_Job.info);
    }
}

namespace
{
// The renderers whose CPU skins wait for `RunSkinJobs`.
std::vector<SkinnedMeshRenderer*>& QueuedSkins()
{
    static std::vector<SkinnedMeshRenderer*> queued;
    return queued;
}
} // namespace

// Takes over the request and starts it. A GPU skin goes to the device at once, while a CPU skin is
// only queued and needs a later RunSkinJobs. The previous job is finished first because the
// renderer has one job slot. The request's bones must have been gathered already.
void SkinnedMeshRenderer::SubmitSkin(std::unique_ptr<SkinMeshInfo> info, bool lastGPU)
{
    WaitForSkin();
    if (info == nullptr || m_SkinVertexBuffer == nullptr || !IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    Mesh& mesh = *m_CachedMesh;
    if (info->gpu)
    {
        const GPUSkinRun run{info->bonesPerVertex, info->vertexCount, info->hasNormals, info->hasTangents, lastGPU};
        if (SkinMeshOnGPU(device, mesh, run, m_SkinPoseBuffer, info->skinMatrices.data(), info->boneCount,
                          m_SkinVertexBuffer))
        {
            m_LastSkinOnGPU = true;
            m_EverSkinned = true;
            info->Clear();
            m_SpareInfo = std::move(info);
            return;
        }
        // No influence buffer on the device: the CPU skins into a buffer of the CPU's usage.
        info->gpu = false;
        // PrepareSkin specified the buffer for GPU skinning, so it gets the CPU usage before a job
        // writes to it.
        EnsureSkinVertexBuffer(kUsageDynamic, size_t(info->stride) * size_t(info->vertexCount));
    }
    if (info->retained == nullptr)
        info->retained = mesh.TakeSharedDataReference();
    m_Job.info = std::move(info);
    m_Job.data = GeometryJobData();
    m_Job.data.fence = device.GetAsyncFencePool().Allocate();
    // The job data points at members of this renderer, so the renderer has to stay where it is
    // until the job is done; the destructor waits for that reason.
    m_Job.data.output = &m_Job.output;
    m_Job.data.vertexBuffer = m_SkinVertexBuffer;
    m_Job.data.vertexOffset = 0;
    // The exact size of the skinned stream: 1000 vertices of stride 40 make 40000 bytes, the
    // amount RunSkinJob requires before it writes.
    m_Job.data.vertexSize = int32_t(size_t(m_Job.info->stride) * size_t(m_Job.info->vertexCount));
    m_JobPending = true;
    m_LastSkinOnGPU = false;
    m_EverSkinned = true;
    QueuedSkins().push_back(this);
}

// Hands every queued skin to the device in one call and leaves the queue empty for the next batch.
// Without a device the queue is just emptied.
void SkinnedMeshRenderer::RunSkinJobs(std::vector<SkinnedMeshRenderer*>& queued)
{
    if (queued.empty() || !IsGfxDeviceCreated())
    {
        queued.clear();
        return;
    }
    std::vector<GeometryJobData*> jobs = TakeKeptArray<SkinPassArrays, GeometryJobData*>();
    jobs.reserve(queued.size());
    for (SkinnedMeshRenderer* renderer : queued)
        jobs.push_back(&renderer->m_Job.data);
    queued.clear();
    GetGfxDevice().ExecuteAsync(&RunSkinJob, jobs.data(), int(jobs.size()));
    ReturnKeptArray<SkinPassArrays>(jobs);
}

// Skins one renderer outside the frame pass. No flags are passed, so it stays on the CPU and its
// bone matrices are complete when PrepareSkin returns.
bool SkinnedMeshRenderer::SkinNow()
{
    std::unique_ptr<SkinMeshInfo> info = PrepareSkin(0);
    if (info == nullptr)
        return false;
    SubmitSkin(std::move(info), true);
    // Runs the whole queue, so skins that other renderers submitted earlier go along with this
    // one.
    RunSkinJobs(QueuedSkins());
    return true;
}

namespace
{
// The CPU requests in order: bones read, submitted and handed to the workers in batches, the first
// of one job a worker, each later one twice the one before: the first jobs run while the later
// renderers are still read, and a pass takes few hand-overs (each wakes workers).
class SkinJobBatches
{
public:
    // With 4 workers the batches hold 4, 8, 16 and 32 skins. For 100 renderers that hands over 60,
    // and the remaining 40 go with the final RunSkinJobs of the pass.
    SkinJobBatches() : m_Batch(GetJobScheduler() != nullptr ? std::max(GetJobScheduler()->GetWorkerCount(), 1) : 1) {}
    // After each renderer's submission.
    void Submitted(std::vector<SkinnedMeshRenderer*>& queued)
    {
        if (int(queued.size()) < m_Batch)
            return;
        SkinnedMeshRenderer::RunSkinJobs(queued);
        // The limit keeps the doubling far away from integer overflow.
        m_Batch = m_Batch < (1 << 20) ? m_Batch * 2 : m_Batch;
    }

private:
    int m_Batch;
};

// The pass when none of its renderers can skin on the GPU (no pose buffer): with no GPU request to
// hand to the device ahead of the CPU jobs, each renderer is prepared just before its bones are
// read and its request submitted (which first finishes its pending job), as submitting the
// requests one by one in order would do, so the first jobs start once the first renderers are
// prepared instead of all of them.
void SkinVisibleOnCPU(const std::vector<SkinnedMeshRenderer*>& renderers)
{
    std::vector<SkinnedMeshRenderer*>& queued = QueuedSkins();
    SkinJobBatches batches;
    for (SkinnedMeshRenderer* renderer : renderers)
    {
        std::unique_ptr<SkinMeshInfo> info =
            renderer->PrepareSkin(SkinnedMeshRenderer::kPrepareAllowGPU | SkinnedMeshRenderer::kPrepareBonesForJob);
        // A request whose bones cannot be read is deleted at the end of this iteration, and the
        // renderer keeps the contents of its last skin.
        if (info == nullptr || (info->bonesPending && !renderer->GatherBoneMatrices(*info)))
            continue;
        renderer->SubmitSkin(std::move(info), false);
        batches.Submitted(queued);
    }
    SkinnedMeshRenderer::RunSkinJobs(queued);
}
} // namespace

void SkinVisibleSkinnedMeshes()
{
    std::vector<SkinnedMeshRenderer*> renderers = TakeKeptArray<SkinPassArrays, SkinnedMeshRenderer*>();
    bool anyGPU = false;
    for (RendererListNode* node = gVisibleSkinned.next; node != &gVisibleSkinned; node = node->next)
    {
        auto* renderer = static_cast<SkinnedMeshRenderer*>(node->owner);
        // Renderers with cloth belong to the other overload, which skins them into memory the
        // cloth can change.
        if (renderer->GetCloth() != nullptr)
            continue;
        renderers.push_back(renderer);
        anyGPU = anyGPU || renderer->CanSkinOnGPU();
    }
    if (!anyGPU)
    {
        SkinVisibleOnCPU(renderers);
        ReturnKeptArray<SkinPassArrays>(renderers);
        return;
    }
    std::vector<std::unique_ptr<SkinMeshInfo>> infos = TakeKeptArray<SkinPassArrays, std::unique_ptr<SkinMeshInfo>>();
    infos.resize(renderers.size());
    // A value no index reaches, so without a GPU request no submission counts as the last one.
    size_t lastGPU = SIZE_MAX;
    for (size_t i = 0; i < renderers.size(); ++i)
    {
        infos[i] = renderers[i]->PrepareSkin(SkinnedMeshRenderer::kPrepareAllowGPU |
                                             SkinnedMeshRenderer::kPrepareBonesForJob);
        if (infos[i] != nullptr && infos[i]->gpu)
            lastGPU = i;
    }
    // The device sees what submitting every request in order would do before the CPU jobs' buffers
    // are mapped: the GPU skins, and each CPU renderer's pending job finished. A GPU request the
    // device cannot skin becomes a CPU job here; it keeps its place in the order below.
    std::vector<SkinnedMeshRenderer*>& queued = QueuedSkins();
    // Skins submitted before the pass and not run yet go with its first batch, as before.
    const size_t submittedBefore = queued.size();
    std::vector<uint8_t> queuedEarly = TakeKeptArray<SkinPassArrays, uint8_t>();
    queuedEarly.assign(renderers.size(), 0);
    for (size_t i = 0; i < renderers.size(); ++i)
    {
        if (infos[i] == nullptr)
            continue;
        if (infos[i]->gpu)
        {
            renderers[i]->SubmitSkin(std::move(infos[i]), i == lastGPU);
            // Only a CPU skin enters the queue, so finding the renderer at the back shows that its
            // GPU request was turned into a job.
            queuedEarly[i] = !queued.empty() && queued.back() == renderers[i];
        }
        else
            renderers[i]->WaitForSkin();
    }
    // Takes those early jobs out again; the loop below puts each back at its own place. For A on
    // the CPU, B turned back from the GPU and C on the CPU, the queue becomes A, B, C and not B,
    // A, C.
    queued.resize(submittedBefore);
    SkinJobBatches batches;
    for (size_t i = 0; i < renderers.size(); ++i)
    {
        if (queuedEarly[i])
            queued.push_back(renderers[i]);
        else if (infos[i] != nullptr)
        {
            if (infos[i]->bonesPending && !renderers[i]->GatherBoneMatrices(*infos[i]))
                continue;
            renderers[i]->SubmitSkin(std::move(infos[i]), false);
        }
        batches.Submitted(queued);
    }
    SkinnedMeshRenderer::RunSkinJobs(queued);
    ReturnKeptArray<SkinPassArrays>(renderers);
    ReturnKeptArray<SkinPassArrays>(infos);
    ReturnKeptArray<SkinPassArrays>(queuedEarly);
}

namespace
{
// One cloth skin. Each index has its own request and its own output buffer, so the calls can run
// in parallel. The cloth pass never asks for delayed bones, so the matrices are already finished
// here.
void RunClothSkin(void* userData, unsigned index)
{
    DeformSkinnedMesh(*static_cast<std::unique_ptr<SkinMeshInfo>*>(userData)[index]);
}
} // namespace

void SkinVisibleSkinnedMeshes(std::vector<SkinnedMeshRenderer*>& clothRenderers)
{
    std::vector<SkinnedMeshRenderer*> renderers = TakeKeptArray<SkinPassArrays, SkinnedMeshRenderer*>();
    std::vector<std::unique_ptr<SkinMeshInfo>> infos = TakeKeptArray<SkinPassArrays, std::unique_ptr<SkinMeshInfo>>();
    for (RendererListNode* node = gVisibleSkinned.next; node != &gVisibleSkinned; node = node->next)
    {
        auto* renderer = static_cast<SkinnedMeshRenderer*>(node->owner);
        if (renderer->GetCloth() == nullptr)
            continue;
        if (std::unique_ptr<SkinMeshInfo> info = renderer->PrepareSkin(SkinnedMeshRenderer::kPrepareCloth))
        {
            renderers.push_back(renderer);
            infos.push_back(std::move(info));
        }
    }
    if (GetJobScheduler() != nullptr && infos.size() > 1)
    {
        JobFence fence;
        // The jobs use the local request array, so the fence has to be waited on before this
        // function goes on.
        ScheduleJobForEach(fence, &RunClothSkin, infos.data(), int(infos.size()));
        SyncFence(fence);
    }
    else
        for (size_t i = 0; i < infos.size(); ++i)
            RunClothSkin(infos.data(), unsigned(i));
    // Handing over may run script-visible work in the cloth: after every job is done.
    for (size_t i = 0; i < renderers.size(); ++i)
    {
        renderers[i]->HandSkinToCloth(*infos[i], false);
        renderers[i]->KeepSkinInfo(std::move(infos[i]));
    }
    // The caller gets a copy, as the array itself goes back for reuse. The list has the form
    // UploadClothSkinResults takes once the cloth has written its results.
    clothRenderers = renderers;
    ReturnKeptArray<SkinPassArrays>(renderers);
    ReturnKeptArray<SkinPassArrays>(infos);
}

void UploadClothSkinResults(const std::vector<SkinnedMeshRenderer*>& renderers)
{
    for (SkinnedMeshRenderer* renderer : renderers)
        renderer->UploadClothSkin();
}

// Attaching only records the cloth; the passes treat the renderer differently from then on.
// Detaching drops the cloth's vertices and bounds and marks skin and bounds for recomputation.
void SkinnedMeshRenderer::SetCloth(Nuvra::Component* cloth)
{
    if (cloth == m_Cloth)
        return;
    m_Cloth = cloth;
    if (cloth != nullptr)
        return;
    // The plain skin again: skinned afresh at the next draw, bounds from the mesh or the bones.
    m_ClothSkin.clear();
    m_ClothBounds = AABB::zero;
    m_SkinNow = true;
    m_DirtyAABB = true;
    m_TransformDirty = true;
    BoundsChanged();
}

// Passes pointers into the skinned bytes, all with the same stride, and null for a channel the
// skin did not produce. The frame pass asks for no immediate write-back, while UpdateClothSkin
// does because it uploads right after.
void SkinnedMeshRenderer::HandSkinToCloth(const SkinMeshInfo& info, bool writeBackNow)
{
    IPhysics* physics = GetIPhysics();
    auto* vertices = static_cast<const uint8_t*>(info.destination);
    if (physics == nullptr || m_Cloth == nullptr || vertices == nullptr)
        return;
    physics->FeedClothSkinning(*m_Cloth, vertices, info.hasNormals ? vertices + info.normalOffset : nullptr,
                               info.hasTangents ? vertices + info.tangentOffset : nullptr, size_t(info.stride),
                               writeBackNow);
}

// Runs the whole cloth path at once for one renderer, used when its mesh changes. If the new mesh
// cannot be skinned, the byte buffer is emptied, so UploadClothSkin has nothing old to send.
void SkinnedMeshRenderer::UpdateClothSkin()
{
    if (m_Cloth == nullptr)
        return;
    std::unique_ptr<SkinMeshInfo> info = PrepareSkin(kPrepareCloth);
    if (info == nullptr)
    {
        m_ClothSkin.clear();
        return;
    }
    DeformSkinnedMesh(*info);
    HandSkinToCloth(*info, true);
    UploadClothSkin();
    KeepSkinInfo(std::move(info));
}

// Copies the cloth's vertices into the renderer's vertex buffer and takes over the cloth's bounds.
// A pending job could still be writing to the same buffer, so it is finished first.
void SkinnedMeshRenderer::UploadClothSkin()
{
    if (m_ClothSkin.empty() || m_SkinVertexBuffer == nullptr || !IsGfxDeviceCreated())
        return;
    WaitForSkin();
    GfxDevice& device = GetGfxDevice();
    // The two sizes can differ if the buffer was specified for another layout, so only the part
    // both have is copied.
    const size_t bytes = std::min(m_ClothSkin.size(), m_SkinBufferSize);
    if (void* mapped = device.BeginVertexBufferWrite(m_SkinVertexBuffer, 0, bytes))
    {
        std::memcpy(mapped, m_ClothSkin.data(), bytes);
        device.EndVertexBufferWrite(m_SkinVertexBuffer, bytes);
        m_EverSkinned = true;
        m_LastSkinOnGPU = false;
    }
    // The cloth's bounds are in world space and are brought into the root's frame, where the
    // stored box is kept. Clearing the dirty flag stops UpdateTransformInfo from replacing it.
    if (const Nuvra::Transform* root = GetRootTransform())
        m_AABB = TransformAABB(m_ClothBounds, root->GetWorldToLocalMatrix());
    m_DirtyAABB = false;
    m_TransformDirty = true;
    BoundsChanged();
}

int GetVisibleSkinnedMeshCount()
{
    int count = 0;
    for (RendererListNode* node = gVisibleSkinned.next; node != &gVisibleSkinned; node = node->next)
        ++count;
    return count;
}

// Brings the list in line with the current state: linked only while the renderer is visible,
// enabled and on an active object. It can be called at any time, as a node already in the right
// state is left alone.
void SkinnedMeshRenderer::UpdateVisibleListMembership()
{
    const Nuvra::GameObject* gameObject = GetGameObjectPtr();
    const bool want = m_Visible && m_Enabled && gameObject != nullptr && gameObject->IsActiveInHierarchy();
    if (want && !m_VisibleNode.IsLinked())
        LinkVisible(m_VisibleNode);
    else if (!want)
        UnlinkVisible(m_VisibleNode);
}

void SkinnedMeshRenderer::BecameVisible()
{
    m_Visible = true;
    if (m_UpdateWhenOffscreen || m_RootBone != 0)
        m_TransformDirty = true;
    UpdateVisibleListMembership();
    // The frame pass skips hidden renderers, so the buffer may hold an old pose. This makes the
    // next Render skin first unless a pass prepares the renderer before then.
    m_SkinNow = true;
    Renderer::BecameVisible();
}

void SkinnedMeshRenderer::BecameInvisible()
{
    m_Visible = false;
    UpdateVisibleListMembership();
    Renderer::BecameInvisible();
}

void SkinnedMeshRenderer::UpdateRenderer()
{
    const Nuvra::GameObject* gameObject = GetGameObjectPtr();
    if (m_Enabled && gameObject != nullptr && gameObject->IsActiveInHierarchy() &&
        (m_UpdateWhenOffscreen || m_RootBone != 0))
    {
        // Bones can move without the renderer's own transform changing, so a renderer that depends
        // on them asks for another update each time it is updated.
        SetPendingUpdate(true);
        m_TransformDirty = true;
    }
    UpdateVisibleListMembership();
    Renderer::UpdateRenderer();
}

// Moves each bone's box by that bone and encloses the results, in the frame the given matrix leads
// to; the identity gives world space. Missing bones and bones with an invalid box are left out.
// False if no box remains, and the output is then unchanged.
bool SkinnedMeshRenderer::CalculateSkinnedBounds(AABB& out, const Matrix4x4f& rootWorldToLocal)
{
    if (m_CachedMesh == nullptr)
        return false;
    const std::vector<MinMaxAABB>& boxes = m_CachedMesh->GetBoneBounds();
    if (boxes.empty() || boxes.size() > m_Bones.size())
        return false;
    MinMaxAABB total;
    for (size_t i = 0; i < boxes.size(); ++i)
    {
        const Nuvra::Transform* bone = PPtr<Nuvra::Transform>(m_Bones[i]).Get();
        if (!boxes[i].IsValid() || bone == nullptr)
            continue;
        Matrix4x4f m;
        MultiplyMatrices4x4(rootWorldToLocal, bone->GetLocalToWorldMatrixCached(), m);
        const AABB moved = TransformAABB(boxes[i].ToAABB(), m);
        total.Encapsulate(moved.GetMin());
        total.Encapsulate(moved.GetMax());
    }
    if (!total.IsValid())
        return false;
    out = total.ToAABB();
    return true;
}

// Computes the world matrix and both bounds. For skinned and cloth renderers the matrix has no
// scale, since their vertices already include it; a plain mesh uses the root's full matrix.
void SkinnedMeshRenderer::UpdateTransformInfo()
{
    const Nuvra::Transform* root = GetRootTransform();
    Vector3f position(0, 0, 0);
    Quaternionf rotation = Quaternionf::identity;
    int kind = 0;
    Matrix4x4f rootMatrix;
    rootMatrix.SetIdentity();
    if (root != nullptr)
    {
        root->GetPositionRotationAndKind(position, rotation, kind);
        rootMatrix = root->GetLocalToWorldMatrixCached();
    }
    // A missing mesh counts as skinned, which keeps the branch below that reads the mesh's own
    // bounds from meeting a null pointer.
    const bool skinned = m_CachedMesh == nullptr || !m_CachedMesh->GetBoneWeights().empty();
    if (skinned || kind == 0 || m_Cloth != nullptr)
    {
        m_TransformInfo.worldMatrix.SetTR(position, rotation);
        m_TransformInfo.transformType = kind & 4;
    }
    else
    {
        m_TransformInfo.worldMatrix = rootMatrix;
        m_TransformInfo.transformType = kind;
    }
    if (GetBonesPerVertex() != 1)
        m_TransformInfo.transformType |= 2;
    // If no bone box can be used, this falls through to the stored bounds.
    if (m_UpdateWhenOffscreen && skinned)
    {
        // The bones' boxes where the bones are now, whatever the stored bounds say.
        Matrix4x4f identity;
        identity.SetIdentity();
        AABB world;
        if (CalculateSkinnedBounds(world, identity))
        {
            Matrix4x4f inverseTR;
            inverseTR.SetTRInverse(position, rotation);
            m_TransformInfo.worldAABB = world;
            m_TransformInfo.localAABB = TransformAABB(world, inverseTR);
            return;
        }
    }
    if (m_DirtyAABB)
    {
        if (skinned)
        {
            // If the bones give no box, the bounds become zero but the flag stays set, so the next
            // update tries again.
            Matrix4x4f rootInverse;
            rootInverse.SetTRInverse(position, rotation);
            AABB box;
            if (CalculateSkinnedBounds(box, rootInverse))
            {
                m_AABB = box;
                m_DirtyAABB = false;
            }
            else
                m_AABB = AABB::zero;
        }
        else
        {
            m_AABB = m_CachedMesh->GetBounds();
            m_DirtyAABB = false;
        }
    }
    if (kind != 0)
    {
        m_TransformInfo.worldAABB = TransformAABB(m_AABB, rootMatrix);
        Matrix4x4f inverseTR;
        inverseTR.SetTRInverse(position, rotation);
        // What is left of the root's matrix once position and rotation are taken out. With a
        // uniform scale of 2, a box of extent 1 gets the local extent 2.
        Matrix4x4f local;
        MultiplyMatrices4x4(inverseTR, rootMatrix, local);
        m_TransformInfo.localAABB = TransformAABB(m_AABB, local);
    }
    else
    {
        m_TransformInfo.localAABB = m_AABB;
        m_TransformInfo.worldAABB = TransformAABBByRotation(m_AABB, position, rotation);
    }
}

void SkinnedMeshRenderer::Render(int subsetIndex, const ChannelMap& channels)
{
    if (m_CachedMesh == nullptr)
        return;
    // Skins on the spot when asked to or when the buffer was never filled. If that fails, a
    // renderer that was skinned before is still drawn with its old vertices; one that never was is
    // not drawn.
    if ((m_SkinNow || m_SkinVertexBuffer == nullptr || !m_EverSkinned) && !SkinNow() && !m_EverSkinned)
        return;
    if (m_SkinVertexBuffer == nullptr)
        return;
    ApplyPropertyBlock(GetGfxDevice(), m_CustomProperties);
    // The job writes the buffer the draw reads, so it has to be finished first.
    WaitForSkin();
    MeshBuffers buffers;
    if (!m_CachedMesh->GetDrawBuffers(buffers, channels.channelMask, nullptr, 0) || !buffers.HasGPUBuffers())
        return;
    // Only the first stream is replaced. Its layout equals the mesh's, as the skin keeps stride
    // and offsets, while indices and the other streams still come from the mesh.
    buffers.streams[0].buffer = m_SkinVertexBuffer;
    buffers.streams[0].offset = 0;
    DrawUtil::DrawMeshBuffers(buffers, *m_CachedMesh, channels, subsetIndex);
}

// Draws the mesh's own buffers without skinning, so it needs neither bones nor a skin buffer.
void SkinnedMeshRenderer::RenderWarmUp(int subsetIndex, const ChannelMap& channels)
{
    if (m_CachedMesh == nullptr)
        return;
    ApplyPropertyBlock(GetGfxDevice(), m_CustomProperties);
    MeshBuffers buffers;
    if (!m_CachedMesh->GetDrawBuffers(buffers, channels.channelMask, nullptr, 0) || !buffers.HasGPUBuffers())
        return;
    DrawUtil::DrawMeshBuffers(buffers, *m_CachedMesh, channels, subsetIndex);
}

// Performs one GPU skin with identity matrices into temporary buffers and returns 1 if the device
// accepted it, 0 otherwise. The renderer's own buffers and skin state are not touched. The
// conditions follow PrepareSkin, so a change there has to be made here as well.
int SkinnedMeshRenderer::WarmUpGPUSkin()
{
    Mesh* mesh = m_CachedMesh;
    if (mesh == nullptr || m_SkinPoseBuffer == nullptr || !IsGfxDeviceCreated() || mesh->GetSubMeshCount() == 0 ||
        mesh->GetVertexCount() == 0 || GetActiveBlendShapeCount() != 0 || m_Cloth != nullptr)
        return 0;
    // As `PrepareSkin` chooses the GPU: bones from the list or an animator, and their influences.
    const int boneCount = int(mesh->GetBindposes().size());
    if (boneCount == 0 || mesh->GetBoneWeights().empty() || !mesh->CheckBoneIndices(boneCount))
        return 0;
    // Only checks that an animator exists; binding is left to PrepareSkin.
    if (m_Bones.empty() && m_Animator == nullptr)
    {
        // The animator `PrepareSkin` would bind to.
        if (NearestAnimator() == nullptr)
            return 0;
    }
    const int bonesPerVertex = GetBonesPerVertex();
    if (mesh->GetSkinData(bonesPerVertex) == nullptr)
        return 0;
    const VertexData& vertices = mesh->GetVertexData();
    const int stride = int(vertices.GetStream(0).stride);
    GPUSkinRun run{bonesPerVertex, int(vertices.GetVertexCount()), false, false, true};
    SkinnedChannels(vertices, run.normals, run.tangents);
    GfxDevice& device = GetGfxDevice();
    MeshBuffers buffers;
    // Checked before the temporary buffers are made, so a mesh that cannot be skinned on the GPU
    // costs no allocation.
    if (stride <= 0 || mesh->GetSkinBuffer(bonesPerVertex) == nullptr ||
        !mesh->GetDrawBuffers(buffers, mesh->GetAvailableChannels(), nullptr, 0) || !buffers.HasGPUBuffers())
        return 0;
    GPUSkinPoseBuffer* pose = device.CreateGPUSkinPoseBuffer();
    VertexBuffer* destination = device.CreateVertexBuffer();
    int made = 0;
    if (pose != nullptr && destination != nullptr)
    {
        std::vector<Matrix4x4f> bones(static_cast<size_t>(boneCount));
        for (Matrix4x4f& bone : bones)
            bone.SetIdentity();
        device.UpdateVertexBuffer(destination, kUsageSkinOnGPU, 0, size_t(stride) * size_t(run.vertexCount), nullptr,
                                  0);
        made = SkinMeshOnGPU(device, *mesh, run, pose, bones.data(), boneCount, destination) ? 1 : 0;
    }
    // Each buffer is tested by itself, since one may have been created while the other was not.
    if (destination != nullptr)
        device.DeleteVertexBuffer(destination);
    if (pose != nullptr)
        device.DeleteGPUSkinPoseBuffer(pose);
    return made;
}
