// The compiled form of a clip as the evaluation reads it (`ClipMuscleConstant`: its curves, time
// range, cycle offset, root-motion options and the curve index of each of the 155 muscle-curve
// slots), the slot names with their name IDs, and the samplers of the motion, root and goal
// transforms. Slots: 0-6 motion T/Q, 7-13 root T/Q, 14-41 the four goals (left foot, right foot,
// left hand, right hand; seven each), 42-93 body muscles, 94-133 finger muscles, 134-154 the
// translation DoFs. The name table is built once (on first use, any thread); the samplers are
// plain functions over a clip memory that one thread owns.
#pragma once

#include "engine/modules/animation/runtime/Clip.h"
#include "engine/modules/animation/runtime/Human.h"

#include <cstdint>

namespace quorvin
{

enum : uint32_t
{
    kMuscleCurveCount = 155,
    kMotionTSlot = 0,
    kRootTSlot = 7,
    kGoalSlot = 14,
    kBodyMuscleSlot = 42,
    kLeftFingerSlot = 94,
    kRightFingerSlot = 114,
    kTDoFSlot = 134,
};

struct ValueDelta
{
    float m_Start = 0.0f;
    float m_Stop = 0.0f;

    static constexpr const char* kTypeName = "ValueDelta";
    static constexpr size_t kMinimumStoredBytes = 8;
    void Transfer(ConstantTransfer& t);
};

struct ClipMuscleConstant
{
    ClipMuscleConstant();

    HumanPose m_DeltaPose;
    xform m_StartX;
    xform m_LeftFootStartX;
    xform m_RightFootStartX;
    float4 m_AverageSpeed;
    OffsetPtr<Clip> m_Clip;
    float m_StartTime = 0.0f;
    float m_StopTime = 1.0f;
    float m_OrientationOffsetY = 0.0f;
    float m_Level = 0.0f;
    float m_CycleOffset = 0.0f;
    float m_AverageAngularSpeed = 0.0f;
    int32_t m_IndexArray[kMuscleCurveCount];
    BlobArray<ValueDelta> m_ValueArrayDelta;
    bool m_Mirror = false;
    bool m_LoopTime = false;
    bool m_LoopBlend = false;
    bool m_LoopBlendOrientation = false;
    bool m_LoopBlendPositionY = false;
    bool m_LoopBlendPositionXZ = false;
    bool m_KeepOriginalOrientation = false;
    bool m_KeepOriginalPositionY = false;
    bool m_KeepOriginalPositionXZ = false;
    bool m_HeightFromFeet = false;

    static constexpr const char* kTypeName = "ClipMuscleConstant";
    // The stored layout's version; a safe read of version 1 takes "m_LoopTime" from
    // "m_LoopBlend".
    static constexpr int32_t kStoredVersion = 2;
    void Transfer(ConstantTransfer& t);
};

// Null when the clip is present and valid and every slot's curve index is −1 or inside both the
// clip's curves and the start/stop values; else the field that fails.
const char* FindBadIndex(const ClipMuscleConstant& constant);

// Builds the slot names and their sorted name ID table (also done on first use).
void InitMuscleCurveNames();
const char* GetMuscleCurveName(uint32_t slot);
// The slot of the muscle curve whose name has CRC-32 `nameId`, or −1.
int32_t FindMuscleCurveIndex(uint32_t nameId);

bool HasMotionCurves(const ClipMuscleConstant& constant);
bool HasRootCurves(const ClipMuscleConstant& constant);
uint32_t GetClipCurveCount(const ClipMuscleConstant& constant);

// A slot's curve index when it names a curve the clip stores, else −1.
int32_t GetCurveIndex(const ClipMuscleConstant& constant, uint32_t slot);

// Absent curves read 0 (rotation w 1); rotations are normalised, scales 1.
xform SampleMotionX(const ClipMuscleConstant& constant, ClipMemory& memory, float time);
xform SampleRootX(const ClipMuscleConstant& constant, ClipMemory& memory, float time);
xform SampleGoalX(const ClipMuscleConstant& constant, ClipMemory& memory, uint32_t goal, float time);
xform GetMotionXStart(const ClipMuscleConstant& constant);
xform GetMotionXStop(const ClipMuscleConstant& constant);
xform GetRootXStart(const ClipMuscleConstant& constant);
xform GetRootXStop(const ClipMuscleConstant& constant);

} // namespace quorvin
