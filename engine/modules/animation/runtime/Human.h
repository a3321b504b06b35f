// The humanoid description of an avatar (`Human`: its own skeleton of human bones with a reference
// pose, the maps of the 24 human bones and of each hand's 15 finger bones onto that skeleton,
// handles, colliders, bone masses, twist, stretch and spacing settings) and the humanoid animation
// state in muscle space (`HumanPose`). A human is a constant; a human pose is a plain record
// (no pointers) copied by value.
#pragma once

#include "engine/modules/animation/runtime/ConstantTransfer.h"
#include "engine/modules/animation/runtime/Skeleton.h"

#include <cstdint>

namespace quorvin
{

enum : uint32_t
{
    kHumanBoneCount = 24,
    kHandBoneCount = 15,
    kHandDoFCount = 20,
    kBodyDoFCount = 52,
    kTranslationDoFCount = 7,
    kGoalCount = 4,
};

// The 24 human bones ("Hips", "LeftUpperLeg" ... "Jaw") and their default masses.
const char* GetHumanBoneName(uint32_t bone);
float GetHumanBoneDefaultMass(uint32_t bone);

struct Hand
{
    // Slot 3·finger + phalange: the human-skeleton node, −1 when absent.
    int32_t m_HandBoneIndex[kHandBoneCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

    static constexpr const char* kTypeName = "Hand";
    void Transfer(ConstantTransfer& t);
};

struct Handle
{
    xform m_X;
    uint32_t m_ParentHumanIndex = 0xFFFFFFFFu;
    uint32_t m_ID = 0xFFFFFFFFu;

    static constexpr const char* kTypeName = "Handle";
    static constexpr size_t kMinimumStoredBytes = 56;
    void Transfer(ConstantTransfer& t);
};

struct Collider
{
    xform m_X;
    uint32_t m_Type = 1;
    uint32_t m_XMotionType = 0;
    uint32_t m_YMotionType = 0;
    uint32_t m_ZMotionType = 0;
    float m_MinLimitX = 0.0f;
    float m_MaxLimitX = 0.0f;
    float m_MaxLimitY = 0.0f;
    float m_MaxLimitZ = 0.0f;

    static constexpr const char* kTypeName = "Collider";
    static constexpr size_t kMinimumStoredBytes = 80;
    void Transfer(ConstantTransfer& t);
};

struct Human
{
    Human();

    xform m_RootX;
    OffsetPtr<Skeleton> m_Skeleton;
    OffsetPtr<SkeletonPose> m_SkeletonPose;
    OffsetPtr<Hand> m_LeftHand;
    OffsetPtr<Hand> m_RightHand;
    BlobArray<Handle> m_Handles;
    BlobArray<Collider> m_ColliderArray;
    int32_t m_HumanBoneIndex[kHumanBoneCount];
    float m_HumanBoneMass[kHumanBoneCount];
    int32_t m_ColliderIndex[kHumanBoneCount];
    float m_Scale = 1.0f;
    float m_ArmTwist = 0.5f;
    float m_ForeArmTwist = 0.5f;
    float m_UpperLegTwist = 0.5f;
    float m_LegTwist = 0.5f;
    float m_ArmStretch = 0.05f;
    float m_LegStretch = 0.05f;
    float m_FeetSpacing = 0.0f;
    bool m_HasLeftHand = false;
    bool m_HasRightHand = false;
    bool m_HasTDoF = false;

    static constexpr const char* kTypeName = "Human";
    void Transfer(ConstantTransfer& t);
};

// `count` handles (identity, parent human index and ID −1) and colliders (identity, type 1,
// motion types and limits 0) allocated at `alignment` (at least the record's own); null for 0.
Handle* CreateHandleArray(uint32_t count, memory::Allocator& allocator, uint64_t alignment);
Collider* CreateHumanColliderArray(uint32_t count, memory::Allocator& allocator, uint64_t alignment);

// Whether a human describes a humanoid: present, with a skeleton of at least one node.
bool IsHumanoid(const Human* human);
// Null when every bone, finger and collider index of `human` lies inside its arrays, else the
// field that fails.
const char* FindBadIndex(const Human& human);

struct HumanGoal
{
    xform m_X;
    float m_WeightT = 0.0f;
    float m_WeightR = 0.0f;
    float4 m_HintT;
    float m_HintWeightT = 0.0f;

    static constexpr const char* kTypeName = "HumanGoal";
    static constexpr size_t kMinimumStoredBytes = 76;
    void Transfer(ConstantTransfer& t);
};

struct HandPose
{
    xform m_GrabX;
    float m_DoFArray[kHandDoFCount] = {};
    float m_Override = 0.0f;
    float m_CloseOpen = 0.0f;
    float m_InOut = 0.0f;
    float m_Grab = 0.0f;

    static constexpr const char* kTypeName = "HandPose";
    void Transfer(ConstantTransfer& t);
};

struct HumanPose
{
    xform m_RootX;
    float4 m_LookAtPosition;
    float4 m_LookAtWeight;
    HumanGoal m_GoalArray[kGoalCount];
    HandPose m_LeftHandPose;
    HandPose m_RightHandPose;
    float m_DoFArray[kBodyDoFCount] = {};
    float4 m_TDoFArray[kTranslationDoFCount];

    static constexpr const char* kTypeName = "HumanPose";
    void Transfer(ConstantTransfer& t);
};

} // namespace quorvin
