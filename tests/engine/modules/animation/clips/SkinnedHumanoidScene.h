// The skinned humanoid prefab in a test scene ("Humanoid" at the origin with its Animator and
// SkinnedMeshRenderer over the writer's assets), frames of 0.1 s through the director's passes,
// and the skinned positions computed here from the Animator's pose: for every vertex the weighted
// sum of (root space) x (bone's global pose) x (bind pose) over its influences.
#pragma once

#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/SkinnedMeshRenderer.h"
#include "engine/modules/animation/Animator.h"
#include "engine/modules/animation/AnimatorController.h"
#include "engine/modules/animation/avatar/Avatar.h"
#include "engine/modules/animation/runtime/Skeleton.h"
#include "tests/engine/modules/animation/clips/AnimationTestSupport.h"
#include "tools/animation/SkinnedHumanoid.h"

#include <vector>

// Keeps a whole test world in one object: the constructor installs the clock and builds the shared
// assets, Add makes instances, Frame plays them, and the destructor takes the instances down. One
// scene at a time, since it installs its own time manager in the global context.
struct SkinnedHumanoidScene
{
    AnimationObjects objects;
    Nuvra::TimeManager time{kMemBaseObject, kCreateObjectDefault};
    animationfixtures::SkinnedHumanoidAssets assets;
    std::vector<Nuvra::GameObject*> roots;
    // Static, so the clock source needs no capture. It is not set back between scenes: a later
    // scene starts from the time the last one reached, and the resets in the constructor take that
    // as its starting point.
    static inline double now = 0.0;

    explicit SkinnedHumanoidScene(
        animationfixtures::HumanoidController controller = animationfixtures::HumanoidController::kLocomotion)
    {
        EnsureAnimationTestEnvironment();
        time.SetRealTimeSource([] { return now; });
        time.Reset();
        time.ResetTime(true);
        // The time manager goes into the context before assets or instances are made, so nothing
        // created below runs without a clock.
        SetManagerInContext(ManagerContext::kTimeManager, &time);
        ready = animationfixtures::MakeSkinnedHumanoidAssets([this](int32_t id) { return objects.MakeOfClass(id); },
                                                             assets, controller);
        if (ready)
            assets.controller->OnAfterLoad(kLoadModeFromFile);
    }
    ~SkinnedHumanoidScene()
    {
        // The instances go first, while the assets they use and the time manager are still there.
        // The director stage then runs once more before the context pointer is cleared, because
        // `time` dies with this scene.
        for (Nuvra::GameObject* root : roots)
            DestroyObjectHighLevel(root, true);
        GetDirectorManager()->RunStage(kDirectorStageBeforeAnimation);
        SetManagerInContext(ManagerContext::kTimeManager, nullptr);
    }
    // A prefab instance at `x` on the x axis.
    SkinnedMeshRenderer& Add(float x = 0.0f)
    {
        Nuvra::GameObject* root = CreateGameObjectWithHideFlags("Humanoid", true, 0, nullptr);
        roots.push_back(root);
        // The Transform has to be the first component, as SetPosition on the next line goes
        // through it.
        AddComponentWithClassID(*root, Nuvra::Transform::kClassID, nullptr, nullptr, nullptr);
        root->GetTransform().SetPosition(Vector3f(x, 0.0f, 0.0f));
        auto* animator = static_cast<Animator*>(AddComponentWithClassID(*root, Animator::kClassID, nullptr, nullptr, nullptr));
        auto* renderer = static_cast<SkinnedMeshRenderer*>(
            AddComponentWithClassID(*root, SkinnedMeshRenderer::kClassID, nullptr, nullptr, nullptr));
        // Mesh, avatar and controller must be in place before Rebind, which binds the Animator to
        // what it finds, and the renderer must exist before the culling renderers are collected.
        animationfixtures::DressSkinnedHumanoid(assets, *animator, *renderer);
        animator->Rebind();
        animator->CollectCullingRenderers();
        return *renderer;
    }
    static Animator& AnimatorOf(SkinnedMeshRenderer& renderer)
    {
        return *renderer.GetGameObject().QueryComponent<Animator>();
    }
    // The clock moves first, then the graphs take the new time, then the two animation stages run
    // in order. In another order the pose would lag the clock by a frame.
    void Frame()
    {
        now += 0.1;
        time.Update();
        DirectorManager& director = *GetDirectorManager();
        director.AdvanceFrameClockGraphs();
        director.RunStage(kDirectorStageBeforeAnimation);
        director.RunStage(kDirectorStageAfterAnimation);
    }

    // False when the assets could not be built; a test checks it before it calls Add.
    bool ready = false;
};

inline Matrix4x4f PoseMatrix(const quorvin::xform& x)
{
    Matrix4x4f m;
    m.SetTRS(Vector3f(x.t.x, x.t.y, x.t.z), Quaternionf(x.q.x, x.q.y, x.q.z, x.q.w), Vector3f(x.s.x, x.s.y, x.s.z));
    return m;
}

// The skinned positions of the mesh's vertices (first-stream `source` of `stride` bytes) under the
// Animator's current pose, in the space of the renderer's game object.
inline std::vector<Vector3f> ReferenceSkinnedPositions(Animator& animator, const Mesh& mesh, const uint8_t* source,
                                                       int32_t stride)
{
    std::vector<Vector3f> out;
    // Set by the call below when the pose is a temporary one, which is handed back at the end of
    // the function.
    quorvin::SkeletonPose* owned = nullptr;
    const quorvin::SkeletonPose* pose = animator.GetGlobalSkeletonPose(owned);
    if (pose == nullptr)
        return out;
    // Node 0 is the root. Its inverse, without scale, takes the instance's place in the world out
    // of the result, so instances at different x give the same positions.
    const quorvin::xform& root = pose->m_X.data()[0];
    Matrix4x4f rootInverse;
    rootInverse.SetTRInverse(Vector3f(root.t.x, root.t.y, root.t.z), Quaternionf(root.q.x, root.q.y, root.q.z, root.q.w));
    const std::vector<Matrix4x4f>& bind = mesh.GetBindposes();
    std::vector<Matrix4x4f> skin(bind.size());
    for (size_t b = 0; b < bind.size(); ++b)
    {
        Matrix4x4f world;
        // Bone b sits at pose node b + 1, because node 0 is the root and has no bind pose.
        MultiplyMatrices4x4(rootInverse, PoseMatrix(pose->m_X.data()[b + 1]), world);
        // The bind pose is the right-hand factor and so applies first: mesh space to bone space,
        // then bone space to root space.
        MultiplyMatrices4x4(world, bind[b], skin[b]);
    }
    const std::vector<BoneInfluence>& weights = mesh.GetBoneWeights();
    for (size_t v = 0; v < weights.size(); ++v)
    {
        const auto* p = reinterpret_cast<const float*>(source + v * size_t(stride));
        const Vector3f position(p[0], p[1], p[2]);
        Vector3f sum(0, 0, 0);
        // Two influences are summed per vertex. With weights 0.75 and 0.25 the result is three
        // quarters of the first bone's position plus a quarter of the second's; an influence of
        // weight 0 is skipped, so its bone index is not used.
        for (int k = 0; k < 2; ++k)
            if (weights[v].weight[k] != 0.0f)
                sum += skin[size_t(weights[v].boneIndex[k])].MultiplyPoint3(position) * weights[v].weight[k];
        out.push_back(sum);
    }
    Animator::ReleaseSkeletonPose(owned);
    return out;
}
