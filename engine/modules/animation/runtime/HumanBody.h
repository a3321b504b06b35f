// The fixed humanoid body model's tables (names of bones, body muscles, fingers, phalanges and
// finger muscles; the muscles that drive each bone's rotation axes; the bone moved by each
// translation degree of freedom; the bones of each goal's limb) and the small computations over
// them: folding the muscles of absent optional bones into their neighbours, applying a pose's
// muscles to a local skeleton pose, the body transform of a global skeleton pose and the default
// hint of a goal. Constant tables and plain functions over caller-owned records: any thread.
// Name and table lookups take indices inside their ranges (callers stay inside them).
#pragma once

#include "engine/modules/animation/runtime/Human.h"

#include <cstdint>

namespace quorvin
{

enum HumanBone : int32_t
{
    kHips = 0,
    kLeftUpperLeg = 1,
    kRightUpperLeg = 2,
    kLeftLowerLeg = 3,
    kRightLowerLeg = 4,
    kLeftFoot = 5,
    kRightFoot = 6,
    kSpine = 7,
    kChest = 8,
    kNeck = 9,
    kHead = 10,
    kLeftShoulder = 11,
    kRightShoulder = 12,
    kLeftUpperArm = 13,
    kRightUpperArm = 14,
    kLeftLowerArm = 15,
    kRightLowerArm = 16,
    kLeftHand = 17,
    kRightHand = 18,
    kLeftToes = 19,
    kRightToes = 20,
    kLeftEye = 21,
    kRightEye = 22,
    kJaw = 23,
};

enum : uint32_t
{
    kFingerCount = 5,
    kPhalangeCount = 3,
    kFingerMuscleCount = 4,
};

const char* FingerName(uint32_t finger);
const char* PhalangeName(uint32_t phalange);
const char* FingerMuscleName(uint32_t muscle);
const char* BoneName(uint32_t bone);
const char* MuscleName(uint32_t muscle);

// The body muscle driving component `axis` (0 twist x, 1 swing y, 2 swing z) of `bone`, −1 none.
int32_t BoneMuscle(uint32_t bone, uint32_t axis);
// The human bone moved by translation DoF k, −1 outside 0..6.
int32_t TDoFBoneIndex(int32_t k);

struct GoalBones
{
    int32_t end;
    int32_t top;
    int32_t middle;
    int32_t endAgain;
};
// Goals 0 to 3: left foot, right foot, left hand, right hand.
const GoalBones& GoalBoneTable(uint32_t goal);

// Moves the muscles of an absent neck, chest or shoulder into the neighbouring bone.
void FoldAbsentBoneMuscles(const Human& human, HumanPose& pose);

// Writes the rotations of human bones 1 to 23 that are mapped, then of the fingers of each hand
// the human has, into a local pose of the human's skeleton from the pose's muscles. The hips are
// left alone. Bone and finger nodes outside the pose are skipped.
void ApplyHumanMuscles(const Human& human, const HumanPose& pose, SkeletonPose& localPose);

// The mass centre (translation) and body orientation of a global pose of the human's skeleton.
// Needs human bones 1 to 7 and 13 to 18 mapped: a bone that is not reads at the origin. With no
// massed bone present the mass centre is the origin.
xform ComputeBodyTransform(const Human& human, const SkeletonPose& globalPose);
float4 BodyPartPosition(const Human& human, const SkeletonPose& globalPose, uint32_t bone);
float4 ComputeBodyRotation(const Human& human, const SkeletonPose& globalPose);
// The default hint of goal 0 to 3: the knee or elbow position, the knees pushed forward.
float4 GoalHintPosition(const Human& human, const SkeletonPose& globalPose, uint32_t goal);

} // namespace quorvin
