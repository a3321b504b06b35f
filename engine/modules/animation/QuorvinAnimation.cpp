/*
 * Connects the engine's animation interface to animators: bone name hashes become skeleton node
 * indices, and a skinning request that carries such indices becomes one matrix per bone, taken
 * from the animator's global pose. Loading installs the module object and the skinning hook
 * together, and unloading removes both before the object is freed. A skinning request belongs to
 * the function that handles it, which releases the pose, calls the requester back and deletes the
 * request whether or not there was a pose.
 */
#include "engine/modules/animation/QuorvinAnimation.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/gfx/renderers/RendererAnimationBinding.h"
#include "engine/modules/animation/AnimationBindings.h"
#include "engine/modules/animation/Animator.h"
#include "engine/modules/animation/avatar/Avatar.h"
#include "engine/modules/animation/binding/GenericBindingCache.h"
#include "engine/modules/animation/runtime/AvatarConstant.h"
#include "engine/modules/animation/runtime/Float4.h"
#include "engine/scripting/MonoBehaviourPropertyBinding.h"

#include <xmmintrin.h>

void QuorvinAnimation::RegisterIAnimationBinding(int32_t classID, int32_t customBindingType,
                                                 IAnimationBinding* binding)
{
    // Runs on every registration, so that the cache exists by the time the next line dereferences
    // it.
    CreateGenericBindingCache();
    GetGenericBindingCache()->RegisterCustomBinding(classID, customBindingType, binding);
}

bool QuorvinAnimation::GetBoneIndices(Nuvra::Component* component, const uint32_t* boneNameHashes, int32_t count,
                                      uint16_t* outIndices)
{
    auto* animator = dynamic_cast<Animator*>(component);
    // An animator with a transform hierarchy is turned down without a message, just like a
    // component that is no animator.
    if (animator == nullptr || animator->m_HasTransformHierarchy)
        return false;
    const quorvin::AvatarConstant* constant = animator->GetAvatarConstant();
    const quorvin::Skeleton* skeleton = constant != nullptr ? constant->m_AvatarSkeleton.Get() : nullptr;
    if (skeleton == nullptr)
        return false;
    // An empty request succeeds, but only after the animator and its skeleton have been found.
    if (count <= 0)
        return true;
    const uint32_t* names = constant->m_SkeletonNameIDArray.m_Data.Get();
    const uint32_t nameCount = names != nullptr ? constant->m_SkeletonNameIDArray.size() : 0;
    for (int32_t i = 0; i < count; ++i)
    {
        // 0xFFFF means "not found", so the search below ends at node 65534, the last index that
        // cannot be confused with it. It also stays inside both the name array and the node count,
        // and the first of several equal hashes wins.
        uint16_t found = 0xFFFF;
        for (uint32_t node = 0; node < nameCount && node < skeleton->m_NodeCount && node < 0xFFFF; ++node)
            if (names[node] == boneNameHashes[i])
            {
                found = uint16_t(node);
                break;
            }
        // Stored before the failure test: if bone 2 of 5 is missing, entries 0 to 2 are written,
        // the last as 0xFFFF, and entries 3 and 4 keep what the caller had there.
        outIndices[i] = found;
        if (found != 0xFFFF)
            continue;
        const Avatar* avatar = animator->GetAvatar();
        const std::string text = Format(
            "The input bones do not match the skeleton of the Avatar(%s).\nPlease check if the Avatar is generated in "
            "optimized mode, or if the Avatar is valid for the attached SkinnedMeshRenderer.",
            avatar != nullptr ? avatar->GetName() : "NULL");
        ReportEngineMessage(text.c_str(), 0, "", 0, kLogError, avatar != nullptr ? avatar->GetInstanceID() : 0);
        return false;
    }
    return true;
}

namespace
{
// The component as an Animator (no class derives from it), told by its class ID.
Animator* AsAnimator(Nuvra::Component* component)
{
    return component != nullptr && component->GetClassID() == Animator::kClassID ? static_cast<Animator*>(component)
                                                                                 : nullptr;
}
} // namespace

JobFence* QuorvinAnimation::GetEvaluationFence(Nuvra::Component* component)
{
    auto* animator = AsAnimator(component);
    return animator != nullptr ? &animator->GetEvaluationFence() : nullptr;
}

namespace
{
// Column-major TRS of a transform.
void WriteMatrix(const quorvin::xform& x, float* m)
{
    const quorvin::float4 q = x.q;
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // Each group of three is one matrix column. A quarter turn about z has z = w = 0.707, which
    // gives (0, 1, 0) as the first column: x turns onto y.
    const float r[9] = {1 - 2 * (yy + zz), 2 * (xy + wz),     2 * (xz - wy),
                        2 * (xy - wz),     1 - 2 * (xx + zz), 2 * (yz + wx),
                        2 * (xz + wy),     2 * (yz - wx),     1 - 2 * (xx + yy)};
    const float s[3] = {x.s.x, x.s.y, x.s.z};
    for (int c = 0; c < 3; ++c)
    {
        // Scaling whole columns makes the scale act before the rotation.
        for (int row = 0; row < 3; ++row)
            m[c * 4 + row] = r[c * 3 + row] * s[c];
        m[c * 4 + 3] = 0.0f;
    }
    m[12] = x.t.x;
    m[13] = x.t.y;
    m[14] = x.t.z;
    m[15] = 1.0f;
}

// Column-major a * b into out (which may be a or b): each result column is a's columns weighted
// by b's column and summed from zero, left to right, as the scalar sum rounds.
void Multiply(const float* a, const float* b, float* out)
{
    // All of a is loaded before anything is stored, which is what lets out be a, as in the bind
    // pose step of ComputeSkinMatrices.
    const __m128 a0 = _mm_loadu_ps(a), a1 = _mm_loadu_ps(a + 4), a2 = _mm_loadu_ps(a + 8), a3 = _mm_loadu_ps(a + 12);
    __m128 columns[4];
    for (int c = 0; c < 4; ++c)
    {
        const float* bc = b + 4 * c;
        __m128 sum = _mm_add_ps(_mm_setzero_ps(), _mm_mul_ps(a0, _mm_set1_ps(bc[0])));
        sum = _mm_add_ps(sum, _mm_mul_ps(a1, _mm_set1_ps(bc[1])));
        sum = _mm_add_ps(sum, _mm_mul_ps(a2, _mm_set1_ps(bc[2])));
        columns[c] = _mm_add_ps(sum, _mm_mul_ps(a3, _mm_set1_ps(bc[3])));
    }
    for (int c = 0; c < 4; ++c)
        _mm_storeu_ps(out + 4 * c, columns[c]);
}
} // namespace

void ComputeSkinMatrices(void* argument)
{
    auto* request = static_cast<SkinMatrixRequest*>(argument);
    auto* animator = AsAnimator(request->animator);
    // Handed to ReleaseSkeletonPose on every path, and still null there when the component is no
    // animator.
    quorvin::SkeletonPose* owned = nullptr;
    const quorvin::SkeletonPose* pose = animator != nullptr ? animator->GetGlobalSkeletonPose(owned) : nullptr;
    const uint32_t nodes = pose != nullptr ? pose->m_X.size() : 0;
    // A root index outside the pose is treated like a missing pose, with the same message and the
    // same identity output.
    if (pose == nullptr || request->rootNodeIndex < 0 || uint32_t(request->rootNodeIndex) >= nodes)
    {
        ReportEngineMessage("no animated pose. thread failure.", 0, "", 0, kLogError, 0);
        for (int32_t i = 0; i < request->boneCount; ++i)
            for (int k = 0; k < 16; ++k)
                request->output[i * 16 + k] = (k % 5) == 0 ? 1.0f : 0.0f;
    }
    else
    {
        // The root's rotation and translation inverted; its scale stays in the matrices.
        const quorvin::xform& root = pose->m_X.data()[request->rootNodeIndex];
        quorvin::xform inverse;
        // The conjugate is the inverse only for a unit quaternion, so the rotation is normalized
        // first.
        inverse.q = quorvin::Conjugate(quorvin::Normalize(root.q));
        // The inverse translation has to be turned into the root's frame as well. An unrotated
        // root at (1, 2, 3) gives (-1, -2, -3), which brings the root to the origin.
        inverse.t = quorvin::Rotate(inverse.q, root.t) * -1.0f;
        float rootInverse[16];
        WriteMatrix(inverse, rootInverse);
        for (int32_t i = 0; i < request->boneCount; ++i)
        {
            float* out = request->output + i * 16;
            const uint16_t node = request->boneNodeIndices[i];
            // The 0xFFFF that GetBoneIndices stores for a missing bone is caught here for any pose
            // of up to 65535 nodes.
            if (node >= nodes)
            {
                // A bone outside the skeleton follows the root.
                for (int k = 0; k < 16; ++k)
                    out[k] = (k % 5) == 0 ? 1.0f : 0.0f;
                continue;
            }
            float bone[16];
            WriteMatrix(pose->m_X.data()[node], bone);
            Multiply(rootInverse, bone, out);
            // The bind pose is the right-hand factor, so it acts on a vertex first, then the
            // bone's pose, then the root's inverse.
            if (request->bindPoses != nullptr)
                Multiply(out, request->bindPoses + i * 16, out);
        }
    }
    Animator::ReleaseSkeletonPose(owned);
    // The callback and its argument are both read from the request, so the call has to come before
    // the delete.
    if (request->release != nullptr)
        request->release(request->releaseUser);
    delete request;
}

void LoadAnimationModule()
{
    // A second load does nothing; otherwise the installed object would be replaced without being
    // freed.
    if (GetIAnimation() != nullptr)
        return;
    SetIAnimation(new QuorvinAnimation());
    SetSkinMatrixHook(&ComputeSkinMatrices);
    InitializeRendererAnimationBindings();
    InitializeMonoBehaviourAnimationBindingInterface();
    RegisterAnimationInternalCalls();
}

void UnloadAnimationModule()
{
    // The pointer is kept aside so that the interface is already null when the object is deleted.
    // Without a loaded module this deletes null, which has no effect.
    IAnimation* module = GetIAnimation();
    SetIAnimation(nullptr);
    SetSkinMatrixHook(nullptr);
    delete module;
}
