// `SkinnedMeshRenderer` (class 137 "SkinnedMeshRenderer", base Renderer, renderer type 2): draws a
// `Mesh` deformed by bones (an explicit list of transforms, `m_Bones`, in the order of the mesh's
// bind poses) and blend shapes. Once per frame, before the cameras render, every renderer in the
// visible skinned list is skinned: on the GPU through the device's transform-feedback skinning
// when the device has pose buffers and no blend shape is active, otherwise in jobs on the worker
// threads straight into a vertex buffer of the renderer's own; a renderer that becomes visible
// during the frame is skinned when it is first drawn. Drawing uses that buffer as the mesh's
// first vertex stream (positions, normals, tangents of a skinned mesh).
//
// A cloth on the game object links itself to the renderer (`SetCloth`). A linked renderer is left
// out of the per-frame pass: the physics module's cloth step skins it on the CPU into a byte
// buffer of its own (`SkinVisibleSkinnedMeshes` with an output list), hands the skinned vertices
// to the cloth (`HandSkinToCloth`, through `IPhysics::FeedClothSkinning`), steps the cloth, which
// writes its particles back into that buffer, and uploads the buffer into the skin vertex buffer
// (`UploadClothSkinResults`), taking the cloth's box as the renderer's bounds. Without bones such a
// renderer skins into the root's scaled frame (its world scale applied, rotation left out) and
// draws with the root's position and rotation alone.
//
// Influence count: "m_Quality" (1, 2, 4; 0 = the quality level's "blendWeights"); any other value
// counts as 0, so the skin buffer is always written.
//
// Without "m_Bones", a mesh with bind poses is bound to the nearest Animator on its object or a
// parent (through the animation module): each bone's path hash maps to a node of the Animator's
// avatar skeleton, and the module's skin-matrix job computes the bone matrices from the
// Animator's pose before skinning. A mesh whose bone names do not match its bind poses logs
// "Bones do not match bindpose." and is skinned without bones; the binding is dropped when the
// Animator unbinds or goes away.
//
// Serialized form: the Renderer fields, "m_Quality", "m_UpdateWhenOffscreen", "m_Mesh",
// "m_Bones", "m_BlendShapeWeights", "m_RootBone", "m_AABB", "m_DirtyAABB". Main thread, except
// the skinning jobs, which read the mesh's shared data and its active blend shapes (both
// referenced by the request from its preparation on) and write only their renderer's mapped
// buffer.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Geometry/AABB.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/gfx/device/GeometryJobData.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/Renderer.h"

#include <cstdint>
#include <memory>
#include <new>
#include <vector>

class GPUSkinPoseBuffer;
class VertexBuffer;
namespace Nuvra
{
class Transform;
}

// One skinning request.
struct SkinMeshInfo
{
    int bonesPerVertex = 4;
    const void* influences = nullptr;
    int boneCount = 0;
    int activeBlendShapes = 0;
    const uint8_t* source = nullptr;
    void* destination = nullptr;
    int stride = 0;
    int vertexCount = 0;
    bool hasNormals = false;
    int normalOffset = 0;
    bool hasTangents = false;
    int tangentOffset = 0;
    std::vector<Matrix4x4f> skinMatrices;
    std::vector<float> blendWeights;
    // The blend shapes the job applies (those of `retainedShapes`), or null when none is active.
    const BlendShapeData* blendShapes = nullptr;
    bool gpu = false;
    // Cloth-driven without bones: the copied positions are multiplied by skinMatrices[0]'s 3x3.
    bool clothScale = false;
    VertexBuffer* gpuInfluences = nullptr;
    // The mesh data the pointers above point into, held from `PrepareSkin` until the CPU job is
    // done or the request is cleared.
    SharedMeshData* retained = nullptr;
    // The mesh's blend shapes, held as the mesh data is while blend shapes are active.
    SharedBlendShapeData* retainedShapes = nullptr;
    // Set by `PrepareSkin` with kPrepareBonesForJob: the bones are checked but not read yet
    // (`SkinnedMeshRenderer::GatherBoneMatrices` reads them).
    bool bonesPending = false;
    // skinMatrices hold the bones' local-to-world matrices (every bone resolved), which the job
    // turns into skin matrices with these before skinning (`FinishSkinMatrices`).
    bool bonesInWorldSpace = false;
    Matrix4x4f rootWorldToLocal;
    const Matrix4x4f* bindPoses = nullptr;

    SkinMeshInfo() = default;
    SkinMeshInfo(const SkinMeshInfo&) = delete;
    SkinMeshInfo& operator=(const SkinMeshInfo&) = delete;
    ~SkinMeshInfo();
    // Back to a new request's state, keeping the arrays' storage; drops the retained mesh data
    // and blend shapes.
    void Clear();
    // A dropped request is cleared and kept (one for the process, any thread) for the next
    // `PrepareSkin` of a renderer without a request of its own to reuse; beyond that one it is
    // destroyed and freed.
    static void operator delete(SkinMeshInfo* info, std::destroying_delete_t);
    // The kept request, or null.
    static std::unique_ptr<SkinMeshInfo> TakeDropped();
};

// Skin matrix i = rootWorldToLocal x (bone i's local-to-world, as held) x bind pose i, in place,
// for a request whose bones are held in world space; nothing otherwise.
void FinishSkinMatrices(SkinMeshInfo& info);

// Skins (or copies, or blends) the info's source into its destination on the calling thread.
void DeformSkinnedMesh(const SkinMeshInfo& info);
// Copies `vertexCount` first-stream vertices from `source` to `destination` and adds the active
// channels' blend-shape frames (weights past a channel's last frame use its last frame).
void ApplyBlendShapes(const SkinMeshInfo& info, uint8_t* destination);
// The visible renderers skinned for this frame (the player loop's step); GPU requests run as one
// batch, CPU requests in parallel jobs.
void SkinVisibleSkinnedMeshes();
class SkinnedMeshRenderer;
// The cloth pass: the visible renderers linked to a cloth, skinned on the CPU into their byte
// buffers and handed to their cloths; they are listed in `clothRenderers` (replacing its contents).
void SkinVisibleSkinnedMeshes(std::vector<SkinnedMeshRenderer*>& clothRenderers);
// Each listed renderer's byte buffer (the cloth's written-back vertices) into its skin vertex
// buffer; its bounds become the cloth's box.
void UploadClothSkinResults(const std::vector<SkinnedMeshRenderer*>& renderers);
int GetVisibleSkinnedMeshCount();

class SkinnedMeshRenderer : public Renderer
{
public:
    static constexpr int32_t kClassID = 137;
    // Flags of `PrepareSkin`.
    enum PrepareFlags : int
    {
        kPrepareKeepSkinBuffer = 1,
        // Into the renderer's byte buffer, for its cloth.
        kPrepareCloth = 2,
        kPrepareAllowGPU = 8,
        // A CPU request of explicit bones is only checked (`SkinMeshInfo::bonesPending`): the
        // caller gathers the bones before submitting it, and its job makes the skin matrices.
        kPrepareBonesForJob = 16,
    };

    SkinnedMeshRenderer(MemLabel label, ObjectCreationMode mode);
    // Waits for a pending skinning job.
    ~SkinnedMeshRenderer() override;

    // Leaves the mesh's users and the visible list, deletes the device buffers.
    void CleanupBeforeDestroy() override;
    // Pose buffer, cached mesh, list membership, transform and bounds dirty.
    void OnAfterLoad(int mode) override;
    // Zero box, quality 0, not updated off-screen.
    void Reset() override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;
    void Deactivate(int operation) override;

    void UpdateTransformInfo() override;
    void UpdateRenderer() override;
    void BecameVisible() override;
    void BecameInvisible() override;
    void Render(int subsetIndex, const ChannelMap& channels) override;
    // The scene warm-up's draws, which leave the renderer as it is: `RenderWarmUp` draws the
    // subset as `Render` does, through the mesh's own first stream (the skin buffer has its
    // layout) and without skinning; `WarmUpGPUSkin` runs one GPU skinning request of the
    // renderer's kind (bones per vertex, channels, bone count) into a buffer and pose of its own,
    // as the per-frame skinning would, and answers 1, or 0 when the renderer would not skin on the
    // GPU.
    void RenderWarmUp(int subsetIndex, const ChannelMap& channels);
    int WarmUpGPUSkin();

    // ---- Mesh, bones, blend shapes ----
    void SetMesh(int32_t meshID);
    int32_t GetMeshID() const { return m_Mesh; }
    Mesh* GetMesh() const { return m_CachedMesh; }
    void SetBones(const int32_t* transformIDs, int count);
    const std::vector<int32_t>& GetBones() const { return m_Bones; }
    void SetRootBone(int32_t transformID) { m_RootBone = transformID; }
    int32_t GetRootBone() const { return m_RootBone; }
    Nuvra::Transform* GetRootTransform() const;
    void SetQuality(int32_t quality) { m_Quality = quality; }
    // 1, 2 or 4.
    int GetBonesPerVertex() const;
    // Set: a skinned renderer's bounds are the union of its bones' boxes where the bones are now,
    // refreshed every frame, over the stored "m_AABB".
    void SetUpdateWhenOffscreen(bool update) { m_UpdateWhenOffscreen = update; }
    bool GetUpdateWhenOffscreen() const { return m_UpdateWhenOffscreen; }
    void SetLocalAABB(const AABB& box);
    const AABB& GetStoredAABB() const { return m_AABB; }
    float GetBlendShapeWeight(uint32_t index) const;
    void SetBlendShapeWeight(uint32_t index, float weight);
    // 1 + the highest channel below min(weights, channels) with a weight above 0.0001, or 0.
    int GetActiveBlendShapeCount() const;

    // ---- Skinning ----
    // One request for the current pose, or null when there is nothing to skin.
    std::unique_ptr<SkinMeshInfo> PrepareSkin(int flags);
    // skin matrix i = (root world-to-local without scale) x (bone i local-to-world) x bind pose i.
    bool CalculateSkinMatrices(std::vector<Matrix4x4f>& out) const;
    // The bind poses' count when the renderer has a bone entry for each of them, else 0.
    size_t SkinnedBoneCount() const;
    // The same inputs for a job: the root's world-to-local matrix and each bone's local-to-world
    // matrix into the request (`SkinMeshInfo::bonesInWorldSpace`); with a bone that does not
    // resolve, the skin matrices themselves. False as for CalculateSkinMatrices.
    bool GatherBoneMatrices(SkinMeshInfo& info) const;
    // Whether CalculateSkinMatrices would succeed, without reading more than the first bone that
    // resolves.
    bool CanCalculateSkinMatrices() const;
    bool CanSkinOnGPU() const { return m_SkinPoseBuffer != nullptr; }
    // Waits for the pending job of a previous skin, then runs the GPU request or queues the CPU
    // one (`RunSkinJobs` runs the queue).
    void SubmitSkin(std::unique_ptr<SkinMeshInfo> info, bool lastGPU);
    // Prepare, submit and run at once.
    bool SkinNow();
    // A request of this renderer that its taker is done with (the cloth pass), cleared and kept for
    // the renderer's next skin, so that the renderers of a pass each reuse their own; one a
    // renderer: with one kept already, the request is dropped.
    void KeepSkinInfo(std::unique_ptr<SkinMeshInfo> info);
    // Binds the mesh's bones to the nearest Animator's avatar skeleton; whether it is bound.
    bool BindToAnimator();
    void UnbindFromAnimator();
    bool IsBoundToAnimator() const { return m_Animator != nullptr; }
    const std::vector<uint16_t>& GetAnimatorBoneIndices() const { return m_AnimatorBones; }
    // The device job of the last CPU skin is done and its buffer unmapped.
    void WaitForSkin();
    VertexBuffer* GetSkinVertexBuffer() const { return m_SkinVertexBuffer; }
    bool WasLastSkinOnGPU() const { return m_LastSkinOnGPU; }
    bool IsInVisibleList() const { return m_VisibleNode.IsLinked(); }

    // ---- Cloth ----
    // Set and cleared by the cloth of the game object. Unlinking forgets the cloth's vertices: the
    // next draw skins the mesh afresh and the bounds are computed again.
    void SetCloth(Nuvra::Component* cloth);
    Nuvra::Component* GetCloth() const { return m_Cloth; }
    // The cloth's box in world space, taken as the bounds at the next upload.
    void SetClothBounds(const AABB& worldBounds) { m_ClothBounds = worldBounds; }
    // The skinned vertices of `info` (its destination) to the cloth: positions, normals and
    // tangents when the first stream has them; the cloth writes back at once when asked.
    void HandSkinToCloth(const SkinMeshInfo& info, bool writeBackNow);
    // Skins into the byte buffer now, hands it to the cloth, which writes back at once, and
    // uploads the result (a new mesh for a cloth-driven renderer).
    void UpdateClothSkin();
    // The vertices the cloth wrote back (empty while no cloth skin was made).
    const std::vector<uint8_t>& GetClothSkin() const { return m_ClothSkin; }
    void UploadClothSkin();

    static void RegisterClassRecord();
    static void InitializeClass();
    static void CleanupClass();

    // A CPU job's record: the device's output record first (the job finds the rest from it).
    struct SkinJob
    {
        GeometryJobOutput output;
        GeometryJobData data;
        std::unique_ptr<SkinMeshInfo> info;
    };
    // Maps the queued jobs' buffers and runs them on the workers.
    static void RunSkinJobs(std::vector<SkinnedMeshRenderer*>& queued);

private:
    static void NotifyFromMesh(void* owner, const MessageIdentifier& message, Mesh& mesh);
    void UpdateCachedMesh();
    void UpdateVisibleListMembership();
    bool CalculateSkinnedBounds(AABB& out, const Matrix4x4f& rootWorldToLocal);
    void EnsureSkinVertexBuffer(int usage, size_t bytes);
    // A cleared request: the one the last skin left behind, the one another taker dropped, or a
    // new one.
    std::unique_ptr<SkinMeshInfo> TakeSkinInfo();
    static void OnAnimatorEvent(void* user, Nuvra::Object* sender, int eventType);
    // The nearest Animator on this object or a parent, or null.
    Nuvra::Component* NearestAnimator() const;
    bool CalculateAnimatorSkinMatrices(std::vector<Matrix4x4f>& out);

    Nuvra::Component* m_Animator = nullptr;
    Nuvra::Component* m_Cloth = nullptr;
    std::vector<uint8_t> m_ClothSkin;
    AABB m_ClothBounds = AABB::zero;
    std::vector<uint16_t> m_AnimatorBones;
    int32_t m_AnimatorRoot = 0;

    int32_t m_Quality;
    bool m_UpdateWhenOffscreen;
    int32_t m_Mesh;
    std::vector<int32_t> m_Bones;
    std::vector<float> m_BlendShapeWeights;
    int32_t m_RootBone;
    AABB m_AABB;
    bool m_DirtyAABB;

    Mesh* m_CachedMesh;
    int m_ChannelCount;
    MeshUserNode m_MeshUser;
    RendererListNode m_VisibleNode;
    VertexBuffer* m_SkinVertexBuffer;
    GPUSkinPoseBuffer* m_SkinPoseBuffer;
    int m_SkinBufferUsage;
    size_t m_SkinBufferSize;
    SkinJob m_Job;
    // The request of the last finished skin, kept for the next one (main thread).
    std::unique_ptr<SkinMeshInfo> m_SpareInfo;
    bool m_JobPending;
    bool m_Visible;
    bool m_SkinNow;
    bool m_LastSkinOnGPU;
    bool m_EverSkinned;
};
