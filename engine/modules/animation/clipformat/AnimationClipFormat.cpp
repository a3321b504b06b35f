/*
 * Moves an animation clip to or from its stored form through a Transfer, with one walk serving
 * reading, writing and type-tree building. The order of the calls is the layout, so adding,
 * dropping or moving one changes the data. AnimationClip::TransferFields runs the base fields and
 * then TransferClip, which sends the curve lists through TransferRecords with one visitor per
 * record type and hands the muscle clip constant to TransferMuscleClip midway. Safe reads of older
 * data are converted along the way, each conversion placed after the fields it works on. Type-tree
 * building describes one prototype element per list.
 */
#include "engine/modules/animation/clipformat/AnimationClipFormat.h"

#include "engine/core/Math/AnimationCurveTransfer.h"
#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Objects/ObjectRefusals.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Utilities/HashCRC32.h"
#include "engine/modules/animation/AnimationClip.h"
#include "engine/modules/animation/runtime/ConstantIO.h"
#include "engine/modules/animation/runtime/MuscleClip.h"

#include <cstring>

namespace
{
constexpr uint32_t kCurveListFlags = 1;
constexpr uint32_t kClipFlagFieldFlags = 16;

void TransferText(Transfer& transfer, const char* name, std::string& text, uint32_t metaFlags = 0)
{
    EngineString stored(text.begin(), text.end());
    TransferField(transfer, name, stored, metaFlags);
    if (transfer.IsReading())
        text.assign(stored.begin(), stored.end());
}

void TransferValue(Transfer& transfer, const char* name, Vector3f& value)
{
    TransferVector3f(transfer, name, value);
}
void TransferValue(Transfer& transfer, const char* name, Quaternionf& value)
{
    TransferQuaternionf(transfer, name, value);
}

// "curve" of type "AnimationCurve" (version 2) over 3-vector or quaternion keys.
template <class T>
void TransferKeyedCurve(Transfer& transfer, const char* name, AnimationCurveTpl<T>& curve)
{
    if (!transfer.BeginField(name, "AnimationCurve", 0))
        return;
    transfer.SetVersion(kAnimationCurveTransferVersion);
    DynamicArray<KeyframeTpl<T>>& keys = curve.GetKeys();
    if (transfer.BeginField("m_Curve", "vector", kCurveListFlags))
    {
        // Type-tree building announces one element, so the layout of a keyframe is described even
        // for an empty curve; the prototype below takes its place and the curve's keys are not
        // touched.
        int32_t size = transfer.IsBuildingTypeTree() ? 1 : int32_t(keys.size());
        if (transfer.BeginArray(size, 0))
        {
            KeyframeTpl<T> prototype{};
            const bool building = transfer.IsBuildingTypeTree();
            if (!building && transfer.IsReading())
            {
                // A negative stored count becomes an empty key list, since the cast to size_t
                // would turn -1 into an enormous size.
                keys.Clear();
                keys.Resize(size > 0 ? size_t(size) : 0);
            }
            const size_t count = building ? 1 : keys.size();
            for (size_t i = 0; i < count; ++i)
            {
                KeyframeTpl<T>& key = building ? prototype : keys[i];
                if (!transfer.BeginField("data", "Keyframe", 0))
                    continue;
                TransferField(transfer, "time", key.time);
                TransferValue(transfer, "value", key.value);
                TransferValue(transfer, "inSlope", key.inSlope);
                TransferValue(transfer, "outSlope", key.outSlope);
                transfer.EndField();
            }
            transfer.EndArray();
        }
        transfer.EndField();
    }
    int32_t preInfinity = curve.GetPreInfinityInternal();
    int32_t postInfinity = curve.GetPostInfinityInternal();
    TransferField(transfer, "m_PreInfinity", preInfinity, kCurveListFlags);
    TransferField(transfer, "m_PostInfinity", postInfinity, kCurveListFlags);
    // The keys were replaced through the reference from GetKeys, behind the curve's back, so
    // whatever it cached from the old ones has to be invalidated. The infinity modes pass through
    // locals and are stored only on a read.
    if (transfer.IsReading())
    {
        curve.SetPreInfinityInternal(preInfinity);
        curve.SetPostInfinityInternal(postInfinity);
        curve.InvalidateCache();
    }
    transfer.EndField();
}

// A vector field of records, each visited as a "data" node of `elementType`. A reader resizes to
// the stored count (already bounded by the data left); a field a safe reader does not find leaves
// the container unchanged.
template <class Container, class Visit>
void TransferRecords(Transfer& transfer, const char* name, const char* elementType, Container& elements, Visit visit,
                     uint32_t metaFlags)
{
    if (!transfer.BeginField(name, "vector", metaFlags))
        return;
    const bool building = transfer.IsBuildingTypeTree();
    int32_t size = building ? 1 : int32_t(elements.size());
    if (transfer.BeginArray(size, 0))
    {
        if (transfer.IsReading())
        {
            // Clearing before resizing gives fresh default elements. Resizing alone would keep the
            // old ones, and a member that a safe read does not find would then show its value from
            // the previous load.
            elements.clear();
            elements.resize(size_t(size < 0 ? 0 : size));
        }
        typename Container::value_type prototype;
        const size_t count = building ? 1 : elements.size();
        for (size_t k = 0; k < count; ++k)
        {
            auto& element = building ? prototype : elements[k];
            if (!transfer.BeginField("data", elementType, 0))
                continue;
            visit(transfer, element);
            transfer.EndField();
        }
        transfer.EndArray();
    }
    transfer.EndField();
}

void VisitQuaternionCurve(Transfer& transfer, QuaternionCurve& curve)
{
    TransferKeyedCurve(transfer, "curve", curve.curve);
    TransferText(transfer, "path", curve.path);
}

void VisitVector3Curve(Transfer& transfer, Vector3Curve& curve)
{
    TransferKeyedCurve(transfer, "curve", curve.curve);
    TransferText(transfer, "path", curve.path);
}

void VisitFloatCurve(Transfer& transfer, FloatCurve& curve)
{
    TransferAnimationCurve(transfer, "curve", curve.curve);
    TransferText(transfer, "attribute", curve.attribute);
    TransferText(transfer, "path", curve.path);
    TransferField(transfer, "classID", curve.classID);
    TransferPPtr(transfer, "script", "PPtr<MonoScript>", curve.script);
}

void VisitPPtrCurve(Transfer& transfer, PPtrCurve& curve)
{
    TransferRecords(
        transfer, "curve", "PPtrKeyframe", curve.curve,
        [](Transfer& t, PPtrKeyframe& key)
        {
            TransferField(t, "time", key.time);
            TransferPPtr(t, "value", "PPtr<Object>", key.value);
        },
        0);
    TransferText(transfer, "attribute", curve.attribute);
    TransferText(transfer, "path", curve.path);
    TransferField(transfer, "classID", curve.classID);
    TransferPPtr(transfer, "script", "PPtr<MonoScript>", curve.script);
}

void VisitCompressedCurve(Transfer& transfer, CompressedAnimationCurve& curve)
{
    curve.TransferFields(transfer);
}

void VisitGenericBinding(Transfer& transfer, GenericBinding& binding)
{
    TransferField(transfer, "path", binding.path);
    TransferField(transfer, "attribute", binding.attribute);
    TransferPPtr(transfer, "script", "PPtr<Object>", binding.script);
    TransferField(transfer, "classID", binding.classID);
    TransferField(transfer, "customType", binding.customType);
    TransferField(transfer, "isPPtrCurve", binding.isPPtrCurve);
}

// The reading test comes first so that the ConstantTransfer, built here only to ask what kind of
// read this is, is not made for a write or a type tree.
bool IsSafeRead(Transfer& transfer, quorvin::memory::Allocator& allocator)
{
    return transfer.IsReading() && quorvin::ConstantTransfer(transfer, allocator).IsSafeRead();
}

// Whether the safe reader finds `name` among the stored fields of the current node (the field is
// opened and closed again, nothing read).
bool HasStoredField(Transfer& transfer, const char* name, const char* typeName)
{
    if (!transfer.BeginField(name, typeName, 0))
        return false;
    transfer.EndField();
    return true;
}

// Appends one generic binding per value description of the constant's clip (safe reads only).
void AppendBindingsFromValueArray(AnimationClip& clip)
{
    quorvin::ClipMuscleConstant* constant = clip.GetMuscleClipMutable();
    if (constant == nullptr || constant->m_Clip.IsNull())
        return;
    quorvin::Clip& data = *constant->m_Clip;
    if (data.m_Binding.IsNull())
        return;
    const quorvin::ValueArrayConstant& values = *data.m_Binding;
    const uint32_t n = values.m_ValueArray.size();
    const quorvin::ValueConstant* value = values.m_ValueArray.data();
    static const uint32_t kPositionX = ComputeCRC32("PositionX", 9);
    static const uint32_t kQuaternionX = ComputeCRC32("QuaternionX", 11);
    static const uint32_t kScaleX = ComputeCRC32("ScaleX", 6);
    // The loop has no step of its own: each branch moves past the values its binding covers. One
    // position, one rotation and one other value in a row make 3 + 4 + 1 = 8 values, read at
    // indices 0, 3 and 7, giving three bindings. Only the first value of a group is looked at, so
    // a group cut short at the end just carries i past n.
    for (uint32_t i = 0; i < n;)
    {
        GenericBinding binding;
        const uint32_t type = value[i].m_TypeID;
        if (type == kPositionX || type == kQuaternionX || type == kScaleX)
        {
            // A transform value's ID becomes the path and the attribute is a small code, 1
            // position, 2 rotation, 3 scale, under class 4 (Transform). In the other branch the ID
            // is the attribute, the path keeps its default and the class is 95 (Animator).
            binding.path = value[i].m_ID;
            binding.attribute = type == kPositionX ? 1 : type == kQuaternionX ? 2 : 3;
            binding.classID = 4;
            i += type == kQuaternionX ? 4 : 3;
        }
        else
        {
            binding.attribute = value[i].m_ID;
            binding.classID = 95;
            i += 1;
        }
        clip.m_GenericBindings.push_back(binding);
    }
}

// Older animator clips named the root curves "Motion...".
void RenameMotionCurves(AnimationClip& clip)
{
    static const char* const kOld[] = {"MotionT.x", "MotionT.y", "MotionT.z", "MotionQ.x",
                                       "MotionQ.y", "MotionQ.z", "MotionQ.w"};
    for (FloatCurve& curve : clip.m_FloatCurves)
    {
        if (curve.classID != 95)
            continue;
        for (const char* name : kOld)
            if (curve.attribute == name)
            {
                // Swaps the six letters of "Motion" for "Root" and keeps the rest, so "MotionT.x"
                // becomes "RootT.x".
                curve.attribute.replace(0, 6, "Root");
                break;
            }
    }
}
} // namespace

// Goes one of three ways after the size field: a type tree describes a throwaway prototype, a
// writer fills in missing parts and writes, a reader loads into the clip's constant and drops it
// if the data proves damaged. The constant is allocated from m_MuscleClipMemory, so dropping it
// means resetting that allocator.
void AnimationClipFormat::TransferMuscleClip(AnimationClip& clip, Transfer& transfer)
{
    quorvin::memory::ChainedAllocator& allocator = clip.m_MuscleClipMemory;
    TransferField(transfer, "m_MuscleClipSize", clip.m_MuscleClipSize);
    if (transfer.IsBuildingTypeTree())
    {
        quorvin::ClipMuscleConstant prototype;
        prototype.m_KeepOriginalPositionY = true;
        quorvin::WriteConstant(transfer, allocator, "m_MuscleClip", prototype);
        return;
    }
    if (clip.m_MuscleClip == nullptr && (transfer.IsReading() || transfer.IsWriting()))
    {
        // The recorded size only sizes the first block; a size the data cannot back reserves
        // nothing (the constant then takes ordinary blocks).
        const uint64_t size = clip.m_MuscleClipSize;
        // The check lets the constant take up to about eight times the bytes left: with 1000 bytes
        // left, a recorded size of 8000 is reserved and 8008 is not. A writer skips it, as the
        // size then comes from the clip itself.
        const size_t left = quorvin::ConstantTransfer(transfer, allocator).GetBytesLeftBound();
        if (size != 0 && (transfer.IsWriting() || size / 8 <= left))
            allocator.Reserve(size);
        clip.m_MuscleClip = quorvin::memory::New<quorvin::ClipMuscleConstant>(allocator);
        if (clip.m_MuscleClip != nullptr)
            clip.m_MuscleClip->m_KeepOriginalPositionY = true;
    }
    // Reached when the allocation failed, or when the transfer neither reads nor writes and the
    // clip has no constant; the m_MuscleClip field is then left out.
    if (clip.m_MuscleClip == nullptr)
        return;
    if (!transfer.IsReading())
    {
        // A written constant always has its (possibly empty) clip and value descriptions.
        quorvin::ClipMuscleConstant& constant = *clip.m_MuscleClip;
        if (constant.m_Clip.IsNull())
            constant.m_Clip.Set(quorvin::memory::New<quorvin::Clip>(allocator));
        if (!constant.m_Clip.IsNull() && constant.m_Clip->m_Binding.IsNull())
            constant.m_Clip->m_Binding.Set(quorvin::memory::New<quorvin::ValueArrayConstant>(allocator));
        quorvin::WriteConstant(transfer, allocator, "m_MuscleClip", *clip.m_MuscleClip);
        return;
    }
    quorvin::ConstantTransfer t(transfer, allocator);
    quorvin::TransferRecord(t, "m_MuscleClip", *clip.m_MuscleClip);
    // The index check follows only a read that succeeded and has an m_Clip, since it examines the
    // loaded data; a non-null result names what was wrong and goes into the message.
    const char* bad = nullptr;
    // The clip is named with its data file and counted as a refused object.
    if (t.HasFailed())
        ReportRefusedObject(
            quorvin::DamagedConstantMessage(quorvin::ClipMuscleConstant::kTypeName, "m_MuscleClip", t.GetFailure()), clip);
    else if (!clip.m_MuscleClip->m_Clip.IsNull() && (bad = quorvin::FindBadIndex(*clip.m_MuscleClip)) != nullptr)
        ReportRefusedObject(quorvin::DamagedConstantMessage(quorvin::ClipMuscleConstant::kTypeName, "m_MuscleClip",
                                                            std::string(bad) + ": index outside its array"),
                            clip);
    if (t.HasFailed() || bad != nullptr || t.RanPastData())
    {
        // The pointer is cleared before the allocator is reset because the constant lives in that
        // memory. The zero size goes with it, and a later read or write starts from a new default
        // constant.
        clip.m_MuscleClip = nullptr;
        clip.m_MuscleClipSize = 0;
        allocator.Reset();
    }
}

void AnimationClipFormat::TransferClip(AnimationClip& clip, Transfer& transfer)
{
    transfer.SetVersion(AnimationClip::kStoredVersion);
    const bool safeRead = IsSafeRead(transfer, clip.m_MuscleClipMemory);

    TransferField(transfer, "m_Legacy", clip.m_Legacy);
    TransferField(transfer, "m_Compressed", clip.m_Compressed, kClipFlagFieldFlags);
    TransferField(transfer, "m_UseHighQualityCurve", clip.m_UseHighQualityCurve, kClipFlagFieldFlags);
    transfer.Align();

    // Fields 5 and 6: one of them holds the rotations, the other is stored empty.
    const bool compressed = clip.m_Compressed;
    // The choice was made from m_Compressed after that field was transferred, so a reader follows
    // the stored flag. For a compressed clip this empty list is written in place of the rotations
    // and takes whatever a reader finds there, while m_RotationCurves stays as it was until the
    // compressed records are decoded.
    std::vector<QuaternionCurve> unusedRotations;
    TransferRecords(transfer, "m_RotationCurves", "QuaternionCurve", compressed ? unusedRotations : clip.m_RotationCurves,
                    VisitQuaternionCurve, kCurveListFlags);
    if (!compressed)
    {
        // Keeps the field in the layout of an uncompressed clip: a writer stores an empty list,
        // and a reader's records are thrown away.
        std::vector<CompressedAnimationCurve> unused;
        TransferRecords(transfer, "m_CompressedRotationCurves", "CompressedAnimationCurve", unused, VisitCompressedCurve,
                        kCurveListFlags);
    }
    else if (!transfer.HasFlag(kTransferSkipCompressedRotations))
    {
        std::vector<CompressedAnimationCurve> records;
        if (transfer.IsWriting())
            clip.CompressRotationCurves(records);
        // Tells an absent field from an empty one. TransferRecords returns quietly in either case,
        // and decoding the resulting empty list would touch the clip's rotations for data that was
        // never stored. Other transfers count the field as present.
        const bool present = !safeRead || HasStoredField(transfer, "m_CompressedRotationCurves", "vector");
        if (present)
        {
            TransferRecords(transfer, "m_CompressedRotationCurves", "CompressedAnimationCurve", records,
                            VisitCompressedCurve, kCurveListFlags);
            if (transfer.IsReading())
                clip.DecompressRotationCurves(records);
        }
    }

    TransferRecords(transfer, "m_PositionCurves", "Vector3Curve", clip.m_PositionCurves, VisitVector3Curve,
                    kCurveListFlags);
    TransferRecords(transfer, "m_ScaleCurves", "Vector3Curve", clip.m_ScaleCurves, VisitVector3Curve, kCurveListFlags);
    TransferRecords(transfer, "m_FloatCurves", "FloatCurve", clip.m_FloatCurves, VisitFloatCurve, kCurveListFlags);
    TransferRecords(transfer, "m_PPtrCurves", "PPtrCurve", clip.m_PPtrCurves, VisitPPtrCurve, kCurveListFlags);
    TransferField(transfer, "m_SampleRate", clip.m_SampleRate);
    TransferField(transfer, "m_WrapMode", clip.m_WrapMode);
    if (transfer.BeginField("m_Bounds", "AABB", 0))
    {
        TransferVector3f(transfer, "m_Center", clip.m_Bounds.center);
        TransferVector3f(transfer, "m_Extent", clip.m_Bounds.extent);
        transfer.EndField();
    }

    if (safeRead && transfer.IsStoredVersionAtMost(4) && !clip.IsHumanMotion())
        RenameMotionCurves(clip);
    if (safeRead && transfer.IsStoredVersionAtMost(5))
    {
        // The default stands when the field is absent, which makes the clip legacy; a stored 2
        // makes it non-legacy. Either way the m_Legacy value transferred at the top is
        // overwritten.
        int32_t animationType = 1;
        TransferField(transfer, "m_AnimationType", animationType);
        clip.m_Legacy = animationType == 1;
    }

    TransferMuscleClip(clip, transfer);

    if (transfer.BeginField("m_ClipBindingConstant", "AnimationClipBindingConstant", 0))
    {
        TransferRecords(transfer, "genericBindings", "GenericBinding", clip.m_GenericBindings, VisitGenericBinding, 0);
        TransferRecords(
            transfer, "pptrCurveMapping", "PPtr<Object>", clip.m_PPtrCurveMapping,
            [](Transfer& t, int32_t& id) { TransferPPtrValue(t, id, 0); }, 0);
        transfer.EndField();
    }
    // Has to follow both the muscle clip, whose value descriptions it reads, and genericBindings:
    // a reading TransferRecords clears its list, so bindings appended earlier would be lost.
    if (safeRead)
        AppendBindingsFromValueArray(clip);

    TransferRecords(
        transfer, "m_Events", "AnimationEvent", clip.m_Events, [](Transfer& t, AnimationEvent& e) { e.TransferFields(t); },
        kCurveListFlags);
}

void AnimationClip::TransferFields(Transfer& transfer)
{
    Motion::TransferFields(transfer);
    AnimationClipFormat::TransferClip(*this, transfer);
}
