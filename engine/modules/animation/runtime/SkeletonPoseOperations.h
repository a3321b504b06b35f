// Operations over skeletons and skeleton poses: copies, node maps between skeletons by node ID,
// local/global conversion of whole poses and of node chains, and the exchange of node transforms
// with a `ValueArray` through per-node binding triples. Plain functions over caller-owned memory;
// nothing here allocates or keeps state, any thread.
//
// Local to global: g.t = P.t + rotate(P.q, L.t ⊙ P.s), g.q = normalize(P.q · L.q), g.s = P.s ⊙ L.s;
// global to local is its inverse. Whole-pose conversion relies on parents preceding children.
#pragma once

#include "engine/modules/animation/runtime/Skeleton.h"
#include "engine/modules/animation/runtime/ValueArray.h"

#include <cstdint>

namespace quorvin
{

// The first min(source, destination) xforms.
void PoseCopy(const SkeletonPose& source, SkeletonPose& destination);
// destination[index[k]] = source[k] for k < count.
void PoseCopyToIndices(const SkeletonPose& source, SkeletonPose& destination, uint32_t count, const int32_t* index);

// output[i] = the first node of `target` with source node i's ID, else −1.
void BuildNodeIndexArray(int32_t* output, const Skeleton& source, const Skeleton& target);
// output[j] = −1 for every target node, then output[index[i]] = i for every mapped source node
// (a later i wins).
void BuildReverseIndexArray(int32_t* output, const int32_t* index, const Skeleton& source, const Skeleton& target);

void PoseLocalToGlobal(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global);
// The node and its ancestors from `stop` (or from the root when `stop` is no ancestor) down.
// `local` and `global` may be the same pose.
void PoseLocalToGlobalChain(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global, int32_t node,
                            int32_t stop);
void PoseLocalToGlobalRotationChain(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global,
                                    int32_t node, int32_t stop);
// The node and its ancestors up to `stop`.
void PoseGlobalToLocalChain(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local, int32_t node,
                            int32_t stop);
void PoseGlobalToLocalRotationChain(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local,
                                    int32_t node, int32_t stop);

// Fills nodes from `firstNode` on from the bound values (the default pose where a component is
// unbound); nodes that are human bones (`humanReverseIndex` entry not −1) are left alone.
void SetSkeletonPoseFromValues(const Skeleton& skeleton, const SkeletonPose& defaultPose, const ValueArray& values,
                               const SkeletonBinding* bindings, SkeletonPose& pose, const int32_t* humanReverseIndex,
                               uint32_t firstNode);
// The node and its ancestors below `stop`, ancestors first; `nodeMap` maps the skeleton's nodes
// to the binding and default-pose nodes.
void SetSkeletonPoseChainFromValues(const Skeleton& skeleton, const SkeletonPose& defaultPose, const ValueArray& values,
                                    const SkeletonBinding* bindings, const int32_t* nodeMap, SkeletonPose& pose,
                                    int32_t node, int32_t stop);
void SetValuesFromSkeletonPose(const Skeleton& skeleton, const SkeletonPose& pose, const SkeletonBinding* bindings,
                               ValueArray& values);
void SetValuesFromSkeletonPoseChain(const Skeleton& skeleton, const SkeletonPose& pose, const SkeletonBinding* bindings,
                                    const int32_t* nodeMap, ValueArray& values, int32_t node, int32_t stop);

} // namespace quorvin
