/*
 * Builds a complete humanoid test character out of generated data: avatar, body mesh, muscle clips
 * and controller. The avatar comes before the mesh, because the mesh takes its box positions, bind
 * poses and bone names from the avatar's skeleton and default pose. Clips are sampled at 30 frames
 * a second from small formulas, one per muscle or root channel, and are then handed to the clip
 * object as one constant. The engine objects come from a factory the caller supplies and are
 * recorded as they are made, so the caller can destroy them even after a failure. A last step
 * points an Animator and a renderer at the finished assets.
 */
#include "tools/animation/SkinnedHumanoid.h"

#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/SkinnedMeshRenderer.h"
#include "engine/modules/animation/AnimationClip.h"
#include "engine/modules/animation/Animator.h"
#include "engine/modules/animation/AnimatorController.h"
#include "engine/modules/animation/avatar/Avatar.h"
#include "engine/modules/animation/runtime/ControllerConstant.h"
#include "engine/modules/animation/runtime/Human.h"
#include "engine/modules/animation/runtime/MuscleClip.h"
#include "engine/modules/animation/runtime/SkeletonPoseOperations.h"
#include "engine/modules/animation/runtime/StateMachineConstant.h"
#include "tools/animation/AnimationFixtures.h"
#include "tools/animation/AnimatorFixtures.h"

#include <cmath>

namespace animationfixtures
{

// Without a skeleton the avatar is returned as it came, with no name table, so callers must be
// ready for that.
quorvin::AvatarConstant* BuildNamedHumanoidAvatar(quorvin::memory::Allocator& allocator)
{
    quorvin::AvatarConstant* avatar = BuildIKHumanoidAvatar(allocator);
    const quorvin::Skeleton* skeleton = avatar != nullptr ? avatar->m_AvatarSkeleton.Get() : nullptr;
    if (skeleton == nullptr)
        return avatar;
    const uint32_t nodes = skeleton->m_NodeCount;
    uint32_t* names = quorvin::memory::NewArray<uint32_t>(allocator, nodes);
    // Node 0 is the root, so human bone i - 1 belongs to node i. Nodes past the last human bone
    // have no name of their own and share the root's hash.
    for (uint32_t i = 0; names != nullptr && i < nodes; ++i)
        names[i] = i == 0 || i > quorvin::kHumanBoneCount ? PathID("") : PathID(quorvin::GetHumanBoneName(i - 1));
    avatar->m_SkeletonNameIDArray.m_Data.Set(names);
    avatar->m_SkeletonNameIDArray.m_Count = names != nullptr ? nodes : 0;
    return avatar;
}

namespace
{
Vector3f At(const quorvin::xform& x)
{
    return Vector3f(x.t.x, x.t.y, x.t.z);
}
} // namespace

// The checks come before anything is written, so a false result leaves the mesh untouched. Two
// nodes are the least that give a bone, since the root gets no box.
bool BuildSkinnedHumanoidMesh(const quorvin::AvatarConstant& avatar, Mesh& mesh)
{
    const quorvin::Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    const quorvin::SkeletonPose* local = avatar.m_AvatarSkeletonPose.Get();
    if (skeleton == nullptr || local == nullptr || skeleton->m_NodeCount < 2)
        return false;
    const uint32_t nodes = skeleton->m_NodeCount;
    quorvin::memory::QuorvinAllocator temporary(kMemDefault);
    quorvin::SkeletonPose* global = quorvin::CreateSkeletonPose(skeleton, temporary);
    if (global == nullptr)
        return false;
    // The default pose is stored relative to each parent, while vertices and bind poses need
    // positions in one common space.
    quorvin::PoseLocalToGlobal(*skeleton, *local, *global);

    // Bone b of the mesh is node b + 1.
    const uint32_t bones = nodes - 1;
    std::vector<Vector3f> positions, normals;
    std::vector<BoneInfluence> weights;
    std::vector<uint16_t> indices;
    std::vector<Matrix4x4f> bind(bones);
    const float half = 0.06f;
    for (uint32_t b = 0; b < bones; ++b)
    {
        const uint32_t node = b + 1;
        const Vector3f from = At(global->m_X.data()[node]);
        // Kept when the search below finds no child: the box then reaches 0.1 up from the bone.
        Vector3f to = from + Vector3f(0.0f, 0.1f, 0.0f);
        // The search starts behind the node, which relies on children being stored after their
        // parents. The first child in index order sets where the box ends, so a bone with several
        // children points at only one.
        for (uint32_t child = node + 1; child < nodes; ++child)
            if (skeleton->m_Node.Get()[child].m_ParentId == int32_t(node))
            {
                to = At(global->m_X.data()[child]);
                break;
            }
        const int32_t parentNode = skeleton->m_Node.Get()[node].m_ParentId;
        // Same shift as for the bones: node n is bone n - 1. Node 1 under the root has no parent
        // bone and names itself, which the weighting below reads as "no parent".
        const int32_t parentBone = parentNode >= 1 ? parentNode - 1 : int32_t(b);
        // Eight vertices go in per bone, so bone 2 starts at 16. The indices are 16-bit, which
        // limits the mesh to 65536 vertices, or 8192 bones.
        const uint16_t first = uint16_t(positions.size());
        for (int end = 0; end < 2; ++end)
            for (int corner = 0; corner < 4; ++corner)
            {
                const Vector3f base = end == 0 ? from : to;
                // Bit 0 of the corner picks the x side and bit 1 the z side: corner 1 is (+, -),
                // corner 2 is (-, +). Both ends are level squares in x and z, whichever way the
                // bone points.
                const float dx = (corner & 1) != 0 ? half : -half;
                const float dz = (corner & 2) != 0 ? half : -half;
                positions.push_back(base + Vector3f(dx, 0.0f, dz));
                // The normal points diagonally out of the corner, because the two sides that meet
                // there share the vertex.
                normals.push_back(Normalize(Vector3f(dx, 0.0f, dz)));
                // The end at the joint is split between the bone and its parent so that the skin
                // bends there instead of tearing. With node 5 under node 3, bones 4 and 2 get 0.5
                // each.
                if (end == 0 && parentBone != int32_t(b))
                    weights.push_back(BoneInfluence{{0.5f, 0.5f, 0.0f, 0.0f}, {int32_t(b), parentBone, 0, 0}});
                else
                    weights.push_back(BoneInfluence{{1.0f, 0.0f, 0.0f, 0.0f}, {int32_t(b), 0, 0, 0}});
            }
        // Four sides of the box (corners 0 1 3 2 round each end).
        const int ring[4] = {0, 1, 3, 2};
        // Counting straight from 0 to 3 would cross the square from corner 1 to 2. Adding 4 to an
        // index gives the same corner at the far end. The two ends themselves get no faces.
        for (int side = 0; side < 4; ++side)
        {
            const uint16_t a = uint16_t(first + ring[side]);
            const uint16_t c = uint16_t(first + ring[(side + 1) % 4]);
            const uint16_t quad[] = {a, uint16_t(a + 4), uint16_t(c + 4), a, uint16_t(c + 4), c};
            indices.insert(indices.end(), quad, quad + 6);
        }
        // The bind pose: the inverse of the bone's default global transform.
        const quorvin::xform& x = global->m_X.data()[node];
        // This is the same pose the vertices were placed in, so in the default pose bone and bind
        // matrix cancel out and the box stays where it was built.
        Matrix4x4f world;
        world.SetTRS(At(x), Quaternionf(x.q.x, x.q.y, x.q.z, x.q.w), Vector3f(x.s.x, x.s.y, x.s.z));
        Matrix4x4f inverse;
        Matrix4x4f::InvertAffine(world, inverse);
        bind[b] = inverse;
    }
    // Freed only after the loop, since x refers into this pose; the vertices and matrices hold
    // their own copies.
    quorvin::DestroySkeletonPose(global, temporary);
    mesh.SetVertices(positions.data(), uint32_t(positions.size()));
    mesh.SetNormals(normals.data(), uint32_t(normals.size()));
    mesh.SetBoneWeights(weights.data(), uint32_t(weights.size()));
    mesh.SetSubMeshIndices16(indices.data(), uint32_t(indices.size()), 0, kPrimitiveTriangles);
    mesh.SetBindposes(bind.data(), bones);
    mesh.GetBoneNameHashes().clear();
    const uint32_t* names = avatar.m_SkeletonNameIDArray.m_Data.Get();
    // Hash b belongs to bind pose b, and table entry 0 is the root, hence b + 1. Where the table
    // is absent or too short, the bone's name is hashed directly, as the named avatar does.
    for (uint32_t b = 0; b < bones; ++b)
        mesh.GetBoneNameHashes().push_back(names != nullptr && b + 1 < avatar.m_SkeletonNameIDArray.size()
                                               ? names[b + 1]
                                               : PathID(quorvin::GetHumanBoneName(b)));
    mesh.RecalculateBounds();
    return true;
}

void FillHumanoidLocomotionClip(AnimationClip& clip, uint32_t which)
{
    // Body muscles (angles in radians on this avatar): the arms lowered from the reference pose;
    // the idle sways the spine, the walk swings the legs and, against them, the arms, bends the
    // knees, moves the body forward (1.5 m/s) and bobs it.
    constexpr uint32_t kSpineFrontBack = 0, kSpineLeftRight = 1, kLeftUpperLeg = 18, kLeftLowerLeg = 21,
                       kRightUpperLeg = 26, kRightLowerLeg = 29, kLeftArmDownUp = 36, kLeftArmFrontBack = 37,
                       kRightArmDownUp = 45, kRightArmFrontBack = 46;
    const float pi = 3.14159265f;
    const bool walk = which != 0;
    // Pace scales the stride and the forward speed but not the length of the cycle, so the three
    // walks keep their steps at the same moments.
    const float pace = which == 1 ? 0.8f : which == 3 ? 1.25f : 1.0f;
    std::vector<MuscleCurve> curves;
    // Samples a function of seconds into 61 frames, 0 to 60, covering 0 to 2 s with both ends. Two
    // seconds is one full period of sin(pi * t), so the swings end where they began and the loop
    // closes.
    auto curve = [&](uint32_t slot, auto&& value)
    {
        MuscleCurve c{slot, {}};
        for (uint32_t f = 0; f <= 60; ++f)
            c.frames.push_back(value(float(f) / 30.0f));
        curves.push_back(std::move(c));
    };
    curve(quorvin::kRootTSlot + 1, [&](float t) { return walk ? 1.0f + 0.03f * std::sin(2.0f * pi * t) : 1.0f; });
    // Forward travel grows steadily and does not return: at pace 1.25 the body has moved 1.5 *
    // 1.25 * 2 = 3.75 m by the end of the clip.
    curve(quorvin::kRootTSlot + 2, [&](float t) { return walk ? 1.5f * pace * t : 0.0f; });
    // The rotation quaternion follows the three position channels, with w last. A constant 1 here
    // means no turn; x, y and z get no curve.
    curve(quorvin::kRootTSlot + 6, [](float) { return 1.0f; });
    const auto body = [](uint32_t muscle) { return quorvin::kBodyMuscleSlot + muscle; };
    curve(body(kSpineFrontBack), [&](float t) { return walk ? 0.1f : 0.15f * std::sin(pi * t); });
    curve(body(kSpineLeftRight), [&](float t) { return walk ? 0.0f : 0.1f * std::sin(pi * t); });
    curve(body(kLeftArmDownUp), [](float) { return -0.9f; });
    curve(body(kRightArmDownUp), [](float) { return -0.9f; });
    if (walk)
    {
        // Opposite signs put the legs half a cycle apart, and each arm goes against the leg of its
        // side. At 0.5 s and pace 1 the left leg is at 0.5, the right at -0.5, the left arm at
        // -0.4 and the right at 0.4.
        curve(body(kLeftUpperLeg), [&](float t) { return 0.5f * pace * std::sin(pi * t); });
        curve(body(kRightUpperLeg), [&](float t) { return -0.5f * pace * std::sin(pi * t); });
        // The absolute value keeps the knees bending one way only. Sine on the left and cosine on
        // the right make one knee straight while the other is bent most.
        curve(body(kLeftLowerLeg), [&](float t) { return 0.3f * std::fabs(std::sin(pi * t)); });
        curve(body(kRightLowerLeg), [&](float t) { return 0.3f * std::fabs(std::cos(pi * t)); });
        curve(body(kLeftArmFrontBack), [&](float t) { return -0.4f * std::sin(pi * t); });
        curve(body(kRightArmFrontBack), [&](float t) { return 0.4f * std::sin(pi * t); });
    }
    // The constant is allocated from the clip's own allocator, because the clip holds on to it
    // after this function returns.
    quorvin::ClipMuscleConstant* constant = BuildMuscleClip(curves, 30.0f, clip.GetMuscleClipAllocator());
    // The body's height stays in the pose, measured from where the clip starts: the root motion
    // carries only the ground plane's moves, so the body stands its height above the root.
    if (constant != nullptr)
    {
        constant->m_LoopTime = true;
        constant->m_KeepOriginalPositionY = true;
        constant->m_LoopBlendPositionY = true;
    }
    clip.SetMuscleClip(constant, 4096);
    clip.m_GenericBindings.clear();
}

// Any value above 5 produces the fall, not just 6.
void FillHumanoidBattleClip(AnimationClip& clip, uint32_t which)
{
    if (which < 4)
    {
        FillHumanoidLocomotionClip(clip, which);
        return;
    }
    constexpr uint32_t kSpineFrontBack = 0, kLeftUpperLeg = 18, kLeftLowerLeg = 21, kRightUpperLeg = 26,
                       kRightLowerLeg = 29, kLeftArmDownUp = 36, kLeftArmFrontBack = 37, kRightArmDownUp = 45,
                       kRightArmFrontBack = 46;
    const float pi = 3.14159265f;
    const float length = which == 4 ? 1.0f : which == 5 ? 0.5f : 1.2f;
    // Gives last frames 30, 15 and 36. Adding 0.5 rounds to the nearest frame, so a product
    // landing just under a whole number does not lose one.
    const uint32_t last = uint32_t(length * 30.0f + 0.5f);
    std::vector<MuscleCurve> curves;
    // Each curve is given over u, 0 at the clip's start to 1 at its end.
    auto curve = [&](uint32_t slot, auto&& value)
    {
        MuscleCurve c{slot, {}};
        for (uint32_t f = 0; f <= last; ++f)
            c.frames.push_back(value(float(f) / float(last)));
        curves.push_back(std::move(c));
    };
    const auto body = [](uint32_t muscle) { return quorvin::kBodyMuscleSlot + muscle; };
    // Rises from 0 to 1 at mid-clip and returns to 0, so the attack and the hit end in the pose
    // they start from.
    const auto bell = [pi](float u) { return std::sin(pi * u); };
    // The fall's progress: eased in over the first 80% of the clip, then lying still.
    const auto fall = [](float u)
    {
        // s * s * (3 - 2 * s) starts and stops without a jerk. At u = 0.4, s is 0.5 and so is the
        // result; from u = 0.8, which is 0.96 s into the clip, it stays 1.
        const float s = std::fmin(u / 0.8f, 1.0f);
        return s * s * (3.0f - 2.0f * s);
    };
    if (which == 4)
    {
        curve(quorvin::kRootTSlot + 1, [](float) { return 1.0f; });
        curve(quorvin::kRootTSlot + 6, [](float) { return 1.0f; });
        curve(body(kSpineFrontBack), [&](float u) { return 0.1f + 0.35f * bell(u); });
        // The arm goes from its lowered -0.9 up to 0.7 at mid-clip and back down, while the curve
        // below swings it forward on the same timing.
        curve(body(kRightArmDownUp), [&](float u) { return -0.9f + 1.6f * bell(u); });
        curve(body(kRightArmFrontBack), [&](float u) { return 1.0f * bell(u); });
        curve(body(kLeftArmDownUp), [](float) { return -0.9f; });
        curve(body(kLeftUpperLeg), [&](float u) { return 0.3f * bell(u); });
        curve(body(kRightUpperLeg), [&](float u) { return -0.2f * bell(u); });
    }
    else if (which == 5)
    {
        curve(quorvin::kRootTSlot + 1, [](float) { return 1.0f; });
        // The body is pushed back by at most 0.15 at mid-clip and returns to its starting place.
        curve(quorvin::kRootTSlot + 2, [&](float u) { return -0.15f * bell(u); });
        curve(quorvin::kRootTSlot + 6, [](float) { return 1.0f; });
        curve(body(kSpineFrontBack), [&](float u) { return -0.5f * bell(u); });
        curve(body(kLeftArmDownUp), [&](float u) { return -0.9f + 0.6f * bell(u); });
        curve(body(kRightArmDownUp), [&](float u) { return -0.9f + 0.6f * bell(u); });
        curve(body(kLeftArmFrontBack), [&](float u) { return 0.5f * bell(u); });
        curve(body(kRightArmFrontBack), [&](float u) { return 0.5f * bell(u); });
    }
    else
    {
        // A quarter turn about x (backwards), the body coming down to lie on the ground.
        curve(quorvin::kRootTSlot + 1, [&](float u) { return 1.0f - 0.8f * fall(u); });
        // x and w of a turn about x, taken at half the angle: -pi / 4 at the end means -90
        // degrees. Sine and cosine share one argument, so the quaternion keeps unit length
        // throughout. At u = 0.4 the body is tilted by 45 degrees.
        curve(quorvin::kRootTSlot + 3, [&](float u) { return std::sin(-0.25f * pi * fall(u)); });
        curve(quorvin::kRootTSlot + 6, [&](float u) { return std::cos(-0.25f * pi * fall(u)); });
        curve(body(kSpineFrontBack), [&](float u) { return -0.2f * fall(u); });
        curve(body(kLeftUpperLeg), [&](float u) { return 0.3f * fall(u); });
        curve(body(kRightUpperLeg), [&](float u) { return 0.2f * fall(u); });
        curve(body(kLeftLowerLeg), [&](float u) { return 0.4f * fall(u); });
        curve(body(kRightLowerLeg), [&](float u) { return 0.3f * fall(u); });
        curve(body(kLeftArmDownUp), [&](float u) { return -0.9f + 0.9f * fall(u); });
        curve(body(kRightArmDownUp), [&](float u) { return -0.9f + 0.9f * fall(u); });
    }
    quorvin::ClipMuscleConstant* constant = BuildMuscleClip(curves, 30.0f, clip.GetMuscleClipAllocator());
    // The whole of the body's move stays in the pose: the unit stays on its slot.
    if (constant != nullptr)
    {
        // Height, heading and ground position are all kept here, where the locomotion clips keep
        // the height alone. m_LoopTime is not set, as these clips are not cycles.
        constant->m_KeepOriginalOrientation = constant->m_LoopBlendOrientation = true;
        constant->m_KeepOriginalPositionY = constant->m_LoopBlendPositionY = true;
        constant->m_KeepOriginalPositionXZ = constant->m_LoopBlendPositionXZ = true;
    }
    clip.SetMuscleClip(constant, 4096);
    clip.m_GenericBindings.clear();
}

// After a false result, out.objects still lists everything made up to then, and the caller has to
// destroy it.
bool MakeSkinnedHumanoidAssets(const std::function<Nuvra::Object*(int32_t)>& make, SkinnedHumanoidAssets& out,
                               HumanoidController kind)
{
    const bool battle = kind == HumanoidController::kBattle;
    out = SkinnedHumanoidAssets();
    out.avatar = static_cast<Avatar*>(make(Avatar::kClassID));
    out.controller = static_cast<AnimatorController*>(make(AnimatorController::kClassID));
    out.mesh = static_cast<Mesh*>(make(Mesh::kClassID));
    // Recorded before the null check below, so that when one of the three could not be made the
    // others are still on the list.
    for (Nuvra::Object* object : {static_cast<Nuvra::Object*>(out.avatar), static_cast<Nuvra::Object*>(out.controller),
                                  static_cast<Nuvra::Object*>(out.mesh)})
        if (object != nullptr)
            out.objects.push_back(object);
    if (out.avatar == nullptr || out.controller == nullptr || out.mesh == nullptr)
        return false;
    static const char* const kClipNames[kHumanoidBattleClipCount] = {
        "Humanoid Idle", "Humanoid Walk Slow", "Humanoid Walk", "Humanoid Walk Fast",
        "Humanoid Attack", "Humanoid Hit", "Humanoid Fall"};
    // The index serves as name, as clip number and as position in out.clips, so the name table
    // must keep the order of the fill function. The locomotion kind stops after the first four.
    for (uint32_t i = 0; i < (battle ? kHumanoidBattleClipCount : 4); ++i)
    {
        auto* clip = static_cast<AnimationClip*>(make(AnimationClip::kClassID));
        if (clip == nullptr)
            return false;
        clip->SetName(kClipNames[i]);
        FillHumanoidBattleClip(*clip, i);
        out.clips.push_back(clip);
        out.objects.push_back(clip);
    }
    out.avatar->SetName("Skinned Humanoid");
    out.avatar->SetAvatarConstant(BuildNamedHumanoidAvatar(out.avatar->GetAllocator()), 16384);
    // Read back from the avatar so that the mesh is built from the constant the avatar really
    // holds, with the same name hashes.
    const quorvin::AvatarConstant* constant = out.avatar->GetAvatarConstant();
    out.mesh->SetName("Skinned Humanoid");
    if (constant == nullptr || !BuildSkinnedHumanoidMesh(*constant, *out.mesh))
        return false;
    out.controller->SetName(battle ? "Humanoid Battle Unit" : "Humanoid Locomotion");
    // The clips carry no foot goals, so the states' foot IK stays off (it would pull both feet to
    // the body's origin).
    quorvin::ControllerConstant* locomotion = battle ? BuildBattleUnitController(out.controller->GetAllocator())
                                                     : BuildLocomotionController(out.controller->GetAllocator());
    // Visits every state of every state machine, skipping empty entries. This happens before the
    // constant is handed to the controller.
    for (uint32_t m = 0; locomotion != nullptr && m < locomotion->m_StateMachineArray.size(); ++m)
    {
        quorvin::StateMachineConstant* machine = locomotion->m_StateMachineArray[m].Get();
        for (uint32_t s = 0; machine != nullptr && s < machine->m_StateConstantArray.size(); ++s)
            if (quorvin::StateConstant* state = machine->m_StateConstantArray[s].Get())
                state->m_IKOnFeet = false;
    }
    out.controller->SetControllerConstant(locomotion, 0);
    // Gives the controller the readable name behind each hash its constant uses.
    for (const auto& [hash, name] : battle ? BattleUnitControllerNames() : LocomotionControllerNames())
        out.controller->m_TOS[hash] = name;
    // Added in fill order, so that position i in the controller's list is clip i.
    for (AnimationClip* clip : out.clips)
        out.controller->m_AnimationClips.push_back(clip->GetInstanceID());
    return true;
}

// The asset pointers are used unchecked, so this needs assets for which MakeSkinnedHumanoidAssets
// returned true. The components store instance IDs, not pointers, so the assets must stay alive as
// long as the components use them.
void DressSkinnedHumanoid(const SkinnedHumanoidAssets& assets, Animator& animator, SkinnedMeshRenderer& renderer)
{
    animator.m_Avatar = assets.avatar->GetInstanceID();
    animator.m_Controller = assets.controller->GetInstanceID();
    animator.m_HasTransformHierarchy = false;
    renderer.SetMesh(assets.mesh->GetInstanceID());
    renderer.SetQuality(2);
}

} // namespace animationfixtures
