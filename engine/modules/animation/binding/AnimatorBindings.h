// Binding an animator's value layout (AnimationSetBindings) to one game object hierarchy and
// writing evaluated values back. Transforms are matched by the CRC-32 of their "/"-joined path
// below the animator's transform (0 for the animator's own; of two children of one name only the
// first in walk order binds). With a transform hierarchy every animated transform is bound (a
// humanoid avatar's human bones excepted: the humanoid pose drives them); without one (the
// optimized hierarchy) only the animator's direct children are, following the skeleton pose.
// Constant transform values that already hold in the hierarchy are left out of evaluation.
// Writers set values with change flags; `DispatchTransformChanges` sends them once per subtree.
// Property writes tell each changed object once per run of consecutive changes (its post-load
// hook, mode 16). A bound object that is destroyed clears its entries; writers skip them.
//
// Memory comes from the allocator passed in; the set bindings and the avatar outlive the
// records. No messages. Main thread.
#pragma once

#include "engine/modules/animation/binding/AnimationSetBindings.h"
#include "engine/modules/animation/binding/GenericBindingCache.h"

#include <cstdint>
#include <vector>

namespace quorvin
{
struct AnimationSet;
struct AvatarConstant;
struct ControllerConstant;
struct ValueArray;
struct SkeletonPose;
} // namespace quorvin
namespace Nuvra
{
class Transform;
}

struct HierarchyPathEntry
{
    uint32_t pathHash;
    Nuvra::Transform* transform;
    int32_t nodeIndex;
};

// The transform and its subtree, depth first in child order, with their path hashes (the root
// continues `hash`, 0 for the animator's own). With `useSkeleton` each entry's node index is the
// avatar skeleton node of that ID, else its index in "m_SkeletonNameIDArray" (-1 when none).
void CollectHierarchyPathHashes(Nuvra::Transform& transform, uint32_t hash, std::vector<HierarchyPathEntry>& out,
                                const quorvin::AvatarConstant* avatar, bool useSkeleton);

// The skeleton side of an animator. Hierarchy mode: one transform per avatar skeleton node (null
// where none is bound) and the pose the evaluation fills. Optimized mode: no nodes, only the
// animator's direct children that follow a pose node (exposed transforms).
struct SkeletonTransformBindings
{
    std::vector<Nuvra::Transform*> nodeTransforms;
    int32_t changeMask = 0;
    // Instance ID of the animator's game object (hierarchy mode).
    int32_t rootGameObject = 0;
    quorvin::SkeletonPose* pose = nullptr;
    struct Exposed
    {
        Nuvra::Transform* transform;
        int32_t nodeIndex;
        int32_t poseIndex;
    };
    std::vector<Exposed> exposed;
    std::vector<Nuvra::Object*> listened;
};

// Value indices (within their kind) of one skeleton node's position, rotation and scale; -1 each
// when the layout has none.
struct SkeletonNodeValues
{
    int32_t position = -1;
    int32_t rotation = -1;
    int32_t scale = -1;
};

// The layout truncated to the evaluated values, its defaults, the per-node value triples and one
// flag per controller layer (the layer's skeleton mask lets the root motion bone through).
struct AnimatorEvaluationValues
{
    quorvin::ValueArrayConstant* layout = nullptr;
    quorvin::ValueArray* defaultValues = nullptr;
    std::vector<SkeletonNodeValues> nodeValues;
    std::vector<uint8_t> layerFlags;
    const quorvin::AvatarConstant* avatar = nullptr;
    const quorvin::ControllerConstant* controller = nullptr;
    const quorvin::AnimationSet* animationSet = nullptr;
};

struct AnimatorBoundBindings
{
    std::vector<BoundProperty> transforms;
    std::vector<BoundProperty> floats;
    std::vector<BoundProperty> references;
    int32_t changeMask = 0;
    bool hasRectTransform = false;
    bool constantOptimization = false;
    int32_t rootPositionIndex = -1;
    int32_t rootRotationIndex = -1;
    int32_t rootScaleIndex = -1;
    // How many leading transform bindings are evaluated.
    int32_t evaluatedTransformCount = 0;
    AnimatorEvaluationValues evaluation;
    // Optimized mode: per exposed entry of the skeleton bindings, whether its scale is animated.
    std::vector<uint8_t> exposedScaleFlags;
    std::vector<Nuvra::Object*> listened;
};

SkeletonTransformBindings* BindSkeletonTransforms(Nuvra::Transform& animator, const quorvin::AvatarConstant& avatar,
                                                  quorvin::memory::Allocator& allocator);
// The animator's direct children found in the avatar's name table, each following its own node or,
// with a skinned mesh whose mesh names a root bone, that bone's node.
SkeletonTransformBindings* BindExposedTransforms(Nuvra::Transform& animator, const quorvin::AvatarConstant& avatar,
                                                 quorvin::memory::Allocator& allocator);
// With a controller, its float parameters driven by the set take the controller's defaults.
AnimatorBoundBindings* BindAnimatorHierarchy(const AnimationSetBindings& set, Nuvra::Transform& animator,
                                             const quorvin::AvatarConstant* avatar,
                                             const quorvin::ControllerConstant* controller,
                                             bool allowConstantOptimization, quorvin::memory::Allocator& allocator);
// No transform is bound: the skeleton pose drives the exposed transforms. Floats and references
// bind on the transform found through the skeleton node of their path.
AnimatorBoundBindings* BindAnimatorOptimized(const AnimationSetBindings& set, Nuvra::Transform& animator,
                                             const quorvin::AvatarConstant& avatar,
                                             const quorvin::ControllerConstant* controller,
                                             const SkeletonTransformBindings& skeleton, bool allowConstantOptimization,
                                             quorvin::memory::Allocator& allocator);
// Leading constant transforms whose values already hold (within 1e-5) are dropped: the answer is
// the count of transform bindings to evaluate.
int32_t CountTransformsToEvaluate(const AnimationSetBindings& set, const std::vector<BoundProperty>& transforms);

void WriteTransformValues(AnimatorBoundBindings& bound, const quorvin::ValueArray& values, Nuvra::Transform* skip);
void WriteFloatValues(AnimatorBoundBindings& bound, const quorvin::ValueArray& values);
void WriteReferenceValues(AnimatorBoundBindings& bound, const quorvin::ValueArray& values);
// Whether the root writer has anything to write (only the scale counts with `skipPositionAndRotation`).
bool HasRootTransformValues(const AnimatorBoundBindings& bound, bool skipPositionAndRotation);
// The animator's own position and rotation (unless skipped) and scale, then its subtree's changes.
void WriteRootTransformValues(const AnimatorBoundBindings& bound, const quorvin::ValueArray& values,
                              Nuvra::Transform& root, bool skipPositionAndRotation);
void WriteSkeletonPose(SkeletonTransformBindings& skeleton, const quorvin::SkeletonPose& pose, int32_t firstNode);
// Each exposed child takes its pose node's position and rotation, and its scale (over the
// animator's local scale) when animated.
void WriteExposedTransforms(const SkeletonTransformBindings& skeleton, const AnimatorBoundBindings& bound,
                            const quorvin::SkeletonPose& pose);
void DispatchTransformChanges(Nuvra::Transform& transform);

void DestroySkeletonTransformBindings(SkeletonTransformBindings* bindings, quorvin::memory::Allocator& allocator);
void DestroyAnimatorBoundBindings(AnimatorBoundBindings* bindings, quorvin::memory::Allocator& allocator);
