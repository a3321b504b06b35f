/*
 * Checks how sampled clip curves reach typed value slots, and how animation sets size and own
 * their memories. A binding table gives each slot the index of its curve; SetValuesFromClip copies
 * sampled curves through it and falls back to source values, while SetDeltaValuesFromClip writes a
 * clip's start and stop values where the mask allows. The first two tests share Layout, a set of
 * one-slot arrays. The last follows a set from creation with empty entries, through clips of
 * different sizes, to its destruction.
 */
#include "engine/modules/animation/runtime/AnimationSet.h"
#include "engine/modules/animation/runtime/ValueArrayOperations.h"
#include "tools/animation/AnimationFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quorvin;
using namespace animationfixtures;

namespace
{
// One position, one rotation, one float and one int slot.
struct Layout
{
    // Everything Layout points to comes from this allocator and goes with it, which is why there
    // is no destructor.
    memory::ChainedAllocator allocator{4096};
    ValueArrayConstant* constant = nullptr;
    ValueArray* source = nullptr;
    ValueArray* values = nullptr;
    ValueArrayMask* mask = nullptr;

    Layout()
    {
        constant = memory::New<ValueArrayConstant>(allocator);
        ValueConstant* entries = memory::NewArray<ValueConstant>(allocator, 4);
        // With one slot of each type, every typed array used below has its single element at index
        // 0.
        const uint32_t types[] = {kPositionType, kQuaternionType, kFloatType, kIntType};
        for (uint32_t i = 0; i < 4; ++i)
            entries[i] = ValueConstant{i, 0, types[i], 0};
        constant->m_ValueArray.Set(entries, 4);
        source = CreateValueArray(constant, allocator);
        values = CreateValueArray(constant, allocator);
        mask = CreateValueArrayMask(constant, allocator);
        // Source values that no test curve contains, so a slot that fell back to the source can be
        // told from one that was written.
        source->m_PositionValues[0] = {9, 9, 9, 0};
        source->m_FloatValues[0] = -1.0f;
        source->m_IntValues[0] = -7;
    }
};
} // namespace

TEST(AnimationSetTest, ClipValuesThroughBindings)
{
    Layout l;
    // Curves 0 to 3 are the rotation, curve 4 is an object reference stored as a float, and curve
    // 5 is the float slot's value.
    const float curves[] = {0.1f, 0.2f, 0.3f, 0.4f, 2.0f, 5.0f};
    ClipOutput output;
    output.m_Values.Set(const_cast<float*>(curves));
    output.m_Count = 6;
    // An index of -1 marks a slot without a curve.
    int16_t none[] = {-1};
    // A rotation needs one index, that of its first curve; the other three components follow it,
    // here curves 0 to 3.
    int16_t quaternion[] = {0};
    int16_t floats[] = {5};
    int16_t ints[] = {4};
    const int32_t objects[] = {100, 200, 300};
    ClipBindingTable table;
    table.m_PositionIndices = none;
    table.m_QuaternionIndices = quaternion;
    table.m_FloatIndices = floats;
    table.m_IntIndices = ints;
    table.m_ObjectReferences = reinterpret_cast<const uint8_t*>(objects);
    table.m_ObjectReferenceCount = 3;

    // The last argument is the mask value given to slots that end up unbound: false here, true in
    // the loop below.
    SetValuesFromClip(*l.source, output, table, 4, *l.values, *l.mask, false);
    // The unbound position takes the source value and the unbound mask value.
    EXPECT_EQ(l.values->m_PositionValues[0], float4(9, 9, 9, 0));
    EXPECT_FALSE(l.mask->m_PositionValues[0]);
    EXPECT_EQ(l.values->m_QuaternionValues[0], float4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(l.values->m_FloatValues[0], 5.0f);
    // The object-reference curve's 2.0 picks the third object.
    EXPECT_EQ(l.values->m_IntValues[0], 300);
    EXPECT_TRUE(l.mask->m_IntValues[0]);

    // Object references that name nothing, and bindings past the sampled curves, stay unbound.
    for (float bad : {3.0f, -1.0f, std::nanf(""), __builtin_inff()})
    {
        SCOPED_TRACE(bad);
        // With three objects the valid indices are 0 to 2, so 3 is just past the end and -1 just
        // before it. NaN and infinity must be rejected before a conversion to an integer, which
        // would be undefined for them.
        float damaged[] = {0.1f, 0.2f, 0.3f, 0.4f, bad, 5.0f};
        output.m_Values.Set(damaged);
        // The int slot must fall back to the source's -7. Its mask is true here because that is
        // the unbound value passed in, not because a curve was found.
        SetValuesFromClip(*l.source, output, table, 4, *l.values, *l.mask, true);
        EXPECT_EQ(l.values->m_IntValues[0], -7);
        EXPECT_TRUE(l.mask->m_IntValues[0]);
    }
    // With two curves sampled, the rotation starts in range at curve 0 but needs curves up to 3,
    // so it is unbound as a whole; the float at curve 5 is out of range too.
    output.m_Count = 2;
    SetValuesFromClip(*l.source, output, table, 4, *l.values, *l.mask, false);
    EXPECT_EQ(l.values->m_QuaternionValues[0], l.source->m_QuaternionValues[0]);
    EXPECT_EQ(l.values->m_FloatValues[0], -1.0f);
    EXPECT_FALSE(l.mask->m_FloatValues[0]);
}

TEST(AnimationSetTest, StartAndStopValuesUnderTheMask)
{
    Layout l;
    // Each pair is a curve's identifier with its values at the start and at the stop of the clip.
    ClipMuscleConstant* clip =
        BuildMuscleClip({{42, {1, 2}}, {43, {3, 4}}, {44, {5, 6}}, {45, {7, 8}}}, 1.0f, l.allocator);
    int16_t quaternion[] = {0};
    // The float slot shares curve 3 with the rotation's w, so both should read 7 at the start and
    // 8 at the stop.
    int16_t floats[] = {3};
    ClipBindingTable table;
    table.m_QuaternionIndices = quaternion;
    table.m_FloatIndices = floats;
    ValueArray* start = CreateValueArray(l.constant, l.allocator);
    ValueArray* stop = CreateValueArray(l.constant, l.allocator);
    // First pass with nothing allowed by the mask: -3 and the initial rotation must survive.
    ClearValueArrayMask(*l.mask);
    start->m_FloatValues[0] = stop->m_FloatValues[0] = -3.0f;
    const float4 before = start->m_QuaternionValues[0];
    SetDeltaValuesFromClip(*clip, table, *l.mask, *start, *stop);
    EXPECT_EQ(start->m_QuaternionValues[0], before);
    EXPECT_EQ(start->m_FloatValues[0], -3.0f);
    EXPECT_EQ(stop->m_FloatValues[0], -3.0f);

    l.mask->m_QuaternionValues[0] = true;
    l.mask->m_FloatValues[0] = true;
    SetDeltaValuesFromClip(*clip, table, *l.mask, *start, *stop);
    // The start takes the first value of each curve and the stop the second, so curves {1, 2}, {3,
    // 4}, {5, 6}, {7, 8} split into (1, 3, 5, 7) and (2, 4, 6, 8).
    EXPECT_EQ(start->m_QuaternionValues[0], float4(1, 3, 5, 7));
    EXPECT_EQ(stop->m_QuaternionValues[0], float4(2, 4, 6, 8));
    EXPECT_EQ(start->m_FloatValues[0], 7.0f);
    EXPECT_EQ(stop->m_FloatValues[0], 8.0f);
}

TEST(AnimationSetTest, SetsAndTheirMemories)
{
    memory::QuorvinAllocator allocator(kMemAnimation);
    // Room for three clip entries, two layer masks and four additional indices. The checks below
    // look at the last element of the latter two, to see that the defaults reach the end.
    AnimationSet* set = CreateAnimationSet(3, 2, 4, allocator);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->m_AdditionalIndexArray[3], -1);
    EXPECT_EQ(set->m_LayerMasks[1], nullptr);
    EXPECT_EQ(set->m_GravityWeightIndex, -1);
    // Entries without clips: no clip memories, a clip output for 0 curves.
    AnimationSetMemory* empty = CreateAnimationSetMemory(*set, false, allocator);
    EXPECT_EQ(empty->m_ClipMemories[0], nullptr);
    EXPECT_EQ(empty->m_ClipOutput->m_Count, 0u);
    DestroyAnimationSetMemory(empty, allocator);

    memory::ChainedAllocator clips(4096);
    ClipMuscleConstant* small = BuildMuscleClip({{42, {1, 2}}}, 1.0f, clips);
    ClipMuscleConstant* large = BuildMuscleClip({{42, {1, 2}}, {43, {1, 2}}, {44, {1, 2}}}, 1.0f, clips);
    set->m_ClipBindings[0].m_Clip = small;
    set->m_ClipBindings[2].m_Clip = large;
    // Deliberately different from the three curves in the clip itself, so the size of the output
    // tells which of the two counts was used.
    set->m_ClipBindings[2].m_CurveCount = 2;
    // The index array and the layer mask come from the set's allocator and are not freed here, as
    // DestroyAnimationSet releases them with the set. The clips stay with their own allocator.
    set->m_ClipBindings[2].m_Table.m_FloatIndices = memory::NewArray<int16_t>(allocator, 1);
    set->m_LayerMasks[0] = CreateValueArrayMask(nullptr, allocator);
    AnimationSetMemory* own = CreateAnimationSetMemory(*set, false, allocator);
    EXPECT_NE(own->m_ClipMemories[0], nullptr);
    EXPECT_EQ(own->m_ClipMemories[1], nullptr);
    // One output serves all entries, so it is sized for the largest clip: the greater of 1 and 3
    // curves, not their sum.
    EXPECT_EQ(own->m_ClipOutput->m_Count, 3u);
    // With the flag true the size comes from the stored m_CurveCount of 2 in place of the clip's
    // own 3.
    AnimationSetMemory* stored = CreateAnimationSetMemory(*set, true, allocator);
    EXPECT_EQ(stored->m_ClipOutput->m_Count, 2u);
    // The memories were built from the set, so they go before it.
    DestroyAnimationSetMemory(own, allocator);
    DestroyAnimationSetMemory(stored, allocator);
    DestroyAnimationSet(set, allocator);
    DestroyAnimationSet(nullptr, allocator);
}
