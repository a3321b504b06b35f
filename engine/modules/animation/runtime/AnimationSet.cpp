/*
 * Builds and frees the records that tie clips to value slots, and copies clip data through those
 * ties. `CreateAnimationSet` makes a set with empty bindings and masks; once the bindings hold
 * clips, `CreateAnimationSetMemory` can size the per-clip memories and the output from them.
 * `SetValuesFromClip` then turns sampled curves into slot values and marks in a mask which slots
 * the clip drives, and `SetDeltaValuesFromClip` takes such a mask to pick the slots whose start
 * and stop values it writes. Both copies look up a slot's first curve in the clip's
 * `ClipBindingTable`.
 */
#include "engine/modules/animation/runtime/AnimationSet.h"

#include <algorithm>
#include <cstring>

namespace quorvin
{

// Returns null both for a count of 0 and for a failed allocation. The alignment is raised to at
// least 8, which `ClipBinding` requires, and each entry is constructed in place so that it starts
// with no clip and null index arrays.
ClipBinding* CreateClipBindings(memory::Allocator& allocator, uint32_t count, uint64_t alignment)
{
    if (count == 0)
        return nullptr;
    void* address = allocator.Allocate(uint64_t(count) * sizeof(ClipBinding), std::max<uint64_t>(alignment, 8));
    if (address == nullptr)
        return nullptr;
    ClipBinding* bindings = static_cast<ClipBinding*>(address);
    for (uint32_t i = 0; i < count; ++i)
        new (bindings + i) ClipBinding();
    return bindings;
}

// Only a failure to allocate the set itself returns null. If one of its arrays is missing, the
// matching count becomes 0, so the loops here and in `DestroyAnimationSet` do not run over a null
// pointer. The additional indices start at -1 and the layer masks at null, ready to be filled in.
AnimationSet* CreateAnimationSet(uint32_t clipCount, uint32_t layerCount, uint32_t additionalCount,
                                 memory::Allocator& allocator)
{
    AnimationSet* set = memory::New<AnimationSet>(allocator);
    if (set == nullptr)
        return nullptr;
    set->m_ClipBindings = CreateClipBindings(allocator, clipCount, 8);
    set->m_ClipCount = set->m_ClipBindings != nullptr ? clipCount : 0;
    set->m_AdditionalIndexArray = memory::NewArray<int32_t>(allocator, additionalCount);
    set->m_AdditionalCount = set->m_AdditionalIndexArray != nullptr ? additionalCount : 0;
    for (uint32_t i = 0; i < set->m_AdditionalCount; ++i)
        set->m_AdditionalIndexArray[i] = -1;
    set->m_LayerMasks = memory::NewArray<ValueArrayMask*>(allocator, layerCount);
    set->m_LayerCount = set->m_LayerMasks != nullptr ? layerCount : 0;
    for (uint32_t i = 0; i < set->m_LayerCount; ++i)
        set->m_LayerMasks[i] = nullptr;
    return set;
}

// `allocator` must be the one that made the set and its tables. What the arrays point to goes
// first, since the arrays are needed to reach it. The clips and `m_ObjectReferences` are not owned
// by the set and are left alone.
void DestroyAnimationSet(AnimationSet* set, memory::Allocator& allocator)
{
    if (set == nullptr)
        return;
    for (uint32_t i = 0; i < set->m_LayerCount; ++i)
        DestroyValueArrayMask(set->m_LayerMasks[i], allocator);
    for (uint32_t i = 0; i < set->m_ClipCount; ++i)
    {
        ClipBindingTable& table = set->m_ClipBindings[i].m_Table;
        for (int16_t* indices : {table.m_FloatIndices, table.m_IntIndices, table.m_PositionIndices,
                                 table.m_QuaternionIndices, table.m_ScaleIndices})
        {
            if (indices != nullptr)
                allocator.Deallocate(indices);
        }
    }
    for (void* array : {static_cast<void*>(set->m_ClipBindings), static_cast<void*>(set->m_AdditionalIndexArray),
                        static_cast<void*>(set->m_LayerMasks)})
    {
        if (array != nullptr)
            allocator.Deallocate(array);
    }
    DestroyValueArrayConstant(set->m_DynamicFullValuesConstant, allocator);
    allocator.Deallocate(set);
}

AnimationSetMemory* CreateAnimationSetMemory(const AnimationSet& set, bool useStoredCurveCounts,
                                             memory::Allocator& allocator)
{
    AnimationSetMemory* memory = memory::New<AnimationSetMemory>(allocator);
    if (memory == nullptr)
        return nullptr;
    memory->m_ClipMemories = memory::NewArray<ClipMemory*>(allocator, set.m_ClipCount);
    memory->m_ClipCount = memory->m_ClipMemories != nullptr ? set.m_ClipCount : 0;
    uint32_t largest = 0;
    for (uint32_t j = 0; j < memory->m_ClipCount; ++j)
    {
        memory->m_ClipMemories[j] = nullptr;
        const ClipBinding& binding = set.m_ClipBindings[j];
        // The entry keeps its place with a null memory, so clip memory j goes with binding j.
        if (binding.m_Clip == nullptr || binding.m_Clip->m_Clip.IsNull())
            continue;
        // A negative stored count is taken as 0 instead of turning into a huge unsigned number.
        const uint32_t n = useStoredCurveCounts ? uint32_t(std::max(binding.m_CurveCount, 0))
                                                : GetClipCurveCount(*binding.m_Clip);
        memory->m_ClipMemories[j] = CreateClipMemory(*binding.m_Clip->m_Clip, n, allocator);
        largest = std::max(largest, n);
    }
    // One output is sized for the largest clip: with curve counts of 12, 40 and 7 it gets 40.
    memory->m_ClipOutput = CreateClipOutput(largest, allocator);
    return memory;
}

void DestroyAnimationSetMemory(AnimationSetMemory* memory, memory::Allocator& allocator)
{
    if (memory == nullptr)
        return;
    for (uint32_t j = 0; j < memory->m_ClipCount; ++j)
        DestroyClipMemory(memory->m_ClipMemories[j], allocator);
    if (memory->m_ClipMemories != nullptr)
        allocator.Deallocate(memory->m_ClipMemories);
    DestroyClipOutput(memory->m_ClipOutput, allocator);
    allocator.Deallocate(memory);
}

namespace
{
// The curve index of a slot when `width` curves from it lie inside the sampled values, else −1.
int32_t Bound(const int16_t* table, uint32_t slot, uint32_t width, uint32_t curveCount)
{
    if (table == nullptr)
        return -1;
    // `i` is the first of `width` consecutive curves, so the last one must exist too. With 8
    // curves and width 3, index 5 is accepted (5 + 3 = 8) and index 6 gives -1.
    const int32_t i = table[slot];
    return i >= 0 && uint32_t(i) + width <= curveCount ? i : -1;
}

// Fills slot j either through `make`, which reads `width` curves from index i on, or with the
// source's value. The shortest of the three arrays sets the number of slots; `table`, when
// present, must have at least that many entries, as its length is not known here. `make` may
// return false to have the slot treated as unbound, and the source's value then replaces whatever
// it wrote.
template <class T, class Make>
void CopySlots(const BlobArray<T>& source, BlobArray<T>& values, BlobArray<bool>& mask, const int16_t* table,
               uint32_t width, uint32_t curveCount, bool unboundMask, Make&& make)
{
    const uint32_t count = std::min(std::min(source.size(), values.size()), mask.size());
    if (count == 0)
        return;
    // Each array resolved once for the whole copy.
    const T* from = source.data();
    T* to = values.data();
    bool* marks = mask.data();
    if (table == nullptr)
    {
        for (uint32_t j = 0; j < count; ++j)
        {
            to[j] = from[j];
            marks[j] = unboundMask;
        }
        return;
    }
    for (uint32_t j = 0; j < count; ++j)
    {
        const int32_t i = table[j];
        // Unbound, or bound past the sampled curves.
        if (i < 0 || uint32_t(i) + width > curveCount || !make(uint32_t(i), to[j]))
        {
            to[j] = from[j];
            marks[j] = unboundMask;
        }
        else
        {
            marks[j] = true;
        }
    }
}
} // namespace

void SetValuesFromClip(const ValueArray& source, const ClipOutput& curves, const ClipBindingTable& table,
                       uint32_t objectReferenceStride, ValueArray& values, ValueArrayMask& mask, bool unboundMask)
{
    const float* c = curves.m_Values.Get();
    // Without sampled values the curve count is 0, so each bound slot fails the range test and the
    // lambdas below do not dereference the null `c`.
    const uint32_t n = c != nullptr ? curves.m_Count : 0;
    CopySlots(source.m_PositionValues, values.m_PositionValues, mask.m_PositionValues, table.m_PositionIndices, 3, n,
              unboundMask,
              [c](uint32_t i, float4& v)
              {
                  v = {c[i], c[i + 1], c[i + 2], 0.0f};
                  return true;
              });
    CopySlots(source.m_QuaternionValues, values.m_QuaternionValues, mask.m_QuaternionValues,
              table.m_QuaternionIndices, 4, n, unboundMask,
              [c](uint32_t i, float4& v)
              {
                  v = {c[i], c[i + 1], c[i + 2], c[i + 3]};
                  return true;
              });
    CopySlots(source.m_ScaleValues, values.m_ScaleValues, mask.m_ScaleValues, table.m_ScaleIndices, 3, n,
              unboundMask,
              [c](uint32_t i, float4& v)
              {
                  // Position and scale use three curves, and the fourth component is a constant: 1
                  // for scale, 0 for position.
                  v = {c[i], c[i + 1], c[i + 2], 1.0f};
                  return true;
              });
    CopySlots(source.m_FloatValues, values.m_FloatValues, mask.m_FloatValues, table.m_FloatIndices, 1, n, unboundMask,
              [c](uint32_t i, float& v)
              {
                  v = c[i];
                  return true;
              });
    CopySlots(source.m_IntValues, values.m_IntValues, mask.m_IntValues, table.m_IntIndices, 1, n, unboundMask,
              [c, &table, objectReferenceStride](uint32_t i, int32_t& v)
              {
                  // The curve's value is the referenced object's position in the table; one that
                  // is negative, not a number or past the table names nothing.
                  const float at = c[i];
                  // Written as a negated range test because comparisons with NaN are false, so NaN
                  // is refused before the cast to an integer.
                  if (table.m_ObjectReferences == nullptr || !(at >= 0.0f && at < float(table.m_ObjectReferenceCount)))
                      return false;
                  // The cast drops the fraction: a curve value of 2.7 with a stride of 8 reads the
                  // 4 bytes at offset 16. The product is taken in 64 bits so that it can't wrap in
                  // 32, and `memcpy` puts no alignment demand on the table.
                  std::memcpy(&v, table.m_ObjectReferences + uint64_t(objectReferenceStride) * uint32_t(at), 4);
                  return true;
              });
}

// The binding table indexes `m_ValueArrayDelta` in the same way as the sampled curves. Slots that
// are unmasked, unbound or bound past the deltas keep what `start` and `stop` held before, so the
// caller must have filled those if it reads them. Int slots are not handled here.
void SetDeltaValuesFromClip(const ClipMuscleConstant& clip, const ClipBindingTable& table, const ValueArrayMask& mask,
                            ValueArray& start, ValueArray& stop)
{
    const ValueDelta* d = clip.m_ValueArrayDelta.data();
    const uint32_t n = d != nullptr ? clip.m_ValueArrayDelta.size() : 0;
    // Gathers one vector from consecutive deltas: a position slot bound to curve 4 takes entries
    // 4, 5 and 6 and the given `w`. With `four` set, entry i + 3 supplies the last component and
    // `w` is ignored.
    auto vector = [d](uint32_t i, bool atStop, float w, bool four)
    {
        auto v = [&](uint32_t k) { return atStop ? d[i + k].m_Stop : d[i + k].m_Start; };
        return float4(v(0), v(1), v(2), four ? v(3) : w);
    };
    auto each = [&](BlobArray<float4>& a, BlobArray<float4>& b, const BlobArray<bool>& m, const int16_t* t,
                    uint32_t width, float w)
    {
        const uint32_t count = std::min(std::min(a.size(), b.size()), m.size());
        for (uint32_t j = 0; j < count; ++j)
        {
            // A true mask byte does not prove a binding, because `SetValuesFromClip` writes
            // `unboundMask` to unbound slots. That is why the table is checked again.
            const int32_t i = m[j] ? Bound(t, j, width, n) : -1;
            if (i < 0)
                continue;
            a[j] = vector(uint32_t(i), false, w, width == 4);
            b[j] = vector(uint32_t(i), true, w, width == 4);
        }
    };
    each(start.m_PositionValues, stop.m_PositionValues, mask.m_PositionValues, table.m_PositionIndices, 3, 0.0f);
    each(start.m_QuaternionValues, stop.m_QuaternionValues, mask.m_QuaternionValues, table.m_QuaternionIndices, 4,
         0.0f);
    each(start.m_ScaleValues, stop.m_ScaleValues, mask.m_ScaleValues, table.m_ScaleIndices, 3, 1.0f);
    const uint32_t floats = std::min(std::min(start.m_FloatValues.size(), stop.m_FloatValues.size()),
                                     mask.m_FloatValues.size());
    for (uint32_t j = 0; j < floats; ++j)
    {
        const int32_t i = mask.m_FloatValues[j] ? Bound(table.m_FloatIndices, j, 1, n) : -1;
        if (i < 0)
            continue;
        start.m_FloatValues[j] = d[i].m_Start;
        stop.m_FloatValues[j] = d[i].m_Stop;
    }
}

} // namespace quorvin
