// The animation set: an animator's clips tied to its value layout. Per clip a binding table maps
// every value slot to the clip's curve (or to nothing); with the layout itself, per-layer value
// masks and a few indices. The animation set builder fills it; `AnimationSetMemory` holds the
// per-animator clip memories and one clip output sized for the set's largest clip. The two copy
// operations move a clip's sampled values, and its start and stop values, into value arrays.
// Records follow the runtime's create/destroy convention; the copies are plain functions (any
// thread, on records it owns).
#pragma once

#include "engine/modules/animation/runtime/MuscleClip.h"
#include "engine/modules/animation/runtime/ValueArray.h"

#include <cstdint>

namespace quorvin
{

// One entry per value slot of each kind: the first curve of the slot's value, −1 unbound.
struct ClipBindingTable
{
    int16_t* m_PositionIndices = nullptr;
    int16_t* m_QuaternionIndices = nullptr;
    int16_t* m_ScaleIndices = nullptr;
    int16_t* m_FloatIndices = nullptr;
    int16_t* m_IntIndices = nullptr;
    // The clip's referenced objects (not owned): an int slot bound to an object-reference curve
    // takes the 32-bit entry at stride × the curve's value.
    const uint8_t* m_ObjectReferences = nullptr;
    uint32_t m_ObjectReferenceCount = 0;
};

struct alignas(8) ClipBinding
{
    // The clip's compiled constant; null for an entry without a clip.
    const ClipMuscleConstant* m_Clip = nullptr;
    int32_t m_CurveCount = 0;
    ClipBindingTable m_Table;
};

struct alignas(8) AnimationSet
{
    uint32_t m_LayerCount = 1;
    uint32_t m_ClipCount = 0;
    ClipBinding* m_ClipBindings = nullptr;
    uint32_t m_AdditionalCount = 0;
    int32_t* m_AdditionalIndexArray = nullptr;
    ValueArrayConstant* m_DynamicFullValuesConstant = nullptr;
    ValueArrayMask** m_LayerMasks = nullptr;
    int32_t m_GravityWeightIndex = -1;
    int32_t m_RootMotionIndex = -1;
    uint32_t m_Flags = 0;
};

struct alignas(8) AnimationSetMemory
{
    uint32_t m_ClipCount = 0;
    ClipMemory** m_ClipMemories = nullptr;
    ClipOutput* m_ClipOutput = nullptr;
};

AnimationSet* CreateAnimationSet(uint32_t clipCount, uint32_t layerCount, uint32_t additionalCount,
                                 memory::Allocator& allocator);
// Gives back the layer masks, every binding table's index arrays, the value constant and the set.
void DestroyAnimationSet(AnimationSet* set, memory::Allocator& allocator);
ClipBinding* CreateClipBindings(memory::Allocator& allocator, uint32_t count, uint64_t alignment);

// One clip memory per entry with a clip (sized by the entry's curve count when
// `useStoredCurveCounts`, else the clip's own), and a clip output for the largest.
AnimationSetMemory* CreateAnimationSetMemory(const AnimationSet& set, bool useStoredCurveCounts,
                                             memory::Allocator& allocator);
void DestroyAnimationSetMemory(AnimationSetMemory* memory, memory::Allocator& allocator);

// The sampled curves of one clip into `values` and `mask`; unbound slots take `source`'s value and
// the mask byte `unboundMask`. A binding past the sampled curves, and an object reference whose
// value names no entry of the table, count as unbound. Bool slots are not touched.
void SetValuesFromClip(const ValueArray& source, const ClipOutput& curves, const ClipBindingTable& table,
                       uint32_t objectReferenceStride, ValueArray& values, ValueArrayMask& mask, bool unboundMask);
// The clip's start and stop values of every masked position, rotation, scale and float slot.
void SetDeltaValuesFromClip(const ClipMuscleConstant& clip, const ClipBindingTable& table, const ValueArrayMask& mask,
                            ValueArray& start, ValueArray& stop);

} // namespace quorvin
