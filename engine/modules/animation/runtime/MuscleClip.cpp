/*
 * Transfers the compiled clip record, checks its indices, and builds transforms from its curves. A
 * slot leads through `m_IndexArray` to a curve index, and that one index picks both the curve in
 * the clip and its start and stop values in `m_ValueArrayDelta`. `Assemble` joins seven
 * consecutive slots into a transform, taking the values from either source through a callback.
 * Slot names and their CRC-32 IDs live in one static table, which the name lookups share.
 */
#include "engine/modules/animation/runtime/MuscleClip.h"

#include "engine/core/Utilities/HashCRC32.h"
#include "engine/modules/animation/runtime/HumanBody.h"
#include "engine/modules/animation/runtime/internal/IndexChecks.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace quorvin
{

void ValueDelta::Transfer(ConstantTransfer& t)
{
    TransferFloat(t, "m_Start", m_Start);
    TransferFloat(t, "m_Stop", m_Stop);
}

// −1 marks a slot without a curve; an index left at 0 would tie the slot to curve 0.
ClipMuscleConstant::ClipMuscleConstant()
{
    for (int32_t& index : m_IndexArray)
        index = -1;
}

void ClipMuscleConstant::Transfer(ConstantTransfer& t)
{
    if (t.IsBuildingTypeTree())
        t.GetTransfer().SetVersion(kStoredVersion);
    TransferRecord(t, "m_DeltaPose", m_DeltaPose);
    TransferXform(t, "m_StartX", m_StartX);
    TransferXform(t, "m_LeftFootStartX", m_LeftFootStartX);
    TransferXform(t, "m_RightFootStartX", m_RightFootStartX);
    TransferFloat4(t, "m_AverageSpeed", m_AverageSpeed);
    TransferPointer(t, "m_Clip", m_Clip);
    TransferFloat(t, "m_StartTime", m_StartTime);
    TransferFloat(t, "m_StopTime", m_StopTime);
    TransferFloat(t, "m_OrientationOffsetY", m_OrientationOffsetY);
    TransferFloat(t, "m_Level", m_Level);
    TransferFloat(t, "m_CycleOffset", m_CycleOffset);
    TransferFloat(t, "m_AverageAngularSpeed", m_AverageAngularSpeed);
    TransferStaticVector(t, "m_IndexArray", m_IndexArray, kMuscleCurveCount);
    TransferArray(t, "m_ValueArrayDelta", m_ValueArrayDelta);
    TransferBool(t, "m_Mirror", m_Mirror);
    TransferBool(t, "m_LoopTime", m_LoopTime);
    // The loop blend has to be read before the version step below, which copies it over the loop
    // switch.
    TransferBool(t, "m_LoopBlend", m_LoopBlend);
    // Version 1 had no loop switch of its own: looping followed the loop blend.
    if (t.IsSafeRead() && t.IsStoredVersionAtMost(1))
        m_LoopTime = m_LoopBlend;
    TransferBool(t, "m_LoopBlendOrientation", m_LoopBlendOrientation);
    TransferBool(t, "m_LoopBlendPositionY", m_LoopBlendPositionY);
    TransferBool(t, "m_LoopBlendPositionXZ", m_LoopBlendPositionXZ);
    TransferBool(t, "m_KeepOriginalOrientation", m_KeepOriginalOrientation);
    TransferBool(t, "m_KeepOriginalPositionY", m_KeepOriginalPositionY);
    TransferBool(t, "m_KeepOriginalPositionXZ", m_KeepOriginalPositionXZ);
    TransferBool(t, "m_HeightFromFeet", m_HeightFromFeet);
    TransferAlign(t);
}

const char* FindBadIndex(const ClipMuscleConstant& constant)
{
    const Clip* clip = constant.m_Clip.Get();
    // The clip is tested first because the checks below dereference it. A fault inside the clip is
    // reported under the clip's own field name.
    if (clip == nullptr)
        return "m_Clip";
    if (const char* field = FindBadIndex(*clip))
        return field;
    // One index reads both arrays, so the shorter one sets the limit: with 10 curves and 8
    // start/stop values, index 7 passes and index 9 fails.
    const uint32_t curves = std::min(GetClipCurveCount(*clip), constant.m_ValueArrayDelta.size());
    for (int32_t index : constant.m_IndexArray)
    {
        if (!internal::IndexFits(index, curves))
            return "m_IndexArray";
    }
    return nullptr;
}

namespace
{
constexpr size_t kNameBytes = 128;

struct SlotId
{
    uint32_t slot;
    uint32_t id;
};

struct MuscleCurveNames
{
    char names[kMuscleCurveCount][kNameBytes] = {};
    SlotId ids[kMuscleCurveCount] = {};

    void Set(uint32_t slot, const char* a, const char* b = "", const char* c = "", const char* d = "")
    {
        // The parts are the muscle table's own short names; a longer join would be cut at the
        // slot's end, still terminated.
        if (std::snprintf(names[slot], kNameBytes, "%s%s%s%s", a, b, c, d) >= int(kNameBytes))
            names[slot][kNameBytes - 1] = '\0';
    }

    MuscleCurveNames()
    {
        const char* const components[] = {".x", ".y", ".z", ".w"};
        // Of each seven slots, the first three are translation x, y, z and the other four rotation
        // x, y, z, w. For k = 3 the component restarts at x, so slot 3 is "MotionQ.x" and slot 10
        // "RootQ.x".
        for (uint32_t k = 0; k < 7; ++k)
        {
            Set(kMotionTSlot + k, k < 3 ? "MotionT" : "MotionQ", components[k < 3 ? k : k - 3]);
            Set(kRootTSlot + k, k < 3 ? "RootT" : "RootQ", components[k < 3 ? k : k - 3]);
        }
        // The order here fixes which goal owns which slots: goal 1, the right foot, has slots 21
        // to 27.
        const uint32_t goalBones[kGoalCount] = {kLeftFoot, kRightFoot, kLeftHand, kRightHand};
        for (uint32_t g = 0; g < kGoalCount; ++g)
        {
            for (uint32_t k = 0; k < 7; ++k)
                Set(kGoalSlot + 7 * g + k, GetHumanBoneName(goalBones[g]), k < 3 ? "T" : "Q",
                    components[k < 3 ? k : k - 3]);
        }
        for (uint32_t m = 0; m < kBodyDoFCount; ++m)
            Set(kBodyMuscleSlot + m, MuscleName(m));
        for (uint32_t f = 0; f < kFingerCount; ++f)
        {
            // Each finger takes a stride of four slots: finger 2 with muscle 1 lands in slot 103
            // on the left hand and 123 on the right.
            for (uint32_t d = 0; d < kFingerMuscleCount; ++d)
            {
                char finger[kNameBytes];
                std::snprintf(finger, kNameBytes, "%s.%s", FingerName(f), FingerMuscleName(d));
                Set(kLeftFingerSlot + 4 * f + d, "LeftHand.", finger);
                Set(kRightFingerSlot + 4 * f + d, "RightHand.", finger);
            }
        }
        for (uint32_t k = 0; k < kTranslationDoFCount; ++k)
        {
            // Three slots per bone: k = 2 with axis 1 is slot 141.
            for (uint32_t axis = 0; axis < 3; ++axis)
                Set(kTDoFSlot + 3 * k + axis, GetHumanBoneName(uint32_t(TDoFBoneIndex(int32_t(k)))), "TDOF",
                    components[axis]);
        }
        // Hashing waits until every name is set, as an ID covers the finished name.
        for (uint32_t i = 0; i < kMuscleCurveCount; ++i)
            ids[i] = SlotId{i, ComputeCRC32(names[i], std::strlen(names[i]))};
        // The stable sort keeps the lower slot first among equal IDs, and that is the slot
        // `FindMuscleCurveIndex` returns.
        std::stable_sort(ids, ids + kMuscleCurveCount, [](const SlotId& a, const SlotId& b) { return a.id < b.id; });
    }
};

const MuscleCurveNames& Names()
{
    // A function-local static is constructed once even when several threads arrive together. It
    // lasts until the program ends, so name pointers taken from it stay valid that long.
    static const MuscleCurveNames names;
    return names;
}

float SlotValue(const ClipMuscleConstant& constant, ClipMemory& memory, uint32_t slot, float time, float absent)
{
    const int32_t index = GetCurveIndex(constant, slot);
    // An index of 0 or more also proves that the clip is present, because `GetCurveIndex` answers
    // −1 for a null clip; the dereference relies on that.
    return index >= 0 ? EvaluateClipCurve(*constant.m_Clip, time, memory, uint32_t(index)) : absent;
}

float DeltaValue(const ClipMuscleConstant& constant, uint32_t slot, bool stop, float absent)
{
    const int32_t index = GetCurveIndex(constant, slot);
    // `GetCurveIndex` checks against the clip's curves only, so the start/stop array needs its own
    // bound. Without a clip even stored values read as absent.
    if (index < 0 || uint32_t(index) >= constant.m_ValueArrayDelta.size())
        return absent;
    const ValueDelta& delta = constant.m_ValueArrayDelta[uint32_t(index)];
    return stop ? delta.m_Stop : delta.m_Start;
}

template <class Value>
xform Assemble(uint32_t first, Value&& value)
{
    // With first = 7, slots 7 to 9 are the translation and 10 to 13 the rotation. If all seven are
    // absent, the fallback of 1 for w makes this the identity. The four rotation curves are
    // evaluated separately, so their values need not form a unit quaternion until normalised.
    xform x;
    x.t = {value(first + 0, 0.0f), value(first + 1, 0.0f), value(first + 2, 0.0f), 0.0f};
    x.q = Normalize({value(first + 3, 0.0f), value(first + 4, 0.0f), value(first + 5, 0.0f), value(first + 6, 1.0f)});
    return x;
}

xform Sampled(const ClipMuscleConstant& constant, ClipMemory& memory, uint32_t first, float time)
{
    return Assemble(first, [&](uint32_t slot, float absent) { return SlotValue(constant, memory, slot, time, absent); });
}

xform Stored(const ClipMuscleConstant& constant, uint32_t first, bool stop)
{
    return Assemble(first, [&](uint32_t slot, float absent) { return DeltaValue(constant, slot, stop, absent); });
}

// Looks only for an entry other than −1 and does not ask whether the clip stores that curve; for a
// constant that passed `FindBadIndex` the two agree. The caller keeps the range inside the slot
// array.
bool AnyCurve(const ClipMuscleConstant& constant, uint32_t first, uint32_t count)
{
    for (uint32_t i = first; i < first + count; ++i)
    {
        if (constant.m_IndexArray[i] != -1)
            return true;
    }
    return false;
}
} // namespace

// Calling this early moves the cost of building the table away from the first lookup.
void InitMuscleCurveNames()
{
    (void)Names();
}

const char* GetMuscleCurveName(uint32_t slot)
{
    return slot < kMuscleCurveCount ? Names().names[slot] : "";
}

int32_t FindMuscleCurveIndex(uint32_t nameId)
{
    // A plain scan over the table, at most 155 comparisons.
    for (const SlotId& entry : Names().ids)
    {
        if (entry.id == nameId)
            return int32_t(entry.slot);
    }
    return -1;
}

bool HasMotionCurves(const ClipMuscleConstant& constant)
{
    return AnyCurve(constant, kMotionTSlot, 7);
}

bool HasRootCurves(const ClipMuscleConstant& constant)
{
    return AnyCurve(constant, kRootTSlot, 7);
}

uint32_t GetClipCurveCount(const ClipMuscleConstant& constant)
{
    const Clip* clip = constant.m_Clip.Get();
    // A count of 0 for a missing clip makes every index fail the range test in `GetCurveIndex`.
    return clip != nullptr ? GetClipCurveCount(*clip) : 0;
}

int32_t GetCurveIndex(const ClipMuscleConstant& constant, uint32_t slot)
{
    // The slot is tested before it indexes the array, so callers may pass any number.
    if (slot >= kMuscleCurveCount || constant.m_Clip.IsNull())
        return -1;
    const int32_t index = constant.m_IndexArray[slot];
    return index >= 0 && uint32_t(index) < GetClipCurveCount(constant) ? index : -1;
}

xform SampleMotionX(const ClipMuscleConstant& constant, ClipMemory& memory, float time)
{
    return Sampled(constant, memory, kMotionTSlot, time);
}

xform SampleRootX(const ClipMuscleConstant& constant, ClipMemory& memory, float time)
{
    return Sampled(constant, memory, kRootTSlot, time);
}

xform SampleGoalX(const ClipMuscleConstant& constant, ClipMemory& memory, uint32_t goal, float time)
{
    // Goal 2 starts at slot 28. A goal outside the range gives a default transform, as its slots
    // would run into those of the body muscles.
    return goal < kGoalCount ? Sampled(constant, memory, kGoalSlot + 7 * goal, time) : xform();
}

xform GetMotionXStart(const ClipMuscleConstant& constant)
{
    // Start and stop transforms come from the stored values, so they evaluate no curve and need no
    // clip memory.
    return Stored(constant, kMotionTSlot, false);
}

xform GetMotionXStop(const ClipMuscleConstant& constant)
{
    return Stored(constant, kMotionTSlot, true);
}

xform GetRootXStart(const ClipMuscleConstant& constant)
{
    return Stored(constant, kRootTSlot, false);
}

xform GetRootXStop(const ClipMuscleConstant& constant)
{
    return Stored(constant, kRootTSlot, true);
}

} // namespace quorvin
