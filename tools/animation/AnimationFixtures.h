// Builders of the animation runtime's constants for tests, fuzz seeds and benchmarks, made in the
// caller's allocator (normally a chained allocator the caller resets): a chain skeleton, a
// synthetic humanoid (the 24 human bones under a root, with one extra avatar node no human bone
// maps to), humanoid and generic avatars, a controller with layers, a state machine, transitions,
// a selector and 1D and 2D blend trees, a parameter constant, and dense, streamed and constant
// clips. Node IDs are the CRC-32 of each node's "/"-joined path below the root.
#pragma once

#include "engine/modules/animation/runtime/AvatarConstant.h"
#include "engine/modules/animation/runtime/Clip.h"
#include "engine/modules/animation/runtime/ControllerConstant.h"
#include "engine/modules/animation/runtime/MuscleClip.h"

#include <cstdint>
#include <vector>

namespace animationfixtures
{

using quorvin::memory::Allocator;

// `nodes` nodes, each the child of the one before; IDs from the paths "n1", "n1/n2" ...; every
// node has default axes.
quorvin::Skeleton* BuildChainSkeleton(uint32_t nodes, Allocator& allocator);
// A pose of the chain: node i translated (0, 1, 0) and turned a little about y, scale 1.
quorvin::SkeletonPose* BuildChainPose(const quorvin::Skeleton& skeleton, Allocator& allocator);

// The human skeleton: bone i is node i, parents as a body has them.
quorvin::Skeleton* BuildHumanSkeleton(Allocator& allocator);
quorvin::Human* BuildHuman(Allocator& allocator);
// The avatar skeleton of the humanoid: node 0 the root, nodes 1-24 the human bones, node 25 a
// prop under the right hand.
quorvin::Skeleton* BuildHumanoidAvatarSkeleton(Allocator& allocator);
quorvin::AvatarConstant* BuildHumanoidAvatar(Allocator& allocator);
// A humanoid for retargeting and IK: node 0 a root above the hips, human bone b at node b + 1,
// a standing reference pose with bent knees and elbows, twist-then-swing axes with limits of
// ±1 rad on every bone (so muscle values are angles), feet 0.2 long, scale 1, and translation
// DoFs. Its avatar uses the same skeleton (identity map), the root-motion step's human scale 1.
quorvin::Human* BuildIKHuman(Allocator& allocator);
quorvin::AvatarConstant* BuildIKHumanoidAvatar(Allocator& allocator);
// A generic avatar over a chain of `nodes` nodes with the root-motion bone at node 1.
quorvin::AvatarConstant* BuildGenericAvatar(uint32_t nodes, Allocator& allocator);

// Parameters "Speed" (float), "Direction" (float), "Jump" (bool), "Hit" (trigger), "Mode" (int).
quorvin::ValueArrayConstant* BuildParameterConstant(Allocator& allocator);
quorvin::ControllerConstant* BuildController(Allocator& allocator);

// 3 frames at 30 Hz from time 0 of two curves: (0, 1, 2) and (10, 20, 30).
quorvin::Clip* BuildDenseClip(Allocator& allocator);
// Two streamed curves: curve 0 is t (0 to 1 s) then 1 + 2(t − 1) from 1 s; curve 1 is the
// constant 5 from 0 s and 7 from 0.5 s; then one dense curve and one constant 42.
quorvin::Clip* BuildStreamedClip(Allocator& allocator);

// A clip constant whose curves are dense frames: curve k animates muscle slot curves[k].slot with
// one value per frame at `sampleRate` from time 0; start time 0, stop time the last frame's; the
// start and stop values are the first and last frames'. Not looping, no options.
struct MuscleCurve
{
    uint32_t slot;
    std::vector<float> frames;
};
quorvin::ClipMuscleConstant* BuildMuscleClip(const std::vector<MuscleCurve>& curves, float sampleRate,
                                             Allocator& allocator);
// A looping 2-second walk at 30 Hz: the root moves along z from 0 to 3 at 1.5 m/s, turns a
// quarter turn about y over the cycle and bobs in y; the feet step about it.
quorvin::ClipMuscleConstant* BuildWalkClip(Allocator& allocator);

// One key of a Hermite curve: time, value and the slopes into and out of it.
struct HermiteKey
{
    float time;
    float value;
    float inSlope;
    float outSlope;
};
// A streamed clip of one Hermite curve per entry (each with at least one key); each key starts a
// cubic segment to the next key, the last key holds its value; a final block at +infinity.
quorvin::Clip* BuildStreamedHermiteClip(const std::vector<std::vector<HermiteKey>>& curves, Allocator& allocator);
// The cubic coefficients (a, b, c, d) of the segment from key k0 to key k1 (d, c: value and
// slope at k0).
void HermiteCoefficients(const HermiteKey& k0, const HermiteKey& k1, float out[4]);

uint32_t PathID(const char* path);

} // namespace animationfixtures
