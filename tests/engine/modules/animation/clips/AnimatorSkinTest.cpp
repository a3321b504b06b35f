// The animation module object's skin side: bones mapped onto an Animator's avatar skeleton (not
// for an Animator with its hierarchy; the first missing bone writes 0xFFFF, stops and logs), and
// the skin-matrix job (the root's scale kept, bind poses applied, identity without a pose).
#include "engine/core/Interfaces/IAnimation.h"
#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/renderers/SkinnedMeshRenderer.h"
#include "engine/modules/animation/Animator.h"
#include "engine/modules/animation/QuorvinAnimation.h"
#include "engine/modules/animation/avatar/Avatar.h"
#include "engine/modules/animation/runtime/AvatarConstant.h"
#include "engine/modules/animation/runtime/AvatarEvaluation.h"
#include "tests/engine/modules/animation/clips/AnimationTestSupport.h"
#include "tests/engine/modules/animation/clips/SkinnedHumanoidScene.h"
#include "tests/engine/gfx/device/CpuBufferDevice.h"
#include "tests/engine/gfx/renderers/RendererLogCapture.h"
#include "tests/engine/gfx/renderers/SkinnedArmFixture.h"
#include "tests/support/HeapBlockCounter.h"
#include "tools/animation/AnimationFixtures.h"
#include "tools/animation/SkinnedFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
// An Animator on "Rig" over the chain avatar (root, n1, n2, n3) with its name table.
struct SkinScene
{
    AnimationObjects objects;
    Nuvra::GameObject* root = nullptr;
    Animator* animator = nullptr;
    Avatar* avatar = nullptr;
    QuorvinAnimation module;

    explicit SkinScene(bool hierarchy)
    {
        EnsureAnimationTestEnvironment();
        avatar = &objects.Make<Avatar>("Chain");
        avatar->SetAvatarConstant(animationfixtures::BuildNamedChainAvatar(4, avatar->GetAllocator()), 0);
        root = CreateGameObjectWithHideFlags("Rig", true, 0, nullptr);
        AddComponentWithClassID(*root, Nuvra::Transform::kClassID, nullptr, nullptr, nullptr);
        root->GetTransform().SetPosition(Vector3f(1, 2, 3));
        root->GetTransform().SetLocalScale(Vector3f(2, 2, 2));
        animator = static_cast<Animator*>(AddComponentWithClassID(*root, Animator::kClassID, nullptr, nullptr, nullptr));
        animator->m_HasTransformHierarchy = hierarchy;
        animator->m_Avatar = avatar->GetInstanceID();
        animator->Rebind();
    }
    ~SkinScene()
    {
        if (root != nullptr)
            DestroyObjectHighLevel(root, true);
    }
};

int gReleased = 0;
} // namespace

TEST(AnimatorSkinTest, BonesMapOntoTheAvatarSkeleton)
{
    {
        SkinScene withHierarchy(true);
        const uint32_t bones[] = {Crc("n1")};
        uint16_t indices[1] = {77};
        EXPECT_FALSE(withHierarchy.module.GetBoneIndices(withHierarchy.animator, bones, 1, indices));
        EXPECT_EQ(indices[0], 77) << "untouched";
    }
    SkinScene scene(false);
    const uint32_t found[] = {Crc("n2"), Crc("n1")};
    uint16_t indices[3] = {0, 0, 0};
    EXPECT_TRUE(scene.module.GetBoneIndices(scene.animator, found, 2, indices));
    EXPECT_EQ(indices[0], 2);
    EXPECT_EQ(indices[1], 1);
    EXPECT_TRUE(scene.module.GetBoneIndices(scene.animator, found, 0, indices));

    const uint32_t missing[] = {Crc("n1"), Crc("Tail"), Crc("n3")};
    uint16_t out[3] = {5, 5, 5};
    LogCapture log;
    EXPECT_FALSE(scene.module.GetBoneIndices(scene.animator, missing, 3, out));
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 0xFFFF);
    EXPECT_EQ(out[2], 5) << "the mapping stops at the first missing bone";
    EXPECT_EQ(CountMessages(log, "The input bones do not match the skeleton of the Avatar(Chain)."), 1u);
    EXPECT_EQ(scene.module.GetEvaluationFence(scene.animator), &scene.animator->GetEvaluationFence());
}

TEST(AnimatorSkinTest, SkinMatricesKeepTheRootScaleAndApplyBindPoses)
{
    SkinScene scene(false);
    const uint16_t nodes[] = {0, 1, 900};
    // Bone 1's bind pose lifts it by (0, 1, 0).
    float bindPoses[48] = {};
    for (int b = 0; b < 3; ++b)
        for (int k = 0; k < 4; ++k)
            bindPoses[b * 16 + k * 5] = 1.0f;
    bindPoses[16 + 13] = 1.0f;
    float output[48] = {};
    gReleased = 0;
    auto* request = new SkinMatrixRequest();
    request->animator = scene.animator;
    request->boneNodeIndices = nodes;
    request->rootNodeIndex = 0;
    request->boneCount = 3;
    request->bindPoses = bindPoses;
    request->release = [](void*) { ++gReleased; };
    request->output = output;
    ComputeSkinMatrices(request);
    EXPECT_EQ(gReleased, 1);
    // Root-relative: translation and rotation cancel, the root's scale 2 stays.
    EXPECT_NEAR(output[0], 2.0f, 1e-5f);
    EXPECT_NEAR(output[5], 2.0f, 1e-5f);
    EXPECT_NEAR(output[12], 0.0f, 1e-5f);
    EXPECT_NEAR(output[15], 1.0f, 1e-5f);
    // Bone 1: node 1 (unanimated, on the root) times its bind pose's lift of 1, scaled by the root.
    EXPECT_NEAR(output[16 + 13], 2.0f, 1e-5f);
    EXPECT_NEAR(output[16 + 5], 2.0f, 1e-5f);
    // A bone beyond the skeleton follows the root (identity).
    EXPECT_EQ(output[32], 1.0f);
    EXPECT_EQ(output[32 + 12], 0.0f);

    // No animator: identity matrices and the error.
    LogCapture log;
    auto* orphan = new SkinMatrixRequest();
    orphan->boneNodeIndices = nodes;
    orphan->boneCount = 2;
    orphan->output = output;
    output[0] = 9.0f;
    ComputeSkinMatrices(orphan);
    EXPECT_EQ(output[0], 1.0f);
    EXPECT_EQ(CountMessages(log, "no animated pose. thread failure."), 1u);

    // A component that is no Animator: the same, and it has no evaluation fence.
    Nuvra::Transform& transform = scene.root->GetTransform();
    auto* other = new SkinMatrixRequest();
    other->animator = &transform;
    other->boneNodeIndices = nodes;
    other->boneCount = 2;
    other->output = output;
    output[0] = 9.0f;
    ComputeSkinMatrices(other);
    EXPECT_EQ(output[0], 1.0f);
    EXPECT_EQ(CountMessages(log, "no animated pose. thread failure."), 2u);
    EXPECT_EQ(scene.module.GetEvaluationFence(&transform), nullptr);
    EXPECT_EQ(scene.module.GetEvaluationFence(scene.animator), &scene.animator->GetEvaluationFence());
}

namespace
{
// The skinned arm on the Animator's own object, its two bones named after chain nodes n1 and n2.
struct SkinnedScene : SkinScene
{
    SkinnedMeshRenderer* renderer = nullptr;
    Mesh* mesh = nullptr;

    explicit SkinnedScene(std::vector<uint32_t> boneNames) : SkinScene(false)
    {
        LoadAnimationModule();
        mesh = MakeSkinnedArm(false);
        mesh->GetBoneNameHashes() = std::move(boneNames);
        renderer = static_cast<SkinnedMeshRenderer*>(
            AddComponentWithClassID(*root, SkinnedMeshRenderer::kClassID, nullptr, nullptr, nullptr));
        renderer->SetMesh(mesh->GetInstanceID());
    }
    ~SkinnedScene()
    {
        DestroyObjectHighLevel(root, true);
        root = nullptr;
        DestroySingleObject(mesh);
        UnloadAnimationModule();
    }
};
} // namespace

TEST(AnimatorSkinTest, AnAnimatorDrivesTheSkinnedMeshesBones)
{
    SkinnedScene scene({Crc("n1"), Crc("n2")});
    std::unique_ptr<SkinMeshInfo> info = scene.renderer->PrepareSkin(SkinnedMeshRenderer::kPrepareKeepSkinBuffer);
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(scene.renderer->IsBoundToAnimator());
    EXPECT_EQ(scene.renderer->GetAnimatorBoneIndices(), (std::vector<uint16_t>{1, 2}));
    ASSERT_EQ(info->boneCount, 2);
    // The unanimated chain sits on the root (scale 2): each matrix is the root's scale times the
    // bone's bind pose, computed here on the CPU.
    const std::vector<Matrix4x4f>& bind = scene.mesh->GetBindposes();
    for (int b = 0; b < 2; ++b)
        for (int k = 0; k < 16; ++k)
        {
            const int row = k % 4;
            const float expected = row < 3 ? 2.0f * bind[size_t(b)].GetPtr()[k] : bind[size_t(b)].GetPtr()[k];
            EXPECT_NEAR(info->skinMatrices[size_t(b)].GetPtr()[k], expected, 1e-4f) << b << " " << k;
        }
    // Skinning with them on the job path puts every vertex at twice its bind-space position.
    std::vector<uint8_t> out(size_t(info->stride) * size_t(info->vertexCount));
    info->destination = out.data();
    DeformSkinnedMesh(*info);
    const auto* source = reinterpret_cast<const float*>(info->source);
    const auto* skinned = reinterpret_cast<const float*>(out.data());
    const int floats = info->stride / 4;
    for (int v = 0; v < info->vertexCount; ++v)
    {
        const float x = source[v * floats];
        // Bone 1's bind pose moves x by -1 for the share of bone 1.
        const float t = x <= 0.8f ? 0.0f : x >= 1.2f ? 1.0f : (x - 0.8f) / 0.4f;
        EXPECT_NEAR(skinned[v * floats], 2.0f * (x - t), 1e-4f) << v;
        EXPECT_NEAR(skinned[v * floats + 1], 2.0f * source[v * floats + 1], 1e-4f) << v;
    }
}

TEST(AnimatorSkinTest, BoneNamesThatDoNotMatchTheBindPosesSkinWithoutBones)
{
    SkinnedScene scene({Crc("n1")});
    RendererLogCapture log;
    std::unique_ptr<SkinMeshInfo> info = scene.renderer->PrepareSkin(SkinnedMeshRenderer::kPrepareKeepSkinBuffer);
    EXPECT_EQ(log.Count("Bones do not match bindpose."), 1);
    EXPECT_FALSE(scene.renderer->IsBoundToAnimator());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->boneCount, 0);
}

namespace
{
bool Within(const Vector3f& a, const Vector3f& b, float tolerance)
{
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance;
}

// The skinned humanoid stands on the ground at its object's origin: its lowest vertex is a foot's,
// near the ground, its highest the head's, a body's height up (the body keeps its height above
// the root; the feet are not pulled to the clips' empty foot goals).
void ExpectStandsOnTheGround(const std::vector<Vector3f>& skinned, const std::vector<BoneInfluence>& weights,
                             const char* when)
{
    ASSERT_EQ(skinned.size(), weights.size());
    ASSERT_FALSE(skinned.empty());
    size_t lowest = 0, highest = 0;
    for (size_t v = 1; v < skinned.size(); ++v)
    {
        lowest = skinned[v].y < skinned[lowest].y ? v : lowest;
        highest = skinned[v].y > skinned[highest].y ? v : highest;
    }
    EXPECT_NEAR(skinned[lowest].y, 0.0f, 0.1f) << when;
    EXPECT_GT(skinned[highest].y, 1.6f) << when;
    EXPECT_LT(skinned[highest].y, 1.9f) << when;
    // Human bones: the feet 5 and 6 and their toes 19 and 20; the head 10, its eyes 21 and 22 and
    // its jaw 23.
    const int32_t low = weights[lowest].boneIndex[0], high = weights[highest].boneIndex[0];
    EXPECT_TRUE(low == 5 || low == 6 || low == 19 || low == 20) << when << ": the lowest vertex on bone " << low;
    EXPECT_TRUE(high == 10 || high == 21 || high == 22 || high == 23) << when << ": the highest vertex on bone " << high;
}
} // namespace

TEST(AnimatorSkinTest, TheSkinnedHumanoidSkinsItsControllersPoseOnTheJobPath)
{
    LoadAnimationModule();
    {
        SkinnedHumanoidScene scene;
        ASSERT_TRUE(scene.ready);
        SkinnedMeshRenderer& renderer = scene.Add();
        Animator& animator = SkinnedHumanoidScene::AnimatorOf(renderer);
        ASSERT_TRUE(animator.IsBound());
        ASSERT_NE(animator.GetGraph(), nullptr);
        const Mesh& mesh = *scene.assets.mesh;
        const auto skinOnce = [&](std::vector<Vector3f>& skinned, std::vector<Vector3f>& expected)
        {
            std::unique_ptr<SkinMeshInfo> info = renderer.PrepareSkin(SkinnedMeshRenderer::kPrepareKeepSkinBuffer);
            ASSERT_NE(info, nullptr);
            ASSERT_TRUE(renderer.IsBoundToAnimator());
            ASSERT_EQ(info->boneCount, int32_t(mesh.GetBindposes().size()));
            std::vector<uint8_t> out(size_t(info->stride) * size_t(info->vertexCount));
            info->destination = out.data();
            DeformSkinnedMesh(*info);
            skinned.clear();
            for (int32_t v = 0; v < info->vertexCount; ++v)
            {
                const auto* p = reinterpret_cast<const float*>(out.data() + size_t(v) * size_t(info->stride));
                skinned.emplace_back(p[0], p[1], p[2]);
            }
            expected = ReferenceSkinnedPositions(animator, mesh, static_cast<const uint8_t*>(info->source), info->stride);
        };
        for (int i = 0; i < 5; ++i)
            scene.Frame();
        std::vector<Vector3f> idle, expected;
        skinOnce(idle, expected);
        ASSERT_EQ(idle.size(), expected.size());
        ASSERT_FALSE(idle.empty());
        for (size_t v = 0; v < idle.size(); ++v)
            ASSERT_TRUE(Within(idle[v], expected[v], 1e-4f)) << "vertex " << v;
        ExpectStandsOnTheGround(idle, mesh.GetBoneWeights(), "idle");

        // The trigger walks: the state is Walk and the legs have moved.
        EXPECT_EQ(animator.SetTrigger(uint32_t(AnimatorStringToHash("Walk"))), kParameterDone);
        for (int i = 0; i < 8; ++i)
            scene.Frame();
        AnimatorStateInfo info;
        ASSERT_TRUE(animator.GetCurrentAnimatorStateInfo(0, info));
        EXPECT_EQ(info.m_NameID, AnimatorStringToHash("Walk"));
        std::vector<Vector3f> walking;
        skinOnce(walking, expected);
        float moved = 0.0f;
        for (size_t v = 0; v < walking.size(); ++v)
        {
            ASSERT_TRUE(Within(walking[v], expected[v], 1e-4f)) << "vertex " << v;
            moved = std::max(moved, Magnitude(walking[v] - idle[v]));
        }
        EXPECT_GT(moved, 0.01f) << "the walk moves the body";
        ExpectStandsOnTheGround(walking, mesh.GetBoneWeights(), "walking");
    }
    UnloadAnimationModule();
}


TEST(AnimatorSkinTest, TheBattleHumanoidWalksAttacksTakesHitsAndFallsOnTheGamesParameters)
{
    LoadAnimationModule();
    {
        SkinnedHumanoidScene scene(animationfixtures::HumanoidController::kBattle);
        ASSERT_TRUE(scene.ready);
        SkinnedMeshRenderer& renderer = scene.Add();
        Animator& animator = SkinnedHumanoidScene::AnimatorOf(renderer);
        ASSERT_TRUE(animator.IsBound());
        const Mesh& mesh = *scene.assets.mesh;
        const auto hash = [](const char* name) { return uint32_t(AnimatorStringToHash(name)); };
        const auto state = [&]
        {
            AnimatorStateInfo info;
            EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0, info));
            return info.m_NameID;
        };
        const auto skinned = [&]
        {
            std::unique_ptr<SkinMeshInfo> info = renderer.PrepareSkin(SkinnedMeshRenderer::kPrepareKeepSkinBuffer);
            return info != nullptr ? ReferenceSkinnedPositions(animator, mesh, static_cast<const uint8_t*>(info->source),
                                                               info->stride)
                                   : std::vector<Vector3f>();
        };
        const auto top = [](const std::vector<Vector3f>& at)
        {
            float y = -1e9f;
            for (const Vector3f& p : at)
                y = std::max(y, p.y);
            return y;
        };
        const auto frames = [&](int count)
        {
            for (int i = 0; i < count; ++i)
                scene.Frame();
        };
        frames(3);
        EXPECT_EQ(state(), AnimatorStringToHash("Idle"));
        const std::vector<Vector3f> idle = skinned();
        ASSERT_EQ(idle.size(), mesh.GetBoneWeights().size());
        ExpectStandsOnTheGround(idle, mesh.GetBoneWeights(), "idle");

        // The game's move kinds set "Speed" (1 and 7) and its stands set it back to 0.
        EXPECT_EQ(animator.SetFloat(hash("Speed"), 7.0f), kParameterDone);
        frames(3);
        EXPECT_EQ(state(), AnimatorStringToHash("Walk"));
        EXPECT_EQ(animator.SetFloat(hash("Speed"), 0.0f), kParameterDone);
        frames(3);
        EXPECT_EQ(state(), AnimatorStringToHash("Idle"));

        // A one-shot is in its state before half-way through, its pose away from the stand's,
        // and over by 1.5 s. Each comes as the game's state kinds set it: "InAction" raised
        // before, cleared with the trigger.
        struct OneShot
        {
            const char* trigger;
            bool inAction;
            const char* state;
        };
        for (const OneShot& shot : {OneShot{"Attack", false, "Attack"}, OneShot{"Skill", false, "Attack"},
                                    OneShot{"Hit", false, "Hit"}})
        {
            SCOPED_TRACE(shot.trigger);
            EXPECT_EQ(animator.SetBool(hash("InAction"), true), kParameterDone);
            frames(2);
            EXPECT_EQ(state(), AnimatorStringToHash("Idle"));
            EXPECT_EQ(animator.SetBool(hash("InAction"), shot.inAction), kParameterDone);
            EXPECT_EQ(animator.SetTrigger(hash(shot.trigger)), kParameterDone);
            frames(shot.state == std::string("Hit") ? 2 : 4);
            EXPECT_EQ(state(), AnimatorStringToHash(shot.state));
            const std::vector<Vector3f> acting = skinned();
            ASSERT_EQ(acting.size(), idle.size());
            float moved = 0.0f;
            for (size_t v = 0; v < idle.size(); ++v)
                moved = std::max(moved, Magnitude(acting[v] - idle[v]));
            EXPECT_GT(moved, 0.1f) << "the pose moves";
            frames(15);
            EXPECT_EQ(state(), AnimatorStringToHash("Idle"));
        }

        // The arrival (state kind 6) takes the stand once and then stands on; it is no fall.
        EXPECT_EQ(animator.SetTrigger(hash("Arrive")), kParameterDone);
        frames(2);
        EXPECT_EQ(state(), AnimatorStringToHash("Arrive"));
        EXPECT_GT(top(skinned()), top(idle) - 0.1f) << "standing";
        frames(25);
        EXPECT_EQ(state(), AnimatorStringToHash("Idle"));

        // The fall: the in-action skill trigger's (the state a unit view waits on); the body ends
        // lying on the ground and stays there.
        for (const OneShot& shot : {OneShot{"Skill", true, "SkillHit"}})
        {
            SCOPED_TRACE(shot.trigger);
            SkinnedMeshRenderer& falling = scene.Add(2.0f);
            Animator& fallingAnimator = SkinnedHumanoidScene::AnimatorOf(falling);
            frames(2);
            EXPECT_EQ(fallingAnimator.SetBool(hash("InAction"), shot.inAction), kParameterDone);
            EXPECT_EQ(fallingAnimator.SetTrigger(hash(shot.trigger)), kParameterDone);
            frames(20);
            AnimatorStateInfo info;
            ASSERT_TRUE(fallingAnimator.GetCurrentAnimatorStateInfo(0, info));
            EXPECT_EQ(info.m_NameID, AnimatorStringToHash(shot.state));
            std::unique_ptr<SkinMeshInfo> prepared = falling.PrepareSkin(SkinnedMeshRenderer::kPrepareKeepSkinBuffer);
            ASSERT_NE(prepared, nullptr);
            const std::vector<Vector3f> lying = ReferenceSkinnedPositions(
                fallingAnimator, mesh, static_cast<const uint8_t*>(prepared->source), prepared->stride);
            ASSERT_FALSE(lying.empty());
            EXPECT_LT(top(lying), 0.6f) << "lying, where the stand's top is at " << top(idle);
            frames(20);
            ASSERT_TRUE(fallingAnimator.GetCurrentAnimatorStateInfo(0, info));
            EXPECT_EQ(info.m_NameID, AnimatorStringToHash(shot.state)) << "the fall stays";
        }
    }
    UnloadAnimationModule();
}

// Humanoids evaluated, retargeted, solved and written by the director's passes give the same
// global poses to the bit with no job workers and with three (the passes then run as jobs that
// share the Animators out, the graphs' PrepareFrame passes among them); one humanoid starts
// walking later than the others, so the state machines and the IK layer passes differ.
namespace
{
// Appends the positions and rotations of the Animator's global skeleton pose; false without one.
bool AppendGlobalPose(Animator& animator, std::vector<float>& out)
{
    quorvin::SkeletonPose* owned = nullptr;
    const quorvin::SkeletonPose* pose = animator.GetGlobalSkeletonPose(owned);
    if (pose == nullptr)
        return false;
    for (uint32_t n = 0; n < pose->m_X.size(); ++n)
    {
        const quorvin::xform& x = pose->m_X.data()[n];
        out.insert(out.end(), {x.t.x, x.t.y, x.t.z, x.q.x, x.q.y, x.q.z, x.q.w});
    }
    Animator::ReleaseSkeletonPose(owned);
    return true;
}
} // namespace

TEST(AnimatorSkinTest, HumanoidPosesDoNotDependOnTheWorkerCount)
{
    LoadAnimationModule();
    std::vector<float> poses[2];
    std::vector<int32_t> states[2];
    for (int run = 0; run < 2; ++run)
    {
        if (run == 1)
            CreateJobScheduler(3);
        {
            SkinnedHumanoidScene scene;
            ASSERT_TRUE(scene.ready);
            std::vector<Animator*> animators;
            for (int i = 0; i < 7; ++i)
                animators.push_back(&SkinnedHumanoidScene::AnimatorOf(scene.Add(float(i))));
            for (int frame = 0; frame < 12; ++frame)
            {
                for (size_t i = 0; i < animators.size(); ++i)
                    if (frame == (i == 3 ? 6 : 1))
                        animators[i]->SetTrigger(uint32_t(AnimatorStringToHash("Walk")));
                scene.Frame();
                for (Animator* animator : animators)
                {
                    ASSERT_TRUE(AppendGlobalPose(*animator, poses[run]));
                    AnimatorStateInfo info;
                    ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(0, info));
                    states[run].push_back(info.m_NameID);
                }
            }
        }
        if (run == 1)
            DestroyJobScheduler();
    }
    EXPECT_EQ(states[0], states[1]);
    ASSERT_EQ(poses[0].size(), poses[1].size());
    EXPECT_TRUE(poses[0] == poses[1]) << "the poses differ between the runs";
    EXPECT_NE(std::find(states[0].begin(), states[0].end(), AnimatorStringToHash("Walk")), states[0].end());
    UnloadAnimationModule();
}

// The passes leave out the main-thread steps and later IK passes that no script reaches: the
// humanoids' poses, root positions and first-evaluation flags are the same whether no object, each object or one object
// takes "OnAnimatorIK" (every later IK pass then solved and written again), or one takes
// "OnAnimatorMove" (the root-motion steps then run one after another on this thread; with a
// script taking "OnAnimatorIK" the main-thread writes do too).
TEST(AnimatorSkinTest, PosesDoNotDependOnWhichObjectsTakeTheCallbacks)
{
    LoadAnimationModule();
    CreateJobScheduler(3);
    enum Scripts
    {
        kNone,
        kIKOnEach,
        kIKOnOne,
        kMoveOnOne
    };
    constexpr int kHumanoids = 5;
    std::vector<float> results[4];
    std::vector<size_t> ikCalls(4, 0);
    for (int scripts : {kNone, kIKOnEach, kIKOnOne, kMoveOnOne})
    {
        SkinnedHumanoidScene scene;
        ASSERT_TRUE(scene.ready);
        std::vector<Animator*> animators;
        std::vector<IKScript*> ik;
        for (int i = 0; i < kHumanoids; ++i)
        {
            Animator& animator = SkinnedHumanoidScene::AnimatorOf(scene.Add(float(i)));
            animators.push_back(&animator);
            Nuvra::GameObject& go = animator.GetGameObject();
            if (scripts == kIKOnEach || (scripts == kIKOnOne && i == 2))
                ik.push_back(static_cast<IKScript*>(
                    AddComponentWithClassID(go, IKScript::kClassID, nullptr, nullptr, nullptr)));
            if (scripts == kMoveOnOne && i == 2)
                AddComponentWithClassID(go, MoveScript::kClassID, nullptr, nullptr, nullptr);
        }
        for (int frame = 0; frame < 8; ++frame)
        {
            if (frame == 1)
                for (Animator* animator : animators)
                    animator->SetTrigger(uint32_t(AnimatorStringToHash("Walk")));
            scene.Frame();
            for (Animator* animator : animators)
            {
                ASSERT_TRUE(AppendGlobalPose(*animator, results[scripts]));
                const Vector3f root = animator->GetGameObject().GetTransform().GetPosition();
                results[scripts].insert(results[scripts].end(),
                                        {root.x, root.y, root.z, float(animator->GetAvatarMemory()->m_FirstEval)});
            }
        }
        for (IKScript* script : ik)
            ikCalls[size_t(scripts)] += script->layers.size();
    }
    DestroyJobScheduler();
    EXPECT_EQ(ikCalls, (std::vector<size_t>{0, kHumanoids * 8 * 2, 8 * 2, 0})) << "both layers have the IK pass";
    for (int scripts : {kIKOnEach, kIKOnOne, kMoveOnOne})
    {
        ASSERT_EQ(results[scripts].size(), results[kNone].size());
        EXPECT_TRUE(results[scripts] == results[kNone]) << "scripts " << scripts;
    }
    UnloadAnimationModule();
}

// Once the graphs have run a frame in a state, further frames of the director's passes and of the
// skinning pass take no block from the heap: the playables' evaluation temporaries come from each
// Animator's scratch blocks, the passes' lists from the temporary stack, the skin requests (with
// their matrices and their bone-matrix requests) are the last frame's. Counted through the address
// sanitizer's allocation hook (the test build's; every thread's blocks), with no job workers and
// with three.
TEST(AnimatorSkinTest, SteadyFramesOfWalkingHumanoidsTakeNothingFromTheHeap)
{
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the heap is counted through the address sanitizer's hook";
#else
    ASSERT_TRUE(InstallHeapBlockCounter());
    LoadAnimationModule();
    CpuBufferDevice* device = CpuBufferDevice::CreateGlobal();
    for (int workers : {0, 3})
    {
        SCOPED_TRACE(workers);
        if (workers != 0)
            CreateJobScheduler(workers);
        {
            SkinnedHumanoidScene scene;
            ASSERT_TRUE(scene.ready);
            std::vector<Animator*> animators;
            std::vector<SkinnedMeshRenderer*> renderers;
            for (int i = 0; i < 4; ++i)
            {
                renderers.push_back(&scene.Add(float(i)));
                renderers.back()->OnAfterLoad(0);
                renderers.back()->BecameVisible();
                animators.push_back(&SkinnedHumanoidScene::AnimatorOf(*renderers.back()));
            }
            for (Animator* animator : animators)
            {
                animator->SetTrigger(uint32_t(AnimatorStringToHash("Walk")));
                animator->SetFloat(uint32_t(AnimatorStringToHash("Speed")), 1.5f);
            }
            // A frame: the director's passes, then the skinning pass, and the draws' waits; and
            // one renderer skinned on this thread by a caller that drops its request (as the
            // cloth step does).
            std::vector<uint8_t> skinned;
            const auto frame = [&]
            {
                scene.Frame();
                SkinVisibleSkinnedMeshes();
                for (SkinnedMeshRenderer* renderer : renderers)
                    renderer->WaitForSkin();
                // The test device's record of buffer writes, not the engine's.
                device->ends.clear();
                std::unique_ptr<SkinMeshInfo> info =
                    renderers[1]->PrepareSkin(SkinnedMeshRenderer::kPrepareKeepSkinBuffer);
                ASSERT_NE(info, nullptr);
                skinned.resize(size_t(info->stride) * size_t(info->vertexCount));
                info->destination = skinned.data();
                DeformSkinnedMesh(*info);
            };
            // Into the walk's blend tree (the trigger's transition is a quarter of Idle).
            for (int i = 0; i < 12; ++i)
                frame();
            for (SkinnedMeshRenderer* renderer : renderers)
            {
                ASSERT_TRUE(renderer->IsBoundToAnimator());
                ASSERT_FALSE(renderer->WasLastSkinOnGPU());
            }
            AnimatorStateInfo info;
            ASSERT_TRUE(animators[0]->GetCurrentAnimatorStateInfo(0, info));
            ASSERT_EQ(info.m_NameID, AnimatorStringToHash("Walk"));
            // Every thread's blocks, in runs of 4 frames: the scheduler's groups and job nodes are
            // back in their pools by the end of each wait, but on a loaded machine a worker that
            // starts late takes its thread's own blocks during a run: with workers, one run of ten
            // must take nothing.
            const int64_t fewest = FewestHeapBlocks(workers != 0 ? 10 : 1, 4, frame);
            EXPECT_EQ(fewest, 0) << "blocks taken in 4 frames of " << animators.size() << " humanoids";
        }
        if (workers != 0)
            DestroyJobScheduler();
    }
    DestroyGfxDevice();
    UnloadAnimationModule();
#endif
}
