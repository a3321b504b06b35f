// The stored form of `AnimationClip` (clip version 6), one field order for every transfer kind:
// "m_Name"; "m_Legacy", "m_Compressed" (16), "m_UseHighQualityCurve" (16), aligned;
// "m_RotationCurves" (1), "m_CompressedRotationCurves" (1), "m_PositionCurves" (1),
// "m_ScaleCurves" (1), "m_FloatCurves" (1), "m_PPtrCurves" (1); "m_SampleRate", "m_WrapMode",
// "m_Bounds"; "m_MuscleClipSize" and "m_MuscleClip" (the runtime's `ClipMuscleConstant`, read
// into the clip's own chained allocator); "m_ClipBindingConstant"; "m_Events" (1).
//
// Rotation curves: an uncompressed clip stores them as "QuaternionCurve" records and an empty
// compressed list; a compressed clip stores an empty "m_RotationCurves" and their compressed
// records, which a reader decodes back (the safe reader only when the stored data has the field).
// With the transfer flag `kTransferSkipCompressedRotations` a compressed clip has no compressed
// field at all and its rotation curves are left as they are.
//
// Safe reads also convert older data: clips of version 4 or older that are not humanoid rename
// the animator root curves "MotionT.x" ... "MotionQ.w" to "RootT.x" ... "RootQ.w"; clips of
// version 5 or older take "m_Legacy" from "m_AnimationType" (1 when absent); a constant of
// version 1 takes "m_LoopTime" from "m_LoopBlend"; and the constant's value descriptions add
// generic bindings after the stored ones.
//
// Damaged data: counts are bounded by the bytes left before anything is allocated (the
// transfer machinery's rule); a damaged muscle clip constant is dropped with one error; a damaged
// compressed rotation curve reads as no curve with one warning. Nothing reads past the data.
#pragma once

#include <cstdint>

class AnimationClip;
class Transfer;

// Transfer flag: a compressed clip leaves its compressed rotation curves out.
constexpr uint32_t kTransferSkipCompressedRotations = 0x2000000;

class AnimationClipFormat
{
public:
    static void TransferClip(AnimationClip& clip, Transfer& transfer);
    // "m_MuscleClipSize" then "m_MuscleClip"; creates the default constant when the clip has none.
    static void TransferMuscleClip(AnimationClip& clip, Transfer& transfer);
};
